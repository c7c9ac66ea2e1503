// The run of the PCP063 screen: the checks of the filters, then the maps in
// their fixed order, each by the same pattern (select, bind, captions, open,
// empty test, output), the first map output ending the click.

#include "U_RMapa_SIGSIF_PCP063.h"

#include "Dialogs.h"
#include "LayoutLoader.h"
#include "NumEdit.h"
#include "Printing.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "SilentAbort.h"
#include "SourceRows.h"
#include "U_Preview.h"
#include "ui_U_RMapa_SIGSIF_PCP063.h"

#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include "DateEdit.h"
#include "WaitCursor.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace kovra::sigsif {

void TF_RMapa_SIGSIF_PCP063::B_VisualizaClick(QObject *Sender)
{
    TF_Print_Form5::B_VisualizaClick(Sender);
    checkRun();
    // The statements run under the hourglass; the preview and the print
    // dialog take it off while they wait for the user.
    const platform::WaitCursor busy;
    for (const MapStep &map : maps()) {
        if (map.run(Sender) == Step::End)
            break;
    }
}

void TF_RMapa_SIGSIF_PCP063::checkRun()
{
    using platform::MessageKind;
    auto fail = [this](const QString &text, const char *focus) {
        platform::showMessage(this, MessageKind::Error, text);
        if (focus)
            focusField(control<QWidget>(focus));
        platform::abortSilently();
    };
    // The product listing has no period: alone, it runs whatever the dates.
    const bool listingAlone = ticked("ckProdutos") && !ticked("CkMapaRecebimento") && !ticked("ckMapaAbate")
        && !ticked("ckMapaProducao") && !ticked("ckMapaVendas") && !ticked("ckMapaEstoque");
    // Blank, typed halfway or no date at all.
    if (!listingAlone && (!ui_->cxDataInicial->date().isValid() || !ui_->cxDataFinal->date().isValid()))
        fail(QStringLiteral("Data Inicial ou Data Final Inválida!"), "cxDataInicial");
    // The end date's own check runs when that field is left; the start date
    // can still be moved past it afterwards, and a reversed period would
    // only come back as an empty map.
    if (!listingAlone && ui_->cxDataInicial->date() > ui_->cxDataFinal->date())
        fail(QStringLiteral("Data Final menor que a Data Inicial! "), "cxDataInicial");
    // A date far from today is most often a slip of the keyboard (3101 for
    // 2027): the clerk confirms it before anything runs. A program driving
    // the screen (batch mode, the filing pack) gives its dates on purpose.
    if (!listingAlone && !property("unattended").toBool()) {
        if (!usualDate("cxDataInicial", QStringLiteral("Data Inicial"))
            || !usualDate("cxDataFinal", QStringLiteral("Data Final")))
            platform::abortSilently();
    }
    if (!ticked("CkMapaRecebimento") && !ticked("ckMapaAbate") && !ticked("ckMapaProducao") && !ticked("ckMapaVendas")
        && !ticked("ckMapaEstoque") && !ticked("ckProdutos"))
        fail(QStringLiteral("Favor Selecionar um Mapa, para geração do relatório!"), nullptr);
    if (ticked("CkMapaRecebimento") && !ticked("ckInterMapRec") && !ticked("ckImpMapRec"))
        fail(QStringLiteral("Favor Selecionar o Relatório, Interestadual ou Importações!"), "cxDataInicial");
    // No situation or no reception type ticked selects nothing; the map
    // used to run as if every box were ticked, under a header showing none.
    if (ticked("CkMapaRecebimento") && !ticked("chkAbertos") && !ticked("ChkEncerrados"))
        fail(QStringLiteral("Favor Selecionar a Situação, Abertos ou Encerrados!"), "ChkEncerrados");
    if (ticked("CkMapaRecebimento") && !ticked("chkRetEst") && !ticked("chkComp") && !ticked("chkTransP")
        && !ticked("chkTransTri") && !ticked("chkRetArm") && !ticked("chkProdRast"))
        fail(QStringLiteral("Favor Selecionar ao menos um Tipo de Recebimento!"), "chkRetEst");
    // Without a kind the sales map produced nothing and said nothing. In
    // stock mode the stock's own warnings name the kind missing.
    if (ticked("ckMapaVendas") && !ticked("ckMapaEstoque") && !ticked("ckEstadualMapaVendas")
        && !ticked("ckInternacionalMapaVendas"))
        fail(QStringLiteral("Favor Selecionar o Relatório, Interestadual ou Internacional!"), "ckInternacionalMapaVendas");
    if (ticked("ckMapaEstoque")) {
        bool missing = false;
        const std::pair<const char *, const char *> required[] = {
            {"CkMapaRecebimento", "É Necessário Selecionar o Mapa de Recebimentos! "},
            {"ckMapaVendas", "É Necessário Selecionar o Mapa de Vendas! "},
            {"ckMapaProducao", "É Necessário Selecionar o Mapa de Produção! "},
            {"ckInterMapRec", "É Necessário Selecionar Recebimentos Interestadual! "},
            {"ckImpMapRec", "É Necessário Selecionar Recebimentos Importações! "},
            {"ckEstadualMapaVendas", "É Necessário Selecionar Vendas Interestadual! "},
            {"ckInternacionalMapaVendas", "É Necessário Selecionar Vendas Internacional! "},
        };
        for (const auto &[name, text] : required) {
            if (!ticked(name)) {
                platform::showMessage(this, MessageKind::Warning, QString::fromUtf8(text));
                missing = true;
            }
        }
        if (missing)
            platform::abortSilently();
    }
}

