#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace kovra::platform {

// The plant's clock: the wall time of the plant's time zone, whatever zone
// the machine runs in (a server in UTC is three hours ahead of São Paulo,
// and after 21:00 there on the next day). Every "today" of the product and
// every date and time it stamps come from here.

// The plant's zone, an IANA name ([module] time_zone); one the system does
// not know leaves the machine's own zone.
void setPlantTimeZone(const QString &zone);
QString plantTimeZone();

// The plant's date and time now, without a zone of its own (as the
// database's LOCALTIMESTAMP in the plant's zone).
QDateTime plantNow();
QDate plantToday();

// The plant's time now in a given zone (the machine's own when the system
// does not know it), for callers that hold their own zone setting.
QDateTime plantNow(const QString &zone);
// The plant's wall time at an instant.
QDateTime plantTime(const QString &zone, const QDateTime &instant);

// Tests set the clock; null returns to the real one.
void setPlantClock(std::function<QDateTime()> clock);

} // namespace kovra::platform
