/*
 * Takes the module through its life: initializeModule creates its objects, DBSync takes over the
 * host's session, screens open modally or not, and LibExit releases everything. init() and
 * cleanup() put each test between the first and the last step; tests that build their own data
 * module call LibExit first. The state they share sits in moduleObjects(), the shared lookups and
 * the databases registered by name, so the tests look there for what exists and what is gone. The
 * tests of language, company and clock limits only call functions on given values.
 */
#include "C_Print_Form5.h"
#include "Database.h"
#include "DatabaseError.h"
#include "Dialogs.h"
#include "HostHandle.h"
#include "Library.h"
#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "SharedLookups.h"
#include "ModuleApplication.h"
#include "Query.h"
#include "Translations.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_KOVRA.h"
#include "module_fixture.h"

#include <QApplication>
#include <QTest>

using namespace kovra;
using namespace kovra::module;

namespace {

// Writes the session rows as the host does before DBSync.
void writeSessionRows(data::HostHandle *handle, const QStringList &lines)
{
    // A database under a name of its own, beside the module's. It borrows the handle and is gone
    // on return, while the handle stays with the caller for DBSync.
    data::Database host(QStringLiteral("HostSide"));
    host.attach(handle);
    data::Query q(QStringLiteral("HostSide"));
    q.setSql(QStringLiteral("INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES (:n, :v, :o)"));
    int order = 0;
    for (const QString &line : lines) {
        // LANGUAGE=2 as the third line becomes the name *BDE*LANGUAGE, the value 2 and the order
        // 3.
        q.paramByName(QStringLiteral("n")).setAsString(QStringLiteral("*BDE*") + line.section(QLatin1Char('='), 0, 0));
        // Takes everything after the first "=", so a value such as host=/tmp keeps its own "=".
        q.paramByName(QStringLiteral("v")).setAsString(line.section(QLatin1Char('='), 1));
        // The rows are numbered from 1 because a table keeps no order by itself, and the module
        // has to return the lines as they were written.
        q.paramByName(QStringLiteral("o")).setAsInteger(++order);
        q.execSql();
    }
}

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT

private slots:
    void init() { initializeModule(); }
    void cleanup()
    {
        // Some tests have already called LibExit when they get here, so it must accept a second
        // call with nothing left to release.
        LibExit();
        // Takes out a clock that a test put in; its shifted time could otherwise decide the next
        // data row.
        setLocalClock(nullptr);
        setReportFormFactory(nullptr);
    }