bool TF_RMapa_SIGSIF_PCP063::usualDate(const char *name, const QString &caption)
{
    auto *field = control<forms::DateEdit>(name);
    const QDate date = field->date();
    const QDate today = QDate::currentDate();
    if (!date.isValid() || (date >= QDate(2000, 1, 1) && date <= today.addYears(1)))
        return true;
    if (platform::confirm(this, caption + QLatin1Char(' ') + date.toString(QStringLiteral("dd/MM/yyyy"))
                                    + QStringLiteral(" fora do período usual. Continuar?")))
        return true;
    focusField(field);
    return false;
}

std::vector<TF_RMapa_SIGSIF_PCP063::MapStep> TF_RMapa_SIGSIF_PCP063::maps()
{
    // One entry per map, in the order of the run.
    return {
        {"slaughter", [this](QObject *sender) { return runSlaughterMap(sender); }},
        {"interstate receiving", [this](QObject *sender) { return runInterstateReceivingMap(sender); }},
        {"import receiving", [this](QObject *sender) { return runImportReceivingMap(sender); }},
        {"interstate sales", [this](QObject *sender) { return runInterstateSalesMap(sender); }},
        {"international sales", [this](QObject *sender) { return runInternationalSalesMap(sender); }},
        {"production", [this](QObject *sender) { return runProductionMap(sender); }},
        {"stock", [this](QObject *sender) { return runStockMap(sender); }},
        {"product listing", [this](QObject *sender) { return runProductListing(sender); }},
    };
}

QString TF_RMapa_SIGSIF_PCP063::companyText() const
{
    return ui_->dbLookEmpresa->currentText();
}

