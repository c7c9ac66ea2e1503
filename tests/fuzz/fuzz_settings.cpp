// The deployment's settings file and the filing pack's due-date rule it
// holds ([pack] due_business_day and holidays).

#include "FuzzSupport.h"

#include "DeploymentSettings.h"
#include "DueDate.h"

using namespace kovra;

namespace {

bool businessDay(const host::DueRule &rule, const QDate &date)
{
    return date.dayOfWeek() <= 5 && !rule.isHoliday(date);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto settings = module::DeploymentSettings::fromText(fuzz::text(data, size));
    (void)settings.lockTimeout();
    (void)settings.statementTimeout();
    (void)settings.timeZone();
    (void)settings.problem();
    // The list travels through the session table: never a password in it.
    for (const QString &entry : settings.defaultParameterList())
        fuzz::check(entry.section(QLatin1Char('='), 0, 0).trimmed().compare(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) != 0,
                    "a password in the connection parameter list", entry);

    host::DueRule rule;
    QString error;
    const QString day = settings.value(QStringLiteral("pack"), QStringLiteral("due_business_day"));
    const QString holidays = settings.value(QStringLiteral("pack"), QStringLiteral("holidays"));
    if (!host::DueRule::parse(day, holidays, &rule, &error)) {
        fuzz::check(!error.isEmpty(), "a due-date setting refused without a reason", day + QLatin1Char(' ') + holidays);
        return 0;
    }
    // The due date, when there is one, is the n-th business day of the
    // following month or later (holidays can push it on).
    for (const QDate month : {QDate(2024, 2, 1), QDate(2026, 3, 17), QDate(2026, 12, 31), QDate(2027, 3, 1)}) {
        const QDate due = rule.dueDate(month);
        if (!due.isValid())
            continue; // no business day within reach: the setting is refused at start-up
        const QDate first = QDate(month.year(), month.month(), 1).addMonths(1);
        fuzz::check(due >= first, "a due date inside the month of the maps", due.toString(Qt::ISODate));
        fuzz::check(businessDay(rule, due), "a due date that is no business day", due.toString(Qt::ISODate));
        int count = 0;
        for (QDate d = first; d <= due; d = d.addDays(1))
            count += businessDay(rule, d) ? 1 : 0;
        fuzz::check(count == rule.businessDay, "a due date that is not the n-th business day",
                    due.toString(Qt::ISODate) + QLatin1Char(' ') + QString::number(rule.businessDay));
    }
    return 0;
}
