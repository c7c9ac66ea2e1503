#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace kovra::host {

// When a month's maps are due at the inspection: the n-th business day
// (Monday to Friday, holidays left out) of the following month. The date is
// informative; the plant's office knows its own calendar.
struct DueRule {
    struct Holiday {
        int month = 0;
        int day = 0;
        int fromYear = 0;       // 0: every year
        bool goodFriday = false;
    };
    int businessDay = 10;
    QList<Holiday> holidays;

    // Brazil's national holidays: 1 January, 21 April, 1 May, 7 September,
    // 12 October, 2 and 15 November, 20 November from 2024 on, 25 December,
    // and Good Friday.
    static DueRule brazil();

    // The rule of the settings' [pack] section: due_business_day (a whole
    // number from 1 to 23) and holidays (a comma-separated list of MM-DD,
    // MM-DD/YYYY for "from that year on", and good-friday). A missing entry
    // keeps the default; a malformed one is refused with the reason in *error.
    static bool parse(const QString &businessDay, const QString &holidays, DueRule *rule, QString *error);

    bool isHoliday(const QDate &date) const;
    // The due date of the maps of the month that `month` lies in; invalid
    // when the holidays leave fewer business days than that in the year
    // after the month (a setting that cannot be meant).
    QDate dueDate(const QDate &month) const;
};

// Easter Sunday of a Gregorian year.
QDate easterSunday(int year);

} // namespace kovra::host
