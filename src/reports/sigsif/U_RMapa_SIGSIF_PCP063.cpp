/*
 * Sets up the report screen and keeps its fields, lookups and queries in step. The constructor
 * loads the form, creates the queries, ties a report to each map query, binds the handlers and
 * then runs the map boxes' handlers once to set the starting state. The company and line lists are
 * read at the first show, and the line list again when another company has been chosen. A combo's
 * index is the row number of its query, so filling a combo and moving its query must go together.
 * Exit checks report a bad date, queue the focus back and abort the action in progress.
 */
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
#include "PlantClock.h"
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

// Reads a statement from the resources as a list of lines. Trailing newlines are cut first,
// because split would turn each into an empty last line: "a\nb\n\n" gives two entries, not four. A
// name without a resource throws, and as the constructor loads the map statements, the screen then
// cannot be built.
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
    arrangeControls(content);

    // These fields hold codes, not amounts: no decimals and no thousands separator, so 1234 is not
    // shown as a grouped number. They start at 0.
    for (const char *name : {"NumCategoria", "NumSIF", "NumLote", "NumFamilia", "NumFamiliaREND", "NumGrupo",
                             "NumLinha", "NumOrdem", "NumCategoriaProd", "NumSIFProd"}) {
        forms::TNumEdit *edit = num(name);
        edit->setDecimals(0);
        edit->setShowSeparator(false);
        edit->setValue(0);
    }
    // Must come after the loop, which has just set this field to 0 with the others.
    num("NumCategoriaProd")->setValue(99999);
    // No validator, because the one field takes a state code in letters or a country number in
    // digits.
    ui_->edDestino->setValidator(nullptr);
    connect(ui_->edDestino, &QLineEdit::textEdited, this, [this](const QString &text) {
        // An upper-case field: what is typed is shown in capitals.
        const int at = ui_->edDestino->cursorPosition();
        // setText does not emit textEdited, so this handler does not call itself. It does move the
        // cursor to the end, which is why the position is read before and put back after;
        // otherwise typing in the middle of the text would jump.
        ui_->edDestino->setText(text.toUpper());
        ui_->edDestino->setCursorPosition(at);
    });

    q_Empresa_ = new data::Query(DataBaseAlias(), this);
    q_Empresa_->setObjectName(QStringLiteral("Q_Empresa"));
    // The permission function limits the list to the user's companies. The order is by code, so
    // the row FormShow selects first is the lowest code permitted. The caption joins a two-digit
    // code and the name, as in "03 - " and the company name for code 3.
    q_Empresa_->setSql(QStringList{
        QStringLiteral("SELECT e.codigo_empresa,"),
        QStringLiteral("       to_char(e.codigo_empresa,'09') || ' - ' || e.razao_social razao_social"),
        QStringLiteral("  FROM KOVRA_FIS.EMPRESA e"),
        QStringLiteral(" WHERE KOVRA.PERMISSAO_EMPRESA(e.codigo_empresa) = 1"),
        QStringLiteral(" ORDER BY e.codigo_empresa"),
    });
    q_Linha_ = new data::Query(DataBaseAlias(), this);
    q_Linha_->setObjectName(QStringLiteral("Q_Linha"));
    // The second half of the union adds a row with id 0, so the list has an entry even for a
    // company without lines. Sorting by the first column puts it ahead of the positive ids, where
    // reloadLines takes it as the default.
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
    // One name serves as object name and as resource file name, so renaming a query means renaming
    // its .sql file. RunProgress::statusFor also looks the status text up by this object name.
    auto mapQuery = [&namedQuery](const char *name) {
        data::Query *q = namedQuery(name);
        q->setSql(mapStatement(QString::fromLatin1(name)));
        return q;
    };
    // A map report over its query, with its before-print handler.
    using BeforePrint = void (TF_RMapa_SIGSIF_PCP063::*)(report::Report &);
    // Nothing is loaded here: the returned MapReport holds a function that builds the layout when
    // first dereferenced. That function keeps references to the query and to the pipeline member
    // and the bare name pointer, so the name must be a string literal and the other two must live
    // as long as the report is used. The report receives only a raw pointer to the pipeline, which
    // the member owns.
    auto mapReport = [this](const char *name, data::Query &q, std::unique_ptr<report::DataPipeline> &pipeline,
                            BeforePrint beforePrint) {
        return MapReport([this, name, &q, &pipeline, beforePrint] {
            auto r = report::loadLayout(layoutPath(QString::fromLatin1(name)));
            pipeline = std::make_unique<module::QueryPipeline>(q);
            r->setPipeline(pipeline.get());
            r->beforePrint = [this, beforePrint](report::Report &generated) { (this->*beforePrint)(generated); };
            return r;
        });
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
    // The hook runs at each open of the production query, after the run has chosen and copied in
    // its template.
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
    // Gives the listing a statement from the start; runProductListing sets it again from the
    // template that matches the tick.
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

// Defined here, where the Ui class is complete, since the unique_ptr holding it needs the full
// type to delete it.
TF_RMapa_SIGSIF_PCP063::~TF_RMapa_SIGSIF_PCP063() = default;

// An object without a maker is only a place to assign to. Dereferencing it before that would call
// an empty std::function, which throws std::bad_function_call.
MapReport::MapReport() = default;

MapReport::MapReport(std::function<std::unique_ptr<report::Report>()> make)
    : make_(std::move(make))
{
}

MapReport::MapReport(MapReport &&) noexcept = default;
MapReport &MapReport::operator=(MapReport &&) noexcept = default;
MapReport::~MapReport() = default;

// Builds the report on first use and returns the same one afterwards, so captions and ticks set by
// one run remain until the next run overwrites them. If the maker throws, made_ stays null and the
// next use tries again.
report::Report &MapReport::operator*() const
{
    if (!made_)
        made_ = make_();
    return *made_;
}

QString TF_RMapa_SIGSIF_PCP063::formCaption() const
{
    return QStringLiteral("PCP063 - Relatório Mapa SIGSIF");
}

// The company of the query's current row, which the combo's index handler moves. It is an invalid
// QVariant when the query is closed or has no row, so callers must allow for that; reloadLines
// turns it into 0.
QVariant TF_RMapa_SIGSIF_PCP063::currentCompany() const
{
    if (!q_Empresa_->isActive() || q_Empresa_->currentRow() < 0)
        return {};
    return q_Empresa_->fieldByName(QStringLiteral("codigo_empresa")).asVariant();
}

// Connects the form's controls to the handlers by name. A field missing for an exit handler
// throws, so a control renamed in the form shows up when the screen is built and not when a clerk
// leaves the field.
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
    exit("cxDataInicial", &TF_RMapa_SIGSIF_PCP063::cxDataInicialExit);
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
    // The three memos share one exit handler. Their entry has no such hook, so this object filters
    // their events and eventFilter picks out FocusIn.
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

// setChecked(false) on a box that is already clear changes nothing and emits no signal, so only
// boxes that were ticked run their handlers.
void TF_RMapa_SIGSIF_PCP063::untick(std::initializer_list<const char *> names)
{
    // Each untick runs that box's own handler, as a click would.
    for (const char *name : names)
        box(name)->setChecked(false);
}

// Queued on this object, so the call is dropped if the screen is destroyed first, while the
// QPointer covers the field alone being destroyed. Setting the focus directly from an exit handler
// would compete with the change that triggered it.
void TF_RMapa_SIGSIF_PCP063::focusLater(const char *name)
{
    // The focus change in progress finishes first.
    QPointer<QWidget> field = control<QWidget>(name);
    QMetaObject::invokeMethod(this, [field] {
        if (field)
            focusField(field);
    }, Qt::QueuedConnection);
}

// Selecting the whole text lets the next key typed replace the old entry.
void TF_RMapa_SIGSIF_PCP063::focusField(QWidget *field)
{
    field->setFocus(Qt::OtherFocusReason);
    // A field that had the focus already gets no focus event to select it.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
}

// findChildren searches all levels, so labels inside nested frames of the group are switched too.
// Only labels are touched; the input controls are left to the callers.
void TF_RMapa_SIGSIF_PCP063::greyGroup(const char *group, bool enabled)
{
    // The controls follow their map box one by one; the group's captions
    // and description labels go with them (the production kind excepted,
    // which is never disabled).
    for (QLabel *caption : control<QWidget>(group)->findChildren<QLabel *>())
        if (caption->objectName() != QLatin1String("lblTipoProd"))
            caption->setEnabled(enabled);
}

// Needs both boxes, so it has to be called again whenever either one changes. It alters only the
// text and the tooltip of the slaughter box, never a tick, and restores the plain wording once one
// of the two is cleared.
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
    // A window can be shown many times, for instance after being hidden, but its lists and dates
    // are initialised once, or the clerk's entries would be reset. The flag is set before FormShow
    // runs, so a failure there or a nested show does not start it again.
    if (!shown_) {
        shown_ = true;
        platform::runGuarded(this, [this] { FormShow(); });
    }
}

