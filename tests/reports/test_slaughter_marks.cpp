/*
 * Checks what the slaughter report prints by laying it out and reading page elements back by item
 * name. Each test builds its rows in memory, passes them through the report fixture and the
 * paginator, and compares the texts of the first page. Qt Test calls the slot ending in _data
 * first and then runs its partner once per data row, so the column names and types there must
 * match the QFETCH lines.
 */
#include "DataPipeline.h"
#include "Paginator.h"
#include "Report.h"
#include "ReportFixtures.h"

#include <QTest>

using namespace kovra;

namespace {

// Compared whole with the printed text, so the report's wording and this one have to change
// together.
const QString kLegend = QStringLiteral("* Lote listado em mais de uma linha (um município por linha): contado uma vez nos totais.");

// The lot number printed on the same line as each mark.
QStringList markedLots(const report::Page &page)
{
    // Tops are floating-point, hence the tolerance. A lot standing on two marked rows comes back
    // twice, and a mark with no lot number at its height adds nothing.
    QStringList out;
    for (const report::DisplayElement *mark : page.elementsOf(QStringLiteral("ppDBLoteRepetido")))
        for (const report::DisplayElement *lot : page.elementsOf(QStringLiteral("ppDBSequencia")))
            if (qAbs(report::boundsOf(*lot).top() - report::boundsOf(*mark).top()) < 1e-6)
                out << std::get<report::TextRun>(*lot).text;
    return out;
}

} // namespace

// The slaughter map marks the rows of a lot that stands on more than one row
// and says, under the totals that count it once, why they are smaller than
// the rows' sum.
class TestSlaughterMarks : public QObject {
    Q_OBJECT

private slots:
    void marksAndLegends_data()
    {
        QTest::addColumn<int>("twiceOnFirstDay");
        QTest::addColumn<int>("twiceOnSecondDay");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QStringList>("dayLegends");
        QTest::addColumn<bool>("reportLegend");
        // Lots are numbered on from the first day's: 1-4, then 5-7.
        QTest::newRow("none") << 0 << 0 << QStringList{} << QStringList{} << false;
        // Lots 1 and 2 of the first day's four take two rows each. The second day repeats none, so
        // only one day legend is expected, yet the report's total still carries its own.
        QTest::newRow("first day")
            << 2 << 0 << QStringList{"1", "1", "2", "2"} << QStringList{kLegend} << true;
        // Legends go by day, not by lot: four repeated lots give two day legends and one for the
        // report.
        QTest::newRow("both days")
            << 1 << 3 << QStringList{"1", "1", "5", "5", "6", "6", "7", "7"} << QStringList{kLegend, kLegend} << true;
    }

    void marksAndLegends()
    {
        QFETCH(int, twiceOnFirstDay);
        QFETCH(int, twiceOnSecondDay);
        QFETCH(QStringList, marked);
        QFETCH(QStringList, dayLegends);
        QFETCH(bool, reportLegend);
        const auto rows = test::slaughterRows({{QDate(2026, 3, 1), 4, twiceOnFirstDay}, {QDate(2026, 3, 2), 3, twiceOnSecondDay}});
        const auto report = test::slaughterReport(*rows);
        report::Paginator pages(*report);
        // Everything below reads page 0 alone, so rows added to the data must still fit on one
        // page.
        QCOMPARE(pages.pageCount(), 1);
        const report::Page &page = *pages.page(0);
        QCOMPARE(markedLots(page), marked);
        // Catches a mark that markedLots would drop for lack of a lot number beside it.
        QCOMPARE(page.texts(QStringLiteral("ppDBLoteRepetido")), QStringList(marked.size(), QStringLiteral("*")));
        QCOMPARE(page.texts(QStringLiteral("ppDBCalcLegendaDia")), dayLegends);
        QCOMPARE(page.texts(QStringLiteral("ppDBCalcLegendaTotal")),
                 reportLegend ? QStringList{kLegend} : QStringList{});
        // Under the totals: the legend of the day below the day's head count.
        const auto legends = page.elementsOf(QStringLiteral("ppDBCalcLegendaDia"));
        const auto totals = page.elementsOf(QStringLiteral("ppDBCalcCabecasDia"));
        if (!legends.empty())
            QVERIFY(report::boundsOf(*legends.front()).top() >= report::boundsOf(*totals.front()).bottom());
    }

    // Head counts read as the weights beside them do: with thousands
    // separators, in the rows, the day's totals and the report's.
    void headCountsWithSeparators_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("texts");
        // 1020 gains a separator, while 985 is too short for one.
        QTest::newRow("heads of a lot") << "ppDBQuantidade" << QStringList{"1.020", "985"};
        QTest::newRow("dead of a lot") << "ppDBQtMorto" << QStringList{"1.500", "0"};
        // 1020 + 985 = 2005; both lots share one day, so the report's totals below are the same.
        QTest::newRow("heads of the day") << "ppDBCalcCabecasDia" << QStringList{"2.005"};
        QTest::newRow("dead of the day") << "ppDBCalcMortosDia" << QStringList{"1.500"};
        QTest::newRow("heads of the report") << "ppDBCalcCabecasTotal" << QStringList{"2.005"};
        QTest::newRow("dead of the report") << "ppDBCalcMortosTotal" << QStringList{"1.500"};
        QTest::newRow("the weight, as before") << "ppDBPesoTotal" << QStringList{"250.000,500", "1.234,000"};
    }

    void headCountsWithSeparators()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, texts);
        const QDateTime day(QDate(2026, 3, 1), QTime(0, 0));
        // Values pair with the column names by position. Each lot has a single row, so its _LOTE
        // figures repeat the row's and the mark stays null.
        report::MemoryPipeline rows(
            QStringList{"DATA", "SEQUENCIA", "CIDADE", "SEXO", "QUANTIDADE", "PESO_TOTAL", "QT_MORTO", "NUMERO_GTA",
                        "SERIE", "QUANTIDADE_LOTE", "PESO_TOTAL_LOTE", "QT_MORTO_LOTE", "LOTE_REPETIDO"},
            {{day, 1, QStringLiteral("CHAPECO - SC"), QStringLiteral("BOVINO MACHO"), 1020, 250000.5, 1500, 700001,
              QStringLiteral("A"), 1020, 250000.5, 1500, QVariant()},
             {day, 2, QStringLiteral("CHAPECO - SC"), QStringLiteral("BOVINO MACHO"), 985, 1234.0, 0, 700002,
              QStringLiteral("A"), 985, 1234.0, 0, QVariant()}});
        const auto report = test::slaughterReport(rows);
        report::Paginator pages(*report);
        QCOMPARE(pages.page(0)->texts(item), texts);
    }
};

QTEST_MAIN(TestSlaughterMarks)
#include "test_slaughter_marks.moc"
