#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kovra::platform {

// The plant's locale for every number and date the module shows or reads
// (decimal ",", thousands "."), independent of the process default: the host
// and CI run in other locales.
const QLocale &moduleLocale();

// The module's short date format, used for every date <-> text conversion.
inline const QString &shortDateFormat()
{
    static const QString format = QStringLiteral("dd/MM/yyyy");
    return format;
}

// A date and time as the grids show it: the time only when it is not
// midnight, so a date column of a timestamp type reads as a date.
inline QString dateTimeText(const QDateTime &dt)
{
    return dt.time() == QTime(0, 0) ? dt.date().toString(shortDateFormat())
                                    : dt.toString(shortDateFormat() + QStringLiteral(" HH:mm:ss"));
}

} // namespace kovra::platform
