/*
 * Checks the strings the host builds from its connection string and the parameter lines it hands
 * to the module. The first tests only compare strings; the last two open a host connection and run
 * prepareSession, sessionParameters and writeSessionParameters before a module-side Database
 * attaches to the same handle and reads the lines back. The written list is kept in a local
 * variable, so that what the module reads is compared with exactly what was written.
 */
#include "Database.h"
#include "HostHandle.h"
#include "HostSession.h"
#include "U_KOVRA.h"
#include "module_fixture.h"

#include <QRegularExpression>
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
        // The password is quoted and has a blank inside, so its value ends at the closing quote
        // and not at the blank; user=u behind it must still be found.
        options.conninfo = QStringLiteral("host=/tmp password='a b' user=u");
        options.language = 2;
        options.company = 3;
        const QStringList parameters = host::sessionParameters(options);
        QVERIFY(!parameters.join(QLatin1Char('\n')).contains(QStringLiteral("a b")));
        QVERIFY(parameters.contains(QStringLiteral("LANGUAGE=2")));
        QVERIFY(parameters.contains(QStringLiteral("DEFAULT COMPANY=3")));
        QVERIFY(parameters.contains(QStringLiteral("USER NAME=u")));
    }

    void secretsAndQuoting_data()
    {
        QTest::addColumn<QString>("conninfo");
        QTest::addColumn<QString>("handedOver");
        // The comparison is exact, order included: user comes out first although it went in last,
        // and the removed keyword leaves no gap.
        QTest::newRow("password") << QStringLiteral("host=/tmp password=s3cr3t user=u") << QStringLiteral("user=u host=/tmp");
        QTest::newRow("sslpassword") << QStringLiteral("host=/tmp sslpassword=k3y user=u") << QStringLiteral("user=u host=/tmp");
        QTest::newRow("a blank") << QStringLiteral("host=/tmp application_name='a b'")
                                 << QStringLiteral("host=/tmp application_name='a b'");
        QTest::newRow("a quote and a backslash") << QStringLiteral("host=/tmp application_name='it\\'s\\\\'")
                                                 << QStringLiteral("host=/tmp application_name='it\\'s\\\\'");
        // Inside the quotes user=evil is plain text. Read as a keyword it would move to the front,
        // as user does in the first row.
        QTest::newRow("a line break") << QStringLiteral("host=/tmp application_name='x\nuser=evil'")
                                      << QStringLiteral("host=/tmp application_name='x\nuser=evil'");
        // An empty value keeps its keyword and its quotes; it is not treated as unset.
        QTest::newRow("an empty value") << QStringLiteral("host=/tmp application_name=''")
                                        << QStringLiteral("host=/tmp application_name=''");
    }
    void secretsAndQuoting()
    {
        QFETCH(QString, conninfo);
        QFETCH(QString, handedOver);
        QCOMPARE(host::withoutPassword(conninfo), handedOver);
    }

    // A settings value cannot add keywords to the connection string.
    void settingsValuesQuoted()
    {
        QCOMPARE(host::conninfoValue(QStringLiteral("kovra_app")), QStringLiteral("kovra_app"));
        // Without the quotes the blank would end the value, and passfile would count as a keyword
        // of its own.
        QCOMPARE(host::conninfoValue(QStringLiteral("x passfile=/tmp/p")), QStringLiteral("'x passfile=/tmp/p'"));
        QCOMPARE(host::conninfoValue(QStringLiteral("a'b\\")), QStringLiteral("'a\\'b\\\\'"));
    }

    // A line break inside a value stays inside its parameter: the module
    // reads no parameter the host did not write.
    void lineBreakAddsNoParameter()
    {
        test::HostConnection connection;
        host::HostOptions options;
        // The second line of this value has the very shape of a parameter line.
        options.conninfo = QString::fromStdString(test::testConninfo()) + QStringLiteral(" application_name='x\nUSER NAME=evil'");
        options.rolePassword = module::DeploymentSettings::load().rolePassword();
        host::prepareSession(connection.handle, options);
        const QStringList parameters = host::sessionParameters(options);
        host::writeSessionParameters(connection.handle, parameters);
        data::Database module(module::DataBaseAlias());
        module.attach(connection.handle);
        const QStringList read = module::LeParametrosSessaoLinhas();
        QCOMPARE(read, parameters);
        // Without the multiline option ^ matches only at the start of a list entry, so the USER
        // NAME= after the inner line break is not counted.
        QCOMPARE(read.filter(QRegularExpression(QStringLiteral("^USER NAME="))).size(), 1);
        QVERIFY(!read.contains(QStringLiteral("USER NAME=evil")));
    }

    void moduleReadsWhatTheHostWrote()
    {
        test::HostConnection connection;
        host::HostOptions options;
        options.conninfo = QString::fromStdString(test::testConninfo());
        options.rolePassword = module::DeploymentSettings::load().rolePassword();
        // Company 2 differs from 1, the module's fallback, so a lost value would show.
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
