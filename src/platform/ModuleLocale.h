#pragma once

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

} // namespace kovra::platform
