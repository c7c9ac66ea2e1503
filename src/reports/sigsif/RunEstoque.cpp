// Map 7 of the run: the stock map. It has no statement over the plant's data
// of its own: it copies what its five sources found in this run into the
// session's work table (sales negated) and nets that table per movement date,
// SIF category and SIF group.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "DatabaseError.h"
#include "Dialogs.h"
#include "Query.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportItem.h"
#include "SilentAbort.h"
#include "SourceRows.h"
#include "U_KOVRA.h"
#include "ui_U_RMapa_SIGSIF_PCP063.h"

#include <QLabel>

#include <memory>
#include <utility>
#include <vector>

namespace kovra::sigsif {

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runStockMap(QObject *sender)
{
    if (!ticked("ckMapaEstoque"))
        return Step::Next;
    fillStockTable();

    data::Query &q = *q_RelMapaEst_;
    q.close();
    q.open();
    // An empty stock ends the whole click: the listing after it is not
    // considered (stock mode keeps it unticked anyway).
    if (q.recordCount() == 0) {
        platform::showMessage(this, platform::MessageKind::Warning,
                              QStringLiteral("Mapa de Estoque - Nenhuma informação encontrada!"));
        platform::abortSilently();
    }

    report::Report &r = *ppRelMapaEst_;
    setCaption(r, "pplDescEmpresaMapaEst", companyText());
    setCaption(r, "pplDescPeriodoMapaEst", periodText());
    setCaption(r, "pplGrupoSifMapaEst", codeCaption("NumSIF", "lbGrupoSIF"));
    setCaption(r, "ppCategoriaMapaEst", codeCaption("NumCategoria", "lbCategoria"));
    setCaption(r, "ppDestinoMapaEst", ui_->lbDestino->text());

    output(r, sender);
    // The walk goes on to the listing, which stock mode leaves unticked.
    return Step::Next;
}

const char *TF_RMapa_SIGSIF_PCP063::stockDateField(const data::Query &q) const
{
    if (&q == q_RelMapaProd_)
        return "Data_Producao";
    if (&q == q_RelMapaRecEst_ || &q == q_RelMapaRecImp_)
        return "DATA_RECEPCAO";
    if (&q == q_RelMapaVendEst_ || &q == q_RelMapaVendInt_)
        return "data_faturamento";
    return nullptr;
}

void TF_RMapa_SIGSIF_PCP063::fillStockTable()
{
    // Each source with the sign of its weight.
    const std::pair<data::Query *, double> sources[] = {
        {q_RelMapaProd_, 1}, {q_RelMapaRecEst_, 1}, {q_RelMapaRecImp_, 1}, {q_RelMapaVendEst_, -1}, {q_RelMapaVendInt_, -1},
    };
    // Whatever happens below, no rows taken for this run stay for the next.
    const auto reused = std::move(reusedSources_);
    reusedSources_.clear();

    // The work table keeps only this session's rows: the delete without a
    // condition empties what this session wrote in its previous run, never
    // another user's rows.
    auto work = std::make_unique<data::Query>(module::DataBaseAlias(), this);
    work->setSql(QStringList{QStringLiteral("DELETE FROM KOVRA_VEN.MAPA_SIF_PCP063_TMP")});
    work->execSql();

    // One statement per row would cost a round trip and a commit per row,
    // more than the sources themselves take on a month of a large plant: the
    // rows go in groups, each row with the seven values it would have had
    // alone (:DATA, :ID_CATEGORIA, :DESCRICAO, :CODIGO_INSP, :DESC_SIF,
    // :COMESTIVEL, :PESO, numbered by its place in the group).
    constexpr int kGroup = 250;
    StockSourceRows rows;
    rows.reserve(kGroup);
    auto insert = [&work, &rows] {
        if (rows.empty())
            return;
        QStringList sql{
            QStringLiteral("INSERT INTO KOVRA_VEN.MAPA_SIF_PCP063_TMP"),
            QStringLiteral("  (DATA, ID_CATEGORIA_SIF, DESCRICAO, CODIGO_INSPECAO, DESCRICAO_SIF, COMESTIVEL, PESO)"),
        };
        for (std::size_t i = 0; i < rows.size(); ++i)
            sql << QStringLiteral("%1 (:DATA_%2, :ID_CATEGORIA_%2, :DESCRICAO_%2, :CODIGO_INSP_%2, :DESC_SIF_%2, "
                                  ":COMESTIVEL_%2, :PESO_%2)")
                       .arg(i == 0 ? QStringLiteral("VALUES") : QStringLiteral("      ,"))
                       .arg(i + 1);
        work->setSql(sql);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const StockSourceRow &row = rows[i];
            const QString n = QString::number(i + 1);
            auto param = [&work, &n](const char *name) -> data::Param & {
                return work->paramByName(QString::fromLatin1(name) + QLatin1Char('_') + n);
            };
            param("DATA").setAsDate(row.date);
            param("ID_CATEGORIA").setAsFloat(row.category);
            param("DESCRICAO").setAsString(row.description);
            param("CODIGO_INSP").setAsFloat(row.sif);
            param("DESC_SIF").setAsString(row.sifDescription);
            param("COMESTIVEL").setAsString(row.edible);
            param("PESO").setAsFloat(row.weight);
        }
        work->execSql();
        rows.clear();
    };
    for (const auto &[query, sign] : sources) {
        // The rows of this run's open source, or those the pack's map of
        // the same statement found.
        const auto kept = reused.find(query);
        const StockSourceRows own = kept == reused.end() ? sourcerows::read(*query, stockDateField(*query)) : StockSourceRows();
        for (const StockSourceRow &row : kept == reused.end() ? own : *kept->second) {
            rows.push_back(row);
            rows.back().weight = row.weight * sign;
            if (rows.size() == kGroup)
                insert();
        }
    }
    insert();
}

void TF_RMapa_SIGSIF_PCP063::ppRelMapaEstBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
