#include "Band.h"

#include "Report.h"

namespace kovra::report {

Band::Band(Report &owner, BandKind kind)
    : owner_(owner)
    , kind_(kind)
{
}

void Band::adopt(std::unique_ptr<ReportItem> item)
{
    owner_.registerItem(*item);
    items_.push_back(std::move(item));
}

Group::Group(Report &owner, QString name, QString field)
    : name_(std::move(name))
    , field_(std::move(field))
    , header_(owner, BandKind::GroupHeader)
    , footer_(owner, BandKind::GroupFooter)
{
}

} // namespace kovra::report
