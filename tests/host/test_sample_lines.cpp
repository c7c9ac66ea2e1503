// The quarterly sample's own logic, without a database: the quarter as
// written, the draw of the days, the filed rows set beside the records
// now (by the register or by the map made again) and the filed registers
// unpacked.

#include "Csv.h"
#include "RegisterProof.h"
#include "SampleLines.h"

#include <QSet>
#include <QtTest>

using namespace kovra::host;
using sample::SampleLine;

namespace {

// Exercises the sample functions that read a quarter, draw days and set filed rows beside present
// ones, using short CSV texts as input. The helpers parse those texts, look up a register layout
// by its map name and hold a filed map together with the register records that add up to it. The
// register tests edit a copy of that filed register, run the comparison and check the verdicts in
// order, then the records reported with them. The fixtures are shared between tables, so changing
// one figure in them shifts the expected Portuguese texts of several rows.
QList<QStringList> records(const char *text)
{
    QList<QStringList> out;
    QString error;
    // A helper that returns a value can't use QVERIFY, which returns from a void function, so a
    // fixture that does not parse ends the whole run here. An empty text has to parse too: the map
    // table passes one.
    if (!kovra::csv::read(QByteArray(text), &out, &error))
        qFatal("bad fixture: %s", qPrintable(error));
    return out;
}

// Found by map name, so the order of the layouts does not matter, and a missing one stops the run.
// The result is a reference into what registerLayouts() gives, so that list has to outlive the
// call.
const registers::RegisterLayout &slaughter()
{
    for (const registers::RegisterLayout &layout : registers::registerLayouts())
        if (layout.map == QLatin1String("abate"))
            return layout;
    qFatal("no slaughter layout");
}

const registers::RegisterLayout &interstateSales()
{
    for (const registers::RegisterLayout &layout : registers::registerLayouts())
        if (layout.map == QLatin1String("vendas-interestaduais"))
            return layout;
    qFatal("no interstate sales layout");
}

// One interstate sales row, its latest billing day 11/03: on 10/03 two
// items of order 7 and a return of it (110 kg net); on 11/03 an item of
// order 8 and one of order 9 of origin R, subtracted, so the day nets -20
// and adds 0 to the row.
const char *const kSalesMap = "DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,UF,COMESTIVEL,QUANTIDADE\n"
                              "2026-03-11,1,CARNES,1,CARNE BOVINA,SP,SIM,110\n";
// The first seven columns repeat the key of the one map row, which is how the five records are
// tied to it. DIA_FATURAMENTO is each record's own day and may be earlier than the row's
// DATA_FATURAMENTO. With DIA_ZERADO N the weights count: 100.5 + 25.25 - 15.75 = 110, the filed
// QUANTIDADE. The two marked S add to 10 - 30 = -20 and are left out of it.
const char *const kSalesRegister =
    "DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,UF,COMESTIVEL,TABELA,ID,PEDIDO,INVOICE,DEVOLUCAO,"
    "NOTA_ENTRADA,PRODUTO,DATA_REGISTRO,DIA_FATURAMENTO,DIA_ZERADO,PESO_KG\n"
    "2026-03-11,1,CARNES,1,CARNE BOVINA,SP,SIM,item_pedido,101,7,,,,R301,2026-03-10,2026-03-10,N,100.5\n"
    "2026-03-11,1,CARNES,1,CARNE BOVINA,SP,SIM,item_pedido,102,7,,,,R301,2026-03-10,2026-03-10,N,25.25\n"
    "2026-03-11,1,CARNES,1,CARNE BOVINA,SP,SIM,item_lote_devolucao,201,7,,3,5501/1,R301,2026-03-12,2026-03-10,N,-15.75\n"
    "2026-03-11,1,CARNES,1,CARNE BOVINA,SP,SIM,item_pedido,103,8,,,,R301,2026-03-11,2026-03-11,S,10\n"
    "2026-03-11,1,CARNES,1,CARNE BOVINA,SP,SIM,item_pedido,104,9,,,,R301,2026-03-11,2026-03-11,S,-30\n";

// Steps by two, so the days have gaps as slaughter days would: march(3) gives 1, 3 and 5 March.
QList<QDate> march(int count)
{
    QList<QDate> days;
    for (int i = 0; i < count; ++i)
        days << QDate(2026, 3, 1 + 2 * i);
    return days;
}

// Two lots on 04/03 (the second on two municipalities, counted on the
// first by name) and one on 05/03; a map CSV as the pack files it.
const char *const kMap = "DATA,SEQUENCIA,CIDADE,SEXO,QUANTIDADE,PESO_TOTAL,QT_MORTO,NUMERO_GTA,SERIE,QUANTIDADE_LOTE,PESO_TOTAL_LOTE,QT_MORTO_LOTE,LOTE_REPETIDO\n"
                         "2026-03-04,1,ALFA - MT,BOVINO MACHO,2,500.5,0,100,A,2,500.5,0,\n"
                         "2026-03-04,2,ALFA - MT,BOVINO MACHO,3,700,1,101,A,3,700,1,\n"
                         "2026-03-04,2,BETA - GO,BOVINO MACHO,3,700,1,101,A,0,0,0,S\n"
                         "2026-03-05,1,ALFA - MT,BOVINO MACHO,1,250,0,102,A,1,250,0,\n";

// DATA to SERIE are the key shared with kMap. In the fixtures a carcaca_pesagem record fills
// PESO_KG and a lote_abate_curral record fills CABECAS and MORTOS; the cells that do not apply
// stay empty.
const char *const kRegisterHeader =
    "DATA,SEQUENCIA,CIDADE,NUMERO_GTA,SERIE,TABELA,ID,LOTE,PEDIDO,PESAGEM,DATA_REGISTRO,CABECAS,MORTOS,PESO_KG,CONTA_NO_TOTAL\n";

// The records that make kMap's rows exactly.
QByteArray registerAsFiled()
{
    // Lot 1 shows the sum: weighings 250.5 + 250 make PESO_TOTAL 500.5, and its lot record gives 2
    // head and 0 dead. Lot 2 is written twice, once for each municipality, with the same record
    // ids. The BETA copies carry N in CONTA_NO_TOTAL, so they feed that row's own 3, 700 and 1
    // while its _LOTE columns stay 0.
    return QByteArray(kRegisterHeader)
           + "2026-03-04,1,ALFA - MT,100,A,carcaca_pesagem,11,1,7,11,2026-03-04 08:00:00,,,250.5,S\n"
             "2026-03-04,1,ALFA - MT,100,A,carcaca_pesagem,12,1,7,12,2026-03-04 08:01:00,,,250,S\n"
             "2026-03-04,1,ALFA - MT,100,A,lote_abate_curral,31,1,7,,2026-03-04,2,0,,S\n"
             "2026-03-04,2,ALFA - MT,101,A,carcaca_pesagem,13,2,8,13,2026-03-04 09:00:00,,,700,S\n"
             "2026-03-04,2,ALFA - MT,101,A,lote_abate_curral,32,2,8,,2026-03-04,3,1,,S\n"
             "2026-03-04,2,BETA - GO,101,A,carcaca_pesagem,13,2,8,13,2026-03-04 09:00:00,,,700,N\n"
             "2026-03-04,2,BETA - GO,101,A,lote_abate_curral,32,2,8,,2026-03-04,3,1,,N\n"
             "2026-03-05,1,ALFA - MT,102,A,carcaca_pesagem,14,3,9,14,2026-03-05 08:00:00,,,250,S\n"
             "2026-03-05,1,ALFA - MT,102,A,lote_abate_curral,33,3,9,,2026-03-05,1,0,,S\n";
}

// Compares kMap with the register given as now, for one day, and hands back the lines. Pass an
// empty filedRegister to compare as if no register had been filed. A refusal by the comparison
// stops the run, so tests that expect one call compareWithRegister themselves.
QList<SampleLine> linesOf(const QByteArray &now, const QByteArray &filedRegister, const QDate &day)
{
    QList<SampleLine> lines;
    QString error;
    // The first key is DATA in this layout. value(0) gives an empty string for an empty list,
    // which reads as no day and so matches no valid day.
    const auto wanted = [&](const QStringList &keys) { return sample::dayOf(keys.value(0)) == day; };
    QList<QStringList> filed;
    // Parsing is skipped for an empty text, leaving a list with not even a header, which is how
    // the comparison is told there is no filed register.
    if (!filedRegister.isEmpty())
        filed = records(filedRegister.constData());
    if (!sample::compareWithRegister(slaughter(), records(kMap), records(now.constData()), filed, wanted,
                                     QStringLiteral("01-abate"), &lines, &error))
        qFatal("compare failed: %s", qPrintable(error));
    return lines;
}

} // namespace

