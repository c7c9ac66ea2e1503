/*
 * Finds the day a month's maps are due by counting business days from the first of the following
 * month. parse() starts from the list in brazil() and lets the settings replace the day count, the
 * holidays or both. dueDate() then walks the calendar, asking isHoliday() about weekdays, and Good
 * Friday is derived from easterSunday() for the year of the day tested.
 */
#include "DueDate.h"

#include <QCoreApplication>

#include "Messages.h"

#include <QRegularExpression>

namespace kovra::host {

QDate easterSunday(int year)
{
    // The anonymous Gregorian computus.
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024, h = 4, l = 5 and m = 0 give 123: 123 / 31 is month 3 and 123 % 31 + 1 is day 31,
    // so 31 March.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

DueRule DueRule::brazil()
{
    DueRule rule;
    rule.holidays = {
        {1, 1, 0, false},  {4, 21, 0, false}, {5, 1, 0, false},     {9, 7, 0, false},  {10, 12, 0, false},
        {11, 2, 0, false}, {11, 15, 0, false}, {11, 20, 2024, false}, {12, 25, 0, false}, {0, 0, 0, true},
    };
    return rule;
}

bool DueRule::parse(const QString &businessDay, const QString &holidays, DueRule *rule, QString *error)
{
    // Built in a copy, so a refused setting leaves *rule as it was.
    DueRule parsed = brazil();
    if (!businessDay.trimmed().isEmpty()) {
        bool ok = false;
        const int n = businessDay.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > 23) {
            *error = QCoreApplication::translate("DueDate", "due_business_day deve ser um número inteiro de 1 a 23: %1").arg(shown(businessDay));
            return false;
        }
        parsed.businessDay = n;
    }
    if (!holidays.trimmed().isEmpty()) {
        static const QRegularExpression shape(QStringLiteral("^(\\d{2})-(\\d{2})(?:/(\\d{4}))?$"));
        // A given list replaces the national holidays rather than adding to them.
        parsed.holidays.clear();
        for (const QString &raw : holidays.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString item = raw.trimmed();
            if (item.compare(QLatin1String("good-friday"), Qt::CaseInsensitive) == 0) {
                parsed.holidays.append({0, 0, 0, true});
                continue;
            }
            const QRegularExpressionMatch m = shape.match(item);
            // 2000 is a leap year, so 02-29 passes.
            if (!m.hasMatch() || !QDate(2000, m.captured(1).toInt(), m.captured(2).toInt()).isValid()) {
                *error = QCoreApplication::translate("DueDate", "holidays: não é MM-DD, MM-DD/AAAA nem good-friday: %1").arg(shown(item));
                return false;
            }
            parsed.holidays.append({m.captured(1).toInt(), m.captured(2).toInt(),
                                    m.captured(3).isEmpty() ? 0 : m.captured(3).toInt(), false});
        }
    }
    *rule = parsed;
    return true;
}

bool DueRule::isHoliday(const QDate &date) const
{
    for (const Holiday &h : holidays) {
        if (h.goodFriday) {
            // Easter 31 March 2024 makes this 29 March.
            if (date == easterSunday(date.year()).addDays(-2))
                return true;
        } else if (date.month() == h.month && date.day() == h.day && date.year() >= h.fromYear) {
            return true;
        }
    }
    return false;
}

QDate DueRule::dueDate(const QDate &month) const
{
    const QDate first = QDate(month.year(), month.month(), 1).addMonths(1);
    // A list of holidays can leave no business day at all: a year is the
    // farthest the search goes.
    const QDate last = first.addYears(1);
    int counted = 0;
    for (QDate day = first; day < last; day = day.addDays(1)) {
        // The count comes last in the condition, so weekends and holidays never advance it. For
        // December 2024 with the defaults, 1 January is skipped, 2 January counts as 1 and the
        // tenth is 15 January 2025.
        if (day.dayOfWeek() <= 5 && !isHoliday(day) && ++counted == businessDay)
            return day;
    }
    return {};
}

} // namespace kovra::host
