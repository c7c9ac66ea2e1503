#include "DeploymentSettings.h"

#include "SystemErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace kovra::module {

namespace {

QString earlierPlace()
{
    if (geteuid() == 0)
        return QStringLiteral("/var/lib/kovra/kovra.conf");
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    return (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : xdg) + QStringLiteral("/kovra/kovra.conf");
}

QString systemPlace()
{
    return QStringLiteral("/etc/kovra/kovra.conf");
}

QString userPlace()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    return (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : xdg) + QStringLiteral("/kovra/kovra.conf");
}

} // namespace

DeploymentSettings::Places DeploymentSettings::places()
{
    return {earlierPlace(), systemPlace(), userPlace()};
}

void DeploymentSettings::read(const QString &path, int layer)
{
    lookedAt_ << path;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists())
        return;
    if (info.isDir()) {
        error_ = QCoreApplication::translate("DeploymentSettings", "o arquivo de configurações %1 é uma pasta").arg(path);
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error_ = QCoreApplication::translate("DeploymentSettings", "não foi possível ler o arquivo de configurações %1: %2")
                     .arg(path, platform::inUserLanguage(file.errorString()));
        return;
    }
    DeploymentSettings read = fromText(QString::fromUtf8(file.readAll()));
    for (Entry &e : read.entries_) {
        e.layer = layer;
        entries_ << e;
    }
    files_ << path;
}

DeploymentSettings DeploymentSettings::load()
{
    const QString explicitPath = qEnvironmentVariable("KOVRA_SETTINGS");
    if (!explicitPath.isEmpty())
        return load(explicitPath);
    return load(places());
}

DeploymentSettings DeploymentSettings::load(const Places &places)
{
    DeploymentSettings settings;
    settings.read(places.earlier, 0);
    if (settings.found())
        settings.notes_ << QCoreApplication::translate("DeploymentSettings", "as configurações foram lidas de %1, o lugar das versões anteriores; o lugar delas "
                                "agora é %2 (da máquina) ou %3 (do usuário)")
                               .arg(places.earlier, places.system, places.user);
    if (settings.error_.isEmpty())
        settings.read(places.system, 1);
    if (settings.error_.isEmpty())
        settings.read(places.user, 2);
    return settings;
}

DeploymentSettings DeploymentSettings::load(const QString &path)
{
    DeploymentSettings settings;
    settings.read(path, 0);
    if (settings.error_.isEmpty() && settings.files_.isEmpty())
        settings.error_ = QCoreApplication::translate("DeploymentSettings", "o arquivo de configurações %1 não existe").arg(path);
    return settings;
}

QString DeploymentSettings::problem() const
{
    if (!error_.isEmpty())
        return error_;
    if (files_.isEmpty() && !lookedAt_.isEmpty())
        return QCoreApplication::translate("DeploymentSettings", "não há arquivo de configurações: nenhum de %1 existe").arg(lookedAt_.join(QStringLiteral(", ")));
    if (rolePassword().isEmpty()) {
        const QString where = files_.isEmpty() ? QCoreApplication::translate("DeploymentSettings", "(texto)") : files_.join(QStringLiteral(", "));
        return files_.size() > 1 ? QCoreApplication::translate("DeploymentSettings", "os arquivos de configurações %1 não têm [role] kovra_user_password").arg(where)
                                 : QCoreApplication::translate("DeploymentSettings", "o arquivo de configurações %1 não tem [role] kovra_user_password").arg(where);
    }
    return {};
}

DeploymentSettings DeploymentSettings::fromText(const QString &text)
{
    DeploymentSettings settings;
    QString section;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        settings.entries_.append({section, line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return settings;
}

QString DeploymentSettings::value(const QString &section, const QString &name, const QString &fallback) const
{
    // Within one file the first line of a name counts; a later file's line
    // replaces it.
    const Entry *found = nullptr;
    for (const Entry &e : entries_) {
        if (e.section.compare(section, Qt::CaseInsensitive) == 0 && e.name.compare(name, Qt::CaseInsensitive) == 0
            && (!found || e.layer > found->layer))
            found = &e;
    }
    return found ? found->value : fallback;
}

QStringList DeploymentSettings::lines(const QString &section) const
{
    QStringList out;
    for (const Entry &e : entries_) {
        if (e.section.compare(section, Qt::CaseInsensitive) == 0)
            out << e.name + QLatin1Char('=') + e.value;
    }
    return out;
}

QStringList DeploymentSettings::defaultParameterList() const
{
    QStringList list = {
        QStringLiteral("SERVER NAME=") + value(QStringLiteral("database"), QStringLiteral("server_name")),
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("USER NAME=") + value(QStringLiteral("database"), QStringLiteral("user_name"), QStringLiteral("kovra$admin")),
        // PASSWORD comes from the settings through the password provider,
        // never through this list (which travels through the session table).
        QStringLiteral("DEFAULT COMPANY=1"),
    };
    for (const QString &line : lines(QStringLiteral("parameters"))) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        if (name.compare(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) == 0)
            continue;
        bool replaced = false;
        for (QString &existing : list) {
            if (existing.section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
                existing = line;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            list << line;
    }
    return list;
}

} // namespace kovra::module
