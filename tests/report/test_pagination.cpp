/*
 * Checks how a report is broken into pages: where days start, what the totals hold, how growing
 * texts move what follows them, and when pages are produced and freed. In-memory rows feed a
 * loaded layout, a Paginator is built over that report, and the checks then read texts, positions
 * and element kinds from its pages. Building a Paginator starts a new generation that rewinds the
 * shared rows, so anything needed from an earlier one must be read first. Expected totals are
 * summed here from the fixture's figures for each lot and compared as formatted text.
 */
#include "LayoutLoader.h"
#include "ModuleLocale.h"
#include "NumberFormat.h"
#include "Paginator.h"
#include "Report.h"
#include "ReportFixtures.h"

#include <QTest>

using namespace kovra;
using report::LabelItem;
using report::Page;
using report::Paginator;
using test::SlaughterDay;

namespace {

// The part before the semicolon formats positive values and zero, the part after it negative ones.
// With the module's locale 1010.5 gives "1.010,500" and -12.25 gives "-12,250".
const QString kWeightFormat = QStringLiteral("#,0.000;-#,0.000");

// The expected text goes through formatFloat too, so comparisons made with this helper check the
// sums. The format itself is pinned by the literal texts in detailTextsAndFormats.
QString weight(double kg)
{
    return report::formatFloat(kWeightFormat, kg, platform::moduleLocale());
}

// A head count as the slaughter map prints it: with thousands separators.
QString heads(int count)
{
    // The separator matters once a count reaches 1000: the 1180 head of a 40-lot day print as
    // "1.180". Tests whose counts stay below that compare with QString::number instead.
    return report::formatFloat(QStringLiteral("#,0;-#,0"), count, platform::moduleLocale());
}

// Adds each lot once, however many rows list it. The day index matters because lot 0 of day 0 has
// its own weight: three lots give -12.25 + 1010.5 + 1021 = 2019.25 on day 0, but 1000 + 1010.5 +
// 1021 = 3031.5 on day 1.
double dayWeight(int dayIndex, int lots)
{
    double sum = 0;
    for (int lot = 0; lot < lots; ++lot)
        sum += test::slaughterWeight(dayIndex, lot);
    return sum;
}

// Takes no day index because a lot's head count depends on the lot alone: four lots give 10 + 11 +
// 12 + 13 = 46 on any day.
int dayHeads(int lots)
{
    int sum = 0;
    for (int lot = 0; lot < lots; ++lot)
        sum += test::slaughterHeads(lot);
    return sum;
}

// Top edge of the given element of `item`, counted from 0 in the order elementsOf returns them, or
// -1 when there are not that many. A missing item therefore compares as higher than one lying on
// the page, so a "less than" check means something only once the item is known to be there.
double topOf(const Page &page, const QString &item, int occurrence = 0)
{
    const auto elements = page.elementsOf(item);
    return occurrence < int(elements.size()) ? report::boundsOf(*elements[occurrence]).top() : -1;
}

// Day and month differ in both dates, so an expected "01/03/2026" also shows that the day is
// printed before the month.
const QDate kFirstDay(2026, 3, 1);
const QDate kSecondDay(2026, 3, 2);

} // namespace

