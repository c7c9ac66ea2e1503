// The Oracle forms the statements use as they stand (DECODE, NVL, TRUNC,
// date + days, INSTR, DUAL), as the application's login sees them through the
// database's search_path.

#include "hostdb_support.h"

#include <QTest>

using namespace kovra::test;
using namespace kovra::test::hostdb;

class CompatTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void expressions_data();
    void expressions();

    void decodeWithBoundParameters_data();
    void decodeWithBoundParameters();

    void periodBoundary_data();
    void periodBoundary();

    void decodeFoldsToTheIndexedColumn();
    void dualHasOneRow();

private:
    std::unique_ptr<PgConn> conn_;
};

void CompatTest::initTestCase()
{
    conn_ = std::make_unique<PgConn>();
}

void CompatTest::cleanupTestCase()
{
    conn_.reset();
}

// Each expression is selected alone; its text form is compared, a null
// QString standing for SQL NULL.
void CompatTest::expressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");

    // DECODE
    QTest::newRow("decode first pair") << "decode(1, 1, 10, 20)" << "10";
    QTest::newRow("decode fourth pair") << "decode(4, 1, 10, 2, 20, 3, 30, 4, 40)" << "40";
    QTest::newRow("decode fourth pair, default unused") << "decode(4, 1, 10, 2, 20, 3, 30, 4, 40, 99)" << "40";
    QTest::newRow("decode first match wins") << "decode(2, 2, 10, 2, 20, 99)" << "10";
    QTest::newRow("decode eighth pair") << "decode(8, 1,1, 2,2, 3,3, 4,4, 5,5, 6,6, 7,7, 8,80)" << "80";
    QTest::newRow("decode no match, no default") << "decode(5, 1, 10)" << QString();
    QTest::newRow("decode no match, default") << "decode(5, 1, 10, 99)" << "99";
    QTest::newRow("decode NULL matches NULL") << "decode(NULL::numeric, NULL, 1, 2)" << "1";
    QTest::newRow("decode NULL does not match 0") << "decode(NULL::numeric, 0, 1, 2)" << "2";
    QTest::newRow("decode 0 does not match NULL") << "decode(0::numeric, NULL, 1, 2)" << "2";
    QTest::newRow("decode numeric against integer literal") << "decode(1.0::numeric, 1, 7.5, 0)" << "7.5";
    QTest::newRow("decode 'all' filter gives the column") << "decode(0::numeric, 0, 123::numeric, 0::numeric)" << "123";
    QTest::newRow("decode filter value gives itself") << "decode(5::numeric, 0, 123::numeric, 5::numeric)" << "5";
    QTest::newRow("decode text match") << "decode('F'::varchar, 'F', 'FEMEA', 'M', 'MACHO')" << "FEMEA";
    QTest::newRow("decode text no match") << "decode('X'::varchar, 'F', 'FEMEA', 'M', 'MACHO')" << QString();
    QTest::newRow("decode text is case-sensitive") << "decode('f'::varchar, 'F', 'FEMEA', 'OUTRO')" << "OUTRO";
    QTest::newRow("decode leftover weight") << "decode(1::numeric, 1, 12.500::numeric, 0)" << "12.500";
    QTest::newRow("decode no leftover weight") << "decode(0::numeric, 1, 12.500::numeric, 0)" << "0";

    // NVL
    QTest::newRow("nvl null numeric") << "nvl(NULL::numeric, 0)" << "0";
    QTest::newRow("nvl value kept") << "nvl(5::numeric, 0)" << "5";
    QTest::newRow("nvl null text") << "nvl(NULL::varchar, ' ')" << " ";
    QTest::newRow("nvl untyped") << "nvl(NULL, '0')" << "0";
    QTest::newRow("nvl integer and numeric") << "nvl(NULL::integer, 2.5)" << "2.5";
    QTest::newRow("nvl both null") << "nvl(NULL::numeric, NULL)" << QString();

    // TRUNC of a date
    QTest::newRow("trunc last second") << "trunc(timestamp '2026-03-31 23:59:59')" << "2026-03-31 00:00:00";
    QTest::newRow("trunc midnight") << "trunc(timestamp '2026-03-31 00:00:00')" << "2026-03-31 00:00:00";
    QTest::newRow("trunc date") << "trunc(date '2026-03-31')" << "2026-03-31 00:00:00";
    QTest::newRow("trunc null") << "trunc(NULL::timestamp)" << QString();

    // date + days
    QTest::newRow("plus 0.99999 is the last second") << "trunc(timestamp '2026-03-31 15:00') + 0.99999" << "2026-03-31 23:59:59";
    QTest::newRow("plus one day") << "timestamp '2026-03-31 15:00' + 1" << "2026-04-01 15:00:00";
    QTest::newRow("plus half a day") << "timestamp '2026-03-31 00:00' + 0.5" << "2026-03-31 12:00:00";
    QTest::newRow("days plus date") << "1.25 + timestamp '2026-02-28 00:00'" << "2026-03-01 06:00:00";
    QTest::newRow("minus a quarter day") << "timestamp '2026-03-01 00:00' - 0.25" << "2026-02-28 18:00:00";
    QTest::newRow("plus negative days") << "timestamp '2026-03-01 00:00' + (-1)" << "2026-02-28 00:00:00";
    QTest::newRow("plus rounds to the second") << "timestamp '2026-03-01 00:00' + 0.000001" << "2026-03-01 00:00:00";
    QTest::newRow("plus null days") << "timestamp '2026-03-01 00:00' + NULL::numeric" << QString();
    QTest::newRow("date text in DMY order") << "trunc('31/03/2026 10:00'::timestamp) + 0.99999" << "2026-03-31 23:59:59";

    // INSTR
    QTest::newRow("instr at start") << "instr('SUINO MACHO', 'SUINO')" << "1";
    QTest::newRow("instr absent") << "instr('PORCA', 'PORCO')" << "0";
    QTest::newRow("instr inside") << "instr('CARCACA PORCO', 'PORCO', 1, 1)" << "9";
    QTest::newRow("instr second occurrence") << "instr('BOVINO', 'O', 1, 2)" << "6";
    QTest::newRow("instr from a position") << "instr('CORPORATE FLOOR', 'OR', 3, 2)" << "14";
    QTest::newRow("instr backwards") << "instr('CORPORATE FLOOR', 'OR', -3, 2)" << "2";
    QTest::newRow("instr backwards from the end") << "instr('CORPORATE FLOOR', 'OR', -1, 1)" << "14";
    QTest::newRow("instr overlapping occurrences") << "instr('aaa', 'aa', 1, 2)" << "2";
    QTest::newRow("instr start past the end") << "instr('abc', 'a', 10)" << "0";
    QTest::newRow("instr start 0") << "instr('abc', 'a', 0)" << "0";
    QTest::newRow("instr too few occurrences") << "instr('abcabc', 'abc', 1, 3)" << "0";
    QTest::newRow("instr null text") << "instr(NULL, 'a')" << QString();
    QTest::newRow("instr varchar column type") << "instr('BOVINO FEMEA'::varchar(60), 'FEMEA')" << "8";

    // Numbers and dates where a text is wanted (UPPER, LOWER, LIKE)
    QTest::newRow("upper of a number") << "upper(105::numeric)" << "105";
    QTest::newRow("upper drops trailing zeros") << "upper(12.500::numeric)" << "12.5";
    QTest::newRow("lower of an integer") << "lower(7)" << "7";
    QTest::newRow("upper of a null number") << "upper(NULL::numeric)" << QString();
    QTest::newRow("upper of a midnight date") << "upper(timestamp '2026-03-05 00:00:00')" << "05/03/2026";
    QTest::newRow("lower of a date with time") << "lower(timestamp '2026-03-05 10:11:12')" << "05/03/2026 10:11:12";
    QTest::newRow("upper of a text still folds") << "upper('bovino'::varchar)" << "BOVINO";
    QTest::newRow("upper of an untyped literal is text") << "upper('abc')" << "ABC";
    QTest::newRow("number like its start") << "105::numeric like '10%'" << "true";
    QTest::newRow("number like inside") << "12.5::numeric like '%2.5%'" << "true";
    QTest::newRow("number not like") << "105::numeric like '2%'" << "false";
    QTest::newRow("integer like") << "12 like '%2'" << "true";
    QTest::newRow("date like its month") << "timestamp '2026-03-05 00:00' like '%/03/2026'" << "true";
}

