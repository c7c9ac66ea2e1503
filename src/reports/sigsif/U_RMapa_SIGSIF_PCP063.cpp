#include "U_RMapa_SIGSIF_PCP063.h"

#include "Binding.h"
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "C_PesquisaMultiplaSelecao5.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "Guard.h"
#include "KeyPreview.h"
#include "LayoutLoader.h"
#include "MapLayouts.h"
#include "NumEdit.h"
#include "Query.h"
#include "QueryPipeline.h"
#include "Report.h"
#include "SharedLookups.h"
#include "SilentAbort.h"
#include "U_KOVRA.h"
#include "ui_U_RMapa_SIGSIF_PCP063.h"

#include <QCheckBox>
#include <QComboBox>
#include "DateEdit.h"
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace kovra::sigsif {

using module::BuscaCampo;
using module::DataBaseAlias;

namespace {

const QString kOrderMarker = QStringLiteral("/* Clausula ORDER BY */");

} // namespace

QStringList mapStatement(const QString &name)
{
    QFile file(QStringLiteral(":/kovra/sigsif/sql/") + name + QStringLiteral(".sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("statement " + name.toStdString() + " missing from the resources");
    QString text = QString::fromUtf8(file.readAll());
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

TF_RMapa_SIGSIF_PCP063::TF_RMapa_SIGSIF_PCP063(QWidget *parent)
    : TF_Print_Form5(parent)
    , ui_(std::make_unique<Ui::TF_RMapa_SIGSIF_PCP063>())
{
    setObjectName(QStringLiteral("F_RMapa_SIGSIF_PCP063"));
    auto *content = new QWidget(body());
    ui_->setupUi(content);
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setWindowTitle(formCaption());
    setFixedSize(731, 634);

    for (const char *name : {"NumCategoria", "NumSIF", "NumLote", "NumFamilia", "NumFamiliaREND", "NumGrupo",
                             "NumLinha", "NumOrdem", "NumCategoriaProd", "NumSIFProd"}) {
        forms::TNumEdit *edit = num(name);
        edit->setDecimals(0);
        edit->setShowSeparator(false);
        edit->setValue(0);
    }
    num("NumCategoriaProd")->setValue(99999);
    ui_->edDestino->setValidator(nullptr);
    connect(ui_->edDestino, &QLineEdit::textEdited, this, [this](const QString &text) {
        // An upper-case field: what is typed is shown in capitals.
        const int at = ui_->edDestino->cursorPosition();
        ui_->edDestino->setText(text.toUpper());
        ui_->edDestino->setCursorPosition(at);
    });

    q_Empresa_ = new data::Query(DataBaseAlias(), this);
    q_Empresa_->setObjectName(QStringLiteral("Q_Empresa"));
    q_Empresa_->setSql(QStringList{
        QStringLiteral("SELECT e.codigo_empresa,"),
        QStringLiteral("       to_char(e.codigo_empresa,'09') || ' - ' || e.razao_social razao_social"),
        QStringLiteral("  FROM KOVRA_FIS.EMPRESA e"),
        QStringLiteral(" WHERE KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1"),
        QStringLiteral(" ORDER BY e.codigo_empresa"),
    });
    q_Linha_ = new data::Query(DataBaseAlias(), this);
    q_Linha_->setObjectName(QStringLiteral("Q_Linha"));
    q_Linha_->setSql(QStringList{
        QStringLiteral("SELECT l.id_linha_producao, l.descricao"),
        QStringLiteral("  FROM KOVRA_PCP.LINHA_PRODUCAO l, KOVRA_FIS.EMPRESA e, KOVRA_PCP.USUARIO_LINHA_PRODUCAO u"),
        QStringLiteral(" WHERE l.codigo_empresa = e.codigo_empresa"),
        QStringLiteral("   AND KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1"),
        QStringLiteral("   AND l.Id_Linha_Producao = u.Id_Linha_Producao"),
        QStringLiteral("   AND u.usuario = TRIM(USER)"),
        QStringLiteral("   AND l.codigo_empresa = :codigo_empresa"),
        QStringLiteral("   AND l.tipo_processo = 'M'"),
        QStringLiteral("UNION"),
        QStringLiteral("SELECT 0, '<Todas>' FROM dual"),
        QStringLiteral("ORDER BY 1"),
    });
    // The map queries, named as the run and batch mode find them; a map's
    // statement (or template) comes from the resources.
    auto namedQuery = [this](const char *name) {
        auto *q = new data::Query(DataBaseAlias(), this);
        q->setObjectName(QString::fromLatin1(name));
        return q;
    };
    auto mapQuery = [&namedQuery](const char *name) {
        data::Query *q = namedQuery(name);
        q->setSql(mapStatement(QString::fromLatin1(name)));
        return q;
    };
    // A map report over its query, with its before-print handler.
    using BeforePrint = void (TF_RMapa_SIGSIF_PCP063::*)(report::Report &);
    auto mapReport = [this](const char *name, data::Query &q, std::unique_ptr<report::DataPipeline> &pipeline,
                            BeforePrint beforePrint) {
        auto r = report::loadLayout(layoutPath(QString::fromLatin1(name)));
        pipeline = std::make_unique<module::QueryPipeline>(q);
        r->setPipeline(pipeline.get());
        r->beforePrint = [this, beforePrint](report::Report &generated) { (this->*beforePrint)(generated); };
        return r;
    };

    q_RelMapaAbate_ = mapQuery("Q_RelMapaAbate");
    ppRelAbate_ = mapReport("ppRelAbate", *q_RelMapaAbate_, ppDBRelAbate_, &TF_RMapa_SIGSIF_PCP063::ppRelAbateBeforePrint);

    q_RelMapaRecEst_ = mapQuery("Q_RelMapaRecEst");
    ppRelRecEst_ = mapReport("ppRelRecEst", *q_RelMapaRecEst_, ppDBRelRecEst_, &TF_RMapa_SIGSIF_PCP063::p);
    q_RelMapaRecImp_ = mapQuery("Q_RelMapaRecImp");
    ppRelRecImp_ = mapReport("ppRelRecImp", *q_RelMapaRecImp_, ppDBRelRecImp_,
                             &TF_RMapa_SIGSIF_PCP063::ppRelRecImpBeforePrint);

    q_RelMapaVendEst_ = mapQuery("Q_RelMapaVendEst");
    ppRelVendEst_ = mapReport("ppRelVendEst", *q_RelMapaVendEst_, ppDBRelVendEst_,
                              &TF_RMapa_SIGSIF_PCP063::ppRelVendEstBeforePrint);
    q_RelMapaVendInt_ = mapQuery("Q_RelMapaVendInt");
    ppRelVendInt_ = mapReport("ppRelVendInt", *q_RelMapaVendInt_, ppDBRelVendInt_,
                              &TF_RMapa_SIGSIF_PCP063::ppRelVendIntBeforePrint);

    // The production map's statement is one of two templates, copied in at
    // every run; the template queries are never opened.
    q_MapaProdAuto_ = mapQuery("Q_MapaProdAuto");
    q_MapaProdManual_ = mapQuery("Q_MapaProdManual");
    q_RelMapaProd_ = namedQuery("Q_RelMapaProd");
    q_RelMapaProd_->setBeforeOpen([this](data::Query &q) { Q_RelMapaProdBeforeOpen(q); });
    ppRelMapaProd_ = mapReport("ppRelMapaProd", *q_RelMapaProd_, ppDBRelMapaProd_,
                               &TF_RMapa_SIGSIF_PCP063::ppRelMapaProdBeforePrint);

    // The stock map reads the work table its step fills from the sources.
    q_RelMapaEst_ = mapQuery("Q_RelMapaEst");
    ppRelMapaEst_ = mapReport("ppRelMapaEst", *q_RelMapaEst_, ppDBRelMapaEst_,
                              &TF_RMapa_SIGSIF_PCP063::ppRelMapaEstBeforePrint);

    // The product listing likewise takes one of its two templates.
    q_MAPA_VerificaProdSint_ = mapQuery("Q_MAPA_VerificaProdSint");
    q_MAPA_VerificaProdTotal_ = mapQuery("Q_MAPA_VerificaProdTotal");
    q_MAPA_VerificaProd_ = namedQuery("Q_MAPA_VerificaProd");
    q_MAPA_VerificaProd_->setSql(q_MAPA_VerificaProdSint_->sql());
    ppVerificaProd_ = mapReport("ppVerificaProd", *q_MAPA_VerificaProd_, ppDBVerificaProd_,
                                &TF_RMapa_SIGSIF_PCP063::ppVerificaProdBeforePrint);

    // The screen sends both buttons to its run, which tells them apart.
    EventoVisualizaFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
    EventoImprimeFilho = [this](QObject *sender) { B_VisualizaClick(sender); };
    bindHandlers();
    // Every map group starts disabled and follows its map box (the
    // production kind excepted, which is never disabled).
    ckMapaAbateClick();
    CkMapaRecebimentoClick();
    ckMapaVendasClick();
    ckMapaProducaoClick();
}

TF_RMapa_SIGSIF_PCP063::~TF_RMapa_SIGSIF_PCP063() = default;

QString TF_RMapa_SIGSIF_PCP063::formCaption() const
{
    return QStringLiteral("PCP063 - Relatório Mapa SIGSIF");
}

QVariant TF_RMapa_SIGSIF_PCP063::currentCompany() const
{
    if (!q_Empresa_->isActive() || q_Empresa_->currentRow() < 0)
        return {};
    return q_Empresa_->fieldByName(QStringLiteral("codigo_empresa")).asVariant();
}

void TF_RMapa_SIGSIF_PCP063::bindHandlers()
{
    using platform::FieldExits;
    auto exit = [this](const char *name, void (TF_RMapa_SIGSIF_PCP063::*handler)()) {
        QWidget *field = findChild<QWidget *>(QString::fromLatin1(name));
        if (!field)
            throw platform::MissingComponent(std::string("component '") + name + "' not found");
        FieldExits::setHandler(field, [this, handler] { (this->*handler)(); });
    };
    exit("dbLookEmpresa", &TF_RMapa_SIGSIF_PCP063::dbLookEmpresaExit);
    exit("cxDataFinal", &TF_RMapa_SIGSIF_PCP063::cxDataFinalExit);
    exit("NumSIF", &TF_RMapa_SIGSIF_PCP063::NumSIFExit);
    exit("NumCategoria", &TF_RMapa_SIGSIF_PCP063::NumCategoriaExit);
    exit("NumCategoriaProd", &TF_RMapa_SIGSIF_PCP063::NumCategoriaProdExit);
    exit("edDestino", &TF_RMapa_SIGSIF_PCP063::edDestinoExit);
    exit("NumLote", &TF_RMapa_SIGSIF_PCP063::NumLoteExit);
    exit("NumFamilia", &TF_RMapa_SIGSIF_PCP063::NumFamiliaExit);
    exit("NumFamiliaREND", &TF_RMapa_SIGSIF_PCP063::NumFamiliaRENDExit);
    exit("NumGrupo", &TF_RMapa_SIGSIF_PCP063::NumGrupoExit);
    exit("NumLinha", &TF_RMapa_SIGSIF_PCP063::NumLinhaExit);
    exit("NumOrdem", &TF_RMapa_SIGSIF_PCP063::NumOrdemExit);
    for (const char *memo : {"memoLinhaProd", "MemoLinhaProdNao", "MemoGrupoSIFNao"}) {
        exit(memo, &TF_RMapa_SIGSIF_PCP063::memoLinhaProdExit);
        control<QPlainTextEdit>(memo)->installEventFilter(this); // enter
    }

    auto toggle = [this](const char *name, void (TF_RMapa_SIGSIF_PCP063::*handler)()) {
        platform::bindToggle(this, QString::fromLatin1(name), [this, handler](QObject *) { (this->*handler)(); });
    };
    toggle("ckMapaAbate", &TF_RMapa_SIGSIF_PCP063::ckMapaAbateClick);
    toggle("CkMapaRecebimento", &TF_RMapa_SIGSIF_PCP063::CkMapaRecebimentoClick);
    toggle("ckMapaVendas", &TF_RMapa_SIGSIF_PCP063::ckMapaVendasClick);
    toggle("ckMapaProducao", &TF_RMapa_SIGSIF_PCP063::ckMapaProducaoClick);
    toggle("ckMapaEstoque", &TF_RMapa_SIGSIF_PCP063::ckMapaEstoqueClick);
    toggle("ckProdutos", &TF_RMapa_SIGSIF_PCP063::ckProdutosClick);
    toggle("ckInterMapRec", &TF_RMapa_SIGSIF_PCP063::ckInterMapRecClick);
    toggle("ckImpMapRec", &TF_RMapa_SIGSIF_PCP063::ckImpMapRecClick);
    toggle("ckEstadualMapaVendas", &TF_RMapa_SIGSIF_PCP063::ckEstadualMapaVendasClick);
    toggle("ckInternacionalMapaVendas", &TF_RMapa_SIGSIF_PCP063::ckInternacionalMapaVendasClick);
    toggle("ckOrdMunicipio", &TF_RMapa_SIGSIF_PCP063::ckOrdMunicipioClick);
    bindLookups();

    // Picking a row in a lookup combo makes it the current row of its query.
    connect(ui_->dbLookEmpresa, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && q_Empresa_->isActive() && index < q_Empresa_->recordCount())
            q_Empresa_->moveTo(index);
    });
    connect(ui_->DBLookLinha, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && q_Linha_->isActive() && index < q_Linha_->recordCount())
            q_Linha_->moveTo(index);
    });
}

