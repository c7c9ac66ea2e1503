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

    work->setSql(QStringList{
        QStringLiteral("INSERT INTO KOVRA_VEN.MAPA_SIF_PCP063_TMP"),
        QStringLiteral("  (DATA, ID_CATEGORIA_SIF, DESCRICAO, CODIGO_INSPECAO, DESCRICAO_SIF, COMESTIVEL, PESO)"),
        QStringLiteral("VALUES (:DATA, :ID_CATEGORIA, :DESCRICAO, :CODIGO_INSP, :DESC_SIF, :COMESTIVEL, :PESO)"),
    });
    data::Param &date = work->paramByName(QStringLiteral("DATA"));
    data::Param &category = work->paramByName(QStringLiteral("ID_CATEGORIA"));
    data::Param &description = work->paramByName(QStringLiteral("DESCRICAO"));
    data::Param &sif = work->paramByName(QStringLiteral("CODIGO_INSP"));
    data::Param &sifDescription = work->paramByName(QStringLiteral("DESC_SIF"));
    data::Param &edible = work->paramByName(QStringLiteral("COMESTIVEL"));
    data::Param &weight = work->paramByName(QStringLiteral("PESO"));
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
            date.setAsDate(s.field(dateField).asDate());
            category.setAsFloat(s.field(categoryField).asFloat());
            description.setAsString(s.field(descriptionField).asString());
            sif.setAsFloat(s.field(sifField).asFloat());
            sifDescription.setAsString(s.field(sifDescriptionField).asString());
            edible.setAsString(s.field(edibleField).asString());
            weight.setAsFloat(s.field(weightField).asFloat() * source.sign);
            work->execSql();
        }
    }
}

void TF_RMapa_SIGSIF_PCP063::ppRelMapaEstBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
