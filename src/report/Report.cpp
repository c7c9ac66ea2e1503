#include "Report.h"

#include "PlantClock.h"

namespace kovra::report {

QSizeF PageSetup::pageSize() const
{
    return orientation == Orientation::Portrait ? paperSize : paperSize.transposed();
}

QRectF PageSetup::printableRect() const
{
    return QRectF(QPointF(0, 0), pageSize()).marginsRemoved(margins);
}

namespace {

PrintClock &printClock()
{
    static PrintClock clock;
    return clock;
}

} // namespace

void setPrintClock(PrintClock clock)
{
    printClock() = std::move(clock);
}

QDateTime printClockNow()
{
    const PrintClock &clock = printClock();
    return clock ? clock() : platform::plantNow();
}

Report::Report(QString name)
    : name_(std::move(name))
    , header_(*this, BandKind::Header)
    , detail_(*this, BandKind::Detail)
    , summary_(*this, BandKind::Summary)
    , footer_(*this, BandKind::Footer)
{
}

Report::~Report() = default;

Group &Report::addGroup(const QString &name, const QString &field)
{
    for (const auto &existing : groups_)
        if (existing->name() == name)
            throw ReportError(QStringLiteral("group '%1' of '%2' exists already").arg(name, name_));
    groups_.push_back(std::make_unique<Group>(*this, name, field));
    return *groups_.back();
}

Group &Report::group(const QString &name) const
{
    for (const auto &existing : groups_)
        if (existing->name() == name)
            return *existing;
    throw ReportError(QStringLiteral("report '%1' has no group '%2'").arg(name_, name));
}

ReportItem &Report::item(const QString &name) const
{
    const auto it = items_.constFind(name);
    if (it == items_.constEnd())
        throw ReportError(QStringLiteral("report '%1' has no item '%2'").arg(name_, name));
    return **it;
}

void Report::registerItem(ReportItem &item)
{
    if (item.name().isEmpty())
        throw ReportError(QStringLiteral("an item of report '%1' has no name").arg(name_));
    if (items_.contains(item.name()))
        throw ReportError(QStringLiteral("report '%1' has two items named '%2'").arg(name_, item.name()));
    items_.insert(item.name(), &item);
}

int Report::beginGeneration()
{
    ++generation_;
    if (beforePrint)
        beforePrint(*this);
    return generation_;
}

} // namespace kovra::report
