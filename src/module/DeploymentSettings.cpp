#include "DeploymentSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace kovra::module {

QString DeploymentSettings::defaultPath()
{
    const QString explicitPath = qEnvironmentVariable("KOVRA_SETTINGS");
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString state;
    if (geteuid() == 0) {
        state = QStringLiteral("/var/lib/kovra");
    } else {
        const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
        state = (xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : xdg) + QStringLiteral("/kovra");
    }
    return state + QStringLiteral("/kovra.conf");
}

DeploymentSettings DeploymentSettings::load(const QString &path)
{
    DeploymentSettings settings;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists()) {
        settings.error_ = QStringLiteral("the settings file %1 does not exist").arg(path);
    } else if (info.isDir()) {
        settings.error_ = QStringLiteral("the settings file %1 is a folder").arg(path);
    } else if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        settings.error_ = QStringLiteral("cannot read the settings file %1: %2").arg(path, file.errorString());
    } else {
        settings = fromText(QString::fromUtf8(file.readAll()));
    }
    settings.path_ = path;
    return settings;
}

QString DeploymentSettings::problem() const
{
    if (!error_.isEmpty())
        return error_;
    if (rolePassword().isEmpty())
        return QStringLiteral("the settings file %1 has no [role] kovra_user_password")
            .arg(path_.isEmpty() ? QStringLiteral("(text)") : path_);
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
    for (const Entry &e : entries_) {
        if (e.section.compare(section, Qt::CaseInsensitive) == 0 && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.value;
    }
    return fallback;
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
