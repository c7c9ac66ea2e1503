// Map 7 of the run: the stock map. It has no statement over the plant's data
// of its own: it copies what its five sources found in this run into the
// session's work table (sales negated) and nets that table per movement date,
// SIF category and SIF group.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "DatabaseError.h"
#include "Dialogs.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "SilentAbort.h"
#include "U_KOVRA.h"
#include "ui_U_RMapa_SIGSIF_PCP063.h"

#include <QLabel>

#include <memory>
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
    auto caption = [&r](const char *name, const QString &text) {
        r.item<report::LabelItem>(QString::fromLatin1(name)).setCaption(text);
    };
    caption("pplDescEmpresaMapaEst", companyText());
    caption("pplDescPeriodoMapaEst", periodText());
    caption("pplGrupoSifMapaEst", codeCaption("NumSIF", "lbGrupoSIF"));
    caption("ppCategoriaMapaEst", codeCaption("NumCategoria", "lbCategoria"));
    caption("ppDestinoMapaEst", ui_->lbDestino->text());

    output(r, sender);
    // The walk goes on to the listing, which stock mode leaves unticked.
    return Step::Next;
}

void TF_RMapa_SIGSIF_PCP063::fillStockTable()
{
    // Where each source keeps its date, and the sign of its weight.
    struct Source {
        data::Query *query;
        const char *date;
        double sign;
    };
    const Source sources[] = {
        {q_RelMapaProd_, "Data_Producao", 1},
        {q_RelMapaRecEst_, "DATA_RECEPCAO", 1},
        {q_RelMapaRecImp_, "DATA_RECEPCAO", 1},
        {q_RelMapaVendEst_, "data_faturamento", -1},
        {q_RelMapaVendInt_, "data_faturamento", -1},
    };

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
    struct Row {
        QDate date;
        double category;
        QString description;
        double sif;
        QString sifDescription;
        QString edible;
        double weight;
    };
    std::vector<Row> rows;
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
            const Row &row = rows[i];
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
    for (const Source &source : sources) {
        data::Query &s = *source.query;
        auto column = [&s](const char *name) {
            const int index = s.fieldIndex(QString::fromLatin1(name));
            if (index < 0)
                throw data::DatabaseError(QStringLiteral("Field '%1' not found").arg(QString::fromLatin1(name)));
            return index;
        };
        const int dateField = column(source.date);
        const int categoryField = column("ID_CATEGORIA_SIF");
        const int descriptionField = column("DESCRICAO");
        const int sifField = column("CODIGO_INSPECAO");
        const int sifDescriptionField = column("DESC_SIF");
        const int edibleField = column("COMESTIVEL");
        const int weightField = column("QUANTIDADE");
        for (s.first(); !s.eof(); s.next()) {
            // A date goes as the day alone; a missing id as 0.
            rows.push_back({s.field(dateField).asDate(), s.field(categoryField).asFloat(),
                            s.field(descriptionField).asString(), s.field(sifField).asFloat(),
                            s.field(sifDescriptionField).asString(), s.field(edibleField).asString(),
                            s.field(weightField).asFloat() * source.sign});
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
