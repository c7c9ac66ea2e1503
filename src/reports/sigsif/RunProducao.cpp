// The production map's step of the run: the template of the production kind,
// the three code lists in the session's list table, the parameters and the
// header, then the statement with only the blocks of the filters in force.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Dialogs.h"
#include "NumEdit.h"
#include "Query.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportItem.h"
#include "SilentAbort.h"
#include "TextMeasurer.h"
#include "U_KOVRA.h"
#include "ui_U_RMapa_SIGSIF_PCP063.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <optional>

namespace kovra::sigsif {

namespace {

// Every optional block of the two templates.
const QStringList &productionBlocks()
{
    static const QStringList names{
        QStringLiteral("NRO_LOTE"),        QStringLiteral("TABELA"),         QStringLiteral("GRUPO"),
        QStringLiteral("FAMILIA"),         QStringLiteral("FAMILIA_REND"),   QStringLiteral("LINHA"),
        QStringLiteral("LINHA_PRODUCAO"),  QStringLiteral("INSP_CODIGO_NAO"), QStringLiteral("LINHA_PRODUCAO_NAO"),
    };
    return names;
}

// A code filter of the production group: its field, the block it switches
// on, the parameter of that block, the field's name for a message and
// whether the parameter takes the code as text (the line's code column is a
// text one).
struct CodeFilter {
    const char *field;
    const char *block;
    const char *param;
    const char *caption;
    bool boundAsText = false;
};

// In the order the blocks are switched on.
constexpr CodeFilter kCodeFilters[] = {
    {"NumLote", "NRO_LOTE", "P_NUMERO_LOTE", "Lote"},
    {"NumOrdem", "TABELA", "ID_TABELA_PCP", "Ordem Produção"},
    {"NumGrupo", "GRUPO", "CODIGO_GRUPO", "Grupo"},
    {"NumFamilia", "FAMILIA", "CODIGO_FAMILIA", "Família"},
    {"NumFamiliaREND", "FAMILIA_REND", "CODIGO_FAMILIA_REND", "Família Rendimento"},
    {"NumLinha", "LINHA", "CODIGO_LINHA", "Linha", true},
};

} // namespace

QString TF_RMapa_SIGSIF_PCP063::listedCodeName(int key, double code) const
{
    // The company code is a number of the program, never typed text.
    const QVariant name = key == 2
        ? module::BuscaCampo(QStringLiteral("KOVRA_PEC.INSPECAO_FEDERAL"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("CODIGO_INSPECAO"), QString(), code)
        : module::BuscaCampo(QStringLiteral("KOVRA_PCP.LINHA_PRODUCAO"), QStringLiteral("DESCRICAO"),
                             QStringLiteral("ID_LINHA_PRODUCAO"),
                             QStringLiteral(" codigo_empresa = ") + codeText(currentCompany().toDouble()), code);
    return name.toString().trimmed();
}

namespace {

// A list of the header: its codes with their names when that fits the
// label's line, else the codes alone (a header never hides a code by
// cutting it off); none: `none`.
QString listCaption(report::Report &r, const char *labelName, const QStringList &codes, const QStringList &named,
                    const QString &none)
{
    if (codes.isEmpty())
        return none;
    if (named == codes) // no name found: the codes as typed
        return codes.join(QLatin1Char(','));
    const QString withNames = named.join(QStringLiteral(", "));
    const auto &label = r.item<report::LabelItem>(QString::fromLatin1(labelName));
    report::TextMeasurer measurer;
    if (measurer.width(withNames, label.font) <= label.geometry().width())
        return withNames;
    return codes.join(QLatin1Char(','));
}

} // namespace

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runProductionMap(QObject *sender)
{
    if (!ticked("ckMapaProducao"))
        return Step::Next;

    // A negative code selects nothing the user could mean and cannot be
    // bound (the blocks take only codes greater than 0): refused before
    // anything changes.
    for (const CodeFilter &filter : kCodeFilters) {
        const double value = num(filter.field)->Value();
        if (value < 0) {
            platform::showMessage(this, platform::MessageKind::Error,
                                  QStringLiteral("%1: código inválido (%2)! Informe 0 para todos.")
                                      .arg(QString::fromUtf8(filter.caption), num(filter.field)->text().trimmed()));
            control<QWidget>(filter.field)->setFocus(Qt::OtherFocusReason);
            platform::abortSilently();
        }
    }

    data::Query &q = *q_RelMapaProd_;
    report::Report &r = *ppRelMapaProd_;
    q.close();
    // Which statement ran, for whoever reads the map's records after it.
    setProperty("outputKind", ui_->cbTipoProd->currentIndex() == 0 ? QString() : QStringLiteral("manual"));
    if (ui_->cbTipoProd->currentIndex() == 0) {
        q.setSql(q_MapaProdAuto_->sql());
        r.item<report::LabelItem>(QStringLiteral("ppProducaoAuto")).setCaption(QStringLiteral("Automática"));
    } else {
        q.setSql(q_MapaProdManual_->sql());
        r.item<report::LabelItem>(QStringLiteral("ppProducaoAuto")).setCaption(QStringLiteral("Manual"));
    }

    // The lists: every line read, blanks skipped; a line that is not a
    // number is reported and left out of the list but kept in the caption.
    struct List {
        int key;
        QPlainTextEdit *memo;
        bool *flag;
        QStringList caption; // the lines as typed
        QStringList named;   // the codes with their names where found
    };
    List lists[] = {
        {1, ui_->memoLinhaProd, &vUtilizaFiltroLinhaProd, {}, {}},
        {2, ui_->MemoGrupoSIFNao, &vUtilizaFiltroGrupoSIFNao, {}, {}},
        {3, ui_->MemoLinhaProdNao, &vUtilizaFiltroLinhaProdNao, {}, {}},
    };
    for (List &list : lists) {
        *list.flag = false;
        module::LimpaClausulaIn(list.key);
        const QString text = list.memo->toPlainText();
        if (text.trimmed().isEmpty())
            continue;
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty())
                continue;
            *list.flag = true;
            if (const std::optional<qint64> number = memoWholeNumber(trimmed)) {
                module::InsereClausulaIn(list.key, double(*number));
                const QString name = listedCodeName(list.key, double(*number));
                list.named << (name.isEmpty() ? trimmed : QString::number(*number) + QStringLiteral(" - ") + name);
            } else {
                platform::showMessage(this, platform::MessageKind::Warning, QStringLiteral("Campo Inválido: ") + line);
                list.named << trimmed;
            }
            list.caption << trimmed;
        }
    }
    q.close();