void CompatTest::expressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    const Outcome r = run(*conn_, QStringLiteral("SELECT (%1)::text").arg(expression));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.first(), expected);
    QCOMPARE(r.first().isNull(), expected.isNull());
}

// The statements' filters with the parameters bound as the data layer binds
// them: numbers as numeric, strings untyped.
void CompatTest::decodeWithBoundParameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("value");
    QTest::addColumn<unsigned int>("type");
    QTest::addColumn<QString>("expected");

    const QString numberFilter = QStringLiteral("SELECT decode($1, 0, 42::numeric, $1)::text");
    QTest::newRow("numeric 0 means all") << numberFilter << "0" << kNumeric << "42";
    QTest::newRow("numeric value") << numberFilter << "7" << kNumeric << "7";
    QTest::newRow("numeric with decimals") << numberFilter << "7.5" << kNumeric << "7.5";

    const QString countryFilter = QStringLiteral("SELECT decode($1, '0', 105::numeric, $1)::text");
    QTest::newRow("untyped '0' against a numeric column") << countryFilter << "0" << 0u << "105";
    QTest::newRow("untyped id against a numeric column") << countryFilter << "63" << 0u << "63";

    const QString stateFilter = QStringLiteral("SELECT decode($1, '0', 'SP'::varchar(2), $1)::text");
    QTest::newRow("untyped '0' against a text column") << stateFilter << "0" << 0u << "SP";
    QTest::newRow("untyped state") << stateFilter << "PR" << 0u << "PR";

    const QString lineFilter = QStringLiteral("SELECT decode(nvl($1, '0'), '0', '15'::varchar(10), nvl($1, '0'))::text");
    QTest::newRow("null line code means all") << lineFilter << QString() << 0u << "15";
    QTest::newRow("line code") << lineFilter << "21" << 0u << "21";

    // A lookup's search over a numeric column, the text bound untyped as the
    // dialogs bind it: the case modes and LIKE work on the number's text,
    // a comparison compares numbers (9 < 10, where texts would say '9' > '10').
    const QString numbers = QStringLiteral("SELECT string_agg(n::text, ',' ORDER BY n) FROM "
                                           "(VALUES (9::numeric), (10), (105), (210)) v(n) WHERE %1");
    QTest::newRow("upper like on numbers") << numbers.arg("upper(n) like $1") << "10%" << 0u << "10,105";
    QTest::newRow("lower like on numbers") << numbers.arg("lower(n) like $1") << "%0%" << 0u << "10,105,210";
    QTest::newRow("plain like on numbers") << numbers.arg("n like $1") << "%5" << 0u << "105";
    QTest::newRow("less than compares numbers") << numbers.arg("n < $1") << "10" << 0u << "9";
    QTest::newRow("equal compares numbers") << numbers.arg("n = $1") << "105.0" << 0u << "105";
    QTest::newRow("upper less than compares texts") << numbers.arg("upper(n) < $1") << "10" << 0u << QString();
    const QString days = QStringLiteral("SELECT string_agg(to_char(d, 'DD'), ',' ORDER BY d) FROM "
                                        "(VALUES (timestamp '2026-03-05'), ('2026-03-15'), ('2026-04-05')) v(d) WHERE %1");
    QTest::newRow("upper like on dates") << days.arg("upper(d) like $1") << "%/03/2026" << 0u << "05,15";
    QTest::newRow("dates compared as dates") << days.arg("d >= $1") << "15/03/2026" << 0u << "15,05";
}

