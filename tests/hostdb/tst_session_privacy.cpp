// Session-private tables: each database session of the application's login
// sees, changes and deletes only its own rows, and the rows of sessions that
// have ended are swept away without touching live ones.

#include "hostdb_support.h"

#include <QTest>

using namespace kovra::test;
using namespace kovra::test::hostdb;

namespace {

QString count(PgConn &conn, const QString &table)
{
    return conn.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table));
}

QString countOfSession(PgConn &admin, const QString &table, const QString &session)
{
    return run(admin, QStringLiteral("SELECT count(*) FROM %1 WHERE session_id = $1").arg(table), {{session}}).first();
}

QString sessionId(PgConn &conn)
{
    return conn.scalar(QStringLiteral("SELECT kovra.session_id()"));
}

// One row of each session-private table, as the module or the host writes it.
const QList<QPair<QString, QString>> &privateTables()
{
    static const QList<QPair<QString, QString>> tables = {
        {QStringLiteral("kovra.clausula_in"),
         QStringLiteral("INSERT INTO kovra.clausula_in (chave, numero) VALUES (1, 15)")},
        {QStringLiteral("kovra_ven.mapa_sif_pcp063_tmp"),
         QStringLiteral("INSERT INTO kovra_ven.mapa_sif_pcp063_tmp "
                        "(data, id_categoria_sif, descricao, codigo_inspecao, descricao_sif, comestivel, peso) "
                        "VALUES ('01/03/2026', 1, 'BOVINOS', 2, 'CARNE', 'SIM', 10.5)")},
        {QStringLiteral("kovra.kovra_session"),
         QStringLiteral("INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '1', 1)")},
        {QStringLiteral("kovra_fis.inconsistencia_contabilizacao"),
         QStringLiteral("INSERT INTO kovra_fis.inconsistencia_contabilizacao "
                        "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                        "VALUES (1, '01/03/2026', 1, 'NF', '123', 'conta sem plano')")},
        {QStringLiteral("kovra_fis.erro_contabilizacao_pendente"),
         QStringLiteral("INSERT INTO kovra_fis.erro_contabilizacao_pendente (codigo_empresa, documento, descricao_erro) "
                        "VALUES (1, '123', 'conta sem plano')")},
    };
    return tables;
}

} // namespace

class SessionPrivacyTest : public QObject {
    Q_OBJECT

private slots:
    void sessionIdentity();

    void rowsStayWithTheirSession_data();
    void rowsStayWithTheirSession();

    void endedSessionsAreSwept_data();
    void endedSessionsAreSwept();

    void leastPrivilege_data();
    void leastPrivilege();
};

void SessionPrivacyTest::sessionIdentity()
{
    PgConn a;
    PgConn b;
    const QString idA = sessionId(a);
    QVERIFY(!idA.isEmpty());
    QCOMPARE(sessionId(a), idA);
    QVERIFY(sessionId(b) != idA);
    // It names the backend; its start time tells apart a later session that
    // gets the same pid.
    QVERIFY2(idA.startsWith(QString::number(backendPid(a)) + QLatin1Char('.')), qPrintable(idA));
}

void SessionPrivacyTest::rowsStayWithTheirSession_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("insert");
    for (const auto &t : privateTables())
        QTest::newRow(qPrintable(t.first)) << t.first << t.second;
}

void SessionPrivacyTest::rowsStayWithTheirSession()
{
    QFETCH(QString, table);
    QFETCH(QString, insert);

    PgConn a;
    PgConn b;
    PgConn admin(adminConninfo());
    const QString idA = sessionId(a);

    a.exec(insert);
    a.exec(insert);
    b.exec(insert);
    QCOMPARE(count(a, table), QStringLiteral("2"));
    QCOMPARE(count(b, table), QStringLiteral("1"));

    // Neither a condition on the session nor an update reaches the other's rows.
    QCOMPARE(run(b, QStringLiteral("SELECT count(*) FROM %1 WHERE session_id = $1").arg(table), {{idA}}).first(),
             QStringLiteral("0"));
    const Outcome update = run(b, QStringLiteral("WITH u AS (UPDATE %1 SET session_id = session_id RETURNING 1) "
                                                 "SELECT count(*) FROM u").arg(table));
    QVERIFY2(update.ok(), qPrintable(update.error));
    QCOMPARE(update.first(), QStringLiteral("1"));

    // The module deletes without a condition: only its own rows go.
    const Outcome removed = run(b, QStringLiteral("WITH d AS (DELETE FROM %1 RETURNING 1) SELECT count(*) FROM d").arg(table));
    QVERIFY2(removed.ok(), qPrintable(removed.error));
    QCOMPARE(removed.first(), QStringLiteral("1"));
    QCOMPARE(count(a, table), QStringLiteral("2"));
    QCOMPARE(countOfSession(admin, table, idA), QStringLiteral("2"));

    // A row cannot be written into another session.
    b.exec(insert);
    const Outcome moved = run(b, QStringLiteral("UPDATE %1 SET session_id = $1").arg(table), {{idA}});
    QVERIFY2(!moved.ok(), "a session moved its row into another session");
    QCOMPARE(countOfSession(admin, table, idA), QStringLiteral("2"));

    a.exec(QStringLiteral("DELETE FROM %1").arg(table));
    b.exec(QStringLiteral("DELETE FROM %1").arg(table));
    QCOMPARE(countOfSession(admin, table, idA), QStringLiteral("0"));
}