    // A LANGUAGE that is absent, empty or not a number gives 1, Portuguese, and raises no error.
    void language_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<int>("language");
        QTest::newRow("missing") << QStringList{QStringLiteral("USER NAME=x")} << 1;
        QTest::newRow("not an integer") << QStringList{QStringLiteral("LANGUAGE=abc")} << 1;
        QTest::newRow("empty") << QStringList{QStringLiteral("LANGUAGE=")} << 1;
        QTest::newRow("Spanish") << QStringList{QStringLiteral("LANGUAGE=2")} << 2;
        QTest::newRow("English, any case") << QStringList{QStringLiteral("language=3")} << 3;
        QTest::newRow("no list") << QStringList{} << 1;
    }

    void language()
    {
        QFETCH(QStringList, parameters);
        QFETCH(int, language);
        QCOMPARE(languageOf(parameters), language);
    }

    void defaultCompanyParsing_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<double>("company");
        QTest::newRow("missing") << QStringList{} << 1.0;
        QTest::newRow("not numeric") << QStringList{QStringLiteral("DEFAULT COMPANY=abc")} << 1.0;
        QTest::newRow("whole") << QStringList{QStringLiteral("DEFAULT COMPANY=2")} << 2.0;
        // The comma is the decimal separator, so 2,5 is read as 2.5; a dot makes the whole value
        // unusable and gives company 1.
        QTest::newRow("locale decimal separator") << QStringList{QStringLiteral("DEFAULT COMPANY=2,5")} << 2.5;
        QTest::newRow("dot is not the separator") << QStringList{QStringLiteral("DEFAULT COMPANY=2.5")} << 1.0;
        // Group separators are not read past: "2.000" is no company 2000.
        QTest::newRow("thousands separator") << QStringList{QStringLiteral("DEFAULT COMPANY=2.000")} << 1.0;
        // Not 1000.5: the comma would be accepted, but the dot before it spoils the value.
        QTest::newRow("grouped with decimals") << QStringList{QStringLiteral("DEFAULT COMPANY=1.000,5")} << 1.0;
    }

    void defaultCompanyParsing()
    {
        QFETCH(QStringList, parameters);
        QFETCH(double, company);
        QCOMPARE(defaultCompany(parameters), company);
    }

    // The limit is 10800 seconds in either direction and is itself still allowed; 10801 is too
    // far.
    void clockBoundary_data()
    {
        QTest::addColumn<int>("serverAheadSeconds");
        QTest::addColumn<bool>("tooFar");
        QTest::newRow("same") << 0 << false;
        QTest::newRow("exactly 3h ahead") << 3 * 3600 << false;
        QTest::newRow("exactly 3h behind") << -3 * 3600 << false;
        QTest::newRow("3h1s ahead") << 3 * 3600 + 1 << true;
        QTest::newRow("3h1s behind") << -3 * 3600 - 1 << true;
    }

    void clockBoundary()
    {
        QFETCH(int, serverAheadSeconds);
        QFETCH(bool, tooFar);
        // Three hours after 22:30 it is 01:30 on 1 April, so comparing times of day without the
        // date would give a wrong answer.
        const QDateTime local(QDate(2026, 3, 31), QTime(22, 30));
        QCOMPARE(clocksTooFarApart(local.addSecs(serverAheadSeconds), local), tooFar);
    }

    void afterConnectOnlyOnOwnLogin()
    {
        LibExit(); // this test makes data modules of its own
        // Attached: none of the three statements runs.
        test::HostConnection host;
        {
            // The settings ask for company 2 here as well, yet the attached session reports 0. The
            // block ends this data module before the next one is made.
            TDataModule_Library dm(test::testSettings(QStringLiteral("[parameters]\nDEFAULT COMPANY=2\n")));
            dm.Database1().attach(host.handle);
            QVERIFY(EmpresaAtual().toInt() == 0); // the session's company was never set
            dm.Database1().close();
        }
        // Own login: role check, national settings, company from the list.
        {
            TDataModule_Library dm(test::testSettings(QStringLiteral("[parameters]\nDEFAULT COMPANY=2\n")));
            // Has to come before EmpresaAtual, whose query logs in as a side effect.
            QVERIFY(!dm.Database1().connected());
            QCOMPARE(EmpresaAtual().toInt(), 2); // the first query logged in by itself
            QVERIFY(dm.Database1().connected());
            QVERIFY(!dm.Database1().isAttached());
        }
    }

    void wrongRolePasswordStopsTheLogin()
    {
        LibExit(); // this test makes a data module of its own
        const auto settings = test::testSettings();
        const QString wrong = QStringLiteral("WRSXA8PHNAOPKR9TXE5XDU4VCEOX");
        // All other values are copied from the working settings, so the role password is the one
        // thing that can stop this login.
        auto text = QStringLiteral("[database]\nserver_name=") + settings.value(QStringLiteral("database"), QStringLiteral("server_name"))
            + QStringLiteral("\nuser_name=") + settings.value(QStringLiteral("database"), QStringLiteral("user_name"))
            + QStringLiteral("\npassword=") + settings.databasePassword()
            + QStringLiteral("\n[role]\nkovra_user_password=") + wrong + QStringLiteral("\n");
        TDataModule_Library dm(DeploymentSettings::fromText(text));
        try {
            dm.Database1().open();
            QFAIL("logged in with a wrong role password");
        } catch (const data::DatabaseError &e) {
            // ORA-01979 is the database's error for a missing or invalid role password. Another
            // code would mean that the login failed for a different reason.
            QVERIFY2(e.message().contains(QStringLiteral("ORA-01979")), qPrintable(e.message()));
            // The message may end up on a screen or in a log, so it must not repeat the password
            // that was tried.
            QVERIFY(!e.message().contains(wrong));
        }
        // The role is checked once the connection stands, so a failure there has to close it
        // again.
        QVERIFY(!dm.Database1().connected());
    }

    void dbSyncTakesOverTheSession()
    {
        test::HostConnection host;
        // The rows must be there before DBSync, which reads and consumes them.
        writeSessionRows(host.handle, {QStringLiteral("SERVER NAME=kovra"), QStringLiteral("USER NAME=kovra_app"),
                                       QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=1")});
        DBSync(host.handle);
        data::Database &db = moduleObjects().DataModule_Library->Database1();
        QVERIFY(db.isAttached());
        // Names, values and order come back as written, without the *BDE* prefix of the rows.
        QCOMPARE(db.params(), (QStringList{QStringLiteral("SERVER NAME=kovra"), QStringLiteral("USER NAME=kovra_app"),
                                           QStringLiteral("LANGUAGE=2"), QStringLiteral("DEFAULT COMPANY=1")}));
        QCOMPARE(platform::activeLanguage(), 2);
        QCOMPARE(LeParametrosSessao(), QString()); // consumed
        QVERIFY(moduleObjects().application->hasExceptionHandler());

        // Called again without rows: an empty list and Portuguese.
        DBSync(host.handle);
        // Nothing of the first call lingers: the four parameters are gone and the language goes
        // from 2 back to 1.
        QVERIFY(db.params().isEmpty());
        QCOMPARE(platform::activeLanguage(), 1);
    }

    void dbSyncRefusesAForeignHandle()
    {
        // A real address with zeros behind it, so a check for null alone would not refuse it.
        int garbage[8] = {};
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, DBSync(garbage));
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, DBSync(nullptr));
    }

    void clockCheckOfModalScreens_data()
    {
        QTest::addColumn<int>("localBehindSeconds");
        QTest::addColumn<bool>("shown");
        // The rows stay a minute away from the limit, because the server's time moves on between
        // two readings; the exact limit is tested in clockBoundary.
        QTest::newRow("same clock") << 0 << true;
        QTest::newRow("well within") << 3 * 3600 - 60 << true;
        QTest::newRow("local far behind") << 3 * 3600 + 60 << false;
        QTest::newRow("local far ahead") << -(3 * 3600 + 60) << false;
    }

    void clockCheckOfModalScreens()
    {
        QFETCH(int, localBehindSeconds);
        QFETCH(bool, shown);
        test::HostConnection host;
        DBSync(host.handle);
        // The local time is derived from the server's, so this machine's own clock plays no part.
        // 10860 puts it 3h1min behind. It queries the server at each call and therefore needs the
        // DBSync above; the number is captured by value because the function outlives this line.
        setLocalClock([localBehindSeconds] { return DataHoraServidor().addSecs(-localBehindSeconds); });
        platform::RecordingDialogSeam seam;
        // A QPointer turns null when its widget is destroyed, which is how the end of the screen
        // is seen below.
        QPointer<QWidget> seen;
        seam.onModalWindow = [&](QWidget *window) {
            seen = window;
            QCOMPARE(window->windowTitle(), QStringLiteral("PCP063 - Relatório Mapa SIGSIF"));
            // The screen the module made and keeps, not some other window.
            QCOMPARE(window, moduleObjects().F_RMapa_SIGSIF_PCP063.data());
        };
        Ex_F_RMapa_SIGSIF_PCP063(true);
        QCOMPARE(seam.modalDialogs.size(), shown ? 1 : 0);
        if (!shown) {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages.first().kind, platform::MessageKind::Warning);
            QCOMPARE(seam.messages.first().text,
                     QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        }
        // Destroyed before the call returned; the module's reference is clear.
        QVERIFY(seen.isNull());
        QVERIFY(moduleObjects().F_RMapa_SIGSIF_PCP063.isNull());
    }

    void nonModalScreensLiveUntilRelease()
    {
        test::HostConnection host;
        DBSync(host.handle);
        setLocalClock([] { return DataHoraServidor().addDays(1); }); // never checked here
        platform::RecordingDialogSeam seam;
        Ex_F_RMapa_SIGSIF_PCP063(false);
        QPointer<QWidget> first = moduleObjects().F_RMapa_SIGSIF_PCP063;
        QVERIFY(first && first->isVisible());
        QVERIFY(seam.messages.isEmpty());
        first->close();
        QVERIFY(first && !first->isVisible()); // hidden, not destroyed
        // The hidden screen is not used again: a second one is made, and the module's reference
        // moves on to it.
        Ex_F_RMapa_SIGSIF_PCP063(false);
        QPointer<QWidget> second = moduleObjects().F_RMapa_SIGSIF_PCP063;
        QVERIFY(second && second != first);
        // Both screens must go, although the module's reference now points to the second one
        // alone.
        LibExit();
        QVERIFY(first.isNull());
        QVERIFY(second.isNull());
    }

    void serverTimeIsReadForNonModalScreensToo()
    {
        // Opened by hand, unlike in the other tests, because the connection has to be closed in
        // the middle of this one.
        auto *host = data::HostHandle::open(QString::fromStdString(test::testConninfo()));
        DBSync(host);
        data::HostHandle::close(host); // the connection behind the module is gone
        // A non-modal screen skips the clock comparison but still reads the server's time. With
        // the connection gone that reading throws, before a screen is left behind.
        QVERIFY_THROWS_EXCEPTION(std::exception, Ex_F_RMapa_SIGSIF_PCP063(false));
        QVERIFY(moduleObjects().F_RMapa_SIGSIF_PCP063.isNull());
    }

    void libExitWithoutDbSync()
    {
        QVERIFY(moduleObjects().application);
        QVERIFY(moduleObjects().F_Erro);
        QVERIFY(moduleObjects().DataModule_Library);
        const lookup::SharedLookups &lookups = lookup::sharedLookups();
        // Copies of the pointers: they turn null only when the dialogs are destroyed, whereas the
        // members of lookups could also have been cleared by hand.
        QPointer<QDialog> shared[] = {lookups.F_PesquisaGlobal, lookups.F_PesquisaGlobal2, lookups.F_PesquisaGlobal5,
                                      lookups.F_PesquisaGlobal5Report};
        for (const QPointer<QDialog> &dialog : shared)
            QVERIFY(dialog);
        LibExit();
        for (const QPointer<QDialog> &dialog : shared)
            QVERIFY(dialog.isNull());
        // lookups is a reference, so this reads the shared members as LibExit left them.
        QVERIFY(!lookups.F_PesquisaGlobal && !lookups.F_PesquisaGlobal2 && !lookups.F_PesquisaGlobal5
                && !lookups.F_PesquisaGlobal5Report);
        QVERIFY(!moduleObjects().application);
        QVERIFY(!moduleObjects().F_Erro);
        QVERIFY(!moduleObjects().DataModule_Library);
        // The name must be free again, since the next initializeModule registers its database
        // anew.
        QVERIFY(!data::Database::find(QStringLiteral("data_base")));
    }
};

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