QCheckBox *TF_RMapa_SIGSIF_PCP063::box(const char *name) const { return control<QCheckBox>(name); }
bool TF_RMapa_SIGSIF_PCP063::ticked(const char *name) const { return box(name)->isChecked(); }
forms::TNumEdit *TF_RMapa_SIGSIF_PCP063::num(const char *name) const { return control<forms::TNumEdit>(name); }
QLabel *TF_RMapa_SIGSIF_PCP063::label(const char *name) const { return control<QLabel>(name); }

void TF_RMapa_SIGSIF_PCP063::setEnabled(std::initializer_list<const char *> names, bool enabled)
{
    for (const char *name : names)
        control<QWidget>(name)->setEnabled(enabled);
}

void TF_RMapa_SIGSIF_PCP063::untick(std::initializer_list<const char *> names)
{
    // Each untick runs that box's own handler, as a click would.
    for (const char *name : names)
        box(name)->setChecked(false);
}

void TF_RMapa_SIGSIF_PCP063::focusLater(const char *name)
{
    // The focus change in progress finishes first.
    QPointer<QWidget> field = control<QWidget>(name);
    QMetaObject::invokeMethod(this, [field] {
        if (field)
            focusField(field);
    }, Qt::QueuedConnection);
}

void TF_RMapa_SIGSIF_PCP063::focusField(QWidget *field)
{
    field->setFocus(Qt::OtherFocusReason);
    // A field that had the focus already gets no focus event to select it.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
}