void CompatTest::decodeWithBoundParameters()
{
    QFETCH(QString, sql);
    QFETCH(QString, value);
    QFETCH(unsigned int, type);
    QFETCH(QString, expected);
    const Param p{value.isNull() ? std::nullopt : std::optional<QString>(value), type};
    const Outcome r = run(*conn_, sql, {p});
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.first(), expected);
}

// The period of the maps: "between trunc(:data_inicial) and
// (trunc(:data_final) + 0.99999)" holds the whole last day and nothing of the
// next one, on a timestamp(0) column, with the dates bound as timestamps.
void CompatTest::periodBoundary_data()
{
    QTest::addColumn<QString>("moment");
    QTest::addColumn<bool>("inside");

    QTest::newRow("day before, last second") << "2026-03-30 23:59:59" << false;
    QTest::newRow("first day, midnight") << "2026-03-31 00:00:00" << true;
    QTest::newRow("first day, noon") << "2026-03-31 12:00:00" << true;
    QTest::newRow("last day, last second") << "2026-03-31 23:59:59" << true;
    QTest::newRow("next day, midnight") << "2026-04-01 00:00:00" << false;
}

void CompatTest::periodBoundary()
{
    QFETCH(QString, moment);
    QFETCH(bool, inside);
    const QString day = QStringLiteral("2026-03-31 10:30:00");

    // The application only reads the plant's tables: the fixture row is the
    // superuser's, inside a transaction that leaves nothing behind.
    PgConn admin(adminConninfo());
    QVERIFY2(admin.tryExec(QStringLiteral("BEGIN")).isEmpty(), "cannot open a transaction");
    const Outcome ins = run(admin,
        QStringLiteral("INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, data_recepcao) "
                       "VALUES (-910001, -91, $1)"),
        {{moment, kTimestamp}});
    const Outcome sel = run(admin,
        QStringLiteral("SELECT count(*) FROM kovra_ven.recepcao_produto rp "
                       " WHERE rp.codigo_empresa = -91 "
                       "   AND rp.data_recepcao BETWEEN trunc($1) AND (trunc($2) + 0.99999)"),
        {{day, kTimestamp}, {day, kTimestamp}});
    admin.exec(QStringLiteral("ROLLBACK"));

    QVERIFY2(ins.ok(), qPrintable(ins.error));
    QVERIFY2(sel.ok(), qPrintable(sel.error));
    QCOMPARE(sel.first(), inside ? QStringLiteral("1") : QStringLiteral("0"));
}

