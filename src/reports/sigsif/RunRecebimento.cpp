// The receiving maps of the PCP063 run: interstate (suppliers inside the
// country) and import (foreign suppliers). Both share their parameters, their
// header captions and their report check boxes, which mirror the screen's
// reception types and situations.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Dialogs.h"
#include "NumEdit.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"

#include <QCheckBox>

#include <array>

namespace kovra::sigsif {

namespace {

// A reception type: the screen's box and the parameter it sets.
struct ReceptionType {
    const char *box;
    const char *param;
};

// The type boxes, with the statement's parameter each one turns on.
constexpr std::array<ReceptionType, 6> kTypes = {{
    {"chkTransP", "TRANSF_P"},
    {"chkRetEst", "RETORNO_E"},
    {"chkTransTri", "TRANSF_T"},
    {"chkComp", "COMP_P"},
    {"chkRetArm", "RETORNO_A"},
    {"chkProdRast", "PROD_R"},
}};

// The report check boxes of one receiving report, each with the screen box
// it mirrors, and its header labels.
struct ReceivingHeader {
    const char *company;
    const char *period;
    const char *sifGroup;
    const char *category;
    std::array<std::pair<const char *, const char *>, 8> boxes; // report box, screen box
};

const ReceivingHeader kInterstateHeader = {
    "ppDescEmpresaRelEst", "ppPeriodoRelEst", "ppGrupoSIFRelEst", "ppCategoriaRelRecEst",
    {{
        {"myckTransfProdEst", "chkTransP"},
        {"myCkRetArmEst", "chkRetArm"},
        {"myCkAbertosEst", "chkAbertos"},
        {"myCkEncerradosEst", "ChkEncerrados"},
        {"myCkTransfTriangularEst", "chkTransTri"},
        {"myCkProdRastreadoEst", "chkProdRast"},
        {"myCkRetEstoqueEst", "chkRetEst"},
        {"myCkCompProdutosEst", "chkComp"},
    }},
};

const ReceivingHeader kImportHeader = {
    "pplblDescEmpresaRelImp", "pplblDescPeriodoRelImp", "pplbGrupoSIFRelImp", "pplCategoriaRelRecImp",
    {{
        {"ckTransfProdImp", "chkTransP"},
        {"ckRetArmImp", "chkRetArm"},
        {"ckAbertosImp", "chkAbertos"},
        {"CkEncerradosImp", "ChkEncerrados"},
        {"ckTransfTriangularImp", "chkTransTri"},
        {"ckProdRastreadoImp", "chkProdRast"},
        {"ckRetEstoqueImp", "chkRetEst"},
        {"ckCompProdutosImp", "chkComp"},
    }},
};

} // namespace

void TF_RMapa_SIGSIF_PCP063::bindReceivingParams(data::Query &q) const
{
    auto flag = [](bool on) { return on ? 1.0 : 0.0; };
    q.paramByName(QStringLiteral("CODIGO_INSP")).setAsFloat(num("NumSIF")->Value());
    q.paramByName(QStringLiteral("CODIGO_CATEGORIA")).setAsFloat(num("NumCategoria")->Value());

    // Both situations or neither: no filter on the situation.
    const bool open = ticked("chkAbertos");
    const bool closed = ticked("ChkEncerrados");
    q.paramByName(QStringLiteral("abertos")).setAsFloat(flag(open));
    q.paramByName(QStringLiteral("encerrados")).setAsFloat(flag(closed));
    q.paramByName(QStringLiteral("Todos1")).setAsFloat(flag(open != closed));

    // All six types or none: no filter on the type.
    int typesTicked = 0;
    for (const ReceptionType &type : kTypes) {
        const bool on = ticked(type.box);
        typesTicked += on ? 1 : 0;
        q.paramByName(QString::fromLatin1(type.param)).setAsFloat(flag(on));
    }
    q.paramByName(QStringLiteral("Todos2"))
        .setAsFloat(flag(typesTicked != 0 && typesTicked != int(kTypes.size())));
}

namespace {

// P4: the filter lines, then each report box takes its screen box's tick.
void fillReceivingHeader(const TF_RMapa_SIGSIF_PCP063 &screen, report::Report &r, const ReceivingHeader &header,
                         const QString &company, const QString &period, const QString &sifGroup,
                         const QString &category)
{
    r.item<report::LabelItem>(QString::fromLatin1(header.company)).setCaption(company);
    r.item<report::LabelItem>(QString::fromLatin1(header.period)).setCaption(period);
    r.item<report::LabelItem>(QString::fromLatin1(header.sifGroup)).setCaption(sifGroup);
    r.item<report::LabelItem>(QString::fromLatin1(header.category)).setCaption(category);
    for (const auto &[reportBox, screenBox] : header.boxes)
        r.item<report::CheckBoxItem>(QString::fromLatin1(reportBox))
            .setChecked(screen.control<QCheckBox>(screenBox)->isChecked());
}

} // namespace

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runInterstateReceivingMap(QObject *sender)
{
    // P1
    if (!ticked("CkMapaRecebimento") || !ticked("ckInterMapRec"))
        return Step::Next;
    // P2, P3
    data::Query &q = *q_RelMapaRecEst_;
    q.close();
    bindCommonParams(q);
    bindReceivingParams(q);
    // P4
    report::Report &r = *ppRelRecEst_;
    fillReceivingHeader(*this, r, kInterstateHeader, companyText(), periodText(),
                        codeCaption("NumSIF", "lbGrupoSIF"), codeCaption("NumCategoria", "lbCategoria"));
    return openSource(q, r, QStringLiteral("Mapa de Recebimentos Estaduais - Nenhuma informação encontrada!"), sender);
}

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runImportReceivingMap(QObject *sender)
{
    // P1
    if (!ticked("CkMapaRecebimento") || !ticked("ckImpMapRec"))
        return Step::Next;
    // P2, P3
    data::Query &q = *q_RelMapaRecImp_;
    q.close();
    bindCommonParams(q);
    bindReceivingParams(q);
    // P4
    report::Report &r = *ppRelRecImp_;
    fillReceivingHeader(*this, r, kImportHeader, companyText(), periodText(), codeCaption("NumSIF", "lbGrupoSIF"),
                        codeCaption("NumCategoria", "lbCategoria"));
    return openSource(q, r, QStringLiteral("Mapa de Recebimentos Importação - Nenhuma informação encontrada!"), sender);
}

void TF_RMapa_SIGSIF_PCP063::p(report::Report &report)
{
    frameBeforePrint(report, *this);
}

void TF_RMapa_SIGSIF_PCP063::ppRelRecImpBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