// Qt Test runs each private slot as a test, except a `_data` slot, which supplies the rows for the
// test it is named after. A failed QCOMPARE or QVERIFY returns from the slot, so checks of counts
// placed first protect the dereferences and indexing after them. Where a test declares rows,
// report and Paginator in that order, they are destroyed in reverse, and the rows outlive what
// reads them.
class TestPagination : public QObject {
    Q_OBJECT

private slots:
    // The first day leaves too little room for the whole second day, which
    // a page can hold: the second day starts page 2, header to footer.
    void dayMovesWholeToTheNextPage()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 40}, {kSecondDay, 30}});
        const auto report = test::slaughterReport(*rows);
        Paginator pages(*report);
        // Has to come before the dereferences: page() returns null for an index past the last
        // page.
        QCOMPARE(pages.pageCount(), 2);
        const Page &first = *pages.page(0);
        const Page &second = *pages.page(1);
        QCOMPARE(first.texts(QStringLiteral("ppDBDataAbate")), QStringList{QStringLiteral("01/03/2026")});
        QCOMPARE(first.texts(QStringLiteral("ppDBSequencia")).size(), 40);
        QCOMPARE(second.texts(QStringLiteral("ppDBDataAbate")), QStringList{QStringLiteral("02/03/2026")});
        QCOMPARE(second.texts(QStringLiteral("ppDBSequencia")).size(), 30);
        // The sequence runs on across days instead of restarting: 40 lots on the first day make
        // the second day's first row number 41.
        QCOMPARE(second.texts(QStringLiteral("ppDBSequencia")).first(), QStringLiteral("41"));
        // The day's header opens page 2's body, right under the page header.
        QVERIFY(topOf(second, QStringLiteral("ppDBDataAbate")) < topOf(second, QStringLiteral("ppDBSequencia")));
        QVERIFY(topOf(second, QStringLiteral("ppDBDataAbate")) < report->page.margins.top() + 27 + 2);
    }

    // A day longer than a page cannot be kept together: it starts where it
    // is and flows on, leaving no blank page behind.
    void dayLongerThanAPageFlows()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 5}, {kSecondDay, 90}});
        const auto report = test::slaughterReport(*rows);
        Paginator pages(*report);
        QCOMPARE(pages.pageCount(), 2);
        // Both day headers stand on the first page, so the second day began right after the first
        // day's five rows.
        QCOMPARE(pages.page(0)->texts(QStringLiteral("ppDBDataAbate")),
                 (QStringList{QStringLiteral("01/03/2026"), QStringLiteral("02/03/2026")}));
        const int onFirst = int(pages.page(0)->texts(QStringLiteral("ppDBSequencia")).size());
        // 5 + 90 rows: none is lost or printed again at the page break.
        QCOMPARE(onFirst + pages.page(1)->texts(QStringLiteral("ppDBSequencia")).size(), 95);
        // More than 40 of the second day's rows must share the page with the first five, so a page
        // broken soon after the day's header would fail.
        QVERIFY(onFirst > 5 + 40);
    }

    // A day's sums are expected on the page where that day ends, and the report's own total on the
    // last page only.
    void totalsPerDayAndForTheReport()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 40}, {kSecondDay, 30}});
        const auto report = test::slaughterReport(*rows);
        Paginator pages(*report);
        // Called for its effect: counting the pages runs the generation to its end before
        // references to the pages are taken.
        pages.pageCount();
        const Page &first = *pages.page(0);
        const Page &second = *pages.page(1);
        QCOMPARE(first.texts(QStringLiteral("ppDBCalcPesoDia")), QStringList{weight(dayWeight(0, 40))});
        QCOMPARE(first.texts(QStringLiteral("ppDBCalcCabecasDia")), QStringList{heads(dayHeads(40))});
        // Reset at the new date: the second day's sums are its own.
        QCOMPARE(second.texts(QStringLiteral("ppDBCalcPesoDia")), QStringList{weight(dayWeight(1, 30))});
        QCOMPARE(second.texts(QStringLiteral("ppDBCalcCabecasDia")), QStringList{heads(dayHeads(30))});
        QCOMPARE(second.texts(QStringLiteral("ppDBCalcPesoTotal")), QStringList{weight(dayWeight(0, 40) + dayWeight(1, 30))});
        QCOMPARE(second.texts(QStringLiteral("ppDBCalcCabecasTotal")), QStringList{heads(dayHeads(40) + dayHeads(30))});
        QCOMPARE(second.texts(QStringLiteral("ppLblTotal")), QStringList{QStringLiteral("TOTAL")});
        QVERIFY(!first.has(QStringLiteral("ppLblTotal")));
    }

    // Lots listed for two municipalities show their figures on both rows
    // but count once in the day's and the report's totals.
    void aLotListedTwiceCountsOnce()
    {
        // Four lots with two listed twice make 6 rows, and three lots with one listed twice make
        // 4, so 10 rows print for 7 lots.
        const auto rows = test::slaughterRows({{kFirstDay, 4, 2}, {kSecondDay, 3, 1}});
        const auto report = test::slaughterReport(*rows);
        Paginator pages(*report);
        QCOMPARE(pages.pageCount(), 1);
        const Page &page = *pages.page(0);
        QCOMPARE(page.texts(QStringLiteral("ppDBSequencia")).size(), 4 + 2 + 3 + 1);
        // The first two rows are both lot 0, and each shows its 10 head. Summing this printed
        // column would give 46 + 10 + 11 = 67 for the first day, not the 46 expected below.
        QCOMPARE(page.texts(QStringLiteral("ppDBQuantidade")).mid(0, 2),
                 (QStringList{QString::number(test::slaughterHeads(0)), QString::number(test::slaughterHeads(0))}));
        QCOMPARE(page.texts(QStringLiteral("ppDBCalcCabecasDia")),
                 (QStringList{QString::number(dayHeads(4)), QString::number(dayHeads(3))}));
        QCOMPARE(page.texts(QStringLiteral("ppDBCalcPesoDia")), (QStringList{weight(dayWeight(0, 4)), weight(dayWeight(1, 3))}));
        // The first day's lots have 0, 1, 2 and 0 dead, 3 in all. Counting the repeated lots 0 and
        // 1 again would give 4.
        int dead = 0;
        for (int lot = 0; lot < 4; ++lot)
            dead += test::slaughterDead(lot);
        QCOMPARE(page.texts(QStringLiteral("ppDBCalcMortosDia")).first(), QString::number(dead));
        QCOMPARE(page.texts(QStringLiteral("ppDBCalcCabecasTotal")), QStringList{QString::number(dayHeads(4) + dayHeads(3))});
        QCOMPARE(page.texts(QStringLiteral("ppDBCalcPesoTotal")), QStringList{weight(dayWeight(0, 4) + dayWeight(1, 3))});
    }

    // Expected values are written out as literals here, so a change in the formatter or the locale
    // shows up instead of altering both sides of the comparison.
    void detailTextsAndFormats()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 3}});
        const auto report = test::slaughterReport(*rows);
        Paginator pages(*report);
        const Page &page = *pages.page(0);
        // Lot 0 of the first day is negative, which exercises the second section of the number
        // format.
        QCOMPARE(page.texts(QStringLiteral("ppDBPesoTotal")),
                 (QStringList{QStringLiteral("-12,250"), QStringLiteral("1.010,500"), QStringLiteral("1.021,000")}));
        QCOMPARE(page.texts(QStringLiteral("ppDBSequencia")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(page.texts(QStringLiteral("ppDBNumeroGTA")).first(), QStringLiteral("700001"));
        QCOMPARE(page.texts(QStringLiteral("ppDBCidade")).first(), QStringLiteral("CHAPECO - SC"));
        QCOMPARE(page.texts(QStringLiteral("rlblEmpresa")), QStringList{QStringLiteral("01 - FRIGORIFICO MODELO LTDA")});
        QCOMPARE(page.texts(QStringLiteral("rlblPeriodoAbateCaption")), QStringList{QStringLiteral("Data de Movimentação:")});
        QCOMPARE(page.texts(QStringLiteral("ppEmissao")), QStringList{QStringLiteral("10/03/2026 14:30:05")});
        // texts() returns one entry per printed line, not per item, so a caption on two lines
        // gives two texts.
        QCOMPARE(page.texts(QStringLiteral("ppLblMortos")),
                 (QStringList{QStringLiteral("Mortos no"), QStringLiteral("Estabelecimento")}));
    }

    // Three days of 40 lots take a page each. Page indexes start at 0 while the printed numbers
    // start at 1.
    void pageNumberOnEveryPage()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 40}, {kSecondDay, 40}, {QDate(2026, 3, 3), 40}});
        const auto report = test::slaughterReport(*rows);
        Paginator pages(*report);
        QCOMPARE(pages.pageCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages.page(i)->number, i + 1);
            QCOMPARE(pages.page(i)->texts(QStringLiteral("ppPagina")), QStringList{QString::number(i + 1)});
            QCOMPARE(pages.page(i)->texts(QStringLiteral("ppTitulo")), QStringList{QStringLiteral("Mapa de Abate")});
        }
        // Asking past the end gives null and does not throw, unlike asking for a released page.
        QVERIFY(!pages.page(3));
    }

    // Twenty days of 40 rows make 800 rows on 20 pages, enough to tell reading for one page from
    // reading everything.
    void pagesAreProducedOnDemand()
    {
        std::vector<SlaughterDay> days;
        for (int d = 0; d < 20; ++d)
            days.push_back({kFirstDay.addDays(d), 40});
        const auto rows = test::slaughterRows(days);
        const auto report = test::slaughterReport(*rows);
        Paginator pages(*report);
        QVERIFY(pages.page(0));
        QCOMPARE(pages.producedPageCount(), 1);
        QVERIFY(!pages.isFinished());
        // The first page shows 40 rows. The limit of 100 leaves room for reading ahead into the
        // next day, but not for running through all the rows.
        QVERIFY2(rows->position() < 100, qPrintable(QString::number(rows->position())));
        // Counting the pages needs the whole generation, so afterwards the rows stand at 800.
        QCOMPARE(pages.pageCount(), 20);
        QCOMPARE(rows->position(), qsizetype(800));
    }

    // A printer frees each page once printed; the pages after it are the
    // same as without releasing.
    void printedPagesAreReleased()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 40}, {kSecondDay, 40}, {QDate(2026, 3, 3), 40}});
        const auto report = test::slaughterReport(*rows);
        Paginator kept(*report);
        // Taken as a list of texts before the second Paginator exists, because that one rewinds
        // the rows both read from.
        const QStringList lastPage = kept.page(2)->allTexts();
        Paginator printing(*report);
        QVERIFY(printing.page(0));
        // The argument is an index and that page is kept: 1 frees page 0 only.
        printing.releasePagesBefore(1);
        QVERIFY_THROWS_EXCEPTION(report::ReportError, printing.page(0));
        // Releasing does not shift the indexes: index 1 is still the page numbered 2.
        QCOMPARE(printing.page(1)->number, 2);
        printing.releasePagesBefore(2);
        QCOMPARE(printing.page(2)->allTexts(), lastPage);
        QVERIFY(!printing.page(3));
    }

    // The count rises when a Paginator is constructed, before a page is asked for, and once for
    // each one built on the same report.
    void beforePrintRunsAtEachGeneration()
    {
        // 100 lots fill two pages, so after its first page the preview still has rows to read when
        // the second generation takes them over.
        const auto rows = test::slaughterRows({{kFirstDay, 100}});
        int runs = 0;
        const auto report = test::slaughterReport(*rows, &runs);
        Paginator preview(*report);
        QCOMPARE(runs, 1);
        QCOMPARE(preview.page(0)->texts(QStringLiteral("pplNomeUsuarioMPAbate")), QStringList{QStringLiteral("Usuário: KOVRA_APP")});
        Paginator print(*report);
        QCOMPARE(runs, 2);
        QCOMPARE(print.pageCount(), 2);
        // The newer generation rewound the rows: the older one cannot go on.
        QVERIFY_THROWS_EXCEPTION(report::ReportError, preview.pageCount());
    }

    // Visibility is set before the Paginator is built, so the whole generation sees it.
    void hiddenItemsPrintNothing()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 3}});
        const auto report = test::slaughterReport(*rows);
        report->item(QStringLiteral("rblLinhaProducaoAbate")).setVisible(false);
        report->item(QStringLiteral("ppDBSerie")).setVisible(false);
        Paginator pages(*report);
        const Page &page = *pages.page(0);
        QVERIFY(!page.has(QStringLiteral("rblLinhaProducaoAbate")));
        QVERIFY(!page.has(QStringLiteral("ppDBSerie")));
        // Searches the texts of the whole page, whichever item might carry them.
        QVERIFY(!page.allTexts().contains(QStringLiteral("ABATE BOVINOS")));
        // Hiding acts on the one item: its separate caption still prints.
        QVERIFY(page.has(QStringLiteral("rblLinhaProducaoAbateCaption")));
    }

    // With no rows there is no day and so no day header, yet one page is produced and the report's
    // total prints zero through the format's first section.
    void noRowsStillPrintsTheFrameAndZeroTotals()
    {
        const auto rows = test::slaughterRows({});
        const auto report = test::slaughterReport(*rows);
        Paginator pages(*report);
        QCOMPARE(pages.pageCount(), 1);
        QCOMPARE(pages.page(0)->texts(QStringLiteral("ppDBCalcPesoTotal")), QStringList{QStringLiteral("0,000")});
        QVERIFY(!pages.page(0)->has(QStringLiteral("ppDBDataAbate")));
    }

    // The pipeline has a single column and no rows, so the error must come from looking up a
    // field's name, not from reading a value. It is thrown by the constructor, before a page is
    // requested.
    void unknownFieldIsAnError()
    {
        report::MemoryPipeline rows({QStringLiteral("DATA")}, {});
        const auto report = test::slaughterReport(rows);
        QVERIFY_THROWS_EXCEPTION(report::ReportError, Paginator{*report});
    }

    // A long error text wraps at word boundaries and makes its row taller.
    void memoStretchesItsRow()
    {
        const QString longText = QStringLiteral(
            "CTB_ONLINE: lançamento contábil sem conta de contrapartida para a natureza de operação informada "
            "no documento fiscal; verifique o cadastro da natureza de operação e o plano de contas da empresa "
            "antes de contabilizar novamente este documento");
        report::MemoryPipeline rows(
            {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"},
            {{1, QDateTime(kFirstDay, QTime(0, 0)), 10, "NFE", "123", longText},
             {1, QDateTime(kFirstDay, QTime(9, 15, 0)), 11, "NFE", "124", "curto"}});
        const auto report = report::loadLayout(QStringLiteral(":/kovra/auxiliary/layouts/Relatorio.json"));
        report->setPipeline(&rows);
        Paginator pages(*report);
        const Page &page = *pages.page(0);
        const QStringList lines = page.texts(QStringLiteral("ppDBDescricaoErro"));
        // The list holds the long text's lines followed by the second row's single "curto", so
        // more than three entries mean that the long text took at least three lines. The line
        // spacing measured below needs two of them.
        QVERIFY2(lines.size() > 3, qPrintable(lines.join(QLatin1Char('|'))));
        QCOMPARE(lines.last(), QStringLiteral("curto"));
        // Broken between words only: the lines put back together are the text.
        QCOMPARE(lines.mid(0, lines.size() - 1).join(QLatin1Char(' ')), longText);
        const double lineHeight = report::boundsOf(*page.elementsOf(QStringLiteral("ppDBDescricaoErro"))[1]).top()
            - report::boundsOf(*page.elementsOf(QStringLiteral("ppDBDescricaoErro"))[0]).top();
        // Distance between the tops of the two rows, measured on an item outside the memo.
        const double rowStep = topOf(page, QStringLiteral("ppDBEmpresa"), 1) - topOf(page, QStringLiteral("ppDBEmpresa"), 0);
        // Leaves out the last entry, which belongs to the second row.
        const int memoLines = int(lines.size()) - 1;
        QVERIFY(rowStep > 4.4);
        // The step must grow by one line height for each memo line: with four lines of height h it
        // is 4h + 0.6, and a fifth adds another h. The tolerance absorbs rounding in the measured
        // positions.
        QVERIFY(qAbs(rowStep - (4.4 + memoLines * lineHeight - 3.8)) < 0.01);
        // A time of midnight prints as the date alone, any other time is printed after the date.
        QCOMPARE(page.texts(QStringLiteral("ppDBData")),
                 (QStringList{QStringLiteral("01/03/2026"), QStringLiteral("01/03/2026 09:15:00")}));
    }

    // A register text with a control character in it prints that character
    // as a space, in a field cut at its box as in a memo that wraps.
    void controlCharactersPrintAsSpaces_data()
    {
        // The column names and types must match the QFETCH lines of the test, which runs once for
        // each row added here.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::newRow("carriage return") << QStringLiteral("SORRISO\rMT") << QStringLiteral("SORRISO MT");
        QTest::newRow("tab") << QStringLiteral("SORRISO\tMT") << QStringLiteral("SORRISO MT");
        QTest::newRow("form feed") << QStringLiteral("SORRISO\fMT") << QStringLiteral("SORRISO MT");
        // The outer QString gives the value the column's exact type, even where joining strings
        // with + yields a string builder expression.
        QTest::newRow("NUL") << QString(QStringLiteral("SORRISO") + QChar(0) + QStringLiteral("MT"))
                             << QStringLiteral("SORRISO MT");
        QTest::newRow("escape") << QString(QStringLiteral("SORRISO") + QChar(0x1b) + QStringLiteral("MT"))
                                << QStringLiteral("SORRISO MT");
    }
    void controlCharactersPrintAsSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        // The same text goes into two fields, so one row covers both the cut field and the
        // wrapping memo.
        report::MemoryPipeline rows({"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"},
                                    {{1, QDateTime(kFirstDay, QTime(0, 0)), 10, "NFE", text, text}});
        const auto report = report::loadLayout(QStringLiteral(":/kovra/auxiliary/layouts/Relatorio.json"));
        report->setPipeline(&rows);
        Paginator pages(*report);
        const Page &page = *pages.page(0);
        // A list of exactly one text also shows that a carriage return or form feed does not start
        // a new line.
        QCOMPARE(page.texts(QStringLiteral("ppDBDocumento")), QStringList{printed});
        QCOMPARE(page.texts(QStringLiteral("ppDBDescricaoErro")), QStringList{printed});
    }

    // The pieces the other maps need: landscape paper, rows of check
    // boxes, a growing description with items that stay on the first line,
    // a hidden column and a framed block.
    void formatCoversTheOtherMaps()
    {
        // The macro has to expand to a string literal, because it is joined to the file name at
        // compile time.
        const auto report = report::loadLayout(QStringLiteral(KOVRA_REPORT_TEST_DIR "/other_maps_layout.json"));
        report::MemoryPipeline rows({"DESCRICAO", "DESC_SIF", "PESO_SOBRA", "QUANTIDADE"},
                                    {{"SUINOS", "MIUDOS COMESTIVEIS DE SUINOS RESFRIADOS E CONGELADOS", 5.0, 1500.0},
                                     {"BOVINOS", "CARNE", 1.0, 2.0}});
        report->setPipeline(&rows);
        report->item<report::CheckBoxItem>(QStringLiteral("myckTransfProdEst")).setChecked(true);
        report->item<report::CheckBoxItem>(QStringLiteral("myCkRetArmEst")).setChecked(false);
        Paginator pages(*report);
        const Page &page = *pages.page(0);
        QCOMPARE(page.size, QSizeF(297, 210));
        // Both at() and std::get throw, so a missing item or one drawn as something else fails the
        // test instead of passing for an unchecked box.
        auto checked = [&](const QString &name) {
            return std::get<report::CheckRun>(*page.elementsOf(name).at(0)).checked;
        };
        QVERIFY(checked(QStringLiteral("myckTransfProdEst")));
        QVERIFY(!checked(QStringLiteral("myCkRetArmEst")));
        QVERIFY(std::holds_alternative<report::BoxRun>(*page.elementsOf(QStringLiteral("ppShape1")).at(0)));
        QVERIFY(!page.has(QStringLiteral("ppDBSobra")));
        QVERIFY(page.texts(QStringLiteral("ppDescSif")).size() > 1);
        // The weight stays on the row's first line, at the right edge.
        QCOMPARE(topOf(page, QStringLiteral("ppQuantidade")), topOf(page, QStringLiteral("ppDescSif")));
        QCOMPARE(report::boundsOf(*page.elementsOf(QStringLiteral("ppQuantidade"))[0]).right(), 297 - 6.35);
        QCOMPARE(page.texts(QStringLiteral("ppQuantidade")), (QStringList{QStringLiteral("1.500,000"), QStringLiteral("2,000")}));
    }

    // A header caption that grows pushes the items tied to it, and the
    // rows, down by as much.
    void growingHeaderItemMovesWhatFollows()
    {
        const auto report = report::loadLayout(QStringLiteral(KOVRA_REPORT_TEST_DIR "/other_maps_layout.json"));
        report::MemoryPipeline rows({"DESCRICAO", "DESC_SIF", "PESO_SOBRA", "QUANTIDADE"}, {{"SUINOS", "CARNE", 0.0, 1.0}});
        report->setPipeline(&rows);
        // A reference to the item inside the report: changing its text between the two generations
        // is the only difference between the pages compared.
        auto &lines = report->item<report::MemoItem>(QStringLiteral("ppLinhaProducao"));
        lines.setText(QStringLiteral("12"));
        // The page is copied because the temporary Paginator is gone at the end of the statement.
        const Page shortList = *Paginator(*report).page(0);
        lines.setText(QStringLiteral("12,15,17,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42"));
        const Page longList = *Paginator(*report).page(0);
        // The first line is there in the short list too, so only the lines after it count as
        // growth.
        const int extraLines = int(longList.texts(QStringLiteral("ppLinhaProducao")).size()) - 1;
        QVERIFY(extraLines > 0);
        const double growth = topOf(longList, QStringLiteral("ppOrdemProducaoCaption")) - topOf(shortList, QStringLiteral("ppOrdemProducaoCaption"));
        QVERIFY(growth > 0);
        // The rows must move by the same distance as the caption tied to the growing item.
        // QCOMPARE compares doubles with a relative tolerance, so rounding in the subtractions
        // does not fail it.
        QCOMPARE(topOf(longList, QStringLiteral("ppDescricao")) - topOf(shortList, QStringLiteral("ppDescricao")), growth);
        // An item not tied to the growing one keeps its place.
        QCOMPARE(topOf(longList, QStringLiteral("lblTipo")), topOf(shortList, QStringLiteral("lblTipo")));
    }
};

// Supplies main(), which runs the slots of the class. The .moc include after it is needed because
// a Q_OBJECT class declared in a source file has its generated code compiled as part of that file.
QTEST_MAIN(TestPagination)
#include "test_pagination.moc"
