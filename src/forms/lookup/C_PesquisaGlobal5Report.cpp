#include "C_PesquisaGlobal5Report.h"

#include "Binding.h"
#include "Dialogs.h"
#include "Field.h"
#include "LookupModel.h"
#include "Query.h"
#include "WaitCursor.h"
#include "ui_C_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace kovra::lookup {

namespace {

// The view's columns besides the marking column.
constexpr int kColumns = 9;

LookupDialog::Traits reportTraits()
{
    LookupDialog::Traits t;
    t.grid = QStringLiteral("cxGrid1");
    return t;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : LookupDialog(reportTraits(), parent)
    , ui_(std::make_unique<Ui::TF_PesquisaGlobal5Report>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    wire();
    model_->setRowColour([this](int row) { return rowColour(row); });
    platform::bindClick(this, QStringLiteral("b_SelecionarTodos"), [this](QObject *) { b_SelecionarTodosClick(); });
    platform::bindClick(this, QStringLiteral("b_DesmarcarTodos"), [this](QObject *) { b_DesmarcarTodosClick(); });
    platform::bindClick(this, QStringLiteral("b_InverterSelecao"), [this](QObject *) { b_InverterSelecaoClick(); });
    for (QCheckBox *box : {ui_->chkAtivos, ui_->chkInativos})
        platform::bindToggle(this, box->objectName(), [this](QObject *) { B_LocalizaClick(); });
    // A double click marks the row (with marking) before OK.
    disconnect(grid_, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        guarded([&] {
            if (!query_->isActive() || query_->recordCount() == 0)
                return;
            if (parametrosPesquisa.utilizaMultiplasSelecao && selField_ >= 0 && index.isValid())
                query_->setValue(index.row(), selField_, 1);
            B_OKClick();
        });
    });
    LimpaParametros();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report() = default;

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

QStringList TF_PesquisaGlobal5Report::statementLines() const
{
    return {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "), whereMarker(),
            orderMarker()};
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    query_->close();
    query_->setSql(statementLines());
    query_->open();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> result;
    try {
        const CloseAfter closeAfter{*query_};
        const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
        ui_->pnlMultiplasSelecao->setVisible(multiple);
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty()
            && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        ui_->pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());

        MontaConsulta();
        searchButton_->show();
        panel1_->show();
        searchAction_->setEnabled(true);

        const QStringList fields = query_->fieldNames();
        activeField_ = -1;
        selField_ = -1;
        for (int i = 0; i < fields.size(); ++i) {
            if (!parametrosPesquisa.nomeCampoAtivo.isEmpty()
                && fields.at(i).toUpper() == parametrosPesquisa.nomeCampoAtivo.toUpper())
                activeField_ = i;
            if (multiple && fields.at(i).toUpper() == QLatin1String("SEL"))
                selField_ = i;
        }
        model_->setMarkColumn(selField_);
        fillFieldList(fields);
        if (activeField_ >= 0)
            comboBox1_->removeItem(fieldListIndex(fields.at(activeField_)));
        // The marking column is shown only with marking; the active flag and
        // every column past the view's nine are never shown.
        hiddenColumns_.clear();
        for (int i = 0; i < fields.size(); ++i) {
            const int shownBefore = multiple ? i : i + 1;
            if (i == activeField_ || shownBefore > kColumns || (i == selField_ && !multiple))
                hiddenColumns_ << i;
        }
        if (multiple && selField_ >= 0)
            comboBox1_->removeItem(fieldListIndex(fields.at(selField_)));
        // More than three columns: each as wide as its content; else they
        // share the grid's width.
        autoWidth_ = comboBox1_->count() + (multiple && selField_ >= 0 ? 1 : 0) <= 3;
        applyColumns();
        comboBox1_->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
        comboBox2_->setCurrentIndex(parametrosPesquisa.DefaultOperator.toInt() - 1);
        tag_ = 1;
        if (runModal() == QDialog::Accepted)
            result = gather();
    } catch (...) {
        // A failure of the call itself is not passed on: the caller gets
        // what was gathered, normally nothing.
    }
    LimpaParametros();
    return result;
}

QString TF_PesquisaGlobal5Report::rowString(int row, int column) const
{
    return data::Field::toString(query_->value(row, column));
}

QStringList TF_PesquisaGlobal5Report::gather() const
{
    QStringList list;
    if (!query_->isActive() || query_->recordCount() == 0)
        return list;
    const int fields = query_->fieldCount();
    const bool multiple = parametrosPesquisa.utilizaMultiplasSelecao;
    if (!multiple || query_->recordCount() == 1) {
        const int row = multiple ? 0 : std::max(currentRow(), 0);
        for (int i = 0; i < fields; ++i)
            list << rowString(row, i);
        return list;
    }
    // ResultField counts the columns after the marking column.
    const int column = parametrosPesquisa.ResultField.toInt();
    for (int row = 0; row < query_->recordCount(); ++row)
        if (selField_ >= 0 && rowString(row, selField_) == QLatin1String("1") && column >= 0 && column < fields)
            list << rowString(row, column);
    return list;
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent *event)
{
    LookupDialog::showEvent(event);
    {
        const QSignalBlocker inactive(ui_->chkInativos);
        const QSignalBlocker active(ui_->chkAtivos);
        ui_->chkInativos->setChecked(false);
        ui_->chkAtivos->setChecked(true);
    }
    // The first search, once the dialog is up: a single row is picked.
    QMetaObject::invokeMethod(this, [this] { guarded([this] { B_LocalizaClick(); }); }, Qt::QueuedConnection);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    const bool situations = ui_->pnlAtivo->isVisibleTo(this);
    if (situations && !ui_->chkAtivos->isChecked() && !ui_->chkInativos->isChecked()) {
        platform::showMessage(this, platform::MessageKind::Information,
                              QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    const platform::WaitCursor wait;
    // The statement afresh: the previous search line goes.
    const Comparison line = searchLine(searchField(), caseMode(), comboBox2_->currentText(), wordSearch_->text());
    QStringList lines = withSearchLine(statementLines(), line.sql);
    if (situations && ui_->chkAtivos->isChecked() != ui_->chkInativos->isChecked()) {
        // The flag's own name, unquoted, continues the search condition.
        const qsizetype order = lines.lastIndexOf(orderMarker());
        lines.insert(order, QStringLiteral("AND ") + parametrosPesquisa.nomeCampoAtivo
                                + (ui_->chkAtivos->isChecked() ? QStringLiteral(" = 1") : QStringLiteral(" = 0")));
    }
    query_->close();
    query_->setSql(lines);
    query_->paramByName(searchParam()).setAsString(line.value);
    query_->open();
    applyColumns();
    afterSearch();
}

void TF_PesquisaGlobal5Report::applyColumns()
{
    if (!query_->isActive())
        return;
    QHeaderView *header = grid_->horizontalHeader();
    for (int i = 0; i < query_->fieldCount(); ++i) {
        grid_->setColumnHidden(i, hiddenColumns_.contains(i));
        header->setSectionResizeMode(i, i == selField_ || !autoWidth_ ? QHeaderView::ResizeToContents
                                                                       : QHeaderView::Stretch);
    }
}

void TF_PesquisaGlobal5Report::setMarks(const std::function<int(int)> &mark)
{
    if (!query_->isActive() || query_->recordCount() == 0 || selField_ < 0)
        return;
    const int before = currentRow();
    for (int row = 0; row < query_->recordCount(); ++row)
        query_->setValue(row, selField_, mark(rowString(row, selField_) == QLatin1String("0") ? 0 : 1));
    if (before >= 0)
        selectRow(before);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    setMarks([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    setMarks([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    setMarks([](int current) { return current == 0 ? 1 : 0; });
}

QVariant TF_PesquisaGlobal5Report::rowColour(int row) const
{
    if (!ui_->pnlAtivo->isVisibleTo(this) || activeField_ < 0)
        return QColor(Qt::black);
    return rowString(row, activeField_) == QLatin1String("1") ? QColor(Qt::black) : QColor(Qt::red);
}

} // namespace kovra::lookup
