/*
 * Checks CSV writing and reading, each against fixed bytes and then against each other. Writing
 * goes from a single field through a line and a record to a whole text. Reading is tried by two
 * routes, csv::read on bytes in memory and csv::Reader on a device, which must agree on the
 * records and on the error. The round trip joins the two halves: what csv::text writes must come
 * back as the same fields.
 */
#include "Csv.h"

#include <QBuffer>
#include <QTest>

using namespace kovra;

namespace {

using Records = QList<QStringList>;

// Hands out one byte a read, so every pair the reader looks at (a doubled
// quote, CR LF) is split between two reads.
class Trickle : public QIODevice {
public:
    // Opens itself, so a test can pass it to a reader straight away.
    explicit Trickle(QByteArray bytes)
        : bytes_(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    // Sequential, so a reader cannot seek or learn the full size beforehand; it has to go by what
    // each read brings.
    bool isSequential() const override { return true; }
    // The base class is asked too, because bytes already handed out may still wait in QIODevice's
    // own buffer.
    bool atEnd() const override { return at_ >= bytes_.size() && QIODevice::atEnd(); }

protected:
    // Gives one byte however many are asked for. At the end it returns -1, which tells QIODevice
    // that no more will come; 0 is kept for a request of no size while bytes remain.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (at_ >= bytes_.size() || maxSize <= 0)
            return at_ >= bytes_.size() ? -1 : 0;
        *data = bytes_[at_++];
        return 1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};

// Collects the records of a device until next() returns false. That happens at the end of the data
// and on an error alike, so failed() is asked afterwards to tell them apart. Records read before
// an error stay in the list.
bool readDevice(QIODevice *device, Records *records, QString *error)
{
    records->clear();
    csv::Reader reader(device);
    QStringList fields;
    while (reader.next(&fields))
        records->append(fields);
    *error = reader.error();
    return !reader.failed();
}

} // namespace

class TestCsv : public QObject {
    Q_OBJECT
private slots:
    // A field is quoted exactly when it holds a comma, a quote, CR or LF;
    // the other control characters stand as they are.
    void field_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Rio Verde" << "Rio Verde";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("number") << "-1234.5" << "-1234.5";
        QTest::newRow("accents") << QStringLiteral("São João d'Aliança") << QStringLiteral("São João d'Aliança");
        QTest::newRow("comma") << "a,b" << "\"a,b\"";
        // An inner quote is doubled and the field gets a pair around it. In the next row two
        // quotes become four, and six with the pair.
        QTest::newRow("quote") << "30\" tela" << "\"30\"\" tela\"";
        QTest::newRow("quotes only") << "\"\"" << "\"\"\"\"\"\"";
        QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
        // Must be quoted because the reader takes a bare CR outside quotes as a line end, and the
        // field would lose it.
        QTest::newRow("bare carriage return") << "Sorriso\r" << "\"Sorriso\r\"";
        QTest::newRow("CR LF") << "a\r\nb" << "\"a\r\nb\"";
        QTest::newRow("tab") << "a\tb" << "a\tb";
        QTest::newRow("form feed") << "a\fb" << "a\fb";
        // Put together from QChar(0), since a plain literal would be cut at the NUL.
        QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"))
                             << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
        QTest::newRow("blanks around") << "  a  " << "  a  ";
    }
    void field()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(csv::field(text), written);
    }

    void record()
    {
        QCOMPARE(csv::record({"DATA", "CIDADE", "QUANTIDADE"}), QByteArray("DATA,CIDADE,QUANTIDADE\r\n"));
        QCOMPARE(csv::record({QStringLiteral("Goiânia, GO"), "1.5"}), QByteArray("\"Goi\xc3\xa2nia, GO\",1.5\r\n"));
        // A record without fields is still a line end. Read back, such a line is one empty field.
        QCOMPARE(csv::record({}), QByteArray("\r\n"));
        // A line is text without a line end; a record is UTF-8 bytes with CR LF.
        QCOMPARE(csv::line({"a", "b,c"}), QStringLiteral("a,\"b,c\""));
        QCOMPARE(csv::text({{"a"}, {"b", ""}}), QByteArray("a\r\nb,\r\n"));
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Records>("records");
        QTest::addColumn<bool>("ok");
        QTest::newRow("CR LF") << QByteArray("a,b\r\n1,2\r\n") << Records{{"a", "b"}, {"1", "2"}} << true;
        QTest::newRow("LF") << QByteArray("a,b\n1,2\n") << Records{{"a", "b"}, {"1", "2"}} << true;
        QTest::newRow("bare CR as the line end") << QByteArray("a,b\r1,2\r") << Records{{"a", "b"}, {"1", "2"}} << true;
        QTest::newRow("no last line end") << QByteArray("a,b\n1,2") << Records{{"a", "b"}, {"1", "2"}} << true;
        QTest::newRow("nothing") << QByteArray() << Records{} << true;
        // An empty line counts as a record of one empty field, while input of no bytes at all
        // gives no record.
        QTest::newRow("an empty line") << QByteArray("a\r\n\r\nb\r\n") << Records{{"a"}, {""}, {"b"}} << true;
        QTest::newRow("quoted comma, quote, line break")
            << QByteArray("a,\"x,\"\"y\"\"\nz\"\n") << Records{{"a", "x,\"y\"\nz"}} << true;
        QTest::newRow("quoted bare CR") << QByteArray("1,\"Sorriso\r\",MT\r\n") << Records{{"1", "Sorriso\r", "MT"}} << true;
        // The closing quote is the last byte, with no line end after it, and the empty field must
        // still be counted.
        QTest::newRow("empty quoted field last") << QByteArray("a,\"\"") << Records{{"a", ""}} << true;
        QTest::newRow("empty fields") << QByteArray(",\n") << Records{{"", ""}} << true;
        // The length 13 is given because the bytes hold a NUL, where a length worked out from the
        // literal would stop.
        QTest::newRow("tab, form feed and NUL unquoted")
            << QByteArray("a\tb,c\fd,e\0f\r\n", 13) << Records{{"a\tb", "c\fd", QString(QStringLiteral("e") + QChar(0) + "f")}}
            << true;
        QTest::newRow("UTF-8") << QByteArray("Bras\xc3\xadlia\r\n") << Records{{QStringLiteral("Brasília")}} << true;
        // In this row and the two after it the records are left empty, as they are not compared
        // when reading fails.
        QTest::newRow("quote never closed") << QByteArray("a,\"b\n") << Records{} << false;
        QTest::newRow("text after closing quote") << QByteArray("\"a\"b\n") << Records{} << false;
        QTest::newRow("quote inside a field") << QByteArray("a\"b\n") << Records{} << false;
    }
    // Bytes and a device that hands them out one at a time read alike.
    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(Records, records);
        QFETCH(bool, ok);
        Records got;
        QString error;
        QCOMPARE(csv::read(text, &got, &error), ok);
        QCOMPARE(error.isEmpty(), ok);
        if (ok)
            QCOMPARE(got, records);
        Trickle device(text);
        Records trickled;
        QString trickleError;
        QCOMPARE(readDevice(&device, &trickled, &trickleError), ok);
        // Not just a failure in both routes but the same message, so the line it names cannot
        // depend on how the bytes were split.
        QCOMPARE(trickleError, error);
        if (ok)
            QCOMPARE(trickled, records);
    }

    void errorNamesTheLine()
    {
        Records got;
        QString error;
        QVERIFY(!csv::read("a\r\n\"b\nc\"\r\nd\"e\r\n", &got, &error));
        QVERIFY2(error.contains(QLatin1String("4")), qPrintable(error));
    }

    // Whatever a register holds, its CSV reads back as the same fields.
    void roundTrip_data()
    {
        QTest::addColumn<Records>("records");
        QString every;
        // The 128 characters from NUL to DEL, among them CR, LF, the comma and the quote.
        for (char16_t c = 0; c < 0x80; ++c)
            every += QChar(c);
        QTest::newRow("a city with a bare CR") << Records{{"DATA", "CIDADE"}, {"2026-03-02", "Sorriso\r"}};
        QTest::newRow("control characters")
            << Records{{"\r", "\n", "\t", "\f", QString(QChar(0)), QString(QChar(0x1b)), QString(QChar(0x7f))}};
        QTest::newRow("every ASCII character") << Records{{every, every}, {every}};
        QTest::newRow("quotes and commas") << Records{{"\"", ",", "\",\"", "\"\""}};
        QTest::newRow("blanks") << Records{{" ", "  a", "b  "}};
        QTest::newRow("empty fields") << Records{{""}, {"", ""}, {"", "", ""}};
        // Long enough to need several reads, with a CR and a quote at its end that must still be
        // understood after them.
        QTest::newRow("beyond a read") << Records{{QString(100000, QLatin1Char('x')) + "\r\"", "y"}, {"z"}};
        QTest::newRow("not Latin") << Records{{QStringLiteral("Ñandú"), QStringLiteral("中文"), QStringLiteral("🐂")}};
    }
    void roundTrip()
    {
        QFETCH(Records, records);
        const QByteArray bytes = csv::text(records);
        Records got;
        QString error;
        QVERIFY2(csv::read(bytes, &got, &error), qPrintable(error));
        QCOMPARE(got, records);
        QBuffer buffer;
        buffer.setData(bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // The same bytes again through a device that, unlike Trickle, can seek and give many bytes
        // at once. readDevice clears the records of the first pass.
        QVERIFY2(readDevice(&buffer, &got, &error), qPrintable(error));
        QCOMPARE(got, records);
    }
};

QTEST_GUILESS_MAIN(TestCsv)
#include "test_csv.moc"