    bindCommonParams(q);
    q.paramByName(QStringLiteral("CODIGO_INSP")).setAsFloat(num("NumSIF")->Value());
    q.paramByName(QStringLiteral("CODIGO_CATEGORIA")).setAsFloat(num("NumCategoria")->Value());
    q.paramByName(QStringLiteral("operacao")).setAsString(QStringLiteral("P"));
    q.paramByName(QStringLiteral("especie_movimento")).setAsString(QStringLiteral("PRD"));
    // Never set: each lot keeps its own production place.
    q.paramByName(QStringLiteral("ID_LOCAL_PRODUCAO")).setNull(data::ParamType::Float);

    // Header.
    setCaption(r, "pplDescEmpresaProducao", companyText());
    setCaption(r, "pplDescPeriodoProducao", periodText());
    setCaption(r, "pplGrupoSifProducao", codeCaption("NumSIF", "lbGrupoSIF"));
    setCaption(r, "ppCategoriaProducao", codeCaption("NumCategoria", "lbCategoria"));
    setCaption(r, "ppLoteProducao", label("lbLote")->text());
    setCaption(r, "ppFamiliaProducao", label("lbFamilia")->text());
    setCaption(r, "ppFamiliaRendProducao", label("lbFamiliaRend")->text());
    setCaption(r, "ppOrdemProducao", label("lbOrdem")->text());
    setCaption(r, "ppGrupoProducao", label("lbGrupo")->text());
    // The sales line and the production lines are two filters: each under
    // its own caption, with what the clerk reads on the screen.
    setCaption(r, "ppLinhaVendaProducao", codeCaption("NumLinha", "lbLinha"));
    setCaption(r, "ppLinhaProducao",
               listCaption(r, "ppLinhaProducao", lists[0].caption, lists[0].named, QStringLiteral("< Todas >")));
    const bool leaveOut = !lists[1].caption.isEmpty() || !lists[2].caption.isEmpty();
    for (const char *name : {"ppNaoListar", "ppGrupoN1", "ppGrupoN2", "ppLinhaN1", "ppLinhaN2", "ppShape1"})
        r.item<report::ReportItem>(QString::fromLatin1(name)).setVisible(leaveOut);
    setCaption(r, "ppGrupoN2", listCaption(r, "ppGrupoN2", lists[1].caption, lists[1].named, QString()));
    setCaption(r, "ppLinhaN2", listCaption(r, "ppLinhaN2", lists[2].caption, lists[2].named, QString()));
    const bool leftovers = ticked("ckvisualizaSobras");
    r.item<report::CheckBoxItem>(QStringLiteral("ckVisualisarSobrasProducao")).setChecked(leftovers);
    for (const char *name : {"lblSobra", "ppDBSobra", "ppDBCalcSobra2"})
        r.item<report::ReportItem>(QString::fromLatin1(name)).setVisible(leftovers);

    return openSource(q, r, QStringLiteral("Mapa de Produção - Nenhuma informação encontrada!"), sender);
}

void TF_RMapa_SIGSIF_PCP063::Q_RelMapaProdBeforeOpen(data::Query &DataSet)
{
    if (!isVisible())
        return;
    module::AlternaBlocosSQL(DataSet, productionBlocks(), false);
    // A block goes on only with a value its parameter takes, so no block is
    // ever left on with its parameter unbound: a code of 0 (the line code
    // "00" included) means all, and negative codes were refused by the run.
    for (const CodeFilter &filter : kCodeFilters) {
        if (num(filter.field)->Value() > 0)
            module::AlternaBlocosSQL(DataSet, {QString::fromLatin1(filter.block)}, true);
    }
    if (vUtilizaFiltroLinhaProd)
        module::AlternaBlocosSQL(DataSet, {QStringLiteral("LINHA_PRODUCAO")}, true);
    if (vUtilizaFiltroLinhaProdNao)
        module::AlternaBlocosSQL(DataSet, {QStringLiteral("LINHA_PRODUCAO_NAO")}, true);
    if (vUtilizaFiltroGrupoSIFNao)
        module::AlternaBlocosSQL(DataSet, {QStringLiteral("INSP_CODIGO_NAO")}, true);

    for (const CodeFilter &filter : kCodeFilters) {
        const double value = num(filter.field)->Value();
        if (value <= 0)
            continue;
        data::Param &param = DataSet.paramByName(QString::fromLatin1(filter.param));
        if (filter.boundAsText)
            param.setAsString(QString::number(value, 'f', 0));
        else
            param.setAsFloat(value);
    }
}

void TF_RMapa_SIGSIF_PCP063::ppRelMapaProdBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
