// The database object: its alias registry, the two ways of being connected
// (attached to the host's handle, or logged in by itself with after-connect),
// what closing does to each, and which handles it refuses.
#include "DataTestSupport.h"
#include "Database.h"
#include "DatabaseError.h"
#include "HostHandle.h"
#include "Query.h"
#include "test_db.h"

#include <QScopeGuard>
#include <QtTest>

#include <cstring>

using namespace kovra::data;
using kovra::test::HostSession;

using HandleMaker = std::function<void *(HostHandle *real)>;
Q_DECLARE_METATYPE(HandleMaker)

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void aliasesIgnoreCase();
    void parameterValues_data();
    void parameterValues();
    void attachRunsNoAfterConnect();
    void ownLoginRunsAfterConnect();
    void queryLogsInByItself();
    void serverNameMayBeAService();
    void failingAfterConnectClosesTheLogin();
    void passwordComesFromTheProvider();
    void afterConnectOfTheModule();
    void rolePassword_data();
    void rolePassword();
    void foreignHandleRefused_data();
    void foreignHandleRefused();
    void closingAttachedKeepsHostConnection();
    void hostClosedItsHandle();

private:
    QStringList ownLoginParams() const;
};

namespace {

QString scalar(const QString &database, const QString &sql)
{
    Query query(database);
    query.setSql(sql);
    query.open();
    return query.field(0).asString();
}

// The layout of a handle as another copy of the layer would build it.
struct ForeignHandle {
    quint32 magic;
    quint64 sessionTag;
    void *connection;
};

} // namespace

QStringList TestDatabase::ownLoginParams() const
{
    // As the host hands them over: the engine's parameters besides ours.
    return {"SERVER NAME=" + QString::fromStdString(kovra::test::testConninfo()), "NET PROTOCOL=TNS",
            "USER NAME=kovra_app", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "LANGUAGE=1", "DEFAULT COMPANY=7"};
}

void TestDatabase::aliasesIgnoreCase()
{
    auto database = std::make_unique<Database>("Data_Base");
    QCOMPARE(Database::find("data_base"), database.get());
    QCOMPARE(Database::find("DATA_BASE"), database.get());
    QCOMPARE(Database::find("data_base2"), nullptr);
    QCOMPARE(Database::find(""), nullptr);
    try {
        Database twin("DATA_base");
        QFAIL("a second database took the same alias");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("Duplicate database name 'DATA_base'"));
    }
    QCOMPARE(Database::find("data_base"), database.get());
    database.reset();
    QCOMPARE(Database::find("data_base"), nullptr);
}

void TestDatabase::parameterValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("exact") << "USER NAME" << "kovra$admin";
    QTest::newRow("other case") << "default company" << "1";
    QTest::newRow("value holding =") << "SERVER NAME" << "host=/run port=5439";
    QTest::newRow("empty value") << "SCHEMA CACHE DIR" << "";
    QTest::newRow("missing") << "PASSWORD" << "";
}

void TestDatabase::parameterValues()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    Database database("params_test");
    database.setParams({"SERVER NAME=host=/run port=5439", "USER NAME=kovra$admin", "SCHEMA CACHE DIR=",
                        "DEFAULT COMPANY=1"});
    QCOMPARE(database.paramValue(name), value);
}

void TestDatabase::attachRunsNoAfterConnect()
{
    HostSession session("attached");
    int calls = 0;
    session.database().setAfterConnect([&calls](Database &) { ++calls; });
    session.database().attach(session.handle()); // again: DBSync may run twice
    QVERIFY(session.database().isAttached());
    QVERIFY(session.database().connected());
    QCOMPARE(scalar("attached", "select current_user"), QString("kovra_app"));
    QCOMPARE(calls, 0);
}

void TestDatabase::ownLoginRunsAfterConnect()
{
    Database database("own");
    database.setParams(ownLoginParams());
    int calls = 0;
    bool connectedDuringHandler = false;
    database.setAfterConnect([&](Database &db) {
        ++calls;
        connectedDuringHandler = db.connected();
        Query query("own");
        query.setSql("select 1");
        query.open();
    });
    database.open();
    database.open(); // already connected
    QCOMPARE(calls, 1);
    QVERIFY(connectedDuringHandler);
    QVERIFY(database.connected());
    QVERIFY(!database.isAttached());
    QCOMPARE(scalar("own", "select current_user"), QString("kovra_app"));

    database.close();
    QVERIFY(!database.connected());
    database.open();
    QCOMPARE(calls, 2);
}