QString TF_RMapa_SIGSIF_PCP063::periodText() const
{
    return ui_->cxDataInicial->text() + QStringLiteral(" à ") + ui_->cxDataFinal->text();
}

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::runSlaughterMap(QObject *sender)
{
    // P1
    if (!ticked("ckMapaAbate"))
        return Step::Next;
    // P2
    data::Query &q = *q_RelMapaAbate_;
    q.close();
    q.prepare();
    // P3: the line first, then the common parameters.
    q.paramByName(QStringLiteral("id_linha_producao"))
        .setAsFloat(q_Linha_->isActive() && q_Linha_->currentRow() >= 0
                        ? q_Linha_->fieldByName(QStringLiteral("id_linha_producao")).asFloat()
                        : 0);
    bindCommonParams(q);
    // P4
    report::Report &r = *ppRelAbate_;
    r.item<report::LabelItem>(QStringLiteral("rlblPeriodoAbate")).setCaption(periodText());
    r.item<report::LabelItem>(QStringLiteral("rlblEmpresa")).setCaption(companyText());
    if (q_Empresa_->isActive() && q_Empresa_->currentRow() >= 0)
        r.item<report::LabelItem>(QStringLiteral("rlblEmpresa"))
            .setCaption(q_Empresa_->fieldByName(QStringLiteral("razao_social")).asString());
    r.item<report::LabelItem>(QStringLiteral("rblLinhaProducaoAbate"))
        .setCaption(q_Linha_->isActive() && q_Linha_->currentRow() >= 0
                        ? q_Linha_->fieldByName(QStringLiteral("descricao")).asString()
                        : QString());
    // P5
    q.open();
    // P7 (no stock passage: the slaughter map is output in stock mode too)
    if (q.recordCount() == 0) {
        platform::showMessage(this, platform::MessageKind::Warning,
                              QStringLiteral("Mapa de Abate - Nenhuma informação encontrada!"));
        return Step::Next;
    }
    // P8, P9
    output(r, sender);
    return Step::End;
}

void TF_RMapa_SIGSIF_PCP063::bindCommonParams(data::Query &q) const
{
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(currentCompany().toDouble());
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(ui_->cxDataInicial->date());
    q.paramByName(QStringLiteral("data_final")).setAsDate(ui_->cxDataFinal->date());
}

QString TF_RMapa_SIGSIF_PCP063::codeCaption(const char *numName, const char *labelName) const
{
    const double code = num(numName)->Value();
    const QString caption = label(labelName)->text();
    if (code == 0)
        return caption;
    return QString::number(code, 'f', 0) + QStringLiteral(" - ") + caption;
}

TF_RMapa_SIGSIF_PCP063::Step TF_RMapa_SIGSIF_PCP063::openSource(data::Query &q, report::Report &r,
                                                                 const QString &emptyMessage, QObject *sender)
{
    // In a filing pack the stock map's sources are the statements the maps
    // before it ran with the same values: their rows are kept, and taken
    // instead of a second run. The production lists live in the session's
    // list table, outside the statement's text and values: with a list in
    // force nothing is kept nor taken.
    reusedSources_.erase(&q);
    const char *dateField = stockDateField(q);
    const bool keep = dateField && sourcerows::enabled()
        && !(&q == q_RelMapaProd_ && (vUtilizaFiltroLinhaProd || vUtilizaFiltroLinhaProdNao || vUtilizaFiltroGrupoSIFNao));
    if (keep && stockMode()) {
        // The statement as it would open: the production blocks are set by
        // its before-open handler.
        if (&q == q_RelMapaProd_)
            Q_RelMapaProdBeforeOpen(q);
        if (auto rows = sourcerows::find(sourcerows::keyOf(q))) {
            reusedSources_[&q] = std::move(rows);
            return Step::Next;
        }
    }
    // P5
    q.open();
    if (keep)
        sourcerows::remember(sourcerows::keyOf(q), std::make_shared<const StockSourceRows>(sourcerows::read(q, dateField)));
    // P6: the stock map reads the rows.
    if (stockMode())
        return Step::Next;
    // P7
    if (q.recordCount() == 0) {
        platform::showMessage(this, platform::MessageKind::Warning, emptyMessage);
        return Step::Next;
    }
    // P8, P9
    output(r, sender);
    return Step::End;
}

