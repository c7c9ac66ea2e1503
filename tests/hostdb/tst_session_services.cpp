// The session services of the host database: national settings, current
// company, company permission, error wording, the role password check, the
// accounting inconsistencies, and the rights of the application's login.

#include "hostdb_support.h"

#include <QTest>

using namespace kovra::test;
using namespace kovra::test::hostdb;

namespace {

// Companies of the permission fixtures, far from any real code.
const QString kVisible = QStringLiteral("990001");
const QString kHidden = QStringLiteral("990002");

void removePermissionFixtures(PgConn &admin)
{
    admin.exec(QStringLiteral("DELETE FROM kovra.usuario_empresa WHERE codigo_empresa IN (990001, 990002)"));
}

} // namespace

class SessionServicesTest : public QObject {
    Q_OBJECT

private slots:
    void databaseSettings();
    void nationalSettings();
    void companyOfTheSession();

    void companyPermission_data();
    void companyPermission();

    void errorWording_data();
    void errorWording();

    void rolePasswordCheck_data();
    void rolePasswordCheck();
    void rolePasswordHashesAreHidden();

    void loginHoldsTheRightsWithoutOwningAnything();

    void accountingInconsistencies();
};

// A new session of the login gets the plant's settings from the database.
void SessionServicesTest::databaseSettings()
{
    PgConn conn;
    QCOMPARE(conn.scalar(QStringLiteral("SHOW DateStyle")), QStringLiteral("ISO, DMY"));
    QCOMPARE(conn.scalar(QStringLiteral("SHOW TimeZone")), QStringLiteral("America/Sao_Paulo"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT (current_schemas(false))[1]")), QStringLiteral("compat"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT '05/03/2026'::timestamp(0)::text")), QStringLiteral("2026-03-05 00:00:00"));
}

void SessionServicesTest::nationalSettings()
{
    PgConn conn;
    // As a copy of the database (CREATE DATABASE ... TEMPLATE) starts them.
    conn.exec(QStringLiteral("SET DateStyle = 'SQL, MDY'"));
    conn.exec(QStringLiteral("SET TimeZone = 'UTC'"));
    conn.exec(QStringLiteral("SET search_path = \"$user\", public"));
    conn.exec(QStringLiteral("CALL kovra.set_nls_parameters()"));
    conn.exec(QStringLiteral("CALL kovra.set_nls_parameters()"));
    QCOMPARE(conn.scalar(QStringLiteral("SHOW DateStyle")), QStringLiteral("ISO, DMY"));
    QCOMPARE(conn.scalar(QStringLiteral("SHOW TimeZone")), QStringLiteral("America/Sao_Paulo"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT (current_schemas(false))[1]")), QStringLiteral("compat"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT dummy FROM dual")), QStringLiteral("X"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT decode(1, 1, 2, 3)")), QStringLiteral("2"));
}

void SessionServicesTest::companyOfTheSession()
{
    PgConn a;
    PgConn b;
    const QString get = QStringLiteral("SELECT pkg_kovra.get_empresa()::text");
    QVERIFY(a.scalar(get).isNull());

    QVERIFY(run(a, QStringLiteral("CALL pkg_kovra.set_empresa($1)"), {{QStringLiteral("3"), kNumeric}}).ok());
    QCOMPARE(a.scalar(get), QStringLiteral("3"));
    QVERIFY(b.scalar(get).isNull());

    b.exec(QStringLiteral("CALL pkg_kovra.set_empresa(7)"));
    a.exec(QStringLiteral("CALL pkg_kovra.set_empresa(5)"));
    QCOMPARE(a.scalar(get), QStringLiteral("5"));
    QCOMPARE(b.scalar(get), QStringLiteral("7"));
    // Read back as the helpers do: a function named like a column, from dual.
    QCOMPARE(a.scalar(QStringLiteral("select pkg_kovra.get_empresa() EMPRESA from dual")), QStringLiteral("5"));

    a.exec(QStringLiteral("CALL pkg_kovra.set_empresa(NULL)"));
    QVERIFY(a.scalar(get).isNull());
}

void SessionServicesTest::companyPermission_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("expected");
    QTest::newRow("linked to the login") << kVisible << "1";
    QTest::newRow("linked to another login only") << kHidden << "0";
    QTest::newRow("linked to nobody") << "990003" << "0";
    QTest::newRow("no company") << QString() << "0";
}

void SessionServicesTest::companyPermission()
{
    QFETCH(QString, company);
    QFETCH(QString, expected);

    PgConn admin(adminConninfo());
    PgConn conn;
    const QString login = conn.scalar(QStringLiteral("SELECT session_user::text"));
    removePermissionFixtures(admin);
    QVERIFY(run(admin, QStringLiteral("INSERT INTO kovra.usuario_empresa (usuario, codigo_empresa) "
                                      "VALUES ($1, 990001), ('outro_usuario', 990002)"),
                {{login}}).ok());

    const Param p{company.isNull() ? std::nullopt : std::optional<QString>(company), kNumeric};
    const Outcome r = run(conn, QStringLiteral("SELECT kovra.permissao_empresa($1)::text"), {p});
    removePermissionFixtures(admin);
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.first(), expected);
}

