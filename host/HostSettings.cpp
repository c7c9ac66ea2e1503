#include "HostSettings.h"

#include "DeploymentSettings.h"
#include "Messages.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace kovra::host {

namespace {

QString settingProblem(const char *section, const char *key, const QString &why, const QString &value)
{
    return QCoreApplication::translate("HostSettings", "a configuração [%1] %2 %3: %4")
        .arg(QString::fromLatin1(section), QString::fromLatin1(key), why, shown(value));
}

} // namespace

bool isSessionDuration(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]*)?)\\s*(us|ms|s|min|h|d)?\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    const double number = m.captured(1).toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    const QString unit = m.captured(2);
    const double factor = unit == QLatin1String("us")    ? 1e-3
                          : unit == QLatin1String("s")   ? 1e3
                          : unit == QLatin1String("min") ? 60e3
                          : unit == QLatin1String("h")   ? 3600e3
                          : unit == QLatin1String("d")   ? 86400e3
                                                         : 1.0;
    return number * factor <= double(std::numeric_limits<int>::max());
}

bool readHostSettings(const module::DeploymentSettings &settings, const QDate &packMonth, HostSettings *out,
                      QString *error)
{
    HostSettings read;
    // Whole seconds to a day: below a second the timer would round to none
    // (and none is "off"); beyond a day it is no watchdog for a monthly run.
    const QString watchdog = settings.value(QStringLiteral("batch"), QStringLiteral("watchdog_minutes"), QStringLiteral("60"));
    bool ok = false;
    read.watchdogMinutes = watchdog.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read.watchdogMinutes) || read.watchdogMinutes < 1.0 / 60 || read.watchdogMinutes > 24 * 60) {
        *error = settingProblem("batch", "watchdog_minutes",
                                QCoreApplication::translate("HostSettings",
                                                            "deve ser um número de minutos de 0.0167 (um segundo) a 1440 (um dia)"),
                                watchdog);
        return false;
    }
    read.lockTimeout = settings.lockTimeout();
    read.statementTimeout = settings.statementTimeout();
    const std::pair<const char *, QString> durations[] = {{"lock_timeout", read.lockTimeout},
                                                          {"statement_timeout", read.statementTimeout}};
    for (const auto &[key, value] : durations) {
        if (!isSessionDuration(value)) {
            *error = settingProblem("session", key,
                                    QCoreApplication::translate("HostSettings",
                                                                "deve ser uma duração como 10s ou 30min (unidades us, ms, s, "
                                                                "min, h, d), no máximo 2147483647ms"),
                                    value);
            return false;
        }
    }
    // The plant's clock stamps every page: a zone the system does not know
    // would stamp them in UTC, hours off and near midnight on another day.
    read.timeZone = settings.timeZone();
    if (!QTimeZone::isTimeZoneIdAvailable(read.timeZone.toUtf8())) {
        *error = settingProblem("module", "time_zone",
                                QCoreApplication::translate("HostSettings",
                                                            "deve nomear um fuso horário que o sistema conhece, como "
                                                            "America/Sao_Paulo"),
                                read.timeZone);
        return false;
    }
    QString why;
    if (!DueRule::parse(settings.value(QStringLiteral("pack"), QStringLiteral("due_business_day")),
                        settings.value(QStringLiteral("pack"), QStringLiteral("holidays")), &read.dueRule, &why)) {
        *error = QCoreApplication::translate("HostSettings", "a seção [pack] das configurações: %1").arg(why);
        return false;
    }
    if (packMonth.isValid()) {
        read.due = read.dueRule.dueDate(packMonth);
        if (!read.due.isValid()) {
            *error = QCoreApplication::translate("HostSettings",
                                                 "a seção [pack] das configurações: holidays e due_business_day não "
                                                 "deixam prazo em até um ano depois de %1")
                         .arg(packMonth.toString(QStringLiteral("MM/yyyy")));
            return false;
        }
    }
    *out = read;
    return true;
}

} // namespace kovra::host
