/*
 * Checks the cover that summarises a pack of maps, from reading CSV totals to the text and bars
 * that end up on paper. CSV fixtures go through mapFigures into MapFigures, those fill the
 * CoverLine entries of a CoverData, coverReport turns that into a report, and a Paginator lays it
 * out as a Page whose items are looked up by name. The helpers in the unnamed namespace build that
 * input and read the page back. The tests share only constant fixtures, so they do not depend on
 * the order they run in. Several expectations are worked out from the fixture rows, so changing a
 * row means recalculating them.
 */
#include "PackCover.h"

#include "Paginator.h"
#include "Report.h"
#include "TextMeasurer.h"

#include <QTest>

#include <variant>

// Lets a CoverLine be stored as test data, which emptyMonth_data() needs for its "slaughter"
// column. The macro has to stand at global scope, hence the fully qualified name ahead of the
// using lines.
Q_DECLARE_METATYPE(kovra::host::CoverLine)

using namespace kovra::host;
using kovra::report::Page;
using kovra::report::Paginator;

namespace {

// A slaughter CSV of the map's columns: a lot from two municipalities stands
// on two rows and counts once, through its *_LOTE columns.
const QByteArray kAbateHeader =
    "DATA,SEQUENCIA,CIDADE,SEXO,QUANTIDADE,PESO_TOTAL,QT_MORTO,NUMERO_GTA,SERIE,"
    "QUANTIDADE_LOTE,PESO_TOTAL_LOTE,QT_MORTO_LOTE,LOTE_REPETIDO\r\n";
// The *_LOTE columns give 20 + 0 + 10 + 7 = 37 head and 5000.5 + 0 + 2400.25 + 1600.25 = 9001 kg.
// Adding QUANTIDADE instead would give 57, so a reader that picks the wrong column is caught. 3
// March has no row on purpose, leaving a gap between the two days with slaughter.
const QByteArray kAbate = kAbateHeader
    + "2026-03-02,1,\"Rio Verde, GO\",M,20,5000.5,0,123,A,20,5000.5,0,*\r\n"
      "2026-03-02,1,Jataí,M,20,5000.5,0,124,A,0,0,0,*\r\n"
      "2026-03-02,2,Jataí,F,10,2400.25,1,125,A,10,2400.25,1,\r\n"
      "2026-03-04,3,Jataí,F,7,1600.25,0,126,A,7,1600.25,0,\r\n";

// Has to stay longer than the remarks column is wide, since page() expects it to be cut. It is a
// plain char array holding accented text, so each use converts it with QString::fromUtf8.
const char kLongMessage[] = "Mapa de Recebimentos Estaduais - Nenhuma informação encontrada para os filtros "
                            "escolhidos na tela, confira o período e a empresa";

// Stops the whole run through qFatal when a fixture does not parse, because a half-read fixture
// would make the later comparisons meaningless. It is for valid input only; refusedCsv() calls
// mapFigures directly to see the failure.
MapFigures figuresOf(const QString &map, const QByteArray &csv)
{
    MapFigures f;
    QString error;
    if (!mapFigures(map, csv, &f, &error))
        qFatal("bad CSV fixture: %s", qPrintable(error));
    return f;
}

// Fixes every date, the emission time included, so the printed header does not depend on the day
// the test runs. businessDaysLeft is set by hand here and not worked out from due; businessDays()
// covers that calculation.
CoverData march(const QList<CoverLine> &lines)
{
    CoverData data;
    data.plant = QStringLiteral("Frigorífico Teste Ltda");
    data.sif = QStringLiteral("1234");
    data.from = QDate(2026, 3, 1);
    data.to = QDate(2026, 3, 31);
    data.due = QDate(2026, 4, 15);
    data.emitted = QDateTime(QDate(2026, 4, 13), QTime(9, 30, 5));
    data.businessDaysLeft = 2;
    data.lines = lines;
    return data;
}

// The figures come from parsing the CSV and are not typed in, so a page test also exercises
// mapFigures. A null leftOut stands for a map with no such count and is expected to print as an
// empty cell, unlike the default "0".
CoverLine printedLine(const QString &map, const QByteArray &csv, const QString &leftOut = QStringLiteral("0"))
{
    CoverLine line;
    line.map = map;
    line.outcome = QStringLiteral("printed");
    line.leftOut = leftOut;
    line.printed = true;
    line.figures = figuresOf(map, csv);
    return line;
}

// Leaves printed and figures at their defaults; crowded() starts from this and fills them in
// itself.
CoverLine notPrinted(const QString &map, const QString &outcome, const QString &message = {})
{
    CoverLine line;
    line.map = map;
    line.outcome = outcome;
    line.message = message;
    return line;
}

// The texts an item printed on the only page.
QStringList texts(const Page &page, const QString &item)
{
    return page.texts(item);
}

// A column of the maps' lines, one text per line ("" where the line shows
// none): the line's number always prints and gives its height.
QStringList column(const Page &page, const QString &item)
{
    // Cells are paired with their line by the top edge of their box, with 0.01 of slack for
    // rounding in the layout. An empty string therefore means either no cell at that height or a
    // cell with empty text. std::get throws if an item turns out not to be a text run.
    QStringList out;
    for (const auto *number : page.elementsOf(QStringLiteral("fldNUMERO"))) {
        const double top = std::get<kovra::report::TextRun>(*number).box.top();
        QString found;
        for (const auto *cell : page.elementsOf(item))
            if (const auto &run = std::get<kovra::report::TextRun>(*cell); qAbs(run.box.top() - top) < 0.01)
                found = run.text;
        out << found;
    }
    return out;
}

// Matches on the end of the item name, so one call covers both charts: "Barra" finds the bars of
// the cab and the kg items alike. A new item whose name ends the same way would change the counts
// the tests expect.
int countOf(const Page &page, const QString &suffix)
{
    int n = 0;
    for (const auto &element : page.elements)
        if (kovra::report::itemOf(element).endsWith(suffix))
            ++n;
    return n;
}

// Texts whose ink overlaps another text's, or leaves the page.
QStringList overprinted(const Page &page)
{
    // Works on the painted area of the text and not on its box, since boxes may touch or overlap
    // while the ink stays apart.
    kovra::report::TextMeasurer measurer;
    QList<QPair<QRectF, QString>> inked;
    for (const auto &element : page.elements)
        if (const auto *run = std::get_if<kovra::report::TextRun>(&element); run && !run->text.isEmpty())
            inked << qMakePair(measurer.paintedArea(element), run->text);
    QStringList found;
    const QRectF paper(QPointF(0, 0), page.size);
    for (qsizetype i = 0; i < inked.size(); ++i) {
        if (!paper.contains(inked[i].first))
            found << inked[i].second + QStringLiteral(" leaves the page");
        for (qsizetype j = i + 1; j < inked.size(); ++j) {
            const QRectF both = inked[i].first.intersected(inked[j].first);
            // Both width and height must exceed 0.2, so texts that merely touch along an edge are
            // not reported. Each pair is compared once, as j starts after i.
            if (both.width() > 0.2 && both.height() > 0.2)
                found << inked[i].second + QStringLiteral(" over ") + inked[j].second;
        }
    }
    return found;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table.
class TestPackCover : public QObject {
    Q_OBJECT
private slots:
    // Each map's totals as its report adds them, from its own columns.
    void figures_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("head"); // -1: the map counts none
        QTest::addColumn<double>("kg");   // -1: the map weighs nothing
        // Four rows are counted although they hold three lots: rows counts CSV lines, while head
        // and kg count each lot once.
        QTest::newRow("slaughter: a lot on two rows counts once") << "abate" << kAbate << 4 << 37.0 << 9001.0;
        // 1200.125 + 300 = 1500.125 from QUANTIDADE. PESO_SOBRA holds 50 in one row and nothing in
        // the other, so it must neither be added nor cause a refusal when empty.
        QTest::newRow("production: the leftovers are not the weight")
            << "producao"
            << QByteArray("ID_LOCAL_PRODUCAO,DATA_PRODUCAO,DATA_ETIQUETA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,"
                          "COMESTIVEL,QUANTIDADE,PESO_SOBRA\r\n"
                          "1,2026-03-31,2026-03-31,3,Cortes,7,\"Carne, resfriada\",S,1200.125,50\r\n"
                          "1,2026-03-30,2026-03-30,4,Miúdos,8,Miúdos,S,300,\r\n")
            << 2 << -1.0 << 1500.125;
        // This fixture ends its lines with a bare \n where the others use \r\n, so both endings
        // have to be read.
        QTest::newRow("stock: the netted weight")
            << "estoque"
            << QByteArray("DATA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESCRICAO_SIF,COMESTIVEL,PESO\n"
                          "2026-03-01,3,Cortes,7,Carne,S,10.5\n2026-03-02,3,Cortes,7,Carne,S,0\n")
            << 2 << -1.0 << 10.5;
        // A negative quantity is subtracted and not refused: -25.5 + 100 = 74.5.
        QTest::newRow("sales: the quantity")
            << "vendas-internacionais"
            << QByteArray("DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,PAIS_DESC,SIF,COMESTIVEL,QUANTIDADE\r\n"
                          "2026-03-05,1,Carcaça,1,Bovino,China,1234,S,-25.5\r\n2026-03-06,1,Carcaça,1,Bovino,Chile,1234,S,100\r\n")
            << 2 << -1.0 << 74.5;
        QTest::newRow("product listing: rows only")
            << "listagem"
            << QByteArray("SEQUENCIAL_PRODUTO,CODIGO_PRODUTO,DESC_PROD,SITUACAO,ID_CATEGORIA_SIF,DESC_CAT_SIF,CODIGO_INSPECAO,"
                          "DESC_INSP_SIF,DATA_CRIACAO,COMESTIVEL\r\n1,A1,Picanha,A,,,,,2020-01-01,S\r\n")
            << 1 << -1.0 << -1.0;
        // Zero is not the same as -1 here: the map does count head and kilos, they just add up to
        // nothing, so hasHead and hasKg must still be true.
        QTest::newRow("a header without rows") << "abate" << kAbateHeader << 0 << 0.0 << 0.0;
    }
    void figures()
    {
        QFETCH(QString, map);
        QFETCH(QByteArray, csv);
        QFETCH(int, rows);
        QFETCH(double, head);
        QFETCH(double, kg);
        const MapFigures f = figuresOf(map, csv);
        QCOMPARE(f.rows, rows);
        QCOMPARE(f.hasHead, head >= 0);
        QCOMPARE(f.hasKg, kg >= 0);
        if (head >= 0)
            QCOMPARE(f.head, head);
        if (kg >= 0)
            QCOMPARE(f.kg, kg);
    }

    void slaughterDayByDay()
    {
        const MapFigures f = figuresOf(QStringLiteral("abate"), kAbate);
        // Comparing whole maps also proves that 3 March has no entry at all, not even a zero. 2
        // March joins two lots: 20 + 10 head and 5000.5 + 2400.25 = 7400.75 kg.
        QCOMPARE(f.headByDay, (QMap<QDate, double>{{QDate(2026, 3, 2), 30}, {QDate(2026, 3, 4), 7}}));
        QCOMPARE(f.kgByDay, (QMap<QDate, double>{{QDate(2026, 3, 2), 7400.75}, {QDate(2026, 3, 4), 1600.25}}));
    }

    // A file the cover cannot read as the map's is refused, never summed
    // as zeros.
    void refusedCsv_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown map") << "capa" << kAbate << "nenhum mapa se chama capa";
        QTest::newRow("empty file") << "abate" << QByteArray() << "não há linha de cabeçalho";
        QTest::newRow("a total's column missing") << "producao" << QByteArray("DATA_PRODUCAO,PESO_SOBRA\r\n2026-03-01,5\r\n")
                                                  << "não há coluna QUANTIDADE";
        QTest::newRow("the day's column missing") << "abate" << QByteArray("QUANTIDADE_LOTE,PESO_TOTAL_LOTE\r\n1,2\r\n")
                                                  << "não há coluna DATA";
        // The unquoted comma splits 1.234,5 in two, so the row is refused for its field count
        // before the number matters. The header is row 1, which makes the first data row number 2.
        QTest::newRow("a figure that is no number") << "estoque" << QByteArray("DATA,PESO\r\n2026-03-01,1.234,5\r\n")
                                                    << "row 2 has 3 fields, the header 2";
        // Quoting keeps 1,5 in one field, so the field count is right and the refusal comes from
        // the number itself.
        QTest::newRow("a comma decimal") << "estoque" << QByteArray("DATA,PESO\r\n2026-03-01,\"1,5\"\r\n")
                                         << "row 2 has a figure that is no number";
        QTest::newRow("a day that is no date") << "abate" << QByteArray(kAbateHeader + "02/03/2026,1,X,M,1,1,0,1,A,1,1,0,\r\n")
                                               << "row 2 has no date in DATA";
        // An empty reason means the wording is not pinned: refusedCsv() then only asks that
        // reading fails with some message.
        QTest::newRow("a quote left open") << "estoque" << QByteArray("DATA,PESO\r\n\"2026-03-01,1\r\n") << "";
    }
    void refusedCsv()
    {
        QFETCH(QString, map);
        QFETCH(QByteArray, csv);
        QFETCH(QString, reason);
        MapFigures f;
        QString error;
        QVERIFY(!mapFigures(map, csv, &f, &error));
        QVERIFY(!error.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(error, reason);
    }

    void businessDays_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<int>("left");
        // Good Friday (3 April 2026) and the weekends do not count.
        QTest::newRow("from the month's end") << QDate(2026, 3, 31) << QDate(2026, 4, 15) << 10;
        // The starting day is not counted and the due day is, so Friday to Monday gives 1. By the
        // same rule 31 March to 15 April gives 2 days before Good Friday, 5 in the next week and 3
        // up to the 15th, 10 in all.
        QTest::newRow("on a Friday, due Monday") << QDate(2026, 4, 10) << QDate(2026, 4, 13) << 1;
        QTest::newRow("on the due date") << QDate(2026, 4, 15) << QDate(2026, 4, 15) << 0;
        // Past the due date the result stays at 0 and does not turn negative.
        QTest::newRow("after it") << QDate(2026, 4, 20) << QDate(2026, 4, 15) << 0;
        QTest::newRow("no due date") << QDate(2026, 4, 1) << QDate() << 0;
    }
    void businessDays()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, due);
        QFETCH(int, left);
        QCOMPARE(businessDaysLeft(DueRule::brazil(), today, due), left);
    }

    // The header, one line per map with its figures or empty ones, and the
    // day by day charts, on one page.
    void page()
    {
        const auto r = coverReport(march({printedLine(QStringLiteral("abate"), kAbate, QStringLiteral("3")),
                                          notPrinted(QStringLiteral("recebimento-interestadual"), QStringLiteral("no rows"),
                                                     QString::fromUtf8(kLongMessage)),
                                          notPrinted(QStringLiteral("vendas-internacionais"), QStringLiteral("refused"),
                                                     QStringLiteral("Informe o destino.")),
                                          printedLine(QStringLiteral("listagem"),
                                                      "SEQUENCIAL_PRODUTO,CODIGO_PRODUTO\r\n1,A\r\n2,B\r\n", QString())}));
        Paginator pages(*r);
        // QCOMPARE leaves the function on failure, so page(0) is not reached unless there is
        // exactly one page.
        QCOMPARE(pages.pageCount(), 1);
        const Page &p = *pages.page(0);
        QCOMPARE(texts(p, "lblEmpresa"), QStringList{"Frigorífico Teste Ltda"});
        QCOMPARE(texts(p, "lblSif"), QStringList{"1234"});
        QCOMPARE(texts(p, "lblPeriodo"), QStringList{"01/03/2026 a 31/03/2026"});
        QCOMPARE(texts(p, "lblPrazo"), QStringList{"15/04/2026 (faltam 2 dias úteis)"});
        QCOMPARE(texts(p, "lblEmissao"), QStringList{"13/04/2026 09:30:05"});
        QCOMPARE(texts(p, "sysEmissao"), QStringList{"13/04/2026 09:30:05"});
        // The number belongs to the map and not to its position: the third and fourth lines print
        // 05 and 08.
        QCOMPARE(texts(p, "fldNUMERO"), (QStringList{"01", "02", "05", "08"}));
        QCOMPARE(column(p, "fldRESULTADO"), (QStringList{"printed", "no rows", "refused", "printed"}));
        QCOMPARE(column(p, "fldLINHAS"), (QStringList{"4", "", "", "2"}));
        QCOMPARE(column(p, "fldCABECAS"), (QStringList{"37", "", "", ""}));
        QCOMPARE(column(p, "fldPESO"), (QStringList{"9.001,000", "", "", ""}));
        QCOMPARE(column(p, "fldFORA"), (QStringList{"3", "", "", ""}));
        // A message longer than its column ends at a word, with an ellipsis.
        const QStringList remarks = column(p, "fldOBSERVACAO");
        QCOMPARE(remarks.size(), 4);
        QCOMPARE(remarks[0], QString());
        QVERIFY2(remarks[1].endsWith(QStringLiteral("…")) && remarks[1].size() > 20, qPrintable(remarks[1]));
        // Without its ellipsis the remark, followed by a space, must begin the original message. A
        // cut in the middle of a word fails, since the next character there would be a letter and
        // not a space.
        QVERIFY2(QString::fromUtf8(kLongMessage).startsWith(remarks[1].chopped(1) + QLatin1Char(' ')), qPrintable(remarks[1]));
        QCOMPARE(remarks.mid(2), (QStringList{"Informe o destino.", ""}));
        // A bar and its value per day with slaughter, a number per day of
        // the month on each chart.
        QCOMPARE(texts(p, "cab20260302Valor"), QStringList{"30"});
        QCOMPARE(texts(p, "cab20260304Valor"), QStringList{"7"});
        // The chart rounds to whole kilos, 7400.75 to 7.401, while the table and the source line
        // keep three decimals.
        QCOMPARE(texts(p, "kg20260302Valor"), QStringList{"7.401"});
        QCOMPARE(texts(p, "cabFonte"), QStringList{"Fonte: Mapa de Abate - total 37 cabeças"});
        QCOMPARE(texts(p, "kgFonte"), QStringList{"Fonte: Mapa de Abate - total 9.001,000 kg"});
        // Two days with slaughter on two charts give 4 bars; the 31 days of March on two charts
        // give 62 day numbers.
        QCOMPARE(countOf(p, "Barra"), 4);
        QCOMPARE(countOf(p, "Dia"), 62);
        QVERIFY(!p.has("cabSemMovimento"));
        QCOMPARE(overprinted(p), QStringList());
        // The taller day is the taller bar, both on the axis.
        const auto bar = [&](const char *name) { return std::get<kovra::report::BoxRun>(*p.elementsOf(name).front()).box; };
        QVERIFY(bar("cab20260302Barra").height() > bar("cab20260304Barra").height());
        QCOMPARE(bar("cab20260302Barra").bottom(), bar("cab20260304Barra").bottom());
    }

    // A month without slaughter: empty charts with a note, the other maps'
    // lines as they are.
    void emptyMonth_data()
    {
        QTest::addColumn<CoverLine>("slaughter");
        QTest::addColumn<QString>("note");
        QTest::newRow("the map had no rows") << notPrinted(QStringLiteral("abate"), QStringLiteral("no rows"))
                                             << "Sem movimento de abate: Mapa de Abate - no rows";
        QTest::newRow("the map was refused") << notPrinted(QStringLiteral("abate"), QStringLiteral("refused"))
                                             << "Sem movimento de abate: Mapa de Abate - refused";
        // The map was printed, but its one row adds up to zero. The note then speaks of the period
        // and names no outcome, as there was no failure to report.
        QTest::newRow("its rows weigh nothing") << printedLine(QStringLiteral("abate"),
                                                               kAbateHeader + "2026-03-02,1,X,M,0,0,0,1,A,0,0,0,\r\n")
                                                << "Sem movimento de abate no período";
    }
    void emptyMonth()
    {
        QFETCH(CoverLine, slaughter);
        QFETCH(QString, note);
        const auto r = coverReport(march({slaughter, notPrinted(QStringLiteral("producao"), QStringLiteral("no rows"))}));
        Paginator pages(*r);
        QCOMPARE(pages.pageCount(), 1);
        const Page &p = *pages.page(0);
        QCOMPARE(texts(p, "cabSemMovimento"), QStringList{note});
        QCOMPARE(texts(p, "kgSemMovimento"), QStringList{note});
        QCOMPARE(countOf(p, "Barra"), 0);
        QCOMPARE(countOf(p, "Valor"), 0);
        // The day axis is still drawn in full, so the empty charts keep their 31 numbers each.
        QCOMPARE(countOf(p, "Dia"), 62);
        QCOMPARE(overprinted(p), QStringList());
    }

    // Big plants and long periods: the values that would not fit their
    // day's column change unit or give way; no text runs into another.
    void crowded_data()
    {
        QTest::addColumn<QDate>("to");
        QTest::addColumn<double>("kgPerDay");
        QTest::addColumn<QString>("firstValue"); // the kg chart's value of day 1; empty: none printed
        QTest::newRow("a month of kilos") << QDate(2026, 3, 31) << 123456.0 << "123.456";
        // 1234567 kg is too wide for a day's column in a month, so it is shown in tonnes with one
        // decimal: 1.234,6.
        QTest::newRow("a month of tonnes") << QDate(2026, 3, 31) << 1234567.0 << "1.234,6";
        // 1 March to 31 May is 92 days, which leaves columns too narrow for even a short value
        // such as 5.000, so none is printed.
        QTest::newRow("a quarter") << QDate(2026, 5, 31) << 5000.0 << "";
    }
    void crowded()
    {
        QFETCH(QDate, to);
        QFETCH(double, kgPerDay);
        QFETCH(QString, firstValue);
        CoverData data = march({});
        data.to = to;
        CoverLine slaughter = notPrinted(QStringLiteral("abate"), QStringLiteral("printed"));
        slaughter.printed = true;
        for (QDate d = data.from; d <= to; d = d.addDays(1)) {
            // The head counts run from 1001 to 1031, so that chart has to fit four-digit values on
            // every day as well.
            slaughter.figures.headByDay[d] = 1000 + d.day();
            slaughter.figures.kgByDay[d] = kgPerDay;
        }
        data.lines << slaughter;
        const auto r = coverReport(data);
        Paginator pages(*r);
        QCOMPARE(pages.pageCount(), 1);
        const Page &p = *pages.page(0);
        QCOMPARE(texts(p, "kg20260301Valor"), firstValue.isEmpty() ? QStringList() : QStringList{firstValue});
        // daysTo leaves out one end of the period, hence the + 1: 2 * 31 = 62 bars for March and 2
        // * 92 = 184 for the quarter. The bars must all be there even when their values are
        // dropped.
        QCOMPARE(countOf(p, "Barra"), 2 * int(data.from.daysTo(to) + 1));
        // Without the values, the total says where they are, whole.
        const QString source = texts(p, "kgFonte").value(0);
        QVERIFY2(source.endsWith(firstValue.isEmpty() ? QStringLiteral("kg (os valores de cada dia estão no CSV do mapa)")
                                                      : QStringLiteral(" kg")),
                 qPrintable(source));
        QCOMPARE(overprinted(p), QStringList());
    }
};

// Supplies main() and runs the slots above. The moc output is included after it because a class
// with Q_OBJECT defined in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(TestPackCover)
#include "test_pack_cover.moc"