void TestDatabase::queryLogsInByItself()
{
    Database database("lazy");
    database.setParams(ownLoginParams());
    int calls = 0;
    database.setAfterConnect([&calls](Database &) { ++calls; });
    QVERIFY(!database.connected());

    Query first("LAZY");
    first.setSql("select 1");
    first.open();
    QVERIFY(database.connected());
    Query second("lazy");
    second.setSql("select 2");
    second.open();
    QCOMPARE(calls, 1);

    database.close(); // closes every query on it
    QVERIFY(!first.isActive());
    QVERIFY(!second.isActive());
}

void TestDatabase::serverNameMayBeAService()
{
    // SERVER NAME without '=' names a service of the libpq service file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile services(dir.filePath("pg_service.conf"));
    QVERIFY(services.open(QIODevice::WriteOnly | QIODevice::Text));
    services.write("[kovra_servico_teste]\n");
    for (const QString &pair : QString::fromStdString(kovra::test::testConninfo()).split(' ', Qt::SkipEmptyParts))
        services.write(pair.toUtf8() + "\n");
    services.close();
    const QByteArray previous = qgetenv("PGSERVICEFILE");
    qputenv("PGSERVICEFILE", services.fileName().toLocal8Bit());
    const auto restore = qScopeGuard([&previous] {
        if (previous.isNull())
            qunsetenv("PGSERVICEFILE");
        else
            qputenv("PGSERVICEFILE", previous);
    });

    Database database("by_service");
    database.setParams({"SERVER NAME=kovra_servico_teste", "USER NAME=kovra_app"});
    database.open();
    // The database the test connection names, whichever it is.
    QCOMPARE(scalar("by_service", "select current_database()"),
             QString::fromStdString(kovra::test::testConninfo()).section(QStringLiteral("dbname="), 1).section(' ', 0, 0));

    database.setParams({"SERVER NAME=servico_que_nao_existe"});
    database.close();
    try {
        database.open();
        QFAIL("an unknown service logged in");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains("servico_que_nao_existe"), qPrintable(error.message()));
    }
}

void TestDatabase::failingAfterConnectClosesTheLogin()
{
    Database database("failing");
    database.setParams(ownLoginParams());
    database.setAfterConnect([](Database &db) {
        Query query(db.alias());
        query.setSql("select * from tabela_que_nao_existe");
        query.open();
    });
    Query query("failing");
    query.setSql("select 1");
    try {
        query.open();
        QFAIL("the failing after-connect was ignored");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("relation \"tabela_que_nao_existe\" does not exist"));
    }
    QVERIFY(!database.connected());
    QVERIFY(!query.isActive());
}

void TestDatabase::passwordComesFromTheProvider()
{
    // The connection string carries a passfile that would log in; the
    // provider's password takes precedence, so a wrong one must fail.
    const QString wrong = "senha-errada-do-provedor";
    Database database("provided");
    database.setParams(ownLoginParams());
    int asked = 0;
    database.setPasswordProvider([&]() {
        ++asked;
        return wrong;
    });
    try {
        database.open();
        QFAIL("a wrong password from the provider logged in");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains("password authentication failed"), qPrintable(error.message()));
        QVERIFY(!error.message().contains(wrong));
    }
    QCOMPARE(asked, 1);
    QVERIFY(!database.connected());

    database.setPasswordProvider([]() { return QString(); }); // none: the passfile logs in
    database.open();
    QVERIFY(database.connected());
}

void TestDatabase::afterConnectOfTheModule()
{
    const QString rolePassword = kovra::test::deploymentSetting("role", "kovra_user_password");
    QVERIFY2(!rolePassword.isEmpty(), "no [role] kovra_user_password in KOVRA_SETTINGS");

    Database database("module_login");
    database.setParams(ownLoginParams());
    database.setAfterConnect([rolePassword](Database &db) {
        Query query(db.alias());
        query.setSql("SET ROLE KOVRA_USER IDENTIFIED BY " + rolePassword);
        query.execSql();
        query.setSql("BEGIN KOVRA.SET_NLS_PARAMETERS; END;");
        query.execSql();
        query.setSql("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;");
        query.paramByName("empresa").setAsFloat(db.paramValue("DEFAULT COMPANY").toDouble());
        query.execSql();
    });
    Query query("module_login");
    query.setSql("select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual");
    query.open();
    QCOMPARE(query.fieldByName("EMPRESA").asInteger(), 7LL);
}