// DECODE is inlined: with the parameter known, the "all" filter on an indexed
// column folds to a plain comparison the index serves. Sequential scans are
// switched off so the plan shows whether the condition can use the index at all.
void CompatTest::decodeFoldsToTheIndexedColumn()
{
    conn_->exec(QStringLiteral("BEGIN"));
    conn_->exec(QStringLiteral("SET LOCAL enable_seqscan = off"));
    const Outcome plan = run(*conn_,
        QStringLiteral("EXPLAIN (COSTS OFF) SELECT 1 FROM kovra_pec.lote_abate l "
                       " WHERE l.id_ordem_compra_gado = decode($1, 0, l.id_ordem_compra_gado, $1)"),
        {{QStringLiteral("5"), kNumeric}});
    conn_->exec(QStringLiteral("ROLLBACK"));
    QVERIFY2(plan.ok(), qPrintable(plan.error));
    QString text;
    for (const auto &row : plan.rows)
        text += row.first() + QLatin1Char('\n');
    QVERIFY2(!text.contains(QLatin1String("decode")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("lote_abate_ordem_ix")), qPrintable(text));
}

void CompatTest::dualHasOneRow()
{
    const auto rows = conn_->rows(QStringLiteral("SELECT dummy FROM dual"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().first(), QStringLiteral("X"));
    QCOMPARE(conn_->scalar(QStringLiteral("SELECT user \"USER\" FROM dual")),
             conn_->scalar(QStringLiteral("SELECT session_user::text")));
}

QTEST_GUILESS_MAIN(CompatTest)
#include "tst_compat.moc"
