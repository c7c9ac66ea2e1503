/*
 * Data-driven tests check how the text files of a pack are written and read back, and how a filed
 * CSV is compared with a present one. The parsers for sums, summary and filters are fed accepted
 * and refused texts, and the writers for sums and filters are tested by parsing their own output.
 * Two comparisons are run over CSV rows: compareRows, which holds both tables in memory, and
 * compareCsv, which reads devices and may spill to a folder. The in-memory result serves as the
 * expected answer for the streamed one. Tests share only constant fixtures, so they can run singly
 * or in another order.
 */
#include "Csv.h"
#include "PackCompare.h"
#include "PackFiles.h"
#include "SafeFiles.h"

#include <QBuffer>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra::host::packfiles;

// These declarations let the two types be stored in a QVariant, which is how addColumn and QFETCH
// carry Outcome and QList<MapActions> from a data row to its test.
Q_DECLARE_METATYPE(kovra::host::packfiles::Outcome)
Q_DECLARE_METATYPE(kovra::host::packfiles::MapActions)

namespace {

// Sixty-four lower-case hex digits, the length sha256sum prints. The digest rows below depart from
// it in one respect each: 63 digits, or upper case.
const QByteArray kDigest = QByteArray(64, 'a');

// Turns a literal into records for compareRows. A malformed fixture aborts the whole run through
// qFatal, so a typing slip cannot pass for a comparison result. The text ends at its first NUL
// byte, so fixtures must not hold one.
QList<QStringList> csv(const char *text)
{
    QList<QStringList> records;
    QString error;
    if (!kovra::csv::read(QByteArray(text), &records, &error))
        qFatal("bad CSV fixture: %s", qPrintable(error));
    return records;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data: the data slot runs first
// and the test then runs once per row. The column names given to addColumn must match the QFETCH
// variables in name and type, or the fetch fails at run time.
class TestPackFiles : public QObject {
    Q_OBJECT
private slots:
    // The sums file is outside input: only lines sha256sum writes, naming
    // plain files of the folder, are read.
    void sums_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("names"); // empty: refused
        const QByteArray d = kDigest;
        QTest::newRow("two files") << d + "  01-abate.pdf\n" + d + "  resumo.csv\n"
                                   << QStringList{"01-abate.pdf", "resumo.csv"};
        // Between digest and name stand two characters: a blank, then a second blank or an
        // asterisk. That is why this row passes while "one blank" below is refused.
        QTest::newRow("binary mark") << d + " *01-abate.pdf\n" << QStringList{"01-abate.pdf"};
        QTest::newRow("a name with blanks and accents") << d + "  mapa de produção.pdf\n"
                                                        << QStringList{QStringLiteral("mapa de produção.pdf")};
        QTest::newRow("empty") << QByteArray() << QStringList();
        // The missing line end is the only difference from a valid line, so a file cut off part
        // way is not mistaken for a complete one.
        QTest::newRow("last line cut") << d + "  resumo.csv" << QStringList();
        QTest::newRow("absolute path") << d + "  /etc/passwd\n" << QStringList();
        QTest::newRow("parent folder") << d + "  ../resumo.csv\n" << QStringList();
        QTest::newRow("dot dot alone") << d + "  ..\n" << QStringList();
        QTest::newRow("sub folder") << d + "  a/resumo.csv\n" << QStringList();
        QTest::newRow("backslash") << d + "  a\\b.pdf\n" << QStringList();
        QTest::newRow("hidden") << d + "  .resumo.csv\n" << QStringList();
        QTest::newRow("itself") << d + "  SHA256SUMS\n" << QStringList();
        // Only the line feed ends a line, so the carriage return counts as part of the name and
        // the line is refused instead of being trimmed.
        QTest::newRow("carriage return in the name") << d + "  resumo.csv\r\n" << QStringList();
        // The two lines agree in digest as well, so a repeated name is refused even when it
        // contradicts nothing.
        QTest::newRow("twice") << d + "  resumo.csv\n" + d + "  resumo.csv\n" << QStringList();
        QTest::newRow("short digest") << QByteArray(63, 'a') + "  resumo.csv\n" << QStringList();
        QTest::newRow("upper-case digest") << QByteArray(64, 'A') + "  resumo.csv\n" << QStringList();
        QTest::newRow("one blank") << d + " resumo.csv\n" << QStringList();
        QTest::newRow("no name") << d + "  \n" << QStringList();
        // sha256sum starts a line with a backslash when it has escaped characters in the name.
        // Such lines are refused rather than unescaped.
        QTest::newRow("escaped name") << "\\" + d + "  a\\nb\n" << QStringList();
        // The byte 0xFF cannot occur in UTF-8, so the name cannot be decoded without loss.
        QTest::newRow("not UTF-8") << d + "  a\xff.pdf\n" << QStringList();
        QTest::newRow("blank line") << d + "  resumo.csv\n\n" << QStringList();
    }
    void sums()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, names);
        QList<Sum> read;
        QString error;
        const bool ok = parseSums(text, &read, &error);
        // An empty names list stands for refusal, so a row cannot express "accepted, but with
        // nothing listed"; the parser is expected to refuse an empty text too.
        QCOMPARE(ok, !names.isEmpty());
        if (!ok) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QStringList got;
        for (const Sum &s : read)
            got << s.name;
        QCOMPARE(got, names);
    }

    // What the pack writes is read back the same, in name order.
    void sumsRoundTrip()
    {
        // Written in reverse name order, with a different digest for each file. Reading must put
        // 01-abate.pdf first, and a digest left behind by the sorting would show as 'b' where 'c'
        // belongs.
        const QList<Sum> written{{QByteArray(64, 'b'), "resumo.csv"}, {QByteArray(64, 'c'), "01-abate.pdf"}};
        QList<Sum> read;
        QString error;
        QVERIFY2(parseSums(sumsText(written), &read, &error), qPrintable(error));
        // The size is checked before any indexing: QCOMPARE returns from the test on failure, so
        // read[1] is not reached with a short list.
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].name, QStringLiteral("01-abate.pdf"));
        QCOMPARE(read[0].digest, QByteArray(64, 'c'));
        QCOMPARE(read[1].digest, QByteArray(64, 'b'));
    }

    void summary_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        // Nine columns, which the accepted row fills one for one, with mensagem left empty. Most
        // refused rows below keep this header and spoil one thing in the data.
        const QByteArray header = "mapa,resultado,linhas,arquivos,mensagem,prazo,empresa,inicio,fim\r\n";
        const QByteArray abate = "abate,printed,3,01-abate.pdf 01-abate.csv,,15/04/2026,1,01/03/2026,31/03/2026\r\n";
        QTest::newRow("a pack") << header + abate << true;
        // Columns beyond the known ones are tolerated. chopped(2) takes off the row's CR LF so
        // that ",4" becomes a tenth field, matching the added deixados heading.
        QTest::newRow("a column added at the end")
            << QByteArray("mapa,resultado,linhas,arquivos,mensagem,prazo,empresa,inicio,fim,deixados\r\n")
                   + abate.chopped(2) + ",4\r\n"
            << true;
        QTest::newRow("header only") << header << false;
        QTest::newRow("empty") << QByteArray() << false;
        // Without fim the period has no end, so the header itself is at fault although the row has
        // as many fields as the header.
        QTest::newRow("no period column") << QByteArray("mapa,resultado,empresa,inicio\r\nabate,printed,1,01/03/2026\r\n") << false;
        QTest::newRow("a field short") << header + "abate,printed,3\r\n" << false;
        // 31/02/2026 has the right form but is no calendar date, so checking the digits alone
        // would let it through.
        QTest::newRow("impossible date")
            << header + "abate,printed,3,x,,15/04/2026,1,31/02/2026,31/03/2026\r\n" << false;
        QTest::newRow("end before start")
            << header + "abate,printed,3,x,,15/04/2026,1,01/04/2026,31/03/2026\r\n" << false;
        QTest::newRow("company not a number") << header + "abate,printed,3,x,,15/04/2026,um,01/03/2026,31/03/2026\r\n" << false;
        // The first row covers March 2026 and the second February. A summary yields a single
        // company, from and to, so rows that disagree on them are refused.
        QTest::newRow("two periods")
            << header + abate + "recepcao-estadual,printed,3,x,,15/04/2026,1,01/02/2026,28/02/2026\r\n" << false;
        QTest::newRow("a map twice") << header + abate + abate << false;
    }
    void summary()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        Summary read;
        QString error;
        QCOMPARE(parseSummary(text, &read, &error), ok);
        if (!ok)
            return;
        // Both accepted texts carry the same abate row, so one set of expected values serves them.
        // The outcome is kept here as the word in the file; turning it into an Outcome is tested
        // separately.
        QCOMPARE(read.company, QStringLiteral("1"));
        QCOMPARE(read.from, QDate(2026, 3, 1));
        QCOMPARE(read.to, QDate(2026, 3, 31));
        QCOMPARE(read.maps.size(), 1);
        QCOMPARE(read.maps[0].map, QStringLiteral("abate"));
        QCOMPARE(read.maps[0].outcome, QStringLiteral("printed"));
    }

    // The actions a pack's maps were made with read back as they were,
    // whatever their values hold.
    void filters_data()
    {
        QTest::addColumn<QList<MapActions>>("maps");
        QTest::newRow("none") << QList<MapActions>{};
        QTest::newRow("a set on two maps") << QList<MapActions>{{"abate", {{FilterAction::Set, "NumSIF", "1"}}},
                                                                {"producao", {{FilterAction::Set, "NumSIF", "1"}}}};
        // The value holds a backslash followed by the letter n as well as a real CR LF, so an
        // encoding that confuses the two would fail. It also has a comma, quotes and an equals
        // sign. The last action shows that a Set may have an empty value.
        QTest::newRow("a memo, commas, quotes, line ends")
            << QList<MapActions>{{"producao",
                                  {{FilterAction::Set, "memoLinhaProd", "1\\n2,3 \"x\"=y\r\nz"},
                                   {FilterAction::Tick, "ckvisualizaSobras", {}},
                                   {FilterAction::Untick, "chkAbertos", {}},
                                   {FilterAction::Set, "edDestino", {}}}}};
    }
    void filters()
    {
        QFETCH(QList<MapActions>, maps);
        QList<MapActions> read;
        QString error;
        // The writer's output goes straight to the parser, so the test fixes what survives the
        // round trip and not the exact text in between.
        QVERIFY2(parseFilters(filtersText(maps), &read, &error), qPrintable(error));
        QCOMPARE(read.size(), maps.size());
        for (qsizetype m = 0; m < read.size(); ++m) {
            QCOMPARE(read[m].map, maps[m].map);
            QCOMPARE(read[m].actions.size(), maps[m].actions.size());
            for (qsizetype i = 0; i < read[m].actions.size(); ++i) {
                QCOMPARE(read[m].actions[i].kind, maps[m].actions[i].kind);
                QCOMPARE(read[m].actions[i].name, maps[m].actions[i].name);
                QCOMPARE(read[m].actions[i].value, maps[m].actions[i].value);
            }
        }
    }
    void badFilters_data()
    {
        QTest::addColumn<QByteArray>("text");
        const QByteArray header = "mapa,acao,controle,valor\r\n";
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no value column") << QByteArray("mapa,acao,controle\r\nabate,--tick,ckX\r\n");
        QTest::newRow("an action of no kind") << header + "abate,--map,abate,\r\n";
        // The value column must be empty for a tick, whereas a Set may leave it empty or fill it.
        QTest::newRow("a tick with a value") << header + "abate,--tick,ckX,1\r\n";
        QTest::newRow("no control") << header + "abate,--set,,1\r\n";
        QTest::newRow("no map") << header + ",--set,NumSIF,1\r\n";
        QTest::newRow("a field short") << header + "abate,--set,NumSIF\r\n";
        // The rows of one map must stand together: abate, producao, abate is refused rather than
        // merged into one abate entry.
        QTest::newRow("a map's actions apart")
            << header + "abate,--set,NumSIF,1\r\nproducao,--set,NumSIF,1\r\nabate,--tick,ckX,\r\n";
    }
    void badFilters()
    {
        QFETCH(QByteArray, text);
        QList<MapActions> read;
        QString error;
        QVERIFY(!parseFilters(text, &read, &error));
        QVERIFY(!error.isEmpty());
    }

    // The summary's outcome words: this version writes Portuguese ones, and
    // reads the English ones of packs filed before as the same outcomes.
    void outcomes_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<Outcome>("outcome");
        // For an earlier word this differs from the word read: "printed" gives Outcome::Printed,
        // which is written as "impresso". Reading and writing back therefore updates old words
        // instead of preserving them.
        QTest::addColumn<QString>("writtenNow"); // the word this version writes for it
        const QString printed = QStringLiteral("impresso"), noRows = QStringLiteral("sem movimento"),
                      refused = QStringLiteral("recusado"), failed = QStringLiteral("falhou");
        QTest::newRow("impresso") << printed << Outcome::Printed << printed;
        QTest::newRow("sem movimento") << noRows << Outcome::NoRows << noRows;
        QTest::newRow("recusado") << refused << Outcome::Refused << refused;
        QTest::newRow("falhou") << failed << Outcome::Failed << failed;
        QTest::newRow("earlier printed") << QStringLiteral("printed") << Outcome::Printed << printed;
        QTest::newRow("earlier no rows") << QStringLiteral("no rows") << Outcome::NoRows << noRows;
        QTest::newRow("earlier refused") << QStringLiteral("refused") << Outcome::Refused << refused;
        QTest::newRow("earlier failed") << QStringLiteral("failed") << Outcome::Failed << failed;
        // Matching is exact in case and blanks. Whatever does not match becomes Unknown, for which
        // outcomeWord gives an empty string.
        QTest::newRow("another case") << QStringLiteral("Impresso") << Outcome::Unknown << QString();
        QTest::newRow("with a space") << QStringLiteral("impresso ") << Outcome::Unknown << QString();
        QTest::newRow("a word of no outcome") << QStringLiteral("arquivado") << Outcome::Unknown << QString();
        QTest::newRow("empty") << QString() << Outcome::Unknown << QString();
    }
    void outcomes()
    {
        QFETCH(QString, word);
        QFETCH(Outcome, outcome);
        QFETCH(QString, writtenNow);
        QCOMPARE(outcomeNamed(word), outcome);
        QCOMPARE(outcomeWord(outcome), writtenNow);
    }

    void rows_data()
    {
        QTest::addColumn<QList<QStringList>>("filed");
        QTest::addColumn<QList<QStringList>>("now");
        QTest::addColumn<QList<int>>("counts"); // added, removed, altered
        QTest::addColumn<QStringList>("first");
        // The row 2,20 stands twice on purpose: the comparison has to count copies, not just note
        // whether a row is present.
        const auto filed = csv("LOTE,PESO\n1,10\n2,20\n2,20\n3,30\n");
        QTest::newRow("same") << filed << filed << QList<int>{0, 0, 0} << QStringList{};
        QTest::newRow("moved rows are unchanged") << filed << csv("LOTE,PESO\n3,30\n2,20\n1,10\n2,20\n")
                                                  << QList<int>{0, 0, 0} << QStringList{};
        // 3,30 is gone and 3,31 is new. The two are reported as one alteration, not as one removal
        // plus one addition.
        QTest::newRow("one weight edited") << filed << csv("LOTE,PESO\n1,10\n2,20\n2,20\n3,31\n") << QList<int>{0, 0, 1}
                                           << QStringList{"altered:3,30>3,31"};
        // Two copies against one leaves a single removal, although the same row is still found in
        // the present table.
        QTest::newRow("a copy of a row gone") << filed << csv("LOTE,PESO\n1,10\n2,20\n3,30\n") << QList<int>{0, 1, 0}
                                              << QStringList{"removed:2,20>"};
        QTest::newRow("a row added") << filed << csv("LOTE,PESO\n1,10\n2,20\n2,20\n3,30\n4,\"4,5\"\n")
                                     << QList<int>{1, 0, 0} << QStringList{"added:>4,\"4,5\""};
        // The present table lacks even a header, yet the four filed data rows count as removed and
        // the header is not counted among them.
        QTest::newRow("no rows now") << filed << QList<QStringList>{} << QList<int>{0, 4, 0}
                                     << QStringList{"removed:1,10>", "removed:2,20>", "removed:2,20>", "removed:3,30>"};
    }
    void rows()
    {
        QFETCH(QList<QStringList>, filed);
        QFETCH(QList<QStringList>, now);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, first);
        const RowComparison c = compareRows(filed, now, 5);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE((QList<int>{c.added, c.removed, c.altered}), counts);
        QCOMPARE(c.unchanged(), counts == (QList<int>{0, 0, 0}));
        QStringList got;
        for (const RowChange &r : c.first) {
            // Each change is flattened to kind:before>after, the form used in the data rows. An
            // added row has nothing before the ">" and a removed one nothing after it.
            const char *kind = r.kind == RowChange::Added ? "added" : r.kind == RowChange::Removed ? "removed" : "altered";
            got << QString::fromLatin1(kind) + QLatin1Char(':') + r.before + QLatin1Char('>') + r.after;
        }
        QCOMPARE(got, first);
    }

    // The streamed comparison gives the whole one's answer, whether the
    // rows fit in memory or go to disk in sorted runs (a bound of one byte
    // makes a run of every row, and more runs than are merged at once).
    void streamed_data()
    {
        QTest::addColumn<QByteArray>("filed");
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<qint64>("memory");
        const QByteArray filed = "LOTE,PESO\n1,10\n2,20\n2,20\n3,30\n";
        // Every case is repeated under all three bounds and must give the same answer. The bound
        // is put into the row name so that a failure tells which one was in use.
        for (const qint64 memory : {qint64(1), qint64(300), kCompareMemory}) {
            const QByteArray bound = QByteArray::number(memory);
            QTest::newRow("same, " + bound) << filed << filed << memory;
            QTest::newRow("moved, " + bound) << filed << QByteArray("LOTE,PESO\n3,30\n2,20\n1,10\n2,20\n") << memory;
            QTest::newRow("one edited, " + bound) << filed << QByteArray("LOTE,PESO\n1,10\n2,20\n2,20\n3,31\n") << memory;
            QTest::newRow("a copy gone, " + bound) << filed << QByteArray("LOTE,PESO\n1,10\n2,20\n3,30\n") << memory;
            // An empty array stands for a file that is not there: the test then passes a null
            // device to compareCsv and an empty table to compareRows.
            QTest::newRow("no file now, " + bound) << filed << QByteArray() << memory;
            QTest::newRow("other header, " + bound) << filed << QByteArray("LOTE,KG\n1,10\n") << memory;
            // One quoted field holds CR LF on the filed side and a lone CR on the other, and the
            // rows also change places. The two line ends must stay distinct when rows are written
            // to disk and read back.
            QTest::newRow("control characters, " + bound)
                << QByteArray("C\n\"a\r\nb\"\n\"x,\ty\"\n") << QByteArray("C\n\"x,\ty\"\n\"a\rb\"\n") << memory;
            // Many rows with copies, shuffled and changed here and there.
            QRandomGenerator random(7);
            // The generator is created anew with the same seed for each bound, so all bounds see
            // identical rows and a failure can be repeated.
            QByteArray many = "A,B\n";
            QByteArray changed = "A,B\n";
            for (int i = 0; i < 700; ++i) {
                // At most 150 × 3 = 450 different rows can arise, so 700 draws are bound to
                // contain copies.
                const QByteArray row = QByteArray::number(random.bounded(150)) + ",x" + QByteArray::number(i % 3) + "\n";
                many += row;
                // Of the twenty equally likely values, 0 drops the row, 1 replaces it, 2 keeps it
                // and adds a new row after it, and the rest keep it as it is.
                const int fate = random.bounded(20);
                if (fate == 0)
                    continue; // removed
                changed += fate == 1 ? QByteArray::number(i) + ",altered\n" : row;
                if (fate == 2)
                    changed += "new," + QByteArray::number(i) + "\n";
            }
            QTest::newRow("many rows, " + bound) << many << changed << memory;
        }
    }
    void streamed()
    {
        QFETCH(QByteArray, filed);
        QFETCH(QByteArray, now);
        QFETCH(qint64, memory);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QString error;
        const kovra::platform::files::Folder folder = kovra::platform::files::Folder::open(scratch.path(), &error);
        QVERIFY2(folder.isOpen(), qPrintable(error));
        QBuffer filedDevice(&filed);
        QBuffer nowDevice(&now);
        QVERIFY(filedDevice.open(QIODevice::ReadOnly) && nowDevice.open(QIODevice::ReadOnly));
        RowComparison streamed;
        QVERIFY2(compareCsv(&filedDevice, now.isEmpty() ? nullptr : &nowDevice, folder.fd(), &streamed, &error, 5, memory),
                 qPrintable(error));
        // The expected answer is computed by the in-memory comparison, so the data rows need no
        // counts of their own. The same 5 is given to both calls; otherwise their lists of first
        // changes could differ in length.
        const RowComparison whole = compareRows(csv(filed.constData()), now.isEmpty() ? QList<QStringList>{} : csv(now.constData()), 5);
        QCOMPARE(streamed.headerChanged, whole.headerChanged);
        QCOMPARE((QList<int>{streamed.added, streamed.removed, streamed.altered}),
                 (QList<int>{whole.added, whole.removed, whole.altered}));
        // filedRows leaves out the header, hence the minus one.
        QCOMPARE(streamed.filedRows, qint64(csv(filed.constData()).size() - 1));
        QCOMPARE(streamed.first.size(), whole.first.size());
        for (qsizetype i = 0; i < whole.first.size(); ++i) {
            QCOMPARE(streamed.first[i].kind, whole.first[i].kind);
            QCOMPARE(streamed.first[i].before, whole.first[i].before);
            QCOMPARE(streamed.first[i].after, whole.first[i].after);
        }
        // The runs on disk go with the comparison.
        QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A filed CSV that is no CSV is a fault of the comparison, not a change.
    void streamedBadCsv()
    {
        QTemporaryDir scratch;
        QString error;
        const kovra::platform::files::Folder folder = kovra::platform::files::Folder::open(scratch.path(), &error);
        // The quote opened in the second field is not closed before the text ends, so the last
        // record cannot be completed.
        QByteArray bad = "A,B\n1,\"open\n";
        QByteArray good = "A,B\n1,2\n";
        QBuffer badDevice(&bad), goodDevice(&good);
        QVERIFY(badDevice.open(QIODevice::ReadOnly) && goodDevice.open(QIODevice::ReadOnly));
        RowComparison result;
        // With a bound of one byte the fault has to come through the path that writes runs to
        // disk. Only the word for quotes is looked for in the message, leaving its wording free.
        QVERIFY(!compareCsv(&badDevice, &goodDevice, folder.fd(), &result, &error, 5, 1));
        QVERIFY2(error.contains(QStringLiteral("aspas")), qPrintable(error));
    }

    void headerChange()
    {
        // The data rows are equal and only a column name differs. That alone must make unchanged()
        // false, or figures filed under another heading would pass as the same.
        const RowComparison c = compareRows(csv("A,B\n1,2\n"), csv("A,C\n1,2\n"));
        QVERIFY(c.headerChanged);
        QVERIFY(!c.unchanged());
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPackFiles)
#include "test_pack_files.moc"