void TestDatabase::rolePassword_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("inHostTransaction");
    QTest::newRow("right password") << true << false;
    QTest::newRow("wrong password") << false << false;
    QTest::newRow("wrong password inside the host's transaction") << false << true;
}

void TestDatabase::rolePassword()
{
    QFETCH(bool, right);
    QFETCH(bool, inHostTransaction);
    const QString password = right ? kovra::test::deploymentSetting("role", "kovra_user_password")
                                   : QString("WRONG7PASSWORD7XQ");
    QVERIFY(!password.isEmpty());

    HostSession session;
    if (inHostTransaction)
        session.exec("BEGIN");
    Query query("data_base");
    query.setSql("SET ROLE KOVRA_USER IDENTIFIED BY " + password);
    try {
        query.execSql();
        QVERIFY2(right, "a wrong role password was accepted");
    } catch (const DatabaseError &error) {
        QVERIFY2(!right, "the right role password was refused");
        QCOMPARE(error.message(), QString("ORA-01979: missing or invalid password for role 'KOVRA_USER'"));
        QCOMPARE(error.sqlState(), QString("28P01"));
        QVERIFY(!error.message().contains(password));
        QVERIFY(!error.detail().contains(password));
        QVERIFY(!QString::fromUtf8(error.what()).contains(password));
    }
    QCOMPARE(session.transactionStatus(), inHostTransaction ? PQTRANS_INTRANS : PQTRANS_IDLE);
    QCOMPARE(scalar("data_base", "select 1"), QString("1"));
}

void TestDatabase::foreignHandleRefused_data()
{
    QTest::addColumn<HandleMaker>("make");

    QTest::newRow("null") << HandleMaker([](HostHandle *) -> void * { return nullptr; });
    QTest::newRow("garbage with a wrong tag") << HandleMaker([](HostHandle *) -> void * {
        static ForeignHandle garbage{0xdeadbeef, 42, nullptr};
        return &garbage;
    });
    QTest::newRow("another instance of the layer") << HandleMaker([](HostHandle *real) -> void * {
        static ForeignHandle other{0x4b4f5652, 12345, nullptr};
        other.connection = real->connection();
        return &other;
    });
    QTest::newRow("byte copy of a live handle") << HandleMaker([](HostHandle *real) -> void * {
        alignas(HostHandle) static unsigned char copy[sizeof(HostHandle)];
        std::memcpy(copy, static_cast<void *>(real), sizeof(HostHandle));
        return copy;
    });
    QTest::newRow("a closed handle") << HandleMaker([](HostHandle *) -> void * {
        HostHandle *closed = HostHandle::open(QString::fromStdString(kovra::test::testConninfo()));
        HostHandle::close(closed);
        return closed; // never dereferenced: the layer checks its registry first
    });
}

void TestDatabase::foreignHandleRefused()
{
    QFETCH(HandleMaker, make);
    HostSession session("foreign_test");
    void *foreign = make(session.handle());
    QVERIFY(!HostHandle::isValid(foreign));

    Database database("foreign");
    try {
        database.attach(foreign);
        QFAIL("a foreign handle was attached");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("Invalid database handle"));
    }
    QVERIFY(!database.isAttached());
    QVERIFY(!database.connected());
    QVERIFY(HostHandle::isValid(session.handle()));
}

void TestDatabase::closingAttachedKeepsHostConnection()
{
    HostSession session("closing");
    Query first("closing");
    first.setSql("select 1");
    first.open();
    Query second("closing");
    second.setSql("select 2");
    second.open();

    session.database().close();
    QVERIFY(!first.isActive());
    QVERIFY(!second.isActive());
    QVERIFY(!session.database().connected());
    QCOMPARE(session.database().handle(), nullptr);
    QCOMPARE(session.scalar("select 'host still here'"), QString("host still here"));

    session.database().attach(session.handle());
    first.open();
    QCOMPARE(first.field(0).asInteger(), 1LL);
}

void TestDatabase::hostClosedItsHandle()
{
    HostHandle *handle = HostHandle::open(QString::fromStdString(kovra::test::testConninfo()));
    Database database("orphan");
    database.attach(handle);
    HostHandle::close(handle);
    Query query("orphan");
    query.setSql("select 1");
    try {
        query.open();
        QFAIL("a query ran on a closed handle");
    } catch (const DatabaseError &error) {
        QCOMPARE(error.message(), QString("Invalid database handle"));
    }
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