void TF_RMapa_SIGSIF_PCP063::greyGroup(const char *group, bool enabled)
{
    // The controls follow their map box one by one; the group's captions
    // and description labels go with them (the production kind excepted,
    // which is never disabled).
    for (QLabel *caption : control<QWidget>(group)->findChildren<QLabel *>())
        if (caption->objectName() != QLatin1String("lblTipoProd"))
            caption->setEnabled(enabled);
}

void TF_RMapa_SIGSIF_PCP063::showSlaughterFirst()
{
    const bool first = ticked("ckMapaAbate") && ticked("ckMapaEstoque");
    box("ckMapaAbate")->setText(first ? QStringLiteral("Imprimir Mapa de Abate (sai antes do Estoque)")
                                      : QStringLiteral("Imprimir Mapa de Abate"));
    box("ckMapaAbate")->setToolTip(
        first ? QStringLiteral("Com o Mapa de Abate marcado, ele é gerado no lugar do Mapa de Estoque; "
                               "desmarque-o para gerar o Estoque.")
              : QString());
}

void TF_RMapa_SIGSIF_PCP063::information(const QString &text)
{
    platform::showMessage(this, platform::MessageKind::Information, text, windowTitle());
}

void TF_RMapa_SIGSIF_PCP063::showEvent(QShowEvent *event)
{
    TF_Print_Form5::showEvent(event);
    if (!shown_) {
        shown_ = true;
        platform::runGuarded(this, [this] { FormShow(); });
    }
}

bool TF_RMapa_SIGSIF_PCP063::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QPlainTextEdit *>(watched))
        memoLinhaProdEnter();
    if (event->type() == QEvent::KeyPress && lookupKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return TF_Print_Form5::eventFilter(watched, event);
}

void TF_RMapa_SIGSIF_PCP063::FormShow()
{
    q_Empresa_->close();
    q_Empresa_->open();
    q_Empresa_->first();
    {
        const QSignalBlocker blocker(ui_->dbLookEmpresa);
        ui_->dbLookEmpresa->clear();
        for (int row = 0; row < q_Empresa_->recordCount(); ++row)
            ui_->dbLookEmpresa->addItem(q_Empresa_->value(row, q_Empresa_->fieldIndex(QStringLiteral("razao_social"))).toString(),
                                        q_Empresa_->value(row, q_Empresa_->fieldIndex(QStringLiteral("codigo_empresa"))));
        ui_->dbLookEmpresa->setCurrentIndex(q_Empresa_->recordCount() > 0 ? 0 : -1);
    }
    const QDate today = QDate::currentDate();
    ui_->cxDataInicial->setDate(today);
    ui_->cxDataFinal->setDate(today);
    reloadLines();
}

void TF_RMapa_SIGSIF_PCP063::reloadLines()
{
    q_Linha_->close();
    q_Linha_->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(currentCompany().toDouble());
    q_Linha_->open();
    const QSignalBlocker blocker(ui_->DBLookLinha);
    ui_->DBLookLinha->clear();
    for (int row = 0; row < q_Linha_->recordCount(); ++row)
        ui_->DBLookLinha->addItem(q_Linha_->value(row, q_Linha_->fieldIndex(QStringLiteral("descricao"))).toString(),
                                  q_Linha_->value(row, q_Linha_->fieldIndex(QStringLiteral("id_linha_producao"))));
    q_Linha_->first();
    ui_->DBLookLinha->setCurrentIndex(q_Linha_->recordCount() > 0 ? 0 : -1);
}

