#include "Database.h"
#include "HostHandle.h"
#include "HostSession.h"
#include "U_KOVRA.h"
#include "module_fixture.h"

#include <QTest>

using namespace kovra;

// The host's side of the hand-over: what it writes for the module, and that
// the module reads back exactly that, without the password.
class TestHostSession : public QObject {
    Q_OBJECT
private slots:
    void passwordNeverHandedOver()
    {
        const QString info = host::withoutPassword(QStringLiteral("host=/tmp port=5439 password=s3cr3t user=kovra_app"));
        QVERIFY(!info.contains(QStringLiteral("s3cr3t")));
        QVERIFY(info.contains(QStringLiteral("port=5439")));
        QVERIFY(info.contains(QStringLiteral("user=kovra_app")));
        host::HostOptions options;
        options.conninfo = QStringLiteral("host=/tmp password='a b' user=u");
        options.language = 2;
        options.company = 3;
        const QStringList parameters = host::sessionParameters(options);
        QVERIFY(!parameters.join(QLatin1Char('\n')).contains(QStringLiteral("a b")));
        QVERIFY(parameters.contains(QStringLiteral("LANGUAGE=2")));
        QVERIFY(parameters.contains(QStringLiteral("DEFAULT COMPANY=3")));
        QVERIFY(parameters.contains(QStringLiteral("USER NAME=u")));
    }

    void moduleReadsWhatTheHostWrote()
    {
        test::HostConnection connection;
        host::HostOptions options;
        options.conninfo = QString::fromStdString(test::testConninfo());
        options.rolePassword = module::DeploymentSettings::load().rolePassword();
        options.company = 2;
        host::prepareSession(connection.handle, options);
        const QStringList parameters = host::sessionParameters(options);
        host::writeSessionParameters(connection.handle, parameters);

        data::Database module(module::DataBaseAlias());
        module.attach(connection.handle);
        QCOMPARE(module::EmpresaAtual().toInt(), 2); // the host set its company
        QCOMPARE(module::LeParametrosSessao(), parameters.join(QLatin1Char('\n')));
    }
};

QTEST_MAIN(TestHostSession)
#include "test_host_session.moc"
