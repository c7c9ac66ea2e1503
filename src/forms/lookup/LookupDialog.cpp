#include "LookupDialog.h"

#include "Binding.h"
#include "Dialogs.h"
#include "Field.h"
#include "Guard.h"
#include "LookupModel.h"
#include "Query.h"
#include "U_KOVRA.h"
#include "WaitCursor.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>

namespace kovra::lookup {

namespace {

template <typename T>
T *required(QObject *form, const QString &name)
{
    auto *found = qobject_cast<T *>(platform::component(form, name));
    if (!found)
        throw platform::MissingComponent("component '" + name.toStdString() + "' is not of the expected kind");
    return found;
}

QList<QKeySequence> enterKeys()
{
    return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
}

} // namespace

CloseAfter::~CloseAfter()
{
    q.close();
}

LookupDialog::LookupDialog(const Traits &traits, QWidget *parent)
    : QDialog(parent)
    , traits_(traits)
    , query_(new data::Query(module::DataBaseAlias(), this))
{
    query_->setObjectName(QStringLiteral("Query"));
}

LookupDialog::~LookupDialog() = default;

void LookupDialog::guarded(const std::function<void()> &handler)
{
    platform::runGuarded(this, handler);
}

void LookupDialog::wire()
{
    grid_ = required<QTableView>(this, traits_.grid);
    model_ = new LookupModel(*query_, this);
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // A reopen of the same fields (a sort, a search) keeps the columns as
    // they were set; other fields are sized to what they hold. A reopen
    // resets the model twice, closed (no columns) then open.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (grid_->horizontalHeader()->count() > 0)
            columnState_ = grid_->horizontalHeader()->saveState();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (model_->columnCount() == 0)
            return;
        const QStringList fields = query_->fieldNames();
        if (fields == columnFields_ && !columnState_.isEmpty()
            && grid_->horizontalHeader()->restoreState(columnState_))
            return;
        columnFields_ = fields;
        grid_->resizeColumnsToContents();
    });
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // The selected row in the colours of the original list: white on navy.
    QPalette palette = grid_->palette();
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    grid_->setPalette(palette);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { DBGrid1TitleClick(column); }); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && query_->isActive() && current.row() < query_->recordCount())
                    query_->moveTo(current.row());
            });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { guarded([&] { B_OKClick(); }); });

    panel1_ = required<QWidget>(this, QStringLiteral("Panel1"));
    wordSearch_ = required<QLineEdit>(this, QStringLiteral("Word_Search"));
    searchButton_ = required<QAbstractButton>(this, traits_.searchButton);
    comboBox1_ = findChild<QComboBox *>(QStringLiteral("ComboBox1"));
    comboBox2_ = findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    radioMaiuscula_ = findChild<QRadioButton *>(QStringLiteral("RadioMaiuscula"));
    radioMinuscula_ = findChild<QRadioButton *>(QStringLiteral("RadioMinuscula"));
    radioIdentico_ = findChild<QRadioButton *>(QStringLiteral("RadioIdentico"));
    if (comboBox2_) {
        comboBox2_->clear();
        comboBox2_->addItems(traits_.operators);
    }

    platform::bindClick(this, QStringLiteral("B_OK"), [this](QObject *) { B_OKClick(); });
    platform::bindClick(this, QStringLiteral("B_Cancela"), [this](QObject *) { B_CancelaClick(); });
    platform::bindClick(this, traits_.searchButton, [this](QObject *) { B_LocalizaClick(); });
    if (traits_.searchButtonFollowsText) {
        connect(wordSearch_, &QLineEdit::textChanged, this,
                [this](const QString &text) { searchButton_->setEnabled(!text.isEmpty()); });
        searchButton_->setEnabled(!wordSearch_->text().isEmpty());
    }

    // The grid's menu; its keys work in the whole dialog or in the grid only.
    gridMenu_ = new QMenu(this);
    gridMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    searchAction_ = gridMenu_->addAction(traits_.searchCaption);
    searchAction_->setObjectName(QStringLiteral("Localizar1"));
    searchAction_->setShortcut(QKeySequence(Qt::Key_F3));
    gridMenu_->addSeparator();
    okAction_ = gridMenu_->addAction(QStringLiteral("OK"));
    okAction_->setObjectName(QStringLiteral("OK1"));
    okAction_->setShortcuts(enterKeys());
    cancelAction_ = gridMenu_->addAction(QStringLiteral("Cancela"));
    cancelAction_->setObjectName(QStringLiteral("Cancela1"));
    cancelAction_->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(searchAction_, &QAction::triggered, this, [this] { guarded([&] { B_LocalizaClick(); }); });
    connect(okAction_, &QAction::triggered, this, [this] { guarded([&] { B_OKClick(); }); });
    connect(cancelAction_, &QAction::triggered, this, [this] { guarded([&] { B_CancelaClick(); }); });
    // Enter means OK in the grid only: in the search box it searches.
    okAction_->setShortcutContext(Qt::WidgetShortcut);
    grid_->addAction(okAction_);
    QWidget *keysOwner = traits_.keysEverywhere ? static_cast<QWidget *>(this) : grid_;
    searchAction_->setShortcutContext(traits_.keysEverywhere ? Qt::WidgetWithChildrenShortcut : Qt::WidgetShortcut);
    keysOwner->addAction(searchAction_);
    cancelAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(cancelAction_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { gridMenu_->popup(grid_->viewport()->mapToGlobal(at)); });
    if (traits_.keysEverywhere) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &at) { gridMenu_->popup(mapToGlobal(at)); });
    }

    searchNote_ = new QLabel(this);
    searchNote_->setObjectName(QStringLiteral("lbNenhumRegistro"));
    searchNote_->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    searchNote_->hide();
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        box->addWidget(searchNote_);

    // The search box's menu: Enter searches, then the grid takes the focus.
    searchMenu_ = new QMenu(this);
    searchMenu_->setObjectName(QStringLiteral("PopupMenu2"));
    searchBoxAction_ = searchMenu_->addAction(traits_.searchBoxCaption);
    searchBoxAction_->setShortcuts(enterKeys());
    searchBoxAction_->setShortcutContext(Qt::WidgetShortcut);
    wordSearch_->addAction(searchBoxAction_);
    connect(searchBoxAction_, &QAction::triggered, this, [this] {
        guarded([&] {
            B_LocalizaClick();
            if (isVisible())
                grid_->setFocus();
        });
    });
}