void TF_RMapa_SIGSIF_PCP063::dbLookEmpresaExit()
{
    reloadLines();
}

void TF_RMapa_SIGSIF_PCP063::cxDataFinalExit()
{
    // A date not yet whole is for the run's own check to name.
    const QDate from = ui_->cxDataInicial->date();
    const QDate to = ui_->cxDataFinal->date();
    if (from.isValid() && to.isValid() && from > to) {
        platform::showMessage(this, platform::MessageKind::Error, QStringLiteral("Data Final menor que a Data Inicial! "));
        focusLater("cxDataInicial");
    }
}

// Rule 1: a map box enables its group; rule 2: outside stock mode one map at
// a time; rule 3: a kind is always chosen.
void TF_RMapa_SIGSIF_PCP063::ckMapaAbateClick()
{
    const bool on = ticked("ckMapaAbate");
    setEnabled({"DBLookLinha", "ckOrdMunicipio"}, on);
    greyGroup("GroupBox1", on);
    showSlaughterFirst();
    if (on && !ticked("ckMapaEstoque"))
        untick({"CkMapaRecebimento", "ckMapaVendas", "ckMapaProducao", "ckProdutos"});
}

void TF_RMapa_SIGSIF_PCP063::CkMapaRecebimentoClick()
{
    const bool on = ticked("CkMapaRecebimento");
    setEnabled({"chkRetEst", "chkComp", "chkRetArm", "chkTransP", "chkTransTri", "chkProdRast", "chkAbertos",
                "ChkEncerrados", "ckInterMapRec", "ckImpMapRec"},
               on);
    greyGroup("GroupBox2", on);
    if (on && !ticked("ckInterMapRec") && !ticked("ckImpMapRec"))
        box("ckImpMapRec")->setChecked(true);
    if (on && !ticked("ckMapaEstoque"))
        untick({"ckMapaAbate", "ckMapaVendas", "ckMapaProducao", "ckProdutos"});
}

void TF_RMapa_SIGSIF_PCP063::ckMapaVendasClick()
{
    const bool on = ticked("ckMapaVendas");
    setEnabled({"edDestino", "b_Destino", "ckEstadualMapaVendas", "ckInternacionalMapaVendas"}, on);
    greyGroup("GroupBox3", on);
    if (on && !ticked("ckEstadualMapaVendas") && !ticked("ckInternacionalMapaVendas"))
        box("ckInternacionalMapaVendas")->setChecked(true);
    if (on && !ticked("ckMapaEstoque"))
        untick({"ckMapaAbate", "CkMapaRecebimento", "ckMapaProducao", "ckProdutos"});
}

void TF_RMapa_SIGSIF_PCP063::ckMapaProducaoClick()
{
    const bool on = ticked("ckMapaProducao");
    setEnabled({"memoLinhaProd", "NumLote", "NumFamilia", "NumFamiliaREND", "NumGrupo", "NumLinha", "NumOrdem",
                "b_LinhaProducao", "b_Lote", "b_Familia", "b_familiaRend", "b_Grupo", "b_Linha", "b_Ordem",
                "MemoLinhaProdNao", "MemoGrupoSIFNao", "b_LinhaProducaoNao", "b_grupoSifNao", "ckvisualizaSobras"},
               on);
    greyGroup("GroupBox4", on);
    if (on && !ticked("ckMapaEstoque"))
        untick({"ckMapaAbate", "CkMapaRecebimento", "ckMapaVendas", "ckProdutos"});
}

void TF_RMapa_SIGSIF_PCP063::ckProdutosClick()
{
    if (ticked("ckProdutos"))
        untick({"CkMapaRecebimento", "ckMapaVendas", "ckMapaProducao", "ckMapaEstoque", "ckMapaAbate"});
}

// Rule 5: stock mode ticks (or unticks) its sources with all their kinds.
void TF_RMapa_SIGSIF_PCP063::ckMapaEstoqueClick()
{
    const bool on = ticked("ckMapaEstoque");
    for (const char *name : {"CkMapaRecebimento", "ckInterMapRec", "ckImpMapRec", "ckMapaVendas",
                             "ckEstadualMapaVendas", "ckInternacionalMapaVendas", "ckMapaProducao"})
        box(name)->setChecked(on);
    // Entering stock mode leaves the listing; leaving it is what ticking
    // the listing does, which must keep the listing ticked.
    if (on)
        untick({"ckProdutos"});
    showSlaughterFirst();
}

// Rule 4: outside stock mode the two kinds of a pair exclude each other.
void TF_RMapa_SIGSIF_PCP063::ckInterMapRecClick()
{
    if (ticked("ckInterMapRec") && !ticked("ckMapaEstoque") && ticked("ckImpMapRec"))
        untick({"ckImpMapRec"});
}

void TF_RMapa_SIGSIF_PCP063::ckImpMapRecClick()
{
    if (ticked("ckImpMapRec") && !ticked("ckMapaEstoque") && ticked("ckInterMapRec"))
        untick({"ckInterMapRec"});
}

void TF_RMapa_SIGSIF_PCP063::ckEstadualMapaVendasClick()
{
    ui_->edDestino->clear();
    ui_->lbDestino->setText(QStringLiteral("< Todos >"));
    if (ticked("ckEstadualMapaVendas") && !ticked("ckMapaEstoque") && ticked("ckInternacionalMapaVendas"))
        untick({"ckInternacionalMapaVendas"});
}

void TF_RMapa_SIGSIF_PCP063::ckInternacionalMapaVendasClick()
{
    ui_->edDestino->clear();
    ui_->lbDestino->setText(QStringLiteral("< Todos >"));
    if (ticked("ckInternacionalMapaVendas") && !ticked("ckMapaEstoque") && ticked("ckEstadualMapaVendas"))
        untick({"ckEstadualMapaVendas"});
}

void TF_RMapa_SIGSIF_PCP063::ckOrdMunicipioClick()
{
    replaceSlaughterOrder(ticked("ckOrdMunicipio"));
}

