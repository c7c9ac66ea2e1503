#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "Binding.h"
#include "Grids.h"
#include "Icons.h"
#include "LayoutLoader.h"
#include "ModuleLocale.h"
#include "NumberFormat.h"
#include "Printing.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "QueryTableModel.h"
#include "Report.h"
#include "ReportItem.h"
#include "U_KOVRA.h"
#include "ui_U_ProcessarContabilizacaoInconsistencia.h"

#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

namespace kovra::forms {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
    , ui_(std::make_unique<Ui::TF_ProcessarContabilizacaoInconsistencia>())
    , q_Inconsistencia_(std::make_unique<data::Query>(module::DataBaseAlias()))
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    resize(760, 420);
    auto *content = new QWidget(body());
    ui_->setupUi(content);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    addToToolBar(ui_->InconsistenciaTools);
    ui_->B_Imprime->setIcon(printerIcon());

    q_Inconsistencia_->setSql(QStringList{
        QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"),
        QStringLiteral("  from kovra_fis.inconsistencia_contabilizacao i"),
        QStringLiteral(" order by i.data, i.especie"),
    });
    q_Inconsistencia_->open();

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    model_ = new QueryTableModel(*q_Inconsistencia_,
                                 {{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), right},
                                  {QStringLiteral("DATA"), QStringLiteral("Data")},
                                  {QStringLiteral("CHAVE"), QStringLiteral("Chave"), right},
                                  {QStringLiteral("ESPECIE"), QStringLiteral("Espécie")},
                                  {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")},
                                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}},
                                 this);
    ui_->cxGrid1->setModel(model_);
    ui_->cxGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { updateFooter(); });
    updateFooter();

    // The form's own layout, from its resources (layouts/ beside it).
    relatorio_ = report::loadLayout(QStringLiteral(":/kovra/auxiliary/layouts/Relatorio.json"));
    q_Relatorio_ = std::make_unique<module::QueryPipeline>(*q_Inconsistencia_);
    relatorio_->setPipeline(q_Relatorio_.get());
    relatorio_->beforePrint = [this](report::Report &r) { RelatorioBeforePrint(r); };

    platform::bindClick(this, QStringLiteral("B_Imprime"), [this](QObject *) { B_ImprimeClick(); });
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

TcxGridSite *TF_ProcessarContabilizacaoInconsistencia::cxGrid1() const { return ui_->cxGrid1; }
QLabel *TF_ProcessarContabilizacaoInconsistencia::gridFooter() const { return ui_->cxGrid1Footer; }
QToolButton *TF_ProcessarContabilizacaoInconsistencia::B_Imprime() const { return ui_->B_Imprime; }

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = module::NomeEmpresa(module::EmpresaAtual().toDouble());
    sPeriodoContabil = module::DataHoraServidor().date().toString(platform::shortDateFormat())
        + QStringLiteral(" a ") + module::DataHoraServidor().date().toString(platform::shortDateFormat());
}

void TF_ProcessarContabilizacaoInconsistencia::updateFooter()
{
    // The row count under the first column, as the grid's footer shows it.
    const int rows = q_Inconsistencia_->isActive() ? q_Inconsistencia_->recordCount() : 0;
    ui_->cxGrid1Footer->setText(report::formatFloat(QStringLiteral("Total:,0"), rows, platform::moduleLocale()));
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    relatorio_->deviceType = report::Report::DeviceType::Printer;
    report::printReport(*relatorio_, this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report &report)
{
    report.item<report::LabelItem>(QStringLiteral("pplbEmpresa")).setCaption(sEmpresaContabil);
    report.item<report::LabelItem>(QStringLiteral("pplbPeriodo")).setCaption(sPeriodoContabil);
}

} // namespace kovra::forms
