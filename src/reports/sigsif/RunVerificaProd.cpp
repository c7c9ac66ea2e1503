// The product listing: the active products of one SIF category (and
// optionally one SIF group) with their classification, and on request the
// products whose SIF group points to no inspection record. Not dated, not
// limited to a company; the last map of the run.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Dialogs.h"
#include "NumEdit.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"

#include <QCheckBox>

namespace kovra::sigsif {

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runProductListing(QObject *sender)
{
    if (!ticked("ckProdutos"))
        return Step::Next;
    data::Query &q = *q_MAPA_VerificaProd_;
    q.close();
    // The template follows "SIF em Branco", and so does the report's box, at
    // every run.
    report::Report &r = *ppVerificaProd_;
    const bool blank = ticked("ckSifBr");
    q.setSql(blank ? q_MAPA_VerificaProdTotal_->sql() : q_MAPA_VerificaProdSint_->sql());
    q.prepare();
    r.item<report::CheckBoxItem>(QStringLiteral("ckSIFBrRel")).setChecked(blank);
    const double sif = num("NumSIFProd")->Value();
    const double category = num("NumCategoriaProd")->Value();
    q.paramByName(QStringLiteral("CODIGO_INSP")).setAsFloat(sif);
    q.paramByName(QStringLiteral("CODIGO_CATEGORIA")).setAsFloat(category);
    r.item<report::LabelItem>(QStringLiteral("pplblDEscEmpresaVerificaProd")).setCaption(companyText());
    r.item<report::LabelItem>(QStringLiteral("pplbGrupoSIFVerificaProd")).setCaption(QString::number(sif, 'f', 0));
    r.item<report::LabelItem>(QStringLiteral("pplCategoriaVerificaProd")).setCaption(QString::number(category, 'f', 0));
    q.open();
    if (q.recordCount() == 0) {
        platform::showMessage(this, platform::MessageKind::Warning,
                              QStringLiteral("Listagem de Produtos - Nenhuma informação encontrada!"));
        return Step::End;
    }
    output(r, sender);
    return Step::End;
}

void TF_RMapa_SIGSIF_PCP063::ppVerificaProdBeforePrint(report::Report &report)
{
    // The frame's behaviour without a SIF label: user and logo only.
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