void TF_RMapa_SIGSIF_PCP063::replaceSlaughterOrder(bool byMunicipality)
{
    QStringList lines = q_RelMapaAbate_->sql();
    qsizetype marker = -1;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(kOrderMarker)) {
            marker = i;
            break;
        }
    }
    if (marker >= 0)
        lines.erase(lines.begin() + marker, lines.end());
    lines << kOrderMarker
          << (byMunicipality ? QStringLiteral("ORDER BY DATA,cidade,sequencia,sexo")
                             : QStringLiteral("ORDER BY DATA,sequencia,cidade,sexo"));
    q_RelMapaAbate_->setSql(lines);
}

// Code checks on leaving a field: the description of the code, or the
// placeholder and the focus back.
void TF_RMapa_SIGSIF_PCP063::NumSIFExit()
{
    const double value = num("NumSIF")->Value();
    if (value == 0) {
        label("lbGrupoSIF")->setText(QStringLiteral("<Todos>"));
        return;
    }
    const QVariant found = BuscaCampo(QStringLiteral("KOVRA_PEC.INSPECAO_FEDERAL"), QStringLiteral("descricao"),
                                      QStringLiteral("codigo_inspecao"), QString(), value);
    if (!found.isNull()) {
        label("lbGrupoSIF")->setText(found.toString());
        return;
    }
    information(QStringLiteral("O Grupo SIF não foi encontrado!"));
    label("lbGrupoSIF")->setText(QStringLiteral("< Todos >"));
    focusLater("NumSIF");
}

void TF_RMapa_SIGSIF_PCP063::NumCategoriaExit()
{
    const double value = num("NumCategoria")->Value();
    if (value == 0) {
        label("lbCategoria")->setText(QStringLiteral("<Todos>"));
        return;
    }
    const QVariant found = BuscaCampo(QStringLiteral("KOVRA_VEN.V_CATEGORIA_SIF"), QStringLiteral("descricao"),
                                      QStringLiteral("ID_CATEGORIA_SIF"), QString(), value);
    if (!found.isNull()) {
        label("lbCategoria")->setText(found.toString());
        return;
    }
    information(QStringLiteral("Categoria SIF não encontrada!"));
    label("lbCategoria")->setText(QStringLiteral("< Todas >"));
    focusLater("NumCategoria");
}

// Leaving the listing's category checks the common category field, as the
// screen always has: the listing's own default (99999) is never checked and
// never bothers the user, and no label changes here.
void TF_RMapa_SIGSIF_PCP063::NumCategoriaProdExit()
{
    const double value = num("NumCategoria")->Value();
    if (value == 0)
        return;
    const QVariant found = BuscaCampo(QStringLiteral("KOVRA_VEN.V_CATEGORIA_SIF"), QStringLiteral("descricao"),
                                      QStringLiteral("ID_CATEGORIA_SIF"), QString(), value);
    if (found.isNull()) {
        information(QStringLiteral("Categoria SIF não encontrada!"));
        focusLater("NumCategoria");
    }
}

void TF_RMapa_SIGSIF_PCP063::edDestinoExit()
{
    const QString text = ui_->edDestino->text();
    if (text.isEmpty()) {
        ui_->lbDestino->setText(QStringLiteral("< Todos >"));
        return;
    }
    const bool international = ticked("ckInternacionalMapaVendas");
    if (international && ticked("ckEstadualMapaVendas")) {
        information(QStringLiteral("Para Selecionar o Destino, Escolha Imprimir Interestadual ou Internacional!"));
        // A refused destination filters nothing: the maps run with what
        // the header says, all destinations.
        ui_->edDestino->clear();
        ui_->lbDestino->setText(QStringLiteral("< Todos >"));
        return;
    }
    // A country id is a number: a text that cannot be one is not looked up
    // (the database would refuse to compare it), it is simply not found.
    const QString country = international ? countryKey(text) : QString();
    QVariant found;
    if (!international)
        found = BuscaCampo(QStringLiteral("KOVRA_MAT.ESTADO"), QStringLiteral("nome"), QStringLiteral("uf"), QString(), text);
    else if (!country.isEmpty())
        found = BuscaCampo(QStringLiteral("KOVRA_FIS.PAIS"), QStringLiteral("descricao"), QStringLiteral("id_pais"), QString(), country);
    if (!found.isNull()) {
        ui_->lbDestino->setText(found.toString());
        return;
    }
    information(international ? QStringLiteral("País não encontrado!") : QStringLiteral("Estado não encontrado!"));
    ui_->lbDestino->setText(QStringLiteral("< Todos >"));
    focusLater("edDestino");
}

void TF_RMapa_SIGSIF_PCP063::NumLoteExit()
{
    const double value = num("NumLote")->Value();
    if (value == 0) {
        label("lbLote")->setText(QStringLiteral("<Todos>"));
        return;
    }
    // The company code is a number of the program, never typed text.
    const QString company = codeText(currentCompany().toDouble());
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_PCP.PARAMETRO_LOTE"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("NUMERO_LOTE"), QStringLiteral(" codigo_empresa = ") + company, value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty())
        label("lbLote")->setText(wRetorno);
    else
        focusLater("NumLote");
}

void TF_RMapa_SIGSIF_PCP063::NumFamiliaExit()
{
    const double value = num("NumFamilia")->Value();
    if (value == 0) {
        label("lbFamilia")->setText(QStringLiteral("<Todas>"));
        num("NumGrupo")->setValue(0);
        label("lbGrupo")->setText(QStringLiteral("<Todos>"));
        return;
    }
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_MAT.FAMILIA"), QStringLiteral("Nome"), QStringLiteral("codigo_familia"),
                          QString(), value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty()) {
        label("lbFamilia")->setText(wRetorno);
        setEnabled({"NumGrupo", "b_Grupo"}, true);
        focusLater("NumFamiliaREND");
    } else {
        focusLater("NumFamilia");
    }
}

void TF_RMapa_SIGSIF_PCP063::NumFamiliaRENDExit()
{
    const double value = num("NumFamiliaREND")->Value();
    if (value == 0) {
        label("lbFamiliaRend")->setText(QStringLiteral("<Todas>"));
        return;
    }
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_PCP.FAMILIA"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_FAMILIA"), QString(), value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty())
        label("lbFamiliaRend")->setText(wRetorno);
    else
        focusLater("NumFamilia"); // the family field, as the screen always did
}

