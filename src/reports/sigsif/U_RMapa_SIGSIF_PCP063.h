#pragma once

#include "C_Print_Form5.h"
#include "ReportFrame.h"

#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class TF_RMapa_SIGSIF_PCP063;
}

namespace kovra::data {
class Query;
}

namespace kovra::report {
class DataPipeline;
class Report;
}

namespace kovra::forms {
class TNumEdit;
}

namespace kovra::sigsif {

// A map's report, made from its layout when it is first used: a run prints
// one map, and opening the screen need not read the eight layouts.
class MapReport {
public:
    MapReport();
    explicit MapReport(std::function<std::unique_ptr<report::Report>()> make);
    MapReport(MapReport &&) noexcept;
    MapReport &operator=(MapReport &&) noexcept;
    ~MapReport();
    report::Report &operator*() const;

private:
    std::function<std::unique_ptr<report::Report>()> make_;
    mutable std::unique_ptr<report::Report> made_;
};

struct StockSourceRow;

// PCP063 "Relatório Mapa SIGSIF": the filters of the SIGSIF maps, the rules
// that keep the map selection consistent, the checks of typed codes, and
// the run that produces the chosen map on screen or on paper.
class TF_RMapa_SIGSIF_PCP063 : public forms::TF_Print_Form5, public ReportOwner {
    Q_OBJECT
public:
    explicit TF_RMapa_SIGSIF_PCP063(QWidget *parent = nullptr);
    ~TF_RMapa_SIGSIF_PCP063() override;

    // ReportOwner: the company chosen on the screen.
    QVariant currentCompany() const override;

    // Queries of the screen (children named as they are, so a batch driver
    // can read a map's rows).
    data::Query &Q_Empresa() const { return *q_Empresa_; }
    data::Query &Q_Linha() const { return *q_Linha_; }
    data::Query &Q_RelMapaAbate() const { return *q_RelMapaAbate_; }
    report::Report &ppRelAbate() const { return *ppRelAbate_; }
    data::Query &Q_MAPA_VerificaProd() const { return *q_MAPA_VerificaProd_; }
    report::Report &ppVerificaProd() const { return *ppVerificaProd_; }
    data::Query &Q_RelMapaVendEst() const { return *q_RelMapaVendEst_; }
    data::Query &Q_RelMapaVendInt() const { return *q_RelMapaVendInt_; }
    report::Report &ppRelVendEst() const { return *ppRelVendEst_; }
    report::Report &ppRelVendInt() const { return *ppRelVendInt_; }
    data::Query &Q_RelMapaProd() const { return *q_RelMapaProd_; }
    report::Report &ppRelMapaProd() const { return *ppRelMapaProd_; }
    data::Query &Q_RelMapaRecEst() const { return *q_RelMapaRecEst_; }
    data::Query &Q_RelMapaRecImp() const { return *q_RelMapaRecImp_; }
    report::Report &ppRelRecEst() const { return *ppRelRecEst_; }
    report::Report &ppRelRecImp() const { return *ppRelRecImp_; }
    data::Query &Q_RelMapaEst() const { return *q_RelMapaEst_; }
    report::Report &ppRelMapaEst() const { return *ppRelMapaEst_; }

    // Controls, by their names.
    template <typename Widget>
    Widget *control(const char *name) const
    {
        return findChild<Widget *>(QString::fromLatin1(name));
    }

    bool vUtilizaFiltroLinhaProd = false;
    bool vUtilizaFiltroLinhaProdNao = false;
    bool vUtilizaFiltroGrupoSIFNao = false;
    QString wRetorno;

    // Handlers, as the layout binds them.
    void FormShow();
    void dbLookEmpresaExit();
    void cxDataInicialExit();
    void cxDataFinalExit();
    void NumSIFExit();
    void NumCategoriaExit();
    void NumCategoriaProdExit();
    void edDestinoExit();
    void NumLoteExit();
    void NumFamiliaExit();
    void NumFamiliaRENDExit();
    void NumGrupoExit();
    void NumLinhaExit();
    void NumOrdemExit();
    void memoLinhaProdEnter();
    void memoLinhaProdExit();
    void ckMapaAbateClick();
    void CkMapaRecebimentoClick();
    void ckMapaVendasClick();
    void ckMapaProducaoClick();
    void ckMapaEstoqueClick();
    void ckProdutosClick();
    void ckInterMapRecClick();
    void ckImpMapRecClick();
    void ckEstadualMapaVendasClick();
    void ckInternacionalMapaVendasClick();
    void ckOrdMunicipioClick();

