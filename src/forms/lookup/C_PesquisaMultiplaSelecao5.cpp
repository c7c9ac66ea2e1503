/*
 * Runs a caller's statement in a modal list and returns one column of the rows picked there, as
 * strings. Open wraps and runs the SQL, fills the search bar from the fields it yields, shows the
 * dialog and, on OK, hands over to selectedValues. What counts as picked is the grid's selection,
 * while the query's cursor moves on its own.
 */
#include "C_PesquisaMultiplaSelecao5.h"

#include "Binding.h"
#include "Dialogs.h"
#include "Field.h"
#include "LookupModel.h"
#include "Query.h"
#include "ui_C_PesquisaMultiplaSelecao5.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace kovra::lookup {

LookupDialog::Traits TF_PesquisaMultiplaSelecao5::traits()
{
    Traits t;
    // Only the column list loses ROWID here; the grid shows what it gets.
    t.hidesRowidInGrid = false;
    return t;
}

TF_PesquisaMultiplaSelecao5::TF_PesquisaMultiplaSelecao5(QWidget *parent)
    : LookupDialog(traits(), parent)
    , ui_(std::make_unique<Ui::TF_PesquisaMultiplaSelecao5>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao5"));
    query_->setObjectName(QStringLiteral("QueryConsulta"));
    wire();
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    platform::bindClick(this, QStringLiteral("B_SelecionarTudo"), [this](QObject *) { B_SelecionarTudoClick(); });
}

TF_PesquisaMultiplaSelecao5::~TF_PesquisaMultiplaSelecao5() = default;

std::optional<QStringList> TF_PesquisaMultiplaSelecao5::Open(const QString &SQL, int ResultField, int DefaultField,
                                                             int DefaultOperator, pgStyleMultiplaSelecao Style,
                                                             const QString &OrderField)
{
    // Destroyed only after the return value is built, so selectedValues still reads an open query.
    const CloseAfter closeAfter{*query_};
    query_->close();
    query_->setSql(wrappedStatement(SQL, OrderField));
    query_->open();
    prepareSearchBar(Style == pgWordSearchMultiplaSelecao, DefaultField, DefaultOperator);
    grid_->clearSelection();
    if (runModal() != QDialog::Accepted)
        return std::nullopt;
    // ResultField counts from 1 and selectedValues from 0: 1 reads field 0, and 0 becomes -1,
    // which gives an empty list.
    return selectedValues(ResultField - 1);
}

QStringList TF_PesquisaMultiplaSelecao5::selectedValues(int field) const
{
    QStringList values;
    if (!query_->isActive() || field < 0 || field >= query_->fieldCount())
        return values;
    QList<int> rows;
    for (const QModelIndex &index : grid_->selectionModel()->selectedRows())
        rows << index.row();
    // The selected rows, whatever row the cursor stands on: a row just
    // unselected with Ctrl+click keeps the cursor but is not picked.
    std::sort(rows.begin(), rows.end());
    // Ctrl+clicking row 5 and then row 2 yields the values of 2 and 5, in that order.
    for (int row : rows)
        values << data::Field::toString(query_->value(row, field));
    return values;
}

void TF_PesquisaMultiplaSelecao5::putCursor(int row)
{
    // NoUpdate moves the current index without selecting its row. The query is moved explicitly
    // because currentRowChanged stays silent when that row is already current.
    grid_->selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
    query_->moveTo(row);
}

void TF_PesquisaMultiplaSelecao5::B_SelecionarTudoClick()
{
    if (!query_->isActive() || query_->recordCount() == 0)
        return;
    grid_->selectAll();
    const int last = query_->recordCount() - 1;
    grid_->selectionModel()->setCurrentIndex(model()->index(last, 0), QItemSelectionModel::NoUpdate);
    query_->moveTo(last);
}

} // namespace kovra::lookup