void TF_RMapa_SIGSIF_PCP063::NumGrupoExit()
{
    const double value = num("NumGrupo")->Value();
    if (value == 0) {
        label("lbGrupo")->setText(QStringLiteral("<Todos>"));
        return;
    }
    const double family = num("NumFamilia")->Value();
    if (family == 0) {
        platform::showMessage(this, platform::MessageKind::Warning, QStringLiteral("É necessário informar a família! "));
        focusLater("NumFamilia");
        platform::abortSilently();
    }
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_MAT.GRUPO"), QStringLiteral("Nome"), QStringLiteral("codigo_grupo"),
                          QStringLiteral("codigo_familia = ") + codeText(family), value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty())
        label("lbGrupo")->setText(wRetorno);
    else
        focusLater("NumGrupo");
}

void TF_RMapa_SIGSIF_PCP063::NumLinhaExit()
{
    forms::TNumEdit *field = num("NumLinha");
    const QString text = field->text().trimmed();
    if (text == QLatin1String("0")) {
        label("lbLinha")->setText(QStringLiteral("<Todas>"));
        return;
    }
    if (text.isEmpty()) {
        field->setValue(0);
        label("lbLinha")->setText(QStringLiteral("<Todas>"));
        return;
    }
    const QVariant sequence = BuscaCampo(QStringLiteral("KOVRA_VEN.LINHA"), QStringLiteral("SEQUENCIAL_LINHA"),
                                         QStringLiteral("CODIGO_LINHA"), QString(), text);
    const QVariant found = sequence.isNull()
        ? QVariant()
        : BuscaCampo(QStringLiteral("KOVRA_VEN.LINHA"), QStringLiteral("DESCRICAO"), QStringLiteral("SEQUENCIAL_LINHA"),
                     QString(), sequence.toDouble());
    if (!found.isNull()) {
        label("lbLinha")->setText(found.toString());
        return;
    }
    label("lbLinha")->setText(QStringLiteral("< Todas >"));
    focusLater("NumLinha");
}

void TF_RMapa_SIGSIF_PCP063::NumOrdemExit()
{
    const double value = num("NumOrdem")->Value();
    if (value == 0) {
        label("lbOrdem")->setText(QStringLiteral("<Todas>"));
        return;
    }
    wRetorno = BuscaCampo(QStringLiteral("KOVRA_PCP.TABELA_PCP"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("ID_TABELA_PCP"), QString(), value)
                   .toString();
    if (!wRetorno.trimmed().isEmpty())
        label("lbOrdem")->setText(wRetorno);
    else
        focusLater("NumOrdem");
}

void TF_RMapa_SIGSIF_PCP063::memoLinhaProdEnter()
{
    // Enter makes a new line in a memo instead of moving on.
    keyPreview()->setEnabled(false);
}

void TF_RMapa_SIGSIF_PCP063::memoLinhaProdExit()
{
    keyPreview()->setEnabled(true);
    label("lbLinhaProducao")->setText(ui_->memoLinhaProd->toPlainText().trimmed().isEmpty() ? QStringLiteral("<Todos>")
                                                                                           : QString());
}

// Filter lookups. Each button takes the focus to its field, opens its
// dialog and, on a pick, writes it as if typed and runs the field's exit
// check; a cancel changes nothing. Codes and the company written into a
// statement are numbers of the program, never text typed by the user.

namespace {

lookup::SharedLookups &lookups()
{
    lookup::SharedLookups &l = lookup::sharedLookups();
    if (!l.F_PesquisaGlobal || !l.F_PesquisaGlobal5 || !l.F_PesquisaGlobal5Report)
        throw std::logic_error("the shared lookup dialogs were not created");
    return l;
}

QString wholeNumber(const QVariant &value)
{
    return codeText(value.toDouble());
}

} // namespace

QString codeText(double code)
{
    if (!std::isfinite(code))
        return QString::number(code);
    // Adding 0 turns a negative zero (a small negative rounded) into 0.
    return QString::number(std::round(code) + 0.0, 'f', 0);
}

std::optional<qint64> memoWholeNumber(const QString &line)
{
    // Plain ASCII digits only: QString::toLongLong would take other
    // scripts' digits, the locale's conversions group separators,
    // exponents, nan and inf.
    const QString text = line.trimmed();
    qsizetype at = 0;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        ++at;
    if (at == text.size())
        return std::nullopt;
    for (qsizetype i = at; i < text.size(); ++i)
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9'))
            return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

void TF_RMapa_SIGSIF_PCP063::bindLookups()
{
    using Handler = void (TF_RMapa_SIGSIF_PCP063::*)();
    const std::pair<const char *, Handler> buttons[] = {
        {"b_GrupoSif", &TF_RMapa_SIGSIF_PCP063::b_GrupoSifClick},
        {"b_Categoria", &TF_RMapa_SIGSIF_PCP063::b_CategoriaClick},
        {"b_Destino", &TF_RMapa_SIGSIF_PCP063::b_DestinoClick},
        {"b_Lote", &TF_RMapa_SIGSIF_PCP063::b_LoteClick},
        {"b_Familia", &TF_RMapa_SIGSIF_PCP063::b_FamiliaClick},
        {"b_familiaRend", &TF_RMapa_SIGSIF_PCP063::b_familiaRendClick},
        {"b_Grupo", &TF_RMapa_SIGSIF_PCP063::b_GrupoClick},
        {"b_Linha", &TF_RMapa_SIGSIF_PCP063::b_LinhaClick},
        {"b_Ordem", &TF_RMapa_SIGSIF_PCP063::b_OrdemClick},
        {"b_LinhaProducao", &TF_RMapa_SIGSIF_PCP063::b_LinhaProducaoClick},
        {"b_LinhaProducaoNao", &TF_RMapa_SIGSIF_PCP063::b_LinhaProducaoNaoClick},
        {"b_grupoSifNao", &TF_RMapa_SIGSIF_PCP063::b_grupoSifNaoClick},
    };
    for (const auto &[name, handler] : buttons) {
        platform::bindClick(this, QString::fromLatin1(name), [this, handler = handler](QObject *) { (this->*handler)(); });
        // The way to the lookup from the keyboard.
        control<QWidget>(name)->setToolTip(QStringLiteral("Pesquisar (F3)"));
    }
    // The common filters' lookups are always at hand.
    setEnabled({"b_Categoria", "b_GrupoSif"}, true);
    for (const char *name : {"NumLote", "NumFamilia", "NumFamiliaREND", "NumGrupo", "NumLinha", "NumOrdem", "NumSIF",
                             "NumCategoria", "edDestino"})
        control<QWidget>(name)->installEventFilter(this);
}

bool TF_RMapa_SIGSIF_PCP063::lookupKey(QObject *watched, QKeyEvent *event)
{
    using KeyDown = bool (TF_RMapa_SIGSIF_PCP063::*)(QKeyEvent *);
    const std::pair<const char *, KeyDown> fields[] = {
        {"NumLote", &TF_RMapa_SIGSIF_PCP063::NumLoteKeyDown},
        {"NumFamilia", &TF_RMapa_SIGSIF_PCP063::NumFamiliaKeyDown},
        {"NumFamiliaREND", &TF_RMapa_SIGSIF_PCP063::NumFamiliaRENDKeyDown},
        {"NumGrupo", &TF_RMapa_SIGSIF_PCP063::NumGrupoKeyDown},
        {"NumLinha", &TF_RMapa_SIGSIF_PCP063::NumLinhaKeyDown},
        {"NumOrdem", &TF_RMapa_SIGSIF_PCP063::NumOrdemKeyDown},
        {"memoLinhaProd", &TF_RMapa_SIGSIF_PCP063::memoLinhaProdKeyDown},
        {"MemoLinhaProdNao", &TF_RMapa_SIGSIF_PCP063::MemoLinhaProdNaoKeyDown},
        {"MemoGrupoSIFNao", &TF_RMapa_SIGSIF_PCP063::MemoGrupoSIFNaoKeyDown},
        {"NumSIF", &TF_RMapa_SIGSIF_PCP063::NumSIFKeyDown},
        {"NumCategoria", &TF_RMapa_SIGSIF_PCP063::NumCategoriaKeyDown},
        {"edDestino", &TF_RMapa_SIGSIF_PCP063::edDestinoKeyDown},
    };
    for (const auto &[name, keyDown] : fields) {
        if (watched->objectName() == QLatin1String(name)) {
            bool taken = false;
            platform::runGuarded(watched, [&, keyDown = keyDown] { taken = (this->*keyDown)(event); });
            return taken;
        }
    }
    return false;
}

// F3, whatever the shift state, presses the field's lookup button.
bool TF_RMapa_SIGSIF_PCP063::NumLoteKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_LoteClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumFamiliaKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_FamiliaClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumFamiliaRENDKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    if (control<QWidget>("b_familiaRend")->isEnabled())
        b_familiaRendClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumGrupoKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_GrupoClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumLinhaKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_LinhaClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumOrdemKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_OrdemClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::memoLinhaProdKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_LinhaProducaoClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::MemoLinhaProdNaoKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_LinhaProducaoNaoClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::MemoGrupoSIFNaoKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_grupoSifNaoClick();
    return true;
}

// The common filters have their lookup on F3 too, so every lookup button's
// key is the same one.
bool TF_RMapa_SIGSIF_PCP063::NumSIFKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_GrupoSifClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::NumCategoriaKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    b_CategoriaClick();
    return true;
}