    // Filter lookups: each opens its dialog, writes the pick into its field
    // (or appends the picks to its memo) and runs the field's exit check.
    void b_GrupoSifClick();
    void b_CategoriaClick();
    void b_DestinoClick();
    void b_LoteClick();
    void b_FamiliaClick();
    void b_familiaRendClick();
    void b_GrupoClick();
    void b_LinhaClick();
    void b_OrdemClick();
    void b_LinhaProducaoClick();
    void b_LinhaProducaoNaoClick();
    void b_grupoSifNaoClick();
    // F3 in a field opens its lookup; true when the key was taken.
    bool NumLoteKeyDown(QKeyEvent *Key);
    bool NumFamiliaKeyDown(QKeyEvent *Key);
    bool NumFamiliaRENDKeyDown(QKeyEvent *Key);
    bool NumGrupoKeyDown(QKeyEvent *Key);
    bool NumLinhaKeyDown(QKeyEvent *Key);
    bool NumOrdemKeyDown(QKeyEvent *Key);
    bool memoLinhaProdKeyDown(QKeyEvent *Key);
    // F3 in a leave-out memo appends to that memo, as its own button does.
    bool MemoLinhaProdNaoKeyDown(QKeyEvent *Key);
    bool MemoGrupoSIFNaoKeyDown(QKeyEvent *Key);
    bool NumSIFKeyDown(QKeyEvent *Key);
    bool NumCategoriaKeyDown(QKeyEvent *Key);
    bool edDestinoKeyDown(QKeyEvent *Key);

    // The run of both tool bar buttons, told apart by the sender.
    void B_VisualizaClick(QObject *Sender) override;

    void ppRelAbateBeforePrint(report::Report &report);
    void ppVerificaProdBeforePrint(report::Report &report);
    void ppRelVendEstBeforePrint(report::Report &report);
    void ppRelVendIntBeforePrint(report::Report &report);
    void Q_RelMapaProdBeforeOpen(data::Query &DataSet);
    void ppRelMapaProdBeforePrint(report::Report &report);
    void p(report::Report &report);
    void ppRelRecImpBeforePrint(report::Report &report);
    void ppRelMapaEstBeforePrint(report::Report &report);

protected:
    QString formCaption() const override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Step { Next, End };
    struct MapStep {
        const char *name;
        std::function<Step(QObject *sender)> run;
    };

    void bindHandlers();
    // The lookup buttons and the F3 keys of the fields.
    void bindLookups();
    bool lookupKey(QObject *watched, QKeyEvent *event);
    // A single pick of TF_PesquisaGlobal5 (code, description, search on the
    // description with "Contendo").
    QVariant pickCode(const QString &statement, const QString &subject);
    // The statement of TF_PesquisaGlobal, three lines, into the shared dialog.
    QVariant pickWithWordSearch(const QStringList &statement, const QString &subject);
    // The picks of a fresh multiple-selection dialog appended to a memo;
    // false when the user cancelled.
    bool appendPicks(const char *memo, const QString &statement, const QString &subject);
    QString productionLinesStatement() const;
    // The window opens at its design size and may grow; the production
    // group and its lists grow with it. The controls that stay enabled
    // without their map start out of the Tab path.
    void arrangeControls(QWidget *content);
    // Puts controls in the Tab path (with the focus policy of their
    // design) or takes them out of it; a click still reaches them.
    void keepInTabPath(std::initializer_list<const char *> names, bool inPath);
    void reloadLines();
    void setEnabled(std::initializer_list<const char *> names, bool enabled);
    void untick(std::initializer_list<const char *> names);
    QCheckBox *box(const char *name) const;
    bool ticked(const char *name) const;
    forms::TNumEdit *num(const char *name) const;
    QLabel *label(const char *name) const;
    void focusLater(const char *name);
    // The focus to a field with its whole text selected, so that what the
    // user types next replaces it.
    static void focusField(QWidget *field);
    // A map's group with its labels: greyed out with its controls.
    void greyGroup(const char *group, bool enabled);
    // Stock mode with the slaughter map ticked: the slaughter map comes out
    // first, and its box says so.
    void showSlaughterFirst();
    void information(const QString &text);
    // After a "not found" message: ends the event that left the field.
    [[noreturn]] void refuseCode();
    // Leaving a date field: a text that is no date is refused, naming the
    // field ("Data Inicial", "Data Final"); a blank is the run's to refuse.
    void checkDateField(const char *name, const QString &caption);
    // The run's question for a date far from today: true to go on.
    bool usualDate(const char *name, const QString &caption);
    void replaceSlaughterOrder(bool byMunicipality);