void TF_RMapa_SIGSIF_PCP063::output(report::Report &report, QObject *sender)
{
    // Which map went out, for a caller that drives the screen (batch mode).
    setProperty("outputReport", report.name());
    // The period names the file the print dialog proposes.
    report.periodFrom = ui_->cxDataInicial->date();
    report.periodTo = ui_->cxDataFinal->date();
    // The plant the header names, without the company's code before it, as
    // an archival PDF's author.
    report.author = (q_Empresa_->isActive() && q_Empresa_->currentRow() >= 0
                         ? q_Empresa_->fieldByName(QStringLiteral("razao_social")).asString()
                         : companyText())
                        .trimmed()
                        .remove(QRegularExpression(QStringLiteral("^\\d+ - ")));
    report.fileNameDetails = fileNameDetails(report);
    const platform::WaitCursor::Pause userTurn;
    if (sender == B_Imprime()) {
        report.allowPrintToFile = true;
        report.deviceType = report::Report::DeviceType::Printer;
        report::printReport(report, this);
        return;
    }
    report.deviceType = report::Report::DeviceType::Screen;
    forms::TF_Preview preview(this);
    preview.Execute(report);
}

QStringList TF_RMapa_SIGSIF_PCP063::fileNameDetails(const report::Report &report) const
{
    // Two companies, or a filtered and an unfiltered map of the same
    // period, get names of their own: the company first, then each filter
    // the map applies, as the clerk set it.
    QStringList details;
    QString company = companyText().trimmed();
    company.replace(QRegularExpression(QStringLiteral("^(\\d+) - ")), QStringLiteral("\\1 "));
    details << company;
    const QString name = report.name();
    auto code = [&](const char *numName, const QString &caption) {
        const double value = num(numName)->Value();
        if (value != 0)
            details << caption + QLatin1Char(' ') + codeText(value);
    };
    if (name == QLatin1String("ppRelAbate")) {
        if (q_Linha_->isActive() && q_Linha_->currentRow() >= 0
            && q_Linha_->fieldByName(QStringLiteral("id_linha_producao")).asFloat() != 0)
            details << q_Linha_->fieldByName(QStringLiteral("descricao")).asString();
        return details;
    }
    if (name == QLatin1String("ppVerificaProd")) {
        code("NumSIFProd", QStringLiteral("Grupo SIF"));
        const double category = num("NumCategoriaProd")->Value();
        if (category != 0 && category != 99999)
            details << QStringLiteral("Categoria ") + codeText(category);
        return details;
    }
    code("NumSIF", QStringLiteral("Grupo SIF"));
    code("NumCategoria", QStringLiteral("Categoria"));
    const bool sales = name == QLatin1String("ppRelVendEst") || name == QLatin1String("ppRelVendInt")
        || name == QLatin1String("ppRelMapaEst");
    if (sales && !salesDestination().isEmpty() && salesDestination() != QLatin1String("0"))
        details << QStringLiteral("Destino ") + salesDestination();
    if (name == QLatin1String("ppRelMapaProd")) {
        if (ui_->cbTipoProd->currentIndex() == 1)
            details << ui_->cbTipoProd->currentText();
        code("NumLote", QStringLiteral("Lote"));
        code("NumFamilia", QStringLiteral("Família"));
        code("NumFamiliaREND", QStringLiteral("Família Rendimento"));
        code("NumGrupo", QStringLiteral("Grupo"));
        if (const QString line = ui_->NumLinha->text().trimmed(); !line.isEmpty() && line != QLatin1String("0"))
            details << QStringLiteral("Linha ") + line;
        code("NumOrdem", QStringLiteral("Ordem"));
        auto lines = [](const QPlainTextEdit *memo) {
            QStringList kept;
            for (const QString &line : memo->toPlainText().split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty())
                    kept << line.trimmed();
            return kept.join(QLatin1Char(','));
        };
        if (const QString only = lines(ui_->memoLinhaProd); !only.isEmpty())
            details << QStringLiteral("Linhas ") + only;
        if (const QString skipped = lines(ui_->MemoLinhaProdNao); !skipped.isEmpty())
            details << QStringLiteral("Sem Linhas ") + skipped;
        if (const QString skipped = lines(ui_->MemoGrupoSIFNao); !skipped.isEmpty())
            details << QStringLiteral("Sem Grupos SIF ") + skipped;
    }
    return details;
}

void TF_RMapa_SIGSIF_PCP063::ppRelAbateBeforePrint(report::Report &report)
{
    frameBeforePrint(report, *this);
}

} // namespace kovra::sigsif
