#pragma once

#include "DueDate.h"

#include <QDate>
#include <QString>

namespace kovra::module {
class DeploymentSettings;
}

namespace kovra::host {

// The settings the host itself reads, checked at start-up, before any work:
// a value that cannot be meant stops the program with a message that names
// the setting, instead of a run that hangs or has no watchdog.
struct HostSettings {
    double watchdogMinutes = 60;           // [batch] watchdog_minutes: 1 s to a day
    QString lockTimeout = QStringLiteral("10s");      // [session] lock_timeout
    QString statementTimeout = QStringLiteral("30min"); // [session] statement_timeout
    DueRule dueRule = DueRule::brazil();   // [pack] due_business_day, holidays
    QString timeZone = QStringLiteral("America/Sao_Paulo"); // [module] time_zone: a zone the system knows
    QDate due;                             // the pack's due date (packs only)
};

// Reads and checks the host's settings. packMonth is a day of the pack's
// last month (invalid outside a pack): its due date must exist within a
// year, or the [pack] settings are refused.
bool readHostSettings(const module::DeploymentSettings &settings, const QDate &packMonth, HostSettings *out,
                      QString *error);

// A PostgreSQL duration as lock_timeout and statement_timeout take it: a
// number with an optional unit (us, ms, s, min, h, d; none is ms) from 0 to
// the server's largest, 2147483647 ms.
bool isSessionDuration(const QString &text);

} // namespace kovra::host