    // The checks of the run; a failing one aborts the click silently.
    void checkRun();
    // The maps in the order the run considers them.
    std::vector<MapStep> maps();
    Step runSlaughterMap(QObject *sender);
    Step runProductListing(QObject *sender);
    Step runInterstateSalesMap(QObject *sender);
    Step runInternationalSalesMap(QObject *sender);
    // P3 and P4 shared by both sales maps: SIF group, category, the fixed
    // situation, permission and operation, and the header's filter lines.
    void bindSalesParams(data::Query &q) const;
    // The destination as the sales statements take it: the trimmed text of
    // edDestino, "0" (all) when empty.
    QString salesDestination() const;
    void setSalesCaptions(report::Report &r, const char *company, const char *period, const char *sifGroup,
                          const char *category, const char *destination) const;
    Step runProductionMap(QObject *sender);
    Step runInterstateReceivingMap(QObject *sender);
    Step runImportReceivingMap(QObject *sender);
    // Map 7: nets the rows its five sources left open in this run.
    Step runStockMap(QObject *sender);
    void fillStockTable();
    // The receiving maps' own parameters: situations and reception types.
    void bindReceivingParams(data::Query &q) const;
    // P3: the company and the period, bound by name.
    void bindCommonParams(data::Query &q) const;
    // P6: in stock mode the sources stop after opening, without output.
    bool stockMode() const { return ticked("ckMapaEstoque"); }
    // P4: a code filter's header text: the code, " - " and its label, or the
    // label alone when the code is 0.
    QString codeCaption(const char *numName, const char *labelName) const;
    // The name of a code of the production map's lists (key 2: a SIF group;
    // 1 and 3: a production line of the chosen company); empty when none.
    QString listedCodeName(int key, double code) const;
    // P5 to P9 of the stock map's sources (maps 2 to 6): open; in stock mode
    // leave the rows for the stock map; without rows warn and go on;
    // otherwise output and end the click.
    Step openSource(data::Query &q, report::Report &r, const QString &emptyMessage, QObject *sender);
    // Where the stock map reads a source's date; null for any other query.
    const char *stockDateField(const data::Query &q) const;
    // The plant and the filters in force, for the file name the print
    // dialog proposes.
    QStringList fileNameDetails(const report::Report &report) const;
    // P8: the report on the printer (print button) or in the preview.
    void output(report::Report &report, QObject *sender);

    QString companyText() const;
    QString periodText() const;

    std::unique_ptr<Ui::TF_RMapa_SIGSIF_PCP063> ui_;
    data::Query *q_Empresa_ = nullptr;
    data::Query *q_Linha_ = nullptr;
    data::Query *q_RelMapaAbate_ = nullptr;
    MapReport ppRelAbate_;
    std::unique_ptr<report::DataPipeline> ppDBRelAbate_;
    // The product listing: its query takes one of the two templates.
    data::Query *q_MAPA_VerificaProd_ = nullptr;
    data::Query *q_MAPA_VerificaProdSint_ = nullptr;
    data::Query *q_MAPA_VerificaProdTotal_ = nullptr;
    MapReport ppVerificaProd_;
    std::unique_ptr<report::DataPipeline> ppDBVerificaProd_;
    data::Query *q_RelMapaVendEst_ = nullptr;
    data::Query *q_RelMapaVendInt_ = nullptr;
    MapReport ppRelVendEst_;
    MapReport ppRelVendInt_;
    std::unique_ptr<report::DataPipeline> ppDBRelVendEst_;
    std::unique_ptr<report::DataPipeline> ppDBRelVendInt_;
    data::Query *q_RelMapaProd_ = nullptr;
    data::Query *q_MapaProdAuto_ = nullptr;
    data::Query *q_MapaProdManual_ = nullptr;
    MapReport ppRelMapaProd_;
    std::unique_ptr<report::DataPipeline> ppDBRelMapaProd_;
    data::Query *q_RelMapaRecEst_ = nullptr;
    data::Query *q_RelMapaRecImp_ = nullptr;
    MapReport ppRelRecEst_;
    MapReport ppRelRecImp_;
    std::unique_ptr<report::DataPipeline> ppDBRelRecEst_;
    std::unique_ptr<report::DataPipeline> ppDBRelRecImp_;
    data::Query *q_RelMapaEst_ = nullptr;
    MapReport ppRelMapaEst_;
    std::unique_ptr<report::DataPipeline> ppDBRelMapaEst_;
    bool shown_ = false;
    // The company whose production lines DBLookLinha offers.
    QVariant linesCompany_;
    // The sources of this stock run whose rows came from the maps of the
    // same filing pack instead of a second run.
    std::map<const data::Query *, std::shared_ptr<const std::vector<StockSourceRow>>> reusedSources_;
};

// The statement of a map, from the module's resources, as lines.
QStringList mapStatement(const QString &name);

// A line of the production lists read as a whole number: digits with an
// optional sign, within the range of a 32-bit id. Group separators ("1.000"),
// decimals, exponents, nan and inf are not whole numbers: nullopt.
std::optional<qint64> memoWholeNumber(const QString &line);

// A code as the screen writes it into a statement's filter or a field: the
// whole number nearest to it (halves away from zero), without exponent or
// decimals. Codes beyond any integer type are written whole too, never
// converted through one; nan and inf come out as "nan" and "inf".
QString codeText(double code);

// A destination typed as a country id: the whole number without leading
// zeros, or empty when the text is not a whole number (no country has it).
QString countryKey(const QString &text);

} // namespace kovra::sigsif
