#include "U_Datamodule_Library.h"

#include "ControlTexts.h"
#include "Database.h"
#include "ModuleLocale.h"
#include "Query.h"
#include "U_KOVRA.h"

#include <QCoreApplication>
#include <QFile>

namespace kovra::module {

bool Localizer::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const auto ini = DeploymentSettings::fromText(QString::fromUtf8(file.readAll()));
    const QStringList languages = ini.lines(QStringLiteral("Languages"));
    if (languages.isEmpty())
        return false;
    const int index = std::min<int>(1, int(languages.size()) - 1);
    const QString key = languages.at(index).section(QLatin1Char('='), 0, 0);
    languageName_ = languages.at(index).section(QLatin1Char('='), 1);
    texts_.clear();
    for (const QString &line : ini.lines(key))
        texts_.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    active_ = true;
    return true;
}

QString Localizer::text(const QString &key, const QString &fallback) const
{
    if (!active_)
        return fallback;
    return texts_.value(key, fallback);
}

TDataModule_Library::TDataModule_Library(const DeploymentSettings &settings, QObject *owner)
    : QObject(owner)
    , settings_(settings)
    , database_(std::make_unique<data::Database>(DataBaseAlias()))
{
    setObjectName(QStringLiteral("DataModule_Library"));
    database_->setParams(settings_.defaultParameterList());
    database_->setPasswordProvider([this] { return settings_.databasePassword(); });
    database_->setAfterConnect([this](data::Database &db) { Database1AfterConnect(db); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    if (cxLocalizer_.isActive())
        platform::setControlTexts({});
    database_->close();
}

data::Database &TDataModule_Library::Database1() const
{
    return *database_;
}

QString TDataModule_Library::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = programFolder() + QStringLiteral("/traducaodevexpress.ini");
    if (!QFile::exists(path))
        return;
    // The entries reach the date and grid controls that show those texts.
    if (cxLocalizer_.load(path))
        platform::setControlTexts(cxLocalizer_.texts());
}

double defaultCompany(const QStringList &parameters)
{
    for (const QString &line : parameters) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).compare(QStringLiteral("DEFAULT COMPANY"), Qt::CaseInsensitive) != 0)
            continue;
        // "1.000" is not a thousand: a group separator makes the value
        // unreadable, and the default applies.
        QLocale locale = platform::moduleLocale();
        locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = locale.toDouble(line.mid(eq + 1).trimmed(), &ok);
        return ok ? value : 1;
    }
    return 1;
}

void TDataModule_Library::Database1AfterConnect(data::Database &database)
{
    // Without its settings the role check could only fail obscurely.
    if (const QString problem = settings_.problem(); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
    database.setSessionLimits(settings_.lockTimeout(), settings_.statementTimeout());
    data::Query q(database.alias());
    // The role password reaches the driver inside this one statement text,
    // which the driver turns into a check with the password bound.
    q.setSql(QStringLiteral("SET ROLE KOVRA_USER IDENTIFIED BY ") + settings_.rolePassword());
    q.execSql();
    q.setSql(QStringLiteral("BEGIN KOVRA.SET_NLS_PARAMETERS; END;"));
    q.execSql();
    q.setSql(QStringLiteral("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(defaultCompany(database.params()));
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double Codigo)
{
    data::Query q(DataBaseAlias());
    q.setSql(QStringLiteral("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(Codigo);
    q.execSql();
}

} // namespace kovra::module
