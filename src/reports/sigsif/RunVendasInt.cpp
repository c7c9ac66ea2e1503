// Map 5 of the run: the international sales map.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Dialogs.h"
#include "Query.h"
#include "Report.h"

namespace kovra::sigsif {

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runInternationalSalesMap(QObject *sender)
{
    // P1
    if (!ticked("ckMapaVendas") || !ticked("ckInternacionalMapaVendas"))
        return Step::Next;
    // P2
    data::Query &q = *q_RelMapaVendInt_;
    q.close();
    // P3. A whole number is passed without leading zeros, as the country
    // check read it; any other text goes as typed and, the country being
    // compared as text, selects no country (in stock mode the one
    // destination field may hold a state code).
    bindCommonParams(q);
    bindSalesParams(q);
    const QString destination = salesDestination();
    const QString country = countryKey(destination);
    q.paramByName(QStringLiteral("PAIS")).setAsString(country.isEmpty() ? destination : country);
    // P4
    report::Report &r = *ppRelVendInt_;
    setSalesCaptions(r, "pplDescEmpresaVendInt", "pplDescPeriodoVendInt", "pplGrupoSifVendInt1", "ppCategoriaVendInt",
                     "ppDestinoVendInt");
    return openSource(q, r, QStringLiteral("Mapa de Vendas Internacionais - Nenhuma informação encontrada!"), sender);
}

void TF_RMapa_SIGSIF_PCP063::ppRelVendIntBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
