#pragma once

#include "DataPipeline.h"
#include "DisplayList.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace kovra::report {
class Report;
}

namespace kovra::test {

// The module's layouts, printed with the widest values their columns hold.

// Every map layout (resource path) and the inconsistency report's.
QStringList moduleLayouts();

// A text of `length` characters in words of wide capitals, as a register
// text filled to its column's size.
QString wideText(int length);

// The widest value of a field of the module's layouts: texts at their
// register's width (hostdb/schema), numbers at the largest the column is
// meant to hold. An unknown field throws, so a new column needs a line here.
QVariant widestValue(const QString &reportName, const QString &field);

// Rows of every field the report reads, each at its widest: `groups` groups
// (a new value of each group field) of `rowsPerGroup` rows.
std::unique_ptr<report::MemoryPipeline> widestRows(const report::Report &report, int groups = 2, int rowsPerGroup = 3);

// Fills what the run fills: the captions of the run-time labels at their
// widest, a logo in every image item.
void fillRunTimeItems(report::Report &report);

// What a drawn page shows that it should not: two elements whose painted
// areas overlap (texts against texts, rules, pictures and check boxes), an
// element that crosses the page's margins, a figure wider than its box, a
// text line taller than its box. One line per fault, naming the items.
QStringList pageFaults(const report::Page &page, const QRectF &printable);

} // namespace kovra::test