// Entering a memo is only noted and the event goes on, so the memo still takes the focus. A key
// press is swallowed only when lookupKey reports it handled; otherwise it reaches the base class
// and the field as usual.
bool TF_RMapa_SIGSIF_PCP063::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QPlainTextEdit *>(watched))
        memoLinhaProdEnter();
    if (event->type() == QEvent::KeyPress && lookupKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    return TF_Print_Form5::eventFilter(watched, event);
}

// Fills the company list, sets both dates to the plant's current day and then loads the lines.
// That order matters, because reloadLines binds the company of the query's current row.
void TF_RMapa_SIGSIF_PCP063::FormShow()
{
    q_Empresa_->close();
    q_Empresa_->open();
    q_Empresa_->first();
    {
        // Without the blocker, clearing and filling the combo would emit index changes that move
        // the query while it is being read. The query is already on its first row, which matches
        // index 0 set below; an empty list gets -1.
        const QSignalBlocker blocker(ui_->dbLookEmpresa);
        ui_->dbLookEmpresa->clear();
        for (int row = 0; row < q_Empresa_->recordCount(); ++row)
            ui_->dbLookEmpresa->addItem(q_Empresa_->value(row, q_Empresa_->fieldIndex(QStringLiteral("razao_social"))).toString(),
                                        q_Empresa_->value(row, q_Empresa_->fieldIndex(QStringLiteral("codigo_empresa"))));
        ui_->dbLookEmpresa->setCurrentIndex(q_Empresa_->recordCount() > 0 ? 0 : -1);
    }
    const QDate today = platform::plantToday();
    ui_->cxDataInicial->setDate(today);
    ui_->cxDataFinal->setDate(today);
    reloadLines();
}

