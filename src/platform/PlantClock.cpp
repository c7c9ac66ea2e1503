#include "PlantClock.h"

#include <QTimeZone>

namespace kovra::platform {

namespace {

QString &zoneName()
{
    static QString zone = QStringLiteral("America/Sao_Paulo");
    return zone;
}

std::function<QDateTime()> &injected()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

void setPlantTimeZone(const QString &zone)
{
    zoneName() = zone;
}

QString plantTimeZone()
{
    return zoneName();
}

QDateTime plantTime(const QString &zone, const QDateTime &instant)
{
    const QTimeZone plant(zone.toUtf8());
    const QDateTime there = plant.isValid() ? instant.toTimeZone(plant) : instant.toLocalTime();
    return QDateTime(there.date(), there.time());
}

QDateTime plantNow(const QString &zone)
{
    return plantTime(zone, QDateTime::currentDateTime());
}

QDateTime plantNow()
{
    if (injected())
        return injected()();
    return plantNow(zoneName());
}

QDate plantToday()
{
    return plantNow().date();
}

void setPlantClock(std::function<QDateTime()> clock)
{
    injected() = std::move(clock);
}

} // namespace kovra::platform
