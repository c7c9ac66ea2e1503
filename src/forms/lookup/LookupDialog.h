#pragma once

#include "LookupStatement.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QVariant>

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;

namespace kovra::data {
class Query;
}

namespace kovra::lookup {

class LookupModel;

// Closes a lookup's query when its Open returns, however it returns, so the
// dialog never keeps a cursor on the module's database between two lookups.
struct CloseAfter {
    data::Query &q;
    ~CloseAfter();
};

// What the lookup dialogs share: a query on the module's database shown in a
// read-only grid, the search bar (column, operator, text, case mode), the
// tool bar's OK and Cancel, the grid's menu with its keys, and the sort on a
// title click. Each dialog lays itself out in its own .ui; this class finds
// the controls there by their names.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    // What sets one dialog of the family apart.
    struct Traits {
        QStringList operators = operatorList();
        // B_Localiza follows the search text (enabled when there is some).
        bool searchButtonFollowsText = true;
        // A search that finds exactly one row presses OK.
        bool oneRowPressesOk = true;
        // F3 works anywhere in the dialog, not only in the grid (Esc always
        // does: a dialog the user cannot leave by its key is a trap).
        bool keysEverywhere = true;
        bool hidesRowidInGrid = true;
        QString searchButton = QStringLiteral("B_Localiza");
        QString searchCaption = QStringLiteral("&Localizar");
        QString searchBoxCaption = QStringLiteral("Localizar");
        QString grid = QStringLiteral("DBGrid1");
    };

    ~LookupDialog() override;

    data::Query &Query() const { return *query_; }
    QTableView *grid() const { return grid_; }
    LookupModel *model() const { return model_; }

    // The comparison of the search line for an operator of the list and the
    // (already folded) text: the SQL, which names the bound parameter, and
    // the value bound to it.
    Comparison Predicado(const QString &operador, const QString &valor) const;

    // The search ("&Localizar" or "&Pesquisar") and the sort on a title.
    virtual void B_LocalizaClick();
    virtual void DBGrid1TitleClick(int column);
    void B_OKClick();
    void B_CancelaClick();

    // The titles a user reads for the next list's columns, by field name;
    // the statement keeps its own names (the search still uses them).
    void setColumnCaptions(const QHash<QString, QString> &captions);

    // Says in the title what the next list is: "Pesquisa " and the subject
    // (e.g. "de Categoria SIF"). The dialogs are shared by every field, so
    // each caller names its own.
    void setSubject(const QString &subject);

    // The line under the grid that says a search found nothing; hidden
    // otherwise.
    QLabel *searchNote() const { return searchNote_; }

    QMenu *PopupMenu1() const { return gridMenu_; }
    QMenu *PopupMenu2() const { return searchMenu_; }
    QAction *searchAction() const { return searchAction_; }

protected:

    LookupDialog(const Traits &traits, QWidget *parent);
    // Finds the controls of the layout and wires them; called by each dialog
    // once its .ui is set up.
    void wire();

    // Fills the column list with the query's fields (without ROWID) and
    // selects the defaults; shows or hides the search bar.
    void prepareSearchBar(bool wordSearch, int defaultField, int defaultOperator);
    CaseMode caseMode() const;
    // The search bar's column list: each field under its caption.
    void fillFieldList(const QStringList &fields);
    // The field of the chosen column, or of an item, by its name.
    QString searchField() const;
    int fieldListIndex(const QString &field) const;
    // Runs the search line on the query, reopening it.
    void applySearch(const QStringList &lines, const Comparison &line);
    // After a search: one row presses OK (where the dialog does so), more put
    // the cursor on the first, none is said under the grid.
    void afterSearch();
    // Shows or hides the note that the search found nothing.
    void noteRows(int rows);
    void hideRowid();
    // Shows the dialog modally (through the module's seam for modal
    // windows); the result starts as a cancel.
    int runModal();
    // The value of a field of the current row (the grid's cursor).
    QVariant currentValue(int field) const;
    int currentRow() const;
    void selectRow(int row);
    // Where a search with several rows leaves the cursor.
    virtual void putCursor(int row) { selectRow(row); }

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    // Runs a handler as every handler of the module runs: guarded.
    void guarded(const std::function<void()> &handler);

    Traits traits_;
    data::Query *query_ = nullptr;
    LookupModel *model_ = nullptr;
    QTableView *grid_ = nullptr;
    QWidget *panel1_ = nullptr;
    QComboBox *comboBox1_ = nullptr;
    QComboBox *comboBox2_ = nullptr;
    QLineEdit *wordSearch_ = nullptr;
    QRadioButton *radioMaiuscula_ = nullptr;
    QRadioButton *radioMinuscula_ = nullptr;
    QRadioButton *radioIdentico_ = nullptr;
    QAbstractButton *searchButton_ = nullptr;
    QLabel *searchNote_ = nullptr;
    QMenu *gridMenu_ = nullptr;
    QMenu *searchMenu_ = nullptr;
    QAction *searchAction_ = nullptr;
    QAction *okAction_ = nullptr;
    QAction *cancelAction_ = nullptr;
    QAction *searchBoxAction_ = nullptr;
    // 1 when the search bar is shown (the focus then starts in the text).
    int tag_ = 0;
    // The grid's columns as they were set (shown, hidden, widths), kept
    // across a reopen of the same fields: a sort or a search.
    QByteArray columnState_;
    QStringList columnFields_;
};

} // namespace kovra::lookup