// Qt Test runs the private slots and feeds each one from the slot of the same name ending in
// _data, so the two must be renamed together. A column's name and type must also match the QFETCH
// that reads it.
class TestSampleLines : public QObject {
    Q_OBJECT

private slots:
    void quarter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("first") << "1/2026" << true << QDate(2026, 1, 1) << QDate(2026, 3, 31);
        QTest::newRow("last") << "4/2025" << true << QDate(2025, 10, 1) << QDate(2025, 12, 31);
        QTest::newRow("second, a leap year's") << "2/2028" << true << QDate(2028, 4, 1) << QDate(2028, 6, 30);
        QTest::newRow("no fifth") << "5/2026" << false << QDate() << QDate();
        QTest::newRow("no zeroth") << "0/2026" << false << QDate() << QDate();
        QTest::newRow("two digits") << "01/2026" << false << QDate() << QDate();
        QTest::newRow("year of two") << "1/26" << false << QDate() << QDate();
        QTest::newRow("dash") << "1-2026" << false << QDate() << QDate();
        QTest::newRow("year first") << "2026/1" << false << QDate() << QDate();
        QTest::newRow("letter") << "T1/2026" << false << QDate() << QDate();
        QTest::newRow("trailing blank") << "1/2026 " << false << QDate() << QDate();
        QTest::newRow("empty") << "" << false << QDate() << QDate();
    }
    void quarter()
    {
        QFETCH(QString, text);
        QFETCH(bool, read);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        sample::Quarter q;
        QCOMPARE(sample::parseQuarter(text, &q), read);
        // The refused rows carry null dates, which the checks below could not use.
        if (!read)
            return;
        QCOMPARE(q.first(), first);
        QCOMPARE(q.last(), last);
        // Both ends belong to the quarter and their outer neighbours do not: for 1/2026, 1 January
        // and 31 March are in, 31 December 2025 and 1 April are out.
        QVERIFY(q.contains(first) && q.contains(last));
        QVERIFY(!q.contains(first.addDays(-1)) && !q.contains(last.addDays(1)));
    }

    void draw_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("count");
        // Qt Test checks the type of each value against its column, so the seeds in the rows need
        // the quint64 cast; a bare 42 is an int and would be rejected.
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("drawn");
        QTest::newRow("ten of thirty") << 30 << 10 << quint64(42) << 10;
        // One day is left out here, the closest case to taking them all while a choice is still
        // made.
        QTest::newRow("ten of eleven") << 11 << 10 << quint64(7) << 10;
        QTest::newRow("one of thirty") << 30 << 1 << quint64(1) << 1;
        QTest::newRow("seed zero") << 30 << 10 << quint64(0) << 10;
        QTest::newRow("largest seed") << 30 << 10 << ~quint64(0) << 10;
        // Asking for more than there is gives what there is, without padding or failure: 6 days
        // for a count of 10.
        QTest::newRow("fewer than asked: all") << 6 << 10 << quint64(42) << 6;
        QTest::newRow("as many as asked: all") << 10 << 10 << quint64(42) << 10;
        QTest::newRow("none") << 0 << 10 << quint64(42) << 0;
    }
    void draw()
    {
        QFETCH(int, available);
        QFETCH(int, count);
        QFETCH(quint64, seed);
        QFETCH(int, drawn);
        const QList<QDate> days = march(available);
        // The days as found, in any order and repeated, give the same draw.
        QList<QDate> shuffled = days + days;
        // Reversing the doubled list puts the days in falling order, each present twice. A draw
        // that picked by position without sorting and removing repeats first would give other days
        // here.
        std::reverse(shuffled.begin(), shuffled.end());
        const QList<QDate> draw = sample::drawDays(days, count, seed);
        QCOMPARE(draw.size(), drawn);
        QCOMPARE(sample::drawDays(shuffled, count, seed), draw);
        // A second call with the same arguments catches a draw that keeps state between calls or
        // takes chance from anywhere but the seed.
        QCOMPARE(sample::drawDays(days, count, seed), draw);
        QVERIFY(std::is_sorted(draw.begin(), draw.end()));
        // A day drawn twice would shrink the set below the list's size; the sort check above lets
        // equal neighbours through.
        QCOMPARE(QSet<QDate>(draw.begin(), draw.end()).size(), draw.size());
        for (const QDate &day : draw)
            QVERIFY2(days.contains(day), qPrintable(day.toString()));
    }

    // Every day can be drawn, and the seed matters: a draw that never
    // reached the last days, or ignored its seed, would pass the table.
    void drawCoversEveryDay()
    {
        const QList<QDate> days = march(15);
        QSet<QDate> ever;
        QSet<QList<QDate>> draws;
        // The seeds are fixed, so the outcome is the same on every run. 200 draws of 3 make 600
        // picks over 15 days, about 40 for each day if they fall evenly.
        for (quint64 seed = 1; seed <= 200; ++seed) {
            const QList<QDate> draw = sample::drawDays(days, 3, seed);
            ever.unite(QSet<QDate>(draw.begin(), draw.end()));
            draws.insert(draw);
        }
        QCOMPARE(ever.size(), days.size());
        // There are 455 ways to take 3 days of 15, and 200 even draws would give about 160
        // different ones, so 100 leaves room for repeats. As a draw comes sorted, the same days in
        // another order can't count twice.
        QVERIFY2(draws.size() > 100, qPrintable(QString::number(draws.size())));
    }

    void day_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QDate>("day");
        QTest::newRow("date") << "2026-03-04" << QDate(2026, 3, 4);
        QTest::newRow("date and time") << "2026-03-04 14:44:58" << QDate(2026, 3, 4);
        QTest::newRow("the screen's form") << "04/03/2026" << QDate();
        QTest::newRow("no day") << "2026-02-30" << QDate();
        // A time after a blank is accepted, but other text after the date makes the whole value no
        // day, rather than being cut off.
        QTest::newRow("a date with more") << "2026-03-04x" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void day()
    {
        QFETCH(QString, value);
        QFETCH(QDate, day);
        QCOMPARE(sample::dayOf(value), day);
    }

    void registerLines_data()
    {
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("record"); // one of the lines' records, "" for none wanted
        const QByteArray filed = registerAsFiled();
        QTest::newRow("as filed: every line agrees")
            << filed << QDate(2026, 3, 4) << QStringList{"confere", "confere", "confere"}
            << "carcaca_pesagem: 2 registros; LOTE 1; PEDIDO 7; PESAGEM 11, 12; PESO_KG 500.5";
        QTest::newRow("the other day only") << filed << QDate(2026, 3, 5) << QStringList{"confere"}
                                            << "lote_abate_curral: 1 registro; LOTE 3; PEDIDO 9; CABECAS 1";
        // Record 12 goes from 250 to 257, so the row's 500.5 becomes 507.5 in both the row and lot
        // columns. The time is part of the searched text to hit this record alone; replace() does
        // nothing, silently, when its text is not found, so these strings must follow the fixture.
        QByteArray edited = filed;
        edited.replace("2026-03-04 08:01:00,,,250,S", "2026-03-04 08:01:00,,,257,S");
        QTest::newRow("a weighing edited")
            << edited << QDate(2026, 3, 4)
            << QStringList{"difere: PESO_TOTAL 500.5 arquivado, 507.5 agora; PESO_TOTAL_LOTE 500.5 arquivado, 507.5 agora",
                           "confere", "confere"}
            << "alterado depois do arquivamento: carcaca_pesagem 12 (LOTE 1, PEDIDO 7, PESAGEM 12): PESO_KG 250 → 257";
        // Only the N copy of lot record 32 is edited. QT_MORTO of the BETA row moves from 1 to 2,
        // while QT_MORTO_LOTE stays 0 and goes unmentioned, and the ALFA row still agrees.
        QByteArray dead = filed;
        dead.replace("lote_abate_curral,32,2,8,,2026-03-04,3,1,,N", "lote_abate_curral,32,2,8,,2026-03-04,3,2,,N");
        QTest::newRow("the row that does not count the lot: only its own figure")
            << dead << QDate(2026, 3, 4) << QStringList{"confere", "confere", "difere: QT_MORTO 1 arquivado, 2 agora"}
            << "alterado depois do arquivamento: lote_abate_curral 32 (LOTE 2, PEDIDO 8): MORTOS 1 → 2";
        QByteArray gone = filed;
        gone.replace("2026-03-04,1,ALFA - MT,100,A,carcaca_pesagem,12,1,7,12,2026-03-04 08:01:00,,,250,S\n", "");
        QTest::newRow("a weighing removed")
            << gone << QDate(2026, 3, 4)
            << QStringList{"difere: PESO_TOTAL 500.5 arquivado, 250.5 agora; PESO_TOTAL_LOTE 500.5 arquivado, 250.5 agora",
                           "confere", "confere"}
            << "excluído depois do arquivamento: carcaca_pesagem 12 (LOTE 1, PEDIDO 7, PESAGEM 12): PESO_KG 250";
        // SEQUENCIA 3 has no row in kMap, so its line comes after the three filed ones and has no
        // figures to set side by side.
        QByteArray added = filed + "2026-03-04,3,ALFA - MT,103,A,carcaca_pesagem,15,4,10,15,2026-03-04 10:00:00,,,99,S\n";
        QTest::newRow("a lot the map did not file")
            << added << QDate(2026, 3, 4) << QStringList{"confere", "confere", "confere", "difere: linha que não foi arquivada"}
            << "incluído depois do arquivamento: carcaca_pesagem 15 (LOTE 4, PEDIDO 10, PESAGEM 15): PESO_KG 99";
        // Both records of the lot go, so the row has nothing left and its figures count as 0. The
        // QT_MORTO columns were filed as 0 and so are not listed as differing, though the removed
        // record is still quoted with MORTOS 0.
        QByteArray lotGone = filed;
        lotGone.replace("2026-03-05,1,ALFA - MT,102,A,carcaca_pesagem,14,3,9,14,2026-03-05 08:00:00,,,250,S\n", "");
        lotGone.replace("2026-03-05,1,ALFA - MT,102,A,lote_abate_curral,33,3,9,,2026-03-05,1,0,,S\n", "");
        QTest::newRow("a lot with no records now")
            << lotGone << QDate(2026, 3, 5)
            << QStringList{"difere: nenhum registro agora; QUANTIDADE 1 arquivado, 0 agora; PESO_TOTAL 250 arquivado, 0 agora; "
                           "QUANTIDADE_LOTE 1 arquivado, 0 agora; PESO_TOTAL_LOTE 250 arquivado, 0 agora"}
            << "excluído depois do arquivamento: lote_abate_curral 33 (LOTE 3, PEDIDO 9): CABECAS 1; MORTOS 0";
    }
    void registerLines()
    {
        QFETCH(QByteArray, now);
        QFETCH(QDate, day);
        QFETCH(QStringList, results);
        QFETCH(QString, record);
        const QList<SampleLine> lines = linesOf(now, registerAsFiled(), day);
        QStringList got;
        QStringList allRecords;
        for (const SampleLine &line : lines) {
            got << line.result;
            // The flag and the text are two forms of one verdict and must not part.
            QCOMPARE(line.agrees, line.result == QLatin1String("confere"));
            QCOMPARE(line.map, QStringLiteral("01-abate"));
            QVERIFY2(line.line.startsWith(QStringLiteral("DATA=") + day.toString(Qt::ISODate)), qPrintable(line.line));
            allRecords << line.records;
        }
        // Order counts: the filed rows in the map's order, then the rows that were not filed.
        QCOMPARE(got, results);
        // The match is on the whole text of a record, from whichever line it came.
        QVERIFY2(allRecords.contains(record), qPrintable(allRecords.join(QLatin1Char('\n'))));
    }

    // A sales line beside its orders and returns: an item edited is named,
    // and a day the map shows as 0 is said, whatever its records add.
    void salesLines_data()
    {
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("records"); // each among the line's records
        QTest::addColumn<QString>("absent");      // the start of none of them
        const QByteArray filed = kSalesRegister;
        QTest::newRow("as filed")
            << filed << "confere"
            << QStringList{"item_pedido: 4 registros; PEDIDO 7, 8, 9; PRODUTO R301; PESO_KG 105.75",
                           "item_lote_devolucao: 1 registro; PEDIDO 7; DEVOLUCAO 3; NOTA_ENTRADA 5501/1; PRODUTO R301; PESO_KG -15.75",
                           "dia 11/03/2026: PESO_KG -20 nos registros, mostrado como 0 no mapa"}
            << "alterado";
        // The item rises by 2.5, and so does the row: 110 to 112.5.
        QByteArray item = filed;
        item.replace("R301,2026-03-10,2026-03-10,N,100.5", "R301,2026-03-10,2026-03-10,N,103");
        QTest::newRow("an order item edited")
            << item << "difere: QUANTIDADE 110 arquivado, 112.5 agora"
            << QStringList{"alterado depois do arquivamento: item_pedido 101 (PEDIDO 7, PRODUTO R301): PESO_KG 100.5 → 103"}
            << "dia 10/03";
        // Item 103 lies on the day shown as 0, so the row still agrees even though the record is
        // named as changed. That day now adds to 15 - 30 = -15.
        QByteArray shown = filed;
        shown.replace("R301,2026-03-11,2026-03-11,S,10", "R301,2026-03-11,2026-03-11,S,15");
        QTest::newRow("an item of the day shown as 0 edited")
            << shown << "confere"
            << QStringList{"alterado depois do arquivamento: item_pedido 103 (PEDIDO 8, PRODUTO R301): PESO_KG 10 → 15",
                           "dia 11/03/2026: PESO_KG -15 nos registros, mostrado como 0 no mapa"}
            << "dia 10/03";
        // Now 40 - 30 = 10, above zero, so the day counts and the row becomes 110 + 10 = 120. The
        // weight is replaced first because its search text includes the S that the next
        // replacement turns into N on both records of the day.
        QByteArray above = filed;
        above.replace("R301,2026-03-11,2026-03-11,S,10", "R301,2026-03-11,2026-03-11,S,40");
        above.replace("2026-03-11,2026-03-11,S,", "2026-03-11,2026-03-11,N,");
        QTest::newRow("the day no longer below zero")
            << above << "difere: QUANTIDADE 110 arquivado, 120 agora"
            << QStringList{"alterado depois do arquivamento: item_pedido 103 (PEDIDO 8, PRODUTO R301): PESO_KG 10 → 40"} << "dia ";
    }

    void salesLines()
    {
        QFETCH(QByteArray, now);
        QFETCH(QString, result);
        QFETCH(QStringList, records);
        QFETCH(QString, absent);
        QList<SampleLine> lines;
        QString error;
        // This is the row's key date, so the records billed on 10/03 come along with it.
        const auto wanted = [](const QStringList &keys) { return sample::dayOf(keys.value(0)) == QDate(2026, 3, 11); };
        // The fetched column named records hides the helper of that name, hence the leading ::.
        QVERIFY2(sample::compareWithRegister(interstateSales(), ::records(kSalesMap), ::records(now.constData()),
                                             ::records(kSalesRegister), wanted, QStringLiteral("04-vendas-interestaduais"), &lines,
                                             &error),
                 qPrintable(error));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().result, result);
        QCOMPARE(lines.first().agrees, result == QLatin1String("confere"));
        const QStringList &got = lines.first().records;
        for (const QString &r : records)
            QVERIFY2(got.contains(r), qPrintable(r + QStringLiteral("\nnot in:\n") + got.join(QLatin1Char('\n'))));
        // Tested by prefix, unlike the wanted records: "dia " rules out a note on any day,
        // "alterado" any changed record.
        for (const QString &r : got)
            QVERIFY2(!r.startsWith(absent), qPrintable(r));
    }

    // Without the register filed with the pack the lines still compare,
    // and no record is said to have changed.
    void registerWithoutFiledOne()
    {
        QByteArray edited = registerAsFiled();
        edited.replace("2026-03-04 08:01:00,,,250,S", "2026-03-04 08:01:00,,,257,S");
        // The edited weighing still makes the first line differ, 500.5 against 507.5, since that
        // needs just the map and the records now. Naming a changed record needs the filed register
        // as well.
        const QList<SampleLine> lines = linesOf(edited, {}, QDate(2026, 3, 4));
        QCOMPARE(lines.size(), 3);
        QVERIFY(!lines.first().agrees);
        for (const SampleLine &line : lines)
            for (const QString &r : line.records)
                QVERIFY2(!r.contains(QStringLiteral("depois do arquivamento")), qPrintable(r));
    }

    void registerRefusals_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QString>("error");
        QTest::newRow("map without a figure") << QByteArray("DATA,SEQUENCIA,CIDADE,NUMERO_GTA,SERIE,QUANTIDADE\n")
                                              << registerAsFiled() << "o CSV do mapa não tem a coluna PESO_TOTAL";
        // A header with no rows is enough, as the missing column is refused whether or not there
        // are records.
        QTest::newRow("register without the counted column")
            << QByteArray(kMap) << QByteArray("DATA,SEQUENCIA,CIDADE,NUMERO_GTA,SERIE,TABELA,ID,CABECAS,MORTOS,PESO_KG\n")
            << "os registros não têm a coluna CONTA_NO_TOTAL";
        // The figure is quoted in the CSV because it holds a comma; unquoted, it would split into
        // two cells and shift the row.
        QByteArray text = registerAsFiled();
        text.replace(",,,250.5,S", ",,,\"1.615,9\",S");
        QTest::newRow("a figure that is no number") << QByteArray(kMap) << text << "PESO_KG não é um número: 1.615,9";
    }
    void registerRefusals()
    {
        QFETCH(QByteArray, map);
        QFETCH(QByteArray, now);
        QFETCH(QString, error);
        QList<SampleLine> lines;
        QString why;
        // The comparison must return false and put its reasons in why. These are joined by "; ",
        // and endsWith lets the first one carry a row in front of it.
        QVERIFY(!sample::compareWithRegister(slaughter(), records(map.constData()), records(now.constData()), {},
                                             [](const QStringList &) { return true; }, QStringLiteral("01-abate"), &lines, &why));
        // The first problem names it (a record's, with its row).
        QVERIFY2(why.split(QStringLiteral("; ")).first().endsWith(error), qPrintable(why));
    }

    void map_data()
    {
        QTest::addColumn<QByteArray>("filed");
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<QStringList>("results");
        const QByteArray header = "DATA_FATURAMENTO,UF,QUANTIDADE\n";
        const QByteArray rows = "2026-03-04,AM,10\n2026-03-04,BA,20\n2026-03-05,AM,5\n";
        QTest::newRow("unchanged") << header + rows << header + rows << QStringList{"confere", "confere"};
        // The rows are the same in reverse, so position alone is no difference.
        QTest::newRow("moved only") << header + rows << header + "2026-03-05,AM,5\n2026-03-04,BA,20\n2026-03-04,AM,10\n"
                                    << QStringList{"confere", "confere"};
        // An altered row gives one line, not one for a row gone and another for a row added.
        QTest::newRow("one altered")
            << header + rows << header + "2026-03-04,AM,10\n2026-03-04,BA,21\n2026-03-05,AM,5\n"
            << QStringList{"confere", "difere: a linha é outra agora"};
        QTest::newRow("one gone") << header + rows << header + "2026-03-04,BA,20\n2026-03-05,AM,5\n"
                                  << QStringList{"difere: a linha não existe agora", "confere"};
        QTest::newRow("one more now")
            << header + rows << header + rows + "2026-03-04,GO,1\n"
            << QStringList{"confere", "confere", "difere: linha que não foi arquivada"};
        // The row of 05/03 goes from 5 to 6, but onDay keeps just 04/03, so neither a difference
        // nor an extra line may appear.
        QTest::newRow("other day's change unseen")
            << header + rows << header + "2026-03-04,AM,10\n2026-03-04,BA,20\n2026-03-05,AM,6\n" << QStringList{"confere", "confere"};
        QTest::newRow("filed with no rows") << header << header + rows
                                            << QStringList{"difere: linha que não foi arquivada", "difere: linha que não foi arquivada"};
        // The text now is wholly empty, without even a header, and each filed row of the day is
        // still reported as gone.
        QTest::newRow("no rows now") << header + rows << QByteArray()
                                     << QStringList{"difere: a linha não existe agora", "difere: a linha não existe agora"};
        // The values are the same but two columns have changed places, and that alone makes each
        // row another one.
        QTest::newRow("columns changed")
            << header + rows << QByteArray("DATA_FATURAMENTO,QUANTIDADE,UF\n2026-03-04,10,AM\n2026-03-04,20,BA\n")
            << QStringList{"difere: a linha é outra agora", "difere: a linha é outra agora"};
    }
    void map()
    {
        QFETCH(QByteArray, filed);
        QFETCH(QByteArray, now);
        QFETCH(QStringList, results);
        // The date column is looked up in the header that comes with the row, as the filed and
        // present maps may order columns differently. If it is absent, indexOf gives -1, value()
        // an empty string, and the row is on no day.
        const auto onDay = [](const QStringList &header, const QStringList &row) {
            return sample::dayOf(row.value(int(header.indexOf(QStringLiteral("DATA_FATURAMENTO"))))) == QDate(2026, 3, 4);
        };
        const QList<SampleLine> lines = sample::compareWithMap(records(filed.constData()), records(now.constData()), onDay,
                                                               QStringLiteral("04-vendas-interestaduais"));
        QStringList got;
        for (const SampleLine &line : lines) {
            got << line.result;
            QCOMPARE(line.agrees, line.result == QLatin1String("confere"));
        }
        QCOMPARE(got, results);
    }
};

// Runs on QCoreApplication, so no display is needed. The class is declared in a .cpp, so the moc
// output is included below it; without that the test would not link.
QTEST_GUILESS_MAIN(TestSampleLines)
#include "test_sample_lines.moc"