// The sweep runs when called and whenever the host writes its session rows.
void SessionPrivacyTest::endedSessionsAreSwept_data()
{
    QTest::addColumn<QString>("sweep");
    QTest::newRow("called") << "SELECT kovra.limpa_sessoes_encerradas()";
    QTest::newRow("host writes its session rows")
        << "INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES ('*BDE*USER NAME', 'kovra_app', 2)";
}

void SessionPrivacyTest::endedSessionsAreSwept()
{
    QFETCH(QString, sweep);

    PgConn admin(adminConninfo());
    auto ended = std::make_unique<PgConn>();
    PgConn live;
    PgConn sweeper;

    const QString idEnded = sessionId(*ended);
    const QString idLive = sessionId(live);
    const int pidEnded = backendPid(*ended);
    for (const auto &t : privateTables()) {
        if (t.first == QLatin1String("kovra.kovra_session"))
            continue;
        ended->exec(t.second);
        live.exec(t.second);
    }
    ended.reset();
    QTRY_VERIFY_WITH_TIMEOUT(run(admin, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = $1"),
                                 {{QString::number(pidEnded)}}).first() == QLatin1String("0"), 20000);
    QCOMPARE(countOfSession(admin, QStringLiteral("kovra.clausula_in"), idEnded), QStringLiteral("1"));

    const Outcome swept = run(sweeper, sweep);
    QVERIFY2(swept.ok(), qPrintable(swept.error));

    for (const auto &t : privateTables()) {
        if (t.first == QLatin1String("kovra.kovra_session"))
            continue;
        QCOMPARE(countOfSession(admin, t.first, idEnded), QStringLiteral("0"));
        QCOMPARE(countOfSession(admin, t.first, idLive), QStringLiteral("1"));
        live.exec(QStringLiteral("DELETE FROM %1").arg(t.first));
    }
    sweeper.exec(QStringLiteral("DELETE FROM kovra.kovra_session"));
}

QTEST_GUILESS_MAIN(SessionPrivacyTest)
#include "tst_session_privacy.moc"

// The application's login changes only its session-private tables: the
// plant's registers and movements it can read, never write.
void SessionPrivacyTest::leastPrivilege_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("read a plant table") << "SELECT count(*) FROM kovra_pec.lote_abate" << true;
    QTest::newRow("update a company") << "UPDATE kovra_fis.empresa SET razao_social = razao_social" << false;
    QTest::newRow("delete slaughter lots") << "DELETE FROM kovra_pec.lote_abate WHERE false" << false;
    QTest::newRow("insert a sale") << "INSERT INTO kovra_ven.pedido (sequencial_pedido) VALUES (-1)" << false;
    QTest::newRow("change who sees a company") << "DELETE FROM kovra.usuario_empresa WHERE false" << false;
    QTest::newRow("truncate a work table") << "TRUNCATE kovra.clausula_in" << false;
    QTest::newRow("write the list table") << "INSERT INTO kovra.clausula_in (chave, numero) VALUES (1, 7)" << true;
    QTest::newRow("clear the stock work table") << "DELETE FROM kovra_ven.mapa_sif_pcp063_tmp" << true;
    QTest::newRow("consume the session rows") << "DELETE FROM kovra.kovra_session WHERE false" << true;
}

void SessionPrivacyTest::leastPrivilege()
{
    QFETCH(QString, sql);
    QFETCH(bool, allowed);
    PgConn app;
    QVERIFY2(app.tryExec(QStringLiteral("BEGIN")).isEmpty(), "cannot open a transaction");
    const Outcome outcome = run(app, sql);
    app.exec(QStringLiteral("ROLLBACK"));
    if (allowed) {
        QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    } else {
        QVERIFY2(!outcome.ok(), "the application login wrote a table it only reads");
        QCOMPARE(outcome.sqlstate, QStringLiteral("42501")); // insufficient_privilege
    }
}
