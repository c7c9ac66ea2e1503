#pragma once

#include <QTableView>

namespace kovra::forms {

// The two grids of the screens are both table views here; the Enter rule of
// the forms tells them apart.

// A data-aware grid: Enter walks its columns.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
};

// The data area of the richer grid (read-only lists with footers): Enter is
// left to the grid.
class TcxGridSite : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
};

} // namespace kovra::forms