void LookupDialog::setSubject(const QString &subject)
{
    setWindowTitle(QStringLiteral("Pesquisa ") + subject);
}

void LookupDialog::noteRows(int rows)
{
    searchNote_->setText(rows == 0 ? QStringLiteral("Nenhum registro encontrado.") : QString());
    searchNote_->setVisible(rows == 0);
}

void LookupDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels through the menu's key, never by the dialog's own
    // handling of it (which would skip the module's guard).
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LookupDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    searchNote_->hide();
    if (tag_ == 1) {
        wordSearch_->setFocus();
        wordSearch_->selectAll();
    } else {
        grid_->setFocus();
    }
}

Comparison LookupDialog::Predicado(const QString &operador, const QString &valor) const
{
    return predicate(operador, valor);
}

CaseMode LookupDialog::caseMode() const
{
    if (radioMinuscula_ && radioMinuscula_->isChecked())
        return CaseMode::Lower;
    if (radioIdentico_ && radioIdentico_->isChecked())
        return CaseMode::Identical;
    return CaseMode::Upper;
}

void LookupDialog::setColumnCaptions(const QHash<QString, QString> &captions)
{
    model_->setCaptions(captions);
}

void LookupDialog::fillFieldList(const QStringList &fields)
{
    comboBox1_->clear();
    for (const QString &field : fields)
        comboBox1_->addItem(model_->caption(field), field);
}

QString LookupDialog::searchField() const
{
    const QVariant field = comboBox1_->currentData();
    return field.isValid() ? field.toString() : comboBox1_->currentText();
}

int LookupDialog::fieldListIndex(const QString &field) const
{
    return comboBox1_->findData(field);
}

int LookupDialog::runModal()
{
    setResult(QDialog::Rejected);
    return platform::execModal(this);
}

void LookupDialog::hideRowid()
{
    if (!traits_.hidesRowidInGrid || !query_->isActive())
        return;
    // Only hides: the other columns stay as they were set.
    const QStringList names = query_->fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).toUpper() == QLatin1String("ROWID"))
            grid_->setColumnHidden(i, true);
}

void LookupDialog::prepareSearchBar(bool wordSearch, int defaultField, int defaultOperator)
{
    searchButton_->setVisible(wordSearch);
    panel1_->setVisible(wordSearch);
    searchAction_->setEnabled(wordSearch);
    if (!wordSearch) {
        tag_ = 0;
        return;
    }
    fillFieldList(query_->fieldNames());
    comboBox1_->setCurrentIndex(defaultField - 1);
    for (int i = comboBox1_->count() - 1; i >= 0; --i)
        if (comboBox1_->itemData(i).toString().toUpper() == QLatin1String("ROWID"))
            comboBox1_->removeItem(i);
    comboBox2_->setCurrentIndex(defaultOperator - 1);
    tag_ = 1;
}

void LookupDialog::applySearch(const QStringList &lines, const Comparison &line)
{
    query_->close();
    query_->setSql(withSearchLine(lines, line.sql));
    query_->paramByName(searchParam()).setAsString(line.value);
    query_->open();
    hideRowid();
}

void LookupDialog::B_LocalizaClick()
{
    const platform::WaitCursor wait;
    const Comparison line = searchLine(searchField(), caseMode(), comboBox2_->currentText(), wordSearch_->text());
    applySearch(query_->sql(), line);
    afterSearch();
}

void LookupDialog::afterSearch()
{
    const int rows = query_->recordCount();
    noteRows(rows);
    if (rows == 1 && traits_.oneRowPressesOk) {
        selectRow(0);
        B_OKClick();
    } else if (rows >= 1) {
        putCursor(0);
    }
}

void LookupDialog::selectRow(int row)
{
    grid_->setCurrentIndex(model_->index(row, 0));
    grid_->selectRow(row);
    query_->moveTo(row);
}

void LookupDialog::DBGrid1TitleClick(int column)
{
    if (!query_->isActive() || column < 0 || column >= query_->fieldCount())
        return;
    const platform::WaitCursor wait;
    const QString field = query_->fieldNames().at(column);
    query_->close();
    query_->setSql(withSortLine(query_->sql(), field));
    query_->open();
    hideRowid();
}

void LookupDialog::B_OKClick()
{
    accept();
}

void LookupDialog::B_CancelaClick()
{
    reject();
}

int LookupDialog::currentRow() const
{
    if (!query_->isActive() || query_->recordCount() == 0)
        return -1;
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : query_->currentRow();
}

QVariant LookupDialog::currentValue(int field) const
{
    const int row = currentRow();
    if (row < 0 || field < 0 || field >= query_->fieldCount())
        return {};
    return query_->value(row, field);
}

} // namespace kovra::lookup