bool TF_RMapa_SIGSIF_PCP063::edDestinoKeyDown(QKeyEvent *Key)
{
    if (Key->key() != Qt::Key_F3)
        return false;
    if (control<QWidget>("b_Destino")->isEnabled())
        b_DestinoClick();
    return true;
}

// The word searches compare without accents where the database can
// (SEM_ACENTO of the host database: "suina" finds "CARNE SUÍNA").
QVariant TF_RMapa_SIGSIF_PCP063::pickWithWordSearch(const QStringList &statement)
{
    lookup::TF_PesquisaGlobal &dialog = *lookups().F_PesquisaGlobal;
    dialog.Query().close();
    dialog.Query().clearSql();
    for (const QString &line : statement)
        dialog.Query().addLine(line);
    dialog.ResultField = 2;
    dialog.WordSearch = true;
    return dialog.Open();
}

QVariant TF_RMapa_SIGSIF_PCP063::pickCode(const QString &statement)
{
    return lookups().F_PesquisaGlobal5->Open(statement, 1, 2, 3, lookup::pgWordSearch, QString());
}

void TF_RMapa_SIGSIF_PCP063::b_CategoriaClick()
{
    num("NumCategoria")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickWithWordSearch({
        QStringLiteral("SELECT Descricao \"Descrição\", ID_CATEGORIA_SIF \"Código\""),
        QStringLiteral("FROM KOVRA_VEN.V_CATEGORIA_SIF"),
        QStringLiteral("WHERE sem_acento(descricao) like sem_acento(:wordsearch)"),
    });
    if (code.isNull() || !code.isValid())
        return;
    num("NumCategoria")->setText(wholeNumber(code));
    NumCategoriaExit();
}

void TF_RMapa_SIGSIF_PCP063::b_GrupoSifClick()
{
    num("NumSIF")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickWithWordSearch({
        QStringLiteral("SELECT Descricao \"Descrição\", CODIGO_INSPECAO \"Código\""),
        QStringLiteral("FROM KOVRA_PEC.INSPECAO_FEDERAL"),
        QStringLiteral("WHERE sem_acento(descricao) like sem_acento(:wordsearch)"),
    });
    if (code.isNull() || !code.isValid())
        return;
    num("NumSIF")->setText(wholeNumber(code));
    NumSIFExit();
}

void TF_RMapa_SIGSIF_PCP063::b_DestinoClick()
{
    const bool international = ticked("ckInternacionalMapaVendas");
    if (international == ticked("ckEstadualMapaVendas")) {
        information(QStringLiteral("Para Pesquisar o Destino, Escolha Imprimir Interestadual ou Internacional!"));
        return;
    }
    ui_->edDestino->setFocus(Qt::OtherFocusReason);
    const QVariant code = international
        ? pickWithWordSearch({
              QStringLiteral("SELECT Descricao \"Descrição\", id_pais \"Código\""),
              QStringLiteral("FROM KOVRA_FIS.PAIS"),
              QStringLiteral("WHERE sem_acento(descricao) like sem_acento(:wordsearch)"),
          })
        : pickWithWordSearch({
              QStringLiteral("SELECT NOME \"Descrição\", UF \"UF\""),
              QStringLiteral("FROM KOVRA_MAT.ESTADO"),
              QStringLiteral("WHERE sem_acento(NOME) like sem_acento(:wordsearch)"),
          });
    if (code.isNull() || !code.isValid())
        return;
    ui_->edDestino->setText(international ? wholeNumber(code) : code.toString());
    edDestinoExit();
}

