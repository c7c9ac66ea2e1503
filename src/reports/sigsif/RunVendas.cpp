// What the two sales maps of the run share: the same filters, the same
// header lines; the destination is a state code for the interstate map and
// a country id for the international one.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "NumEdit.h"
#include "Query.h"
#include "Report.h"
#include "ReportFrame.h"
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

QString TF_RMapa_SIGSIF_PCP063::salesDestination() const
{
    const QString trimmed = ui_->edDestino->text().trimmed();
    return trimmed.isEmpty() ? QStringLiteral("0") : trimmed;
}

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
    setCaption(r, company, companyText());
    setCaption(r, period, periodText());
    setCaption(r, sifGroup, codeCaption("NumSIF", "lbGrupoSIF"));
    setCaption(r, category, codeCaption("NumCategoria", "lbCategoria"));
    setCaption(r, destination, ui_->lbDestino->text());
}

} // namespace kovra::sigsif
