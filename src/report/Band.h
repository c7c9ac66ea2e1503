#pragma once

#include "ReportItem.h"

#include <memory>
#include <vector>

namespace kovra::report {

class Report;

enum class BandKind { Header, GroupHeader, Detail, GroupFooter, Summary, Footer };

// A horizontal strip of the page with its items. The header prints at the
// top of every page, the footer at the bottom of every page, the detail once
// per row, group headers and footers around each run of rows with the same
// group value, and the summary once after the last row.
class Band {
public:
    Band(Report &owner, BandKind kind);
    Band(const Band &) = delete;
    Band &operator=(const Band &) = delete;

    BandKind kind() const { return kind_; }

    // Design height in millimetres. The band grows with its stretching
    // memos; a band without items and without height prints nothing.
    double height() const { return height_; }
    void setHeight(double millimetres) { height_ = millimetres; }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    const std::vector<std::unique_ptr<ReportItem>> &items() const { return items_; }

    // Adds an item; its name must be new in the whole report.
    template <typename Item>
    Item &add(const QString &name)
    {
        auto item = std::make_unique<Item>(name);
        Item &ref = *item;
        adopt(std::move(item));
        return ref;
    }

private:
    void adopt(std::unique_ptr<ReportItem> item);

    Report &owner_;
    BandKind kind_;
    double height_ = 0;
    bool visible_ = true;
    std::vector<std::unique_ptr<ReportItem>> items_;
};

// Rows with the same value of `field` form a group, framed by its header
// and footer. Kept together, a group that does not fit in what is left of a
// page starts on the next one, unless it would not fit on a page anyway.
class Group {
public:
    Group(Report &owner, QString name, QString field);

    const QString &name() const { return name_; }
    const QString &field() const { return field_; }
    bool keepTogether = false;

    Band &header() { return header_; }
    Band &footer() { return footer_; }
    const Band &header() const { return header_; }
    const Band &footer() const { return footer_; }

private:
    QString name_;
    QString field_;
    Band header_;
    Band footer_;
};

} // namespace kovra::report
