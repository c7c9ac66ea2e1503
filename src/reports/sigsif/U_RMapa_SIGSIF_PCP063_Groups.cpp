// The screen's group rules: which map boxes, kinds and groups a click on a
// map's box leaves ticked and enabled, and the slaughter map's order.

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
#include "RunProgress.h"
#include "ScreenGrowth.h"
#include "SharedLookups.h"
#include "SilentAbort.h"
#include "U_KOVRA.h"
#include "ui_U_RMapa_SIGSIF_PCP063.h"

#include <QBoxLayout>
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

void TF_RMapa_SIGSIF_PCP063::keepInTabPath(std::initializer_list<const char *> names, bool inPath)
{
    static const char *const kDesignPolicy = "kovraDesignFocusPolicy";
    for (const char *name : names) {
        QWidget *w = control<QWidget>(name);
        QVariant design = w->property(kDesignPolicy);
        if (!design.isValid()) {
            design = int(w->focusPolicy());
            w->setProperty(kDesignPolicy, design);
        }
        w->setFocusPolicy(inPath ? Qt::FocusPolicy(design.toInt()) : Qt::ClickFocus);
    }
}

void TF_RMapa_SIGSIF_PCP063::arrangeControls(QWidget *content)
{
    // The listing's filters and the production kind stay enabled whatever
    // is ticked; Tab passes them by until their map is ticked, so the
    // keyboard path holds only what the chosen map uses.
    keepInTabPath({"NumCategoriaProd", "NumSIFProd", "ckSifBr"}, false);
    keepInTabPath({"cbTipoProd"}, false);

    // The status line of a long run, at the right of the tool bar.
    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("lbStatus"));
    status->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status->hide();
    if (auto *bar = findChild<QWidget *>(QStringLiteral("ToolBar1")); bar && bar->layout()) {
        auto *row = qobject_cast<QBoxLayout *>(bar->layout());
        if (row) {
            row->addStretch(1);
            row->addWidget(status);
            row->addSpacing(8);
        }
    }
    new RunProgress(this, status);

    // The design size is the smallest the window takes; a clerk with long
    // lists to leave out makes it taller, and the lists show more lines. The
    // controls' own room is what they cover, with the layout's margin of 8
    // to the right and below.
    const QRect used = content->childrenRect();
    const QSize design(used.right() + 1 + 8, used.bottom() + 1 + 8);
    setMinimumSize(731, 634);
    resize(731, 634);
    // Extra width: the top description labels take it all; in the
    // production group its labels take half and the "Não Listar" box
    // (with the production kind above it) the other half, for its lists.
    // Extra height: the production group, shared by the box's two lists.
    new ScreenGrowth(content, design, {
        {"lbCategoria", 0, 0, 1, 0},
        {"lbGrupoSIF", 0, 0, 1, 0},
        {"GroupBox4", 0, 0, 1, 1},
        {"lbLinhaProducao", 0, 0, 0.5, 0},
        {"lbLote", 0, 0, 0.5, 0},
        {"lbFamilia", 0, 0, 0.5, 0},
        {"lbFamiliaRend", 0, 0, 0.5, 0},
        {"lbGrupo", 0, 0, 0.5, 0},
        {"lbLinha", 0, 0, 0.5, 0},
        {"lbOrdem", 0, 0, 0.5, 0},
        {"lblTipoProd", 0.5, 0, 0, 0},
        {"cbTipoProd", 0.5, 0, 0, 0},
        {"GroupBoxNaoListar", 0.5, 0, 0.5, 1},
        {"MemoLinhaProdNao", 0, 0, 0.5, 0.5},
        {"b_LinhaProducaoNao", 0.5, 0, 0, 0},
        {"lblNaoListarGrupo", 0, 0.5, 0, 0},
        {"b_grupoSifNao", 0.5, 0.5, 0, 0},
        {"MemoGrupoSIFNao", 0, 0.5, 0.5, 0.5},
    });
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
    keepInTabPath({"cbTipoProd"}, on);
    if (on && !ticked("ckMapaEstoque"))
        untick({"ckMapaAbate", "CkMapaRecebimento", "ckMapaVendas", "ckProdutos"});
}

void TF_RMapa_SIGSIF_PCP063::ckProdutosClick()
{
    keepInTabPath({"NumCategoriaProd", "NumSIFProd", "ckSifBr"}, ticked("ckProdutos"));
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

} // namespace kovra::sigsif