// Technical messages and a word of the wording expected for them; an empty
// word means the message comes back unchanged.
void SessionServicesTest::errorWording_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("word");

    QTest::newRow("lost connection")
        << "server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally"
        << "conexão";
    QTest::newRow("Oracle lost connection") << "ORA-03113: end-of-file on communication channel" << "conexão";
    QTest::newRow("unique violation")
        << "duplicate key value violates unique constraint \"pedido_pkey\"" << "já cadastrado";
    QTest::newRow("role password") << "ORA-01979: missing or invalid password for role 'KOVRA_USER'" << "senha";
    QTest::newRow("permission denied") << "permission denied for table empresa" << "permissão";
    QTest::newRow("value too long") << "value too long for type character varying(2)" << "tamanho";
    QTest::newRow("upper-case message") << "PERMISSION DENIED FOR TABLE EMPRESA" << "permissão";
    QTest::newRow("first by priority")
        << "terminating connection due to administrator command: duplicate key value violates unique constraint"
        << "conexão";
    QTest::newRow("unknown message") << "CTB_ONLINE: conta 3.1.1 sem plano" << "";
    QTest::newRow("empty message") << "" << "";
}

void SessionServicesTest::errorWording()
{
    QFETCH(QString, message);
    QFETCH(QString, word);
    PgConn conn;
    // The statement of the error dialog, with the package written as a schema.
    const Outcome r = run(conn, QStringLiteral("select pkg_erro.mensagem_erro($1) mensagem from dual"), {{message}});
    QVERIFY2(r.ok(), qPrintable(r.error));
    if (word.isEmpty()) {
        QCOMPARE(r.first(), message);
    } else {
        QVERIFY2(r.first() != message, qPrintable(r.first()));
        QVERIFY2(r.first().contains(word, Qt::CaseInsensitive), qPrintable(r.first()));
    }
}

void SessionServicesTest::rolePasswordCheck_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("password");   // 0 right, 1 wrong, 2 NULL
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("sqlstate");

    const QString ora01979 = QStringLiteral("ORA-01979: missing or invalid password for role 'KOVRA_USER'");
    QTest::newRow("right password") << "KOVRA_USER" << 0 << QString() << QString();
    QTest::newRow("role named in lower case") << "kovra_user" << 0 << QString() << QString();
    QTest::newRow("wrong password") << "KOVRA_USER" << 1 << ora01979 << "28P01";
    QTest::newRow("no password") << "KOVRA_USER" << 2 << ora01979 << "28P01";
    QTest::newRow("role without a password")
        << "kovra_owner" << 1 << "ORA-01979: missing or invalid password for role 'KOVRA_OWNER'" << "28P01";
    QTest::newRow("unknown role")
        << "PAPEL_INEXISTENTE" << 0 << "ORA-01919: role 'PAPEL_INEXISTENTE' does not exist" << "42704";
}

// The check the data layer runs for SET ROLE ... IDENTIFIED BY, with the
// password bound; the failure never carries the password it was given.
void SessionServicesTest::rolePasswordCheck()
{
    QFETCH(QString, role);
    QFETCH(int, password);
    QFETCH(QString, error);
    QFETCH(QString, sqlstate);

    const QString right = hostdb::rolePassword();
    const QString wrong = right + QStringLiteral("X9");
    const std::optional<QString> value = password == 0 ? std::optional<QString>(right)
                                       : password == 1 ? std::optional<QString>(wrong)
                                                       : std::nullopt;
    PgConn conn;
    const Outcome r = run(conn, QStringLiteral("SELECT kovra.verifica_senha_papel($1, $2)"), {{role}, {value}});
    QCOMPARE(r.error, error);
    QCOMPARE(r.sqlstate, sqlstate);
    QVERIFY2(!r.error.contains(right) && !r.error.contains(wrong), "the error shows the password");
}

void SessionServicesTest::rolePasswordHashesAreHidden()
{
    PgConn conn;
    const QString error = conn.tryExec(QStringLiteral("SELECT * FROM kovra.senha_papel"));
    QVERIFY2(error.contains(QLatin1String("permission denied")), qPrintable(error));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT has_table_privilege('kovra.senha_papel', 'SELECT')")),
             QStringLiteral("f"));

    // What is stored is a bcrypt hash, not the password.
    PgConn admin(adminConninfo());
    const Outcome stored = run(admin, QStringLiteral("SELECT hash FROM kovra.senha_papel WHERE papel = 'KOVRA_USER'"));
    QVERIFY2(stored.ok(), qPrintable(stored.error));
    QVERIFY(stored.first().startsWith(QLatin1String("$2a$")));
    QVERIFY(!stored.first().contains(hostdb::rolePassword()));
}

