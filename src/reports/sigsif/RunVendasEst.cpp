// Map 4 of the run: the interstate sales map.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Dialogs.h"
#include "Query.h"
#include "Report.h"

namespace kovra::sigsif {

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runInterstateSalesMap(QObject *sender)
{
    // P1
    if (!ticked("ckMapaVendas") || !ticked("ckEstadualMapaVendas"))
        return Step::Next;
    // P2
    data::Query &q = *q_RelMapaVendEst_;
    q.close();
    // P3
    bindCommonParams(q);
    bindSalesParams(q);
    q.paramByName(QStringLiteral("UF")).setAsString(salesDestination());
    // P4
    report::Report &r = *ppRelVendEst_;
    setSalesCaptions(r, "pplDescEmpresaVendEst", "pplDescPeriodoVendEst", "ppGrupoSIFVendEst", "ppCategoriaVendEst",
                     "ppDestinoVendEst");
    // P5
    q.open();
    // P6: the stock map reads the rows.
    if (stockMode())
        return Step::Next;
    // P7
    if (q.recordCount() == 0) {
        platform::showMessage(this, platform::MessageKind::Warning,
                              QStringLiteral("Mapa de Vendas Estaduais - Nenhuma informação encontrada!"));
        return Step::Next;
    }
    // P8, P9
    output(r, sender);
    return Step::End;
}

void TF_RMapa_SIGSIF_PCP063::ppRelVendEstBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
