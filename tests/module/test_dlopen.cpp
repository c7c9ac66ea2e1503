#include "Database.h"
#include "DatabaseError.h"
#include "Exports.h"
#include "HostHandle.h"
#include "Query.h"
#include "test_db.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <dlfcn.h>

using namespace kovra;

// The built plug-in, loaded as the host loads it, its three exports called in
// the host's order against the live database, then unloaded.
class TestDlopen : public QObject {
    Q_OBJECT

    static QWidget *screen()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->windowTitle() == QStringLiteral("PCP063 - Relatório Mapa SIGSIF"))
                return w;
        }
        return nullptr;
    }

private slots:
    void hostOrder()
    {
        data::HostHandle *handle = data::HostHandle::open(QString::fromStdString(test::testConninfo()));
        {
            data::Database host(QStringLiteral("Host"));
            host.attach(handle);
            data::Query q(QStringLiteral("Host"));
            q.setSql(QStringLiteral("INSERT INTO kovra.kovra_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '3', 1)"));
            q.execSql();
        }

        void *library = dlopen(KOVRA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
        auto exScreen = reinterpret_cast<ExFRMapaSigsifFn>(dlsym(library, "Ex_F_RMapa_SIGSIF_PCP063"));
        auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit"));
        QVERIFY(dbSync && exScreen && libExit);
        QVERIFY(!dlsym(library, "_ZN5kovra6module6DBSyncEPv")); // nothing else is exported

        // A foreign handle reaches the host as the layer's exception.
        int garbage[4] = {};
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, dbSync(7, garbage, 9));

        dbSync(0, handle, 0);

        // Non-modal: shown, the call returns at once; closing hides it.
        exScreen(0, 0);
        QWidget *first = screen();
        QVERIFY(first && first->isVisible());
        // The language of the session rows reached the screen.
        QCOMPARE(first->findChild<QWidget *>(QStringLiteral("B_Visualiza"))->property("text").toString(),
                 QStringLiteral("&View"));
        first->close();
        QVERIFY(!first->isVisible());

        // Modal: returns when the screen closes, and the screen is gone.
        bool sawModal = false;
        QTimer::singleShot(100, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w != first && w->isVisible() && w->windowTitle() == QStringLiteral("PCP063 - Relatório Mapa SIGSIF")) {
                    sawModal = w->isModal();
                    w->close();
                }
            }
        });
        exScreen(0, 1);
        QVERIFY(sawModal);

        libExit();
        // Every screen of the module is gone, the hidden one too.
        QVERIFY(!screen());
        QVERIFY(!data::Database::find(QStringLiteral("Data_Base")));
        QCOMPARE(dlclose(library), 0);
        QVERIFY(!dlopen(KOVRA_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD));

        // The host's connection is still the host's.
        {
            data::Database host(QStringLiteral("Host"));
            host.attach(handle);
            data::Query q(QStringLiteral("Host"));
            q.setSql(QStringLiteral("SELECT 1 one FROM dual"));
            q.open();
            QCOMPARE(q.field(0).asInteger(), 1);
        }
        data::HostHandle::close(handle);
    }
};

QTEST_MAIN(TestDlopen)
#include "test_dlopen.moc"