void TF_RMapa_SIGSIF_PCP063::reloadLines()
{
    // The line chosen stays chosen when the new company's list holds it.
    const QVariant chosen = ui_->DBLookLinha->currentData();
    // Remembered so that dbLookEmpresaExit can tell whether the list still belongs to the company
    // now selected.
    linesCompany_ = currentCompany();
    q_Linha_->close();
    // Without a current company the invalid value converts to 0, so the statement still has its
    // parameter bound.
    q_Linha_->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(currentCompany().toDouble());
    q_Linha_->open();
    const QSignalBlocker blocker(ui_->DBLookLinha);
    ui_->DBLookLinha->clear();
    for (int row = 0; row < q_Linha_->recordCount(); ++row)
        ui_->DBLookLinha->addItem(q_Linha_->value(row, q_Linha_->fieldIndex(QStringLiteral("descricao"))).toString(),
                                  q_Linha_->value(row, q_Linha_->fieldIndex(QStringLiteral("id_linha_producao"))));
    int index = q_Linha_->recordCount() > 0 ? 0 : -1;
    if (chosen.isValid()) {
        const int kept = ui_->DBLookLinha->findData(chosen);
        if (kept >= 0)
            index = kept;
    }
    // The combo's signals are blocked, so its handler will not move the query; it is moved here to
    // keep row and index equal.
    if (index >= 0)
        q_Linha_->moveTo(index);
    ui_->DBLookLinha->setCurrentIndex(index);
}

void TF_RMapa_SIGSIF_PCP063::dbLookEmpresaExit()
{
    // Leaving the company (or opening its list) without changing it keeps
    // the line: a reload would put "<Todas>" back behind the clerk's back.
    if (currentCompany() == linesCompany_)
        return;
    reloadLines();
}

// A blank field passes here, as does a valid date. For anything else the text as typed is quoted
// in the message, since no date can be derived from it.
void TF_RMapa_SIGSIF_PCP063::checkDateField(const char *name, const QString &caption)
{
    // A date that is no day of the calendar ("31022026") or typed halfway
    // is named on leaving its field, not only by the run.
    auto *field = control<forms::DateEdit>(name);
    if (field->isBlank() || field->date().isValid())
        return;
    platform::showMessage(this, platform::MessageKind::Error,
                          caption + QStringLiteral(" Inválida: ") + field->text().trimmed());
    // Queued before the abort, because nothing after abortSilently in this method is meant to run.
    focusLater(name);
    platform::abortSilently();
}

// Only the date itself is checked here. Its order against the end date is compared when the end
// field is left.
void TF_RMapa_SIGSIF_PCP063::cxDataInicialExit()
{
    checkDateField("cxDataInicial", QStringLiteral("Data Inicial"));
}

void TF_RMapa_SIGSIF_PCP063::cxDataFinalExit()
{
    checkDateField("cxDataFinal", QStringLiteral("Data Final"));
    const QDate from = ui_->cxDataInicial->date();
    const QDate to = ui_->cxDataFinal->date();
    // Equal dates pass, giving a period of one day; from 10 May to 9 May is refused. If either
    // date is blank or invalid there is nothing to compare. The focus goes to the start date, not
    // back to the field just left.
    if (from.isValid() && to.isValid() && from > to) {
        platform::showMessage(this, platform::MessageKind::Error, QStringLiteral("Data Final menor que a Data Inicial! "));
        focusLater("cxDataInicial");
        // Told once: a click that left the field goes no further, so the
        // run does not say it a second time.
        platform::abortSilently();
    }
}

} // namespace kovra::sigsif
