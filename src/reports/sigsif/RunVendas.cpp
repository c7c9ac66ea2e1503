// The sales maps of the run: interstate (map 4) and international (map 5).
// Both read the same filters; the destination is a state code for the first
// and a country id for the second.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Dialogs.h"
#include "NumEdit.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "ui_U_RMapa_SIGSIF_PCP063.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace kovra::sigsif {

QString countryKey(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!digits.match(trimmed).hasMatch())
        return {};
    // "076" names country 76, as the database reads the number.
    qsizetype first = 0;
    while (first < trimmed.size() - 1 && trimmed.at(first) == QLatin1Char('0'))
        ++first;
    return trimmed.mid(first);
}

namespace {

// The destination as the statements take it: the trimmed text, "0" for all.
QString destinationParam(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("0") : trimmed;
}

} // namespace

void TF_RMapa_SIGSIF_PCP063::bindSalesParams(data::Query &q) const
{
    q.paramByName(QStringLiteral("CODIGO_INSP")).setAsFloat(num("NumSIF")->Value());
    q.paramByName(QStringLiteral("CODIGO_CATEGORIA")).setAsFloat(num("NumCategoria")->Value());
    q.paramByName(QStringLiteral("SIT_PED")).setAsString(QStringLiteral("F"));
    q.paramByName(QStringLiteral("emp_permissao")).setAsFloat(1);
    q.paramByName(QStringLiteral("SIT_OP")).setAsString(QStringLiteral("R"));
}

void TF_RMapa_SIGSIF_PCP063::setSalesCaptions(report::Report &r, const char *company, const char *period,
                                              const char *sifGroup, const char *category,
                                              const char *destination) const
{
    auto caption = [&r](const char *name, const QString &text) {
        r.item<report::LabelItem>(QString::fromLatin1(name)).setCaption(text);
    };
    caption(company, companyText());
    caption(period, periodText());
    caption(sifGroup, codeCaption("NumSIF", "lbGrupoSIF"));
    caption(category, codeCaption("NumCategoria", "lbCategoria"));
    caption(destination, ui_->lbDestino->text());
}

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
    q.paramByName(QStringLiteral("UF")).setAsString(destinationParam(ui_->edDestino->text()));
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
    const QString destination = destinationParam(ui_->edDestino->text());
    const QString country = countryKey(destination);
    q.paramByName(QStringLiteral("PAIS")).setAsString(country.isEmpty() ? destination : country);
    // P4
    report::Report &r = *ppRelVendInt_;
    setSalesCaptions(r, "pplDescEmpresaVendInt", "pplDescPeriodoVendInt", "pplGrupoSifVendInt1", "ppCategoriaVendInt",
                     "ppDestinoVendInt");
    // P5
    q.open();
    // P6
    if (stockMode())
        return Step::Next;
    // P7
    if (q.recordCount() == 0) {
        platform::showMessage(this, platform::MessageKind::Warning,
                              QStringLiteral("Mapa de Vendas Internacionais - Nenhuma informação encontrada!"));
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

void TF_RMapa_SIGSIF_PCP063::ppRelVendIntBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
