// Map 4 of the run: the interstate sales map.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Dialogs.h"
#include "Query.h"
#include "Report.h"

namespace kovra::sigsif {

// Both the sales box and its interstate box must be ticked; otherwise Step::Next comes back before
// the query or the report is touched.
TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runInterstateSalesMap(QObject *sender)
{
    // P1
    if (!ticked("ckMapaVendas") || !ticked("ckEstadualMapaVendas"))
        return Step::Next;
    // P2
    data::Query &q = *q_RelMapaVendEst_;
    // Parameters are bound on a closed query, so openSource never starts from an earlier run's
    // rows.
    q.close();
    // P3
    bindCommonParams(q);
    bindSalesParams(q);
    // Blank text is bound as "0"; unlike countryKey on the international map, nothing strips
    // leading zeros.
    q.paramByName(QStringLiteral("UF")).setAsString(salesDestination());
    // P4
    report::Report &r = *ppRelVendEst_;
    setSalesCaptions(r, "pplDescEmpresaVendEst", "pplDescPeriodoVendEst", "ppGrupoSIFVendEst", "ppCategoriaVendEst",
                     "ppDestinoVendEst");
    return openSource(q, r, QStringLiteral("Mapa de Vendas Estaduais - Nenhuma informação encontrada!"), sender);
}

void TF_RMapa_SIGSIF_PCP063::ppRelVendEstBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