void SessionServicesTest::loginHoldsTheRightsWithoutOwningAnything()
{
    PgConn conn;
    QCOMPARE(conn.scalar(QStringLiteral("SELECT current_user = session_user")), QStringLiteral("t"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT rolsuper::text || rolbypassrls::text FROM pg_roles WHERE rolname = session_user")),
             QStringLiteral("falsefalse"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT pg_has_role(session_user, 'kovra_user', 'USAGE')")), QStringLiteral("t"));
    QCOMPARE(conn.scalar(QStringLiteral("SELECT pg_has_role(session_user, 'kovra_owner', 'MEMBER') "
                                        "    OR pg_has_role(session_user, 'kovra_limpeza', 'MEMBER')")),
             QStringLiteral("f"));

    // Temporary tables of the login's sessions (other tests running beside
    // this one make some) end with their session: they are not owned here.
    const QString owned = conn.scalar(QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_class WHERE relowner = r.oid AND relpersistence <> 't') "
        "     + (SELECT count(*) FROM pg_proc WHERE proowner = r.oid) "
        "     + (SELECT count(*) FROM pg_namespace WHERE nspowner = r.oid) "
        "  FROM pg_roles r WHERE r.rolname = session_user"));
    QCOMPARE(owned, QStringLiteral("0"));

    // The rights the statements need, held without a SET ROLE.
    const QStringList statements = {
        QStringLiteral("SELECT count(*) FROM kovra_ven.produto"),
        QStringLiteral("SELECT count(*) FROM kovra_ven.v_categoria_sif"),
        QStringLiteral("SELECT count(*) FROM kovra.usuario_empresa"),
        QStringLiteral("SELECT count(*) FROM kovra_pcp.usuario_linha_producao"),
    };
    for (const QString &sql : statements)
        QVERIFY2(conn.tryExec(sql).isEmpty(), qPrintable(sql));
    // Who may see which company is not the application's to change.
    const QString grant = conn.tryExec(QStringLiteral("INSERT INTO kovra.usuario_empresa VALUES (session_user, 990009)"));
    QVERIFY2(grant.contains(QLatin1String("permission denied")), qPrintable(grant));
}

// The flow of the error dialog: the accounting fails with CTB_ONLINE, the
// inconsistencies are recorded, shown to this session only, and cleared.
void SessionServicesTest::accountingInconsistencies()
{
    PgConn a;
    PgConn b;
    const QString rows = QStringLiteral("SELECT count(*) FROM kovra_fis.inconsistencia_contabilizacao");
    a.exec(QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia()"));

    // Nothing pending: recording adds nothing.
    a.exec(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    QCOMPARE(a.scalar(rows), QStringLiteral("0"));

    const Outcome failed = run(a, QStringLiteral("CALL kovra_fis.contabiliza_online($1, $2, $3)"),
                               {{QStringLiteral("1"), kNumeric}, {QStringLiteral("NF 4711")},
                                {QStringLiteral("conta 3.1.1 sem plano de contas")}});
    QCOMPARE(failed.error, QStringLiteral("CTB_ONLINE: conta 3.1.1 sem plano de contas"));
    QCOMPARE(a.scalar(rows), QStringLiteral("0"));

    a.exec(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    const auto recorded = a.rows(QStringLiteral(
        "SELECT codigo_empresa::text, documento, descricao_erro, substr(descricao_erro, 1, 250) descricao, "
        "       (data IS NOT NULL)::text, (chave IS NOT NULL)::text "
        "  FROM kovra_fis.inconsistencia_contabilizacao i ORDER BY i.data, i.especie"));
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first(), (QStringList{QStringLiteral("1"), QStringLiteral("NF 4711"),
                                            QStringLiteral("conta 3.1.1 sem plano de contas"),
                                            QStringLiteral("conta 3.1.1 sem plano de contas"),
                                            QStringLiteral("true"), QStringLiteral("true")}));
    QCOMPARE(b.scalar(rows), QStringLiteral("0"));

    // Recording again does not repeat what was recorded.
    a.exec(QStringLiteral("CALL pkg_inconsistencia_contabil.grava_inconsistencia()"));
    QCOMPARE(a.scalar(rows), QStringLiteral("1"));

    a.exec(QStringLiteral("CALL pkg_inconsistencia_contabil.zera_inconsistencia()"));
    QCOMPARE(a.scalar(rows), QStringLiteral("0"));
    QCOMPARE(a.scalar(QStringLiteral("SELECT count(*) FROM kovra_fis.erro_contabilizacao_pendente")),
             QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(SessionServicesTest)
#include "tst_session_services.moc"