void TF_RMapa_SIGSIF_PCP063::b_FamiliaClick()
{
    num("NumFamilia")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickCode(QStringLiteral(
        "SELECT codigo_familia \"Código\", nome \"Nome\" FROM KOVRA_MAT.FAMILIA ORDER BY nome"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumFamilia")->setValue(code.toDouble());
    NumFamiliaExit();
}

void TF_RMapa_SIGSIF_PCP063::b_GrupoClick()
{
    const double family = num("NumFamilia")->Value();
    if (family == 0) {
        platform::showMessage(this, platform::MessageKind::Warning, QStringLiteral("É necessário informar a família! "));
        focusLater("NumFamilia");
        platform::abortSilently();
    }
    num("NumGrupo")->setFocus(Qt::OtherFocusReason);
    const QString f = wholeNumber(family);
    const QVariant code = pickCode(QStringLiteral("SELECT DISTINCT codigo_grupo \"Código\", Nome \"Nome\" "
                                                  "FROM KOVRA_MAT.GRUPO "
                                                  "WHERE codigo_familia = decode(%1, 0, codigo_familia, %1) "
                                                  "ORDER BY nome")
                                       .arg(f));
    if (code.isNull() || !code.isValid())
        return;
    num("NumGrupo")->setValue(code.toDouble());
    NumGrupoExit();
}

void TF_RMapa_SIGSIF_PCP063::b_LinhaClick()
{
    num("NumLinha")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickCode(QStringLiteral(
        "SELECT codigo_linha \"Código\", descricao \"Descrição\" FROM KOVRA_VEN.LINHA ORDER BY descricao"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumLinha")->setText(code.toString());
    NumLinhaExit();
}

void TF_RMapa_SIGSIF_PCP063::b_LoteClick()
{
    num("NumLote")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickCode(QStringLiteral(
        "SELECT numero_lote \"Lote\", descricao \"Descrição\" FROM KOVRA_PCP.PARAMETRO_LOTE"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumLote")->setValue(code.toDouble());
    NumLoteExit();
}

void TF_RMapa_SIGSIF_PCP063::b_OrdemClick()
{
    num("NumOrdem")->setFocus(Qt::OtherFocusReason);
    const QVariant code = pickCode(QStringLiteral(
        "SELECT ID_TABELA_PCP \"Número\", DESCRICAO \"Descrição\" FROM KOVRA_PCP.TABELA_PCP"));
    if (code.isNull() || !code.isValid())
        return;
    num("NumOrdem")->setValue(code.toDouble());
    NumOrdemExit();
}

void TF_RMapa_SIGSIF_PCP063::b_familiaRendClick()
{
    num("NumFamiliaREND")->setFocus(Qt::OtherFocusReason);
    lookup::TF_PesquisaGlobal5Report &dialog = *lookups().F_PesquisaGlobal5Report;
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT CODIGO_FAMILIA \"Código\", DESCRICAO \"Nome\", ATIVO FROM KOVRA_PCP.FAMILIA");
    const std::optional<QStringList> picked = dialog.Open();
    if (!picked || picked->isEmpty())
        return;
    // The code comes as the data layer writes numbers (a dot, if any).
    bool ok = false;
    const double code = picked->first().toDouble(&ok);
    if (!ok)
        return;
    num("NumFamiliaREND")->setValue(code);
    NumFamiliaRENDExit();
}

QString TF_RMapa_SIGSIF_PCP063::productionLinesStatement() const
{
    return QStringLiteral("SELECT l.id_linha_producao, l.descricao "
                          "FROM KOVRA_PCP.LINHA_PRODUCAO l, KOVRA_FIS.EMPRESA e, KOVRA_PCP.USUARIO_LINHA_PRODUCAO u "
                          "WHERE l.codigo_empresa = e.codigo_empresa "
                          "AND KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1 "
                          "AND l.Id_Linha_Producao = u.Id_Linha_Producao "
                          "AND u.usuario = TRIM(USER) "
                          "AND l.codigo_empresa = %1 "
                          "ORDER BY l.descricao")
        .arg(wholeNumber(currentCompany()));
}

bool TF_RMapa_SIGSIF_PCP063::appendPicks(const char *memo, const QString &statement)
{
    auto *field = control<QPlainTextEdit>(memo);
    field->setFocus(Qt::OtherFocusReason);
    // One dialog per use, released with its list also when an error passes.
    const auto dialog = std::make_unique<lookup::TF_PesquisaMultiplaSelecao5>();
    // The production lines' statement names its columns as the tables do.
    dialog->setColumnCaptions({{QStringLiteral("id_linha_producao"), QStringLiteral("Código")},
                               {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    const std::optional<QStringList> picked =
        dialog->Open(statement, 1, 2, 3, lookup::pgWordSearchMultiplaSelecao, QString());
    if (!picked)
        return false;
    for (const QString &code : *picked)
        field->appendPlainText(code);
    return true;
}

void TF_RMapa_SIGSIF_PCP063::b_LinhaProducaoClick()
{
    const bool picked = appendPicks("memoLinhaProd", productionLinesStatement());
    label("lbLinhaProducao")->setText(picked ? QString() : QStringLiteral("<Todos>"));
}

void TF_RMapa_SIGSIF_PCP063::b_LinhaProducaoNaoClick()
{
    appendPicks("MemoLinhaProdNao", productionLinesStatement());
}

void TF_RMapa_SIGSIF_PCP063::b_grupoSifNaoClick()
{
    appendPicks("MemoGrupoSIFNao", QStringLiteral("SELECT CODIGO_INSPECAO \"Código\", Descricao \"Descrição\" "
                                                  "FROM KOVRA_PEC.INSPECAO_FEDERAL ORDER BY CODIGO_INSPECAO"));
}

} // namespace kovra::sigsif
