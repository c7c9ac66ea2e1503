#include "LayoutLoader.h"
#include "LayoutSamples.h"
#include "Library.h"
#include "Paginator.h"
#include "Report.h"
#include "ReportFixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace kovra;

// Every report stamps "Emissão" with the module's plant clock, which follows
// the plant's time zone, whatever the machine's clock is kept in.
class TestEmissionStamp : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // The stamp the footer of `layout` prints on its first page.
    static QString stamp(const QString &layout)
    {
        auto report = report::loadLayout(layout);
        auto rows = test::widestRows(*report, 1, 1);
        report->setPipeline(rows.get());
        report::Paginator paginator(*report);
        const QStringList texts = paginator.page(0)->texts(QStringLiteral("ppEmissao"));
        return texts.value(0);
    }

    void startModule(const QString &zone)
    {
        const QString path = folder.filePath(QStringLiteral("kovra.conf"));
        QFile settings(path);
        QVERIFY(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (!zone.isEmpty())
            settings.write(QStringLiteral("[module]\ntime_zone=%1\n").arg(zone).toUtf8());
        settings.close();
        qputenv("KOVRA_SETTINGS", path.toUtf8());
        module::initializeModule();
    }

private slots:
    void cleanup()
    {
        module::LibExit();
        module::setLocalClock(nullptr);
        qunsetenv("KOVRA_SETTINGS");
    }

    // An injected plant clock is what every report prints: the maps' frame
    // (date and time) and the inconsistency report (date).
    void reportsPrintThePlantClock_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("expected");
        const QStringList layouts = test::moduleLayouts();
        for (const QString &layout : layouts) {
            const bool dateOnly = layout.endsWith(QLatin1String("Relatorio.json"));
            QTest::newRow(qPrintable(layout.section(QLatin1Char('/'), -1)))
                << layout << (dateOnly ? QStringLiteral("02/01/2027") : QStringLiteral("02/01/2027 01:02:03"));
        }
    }

    void reportsPrintThePlantClock()
    {
        QFETCH(QString, layout);
        QFETCH(QString, expected);
        startModule({});
        module::setLocalClock([] { return QDateTime(QDate(2027, 1, 2), QTime(1, 2, 3)); });
        QCOMPARE(stamp(layout), expected);
    }

    // Without an injected clock, the stamp is the time in the zone of the
    // settings: three zones hours apart cannot all match the machine's.
    void theStampFollowsTheZoneSetting_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::newRow("São Paulo") << QStringLiteral("America/Sao_Paulo");
        QTest::newRow("Tokyo") << QStringLiteral("Asia/Tokyo");
        QTest::newRow("UTC") << QStringLiteral("UTC");
        QTest::newRow("Rio Branco") << QStringLiteral("America/Rio_Branco");
    }

    void theStampFollowsTheZoneSetting()
    {
        QFETCH(QString, zone);
        startModule(zone);
        const QTimeZone plant(zone.toUtf8());
        QVERIFY(plant.isValid());
        const QDateTime before = QDateTime::currentDateTimeUtc().toTimeZone(plant);
        const QString printed = stamp(test::moduleLayouts().front());
        const QDateTime after = QDateTime::currentDateTimeUtc().toTimeZone(plant);
        const QDateTime at = QDateTime::fromString(printed, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        QVERIFY2(at.isValid(), qPrintable(printed));
        // Compared as wall-clock times of the plant.
        const QDateTime from(before.date(), before.time().addMSecs(-before.time().msec()));
        const QDateTime to(after.date(), after.time());
        const QDateTime wall(at.date(), at.time());
        QVERIFY2(wall >= from.addSecs(-1) && wall <= to.addSecs(1),
                 qPrintable(QStringLiteral("%1 printed, %2 to %3 in %4")
                                .arg(printed, from.toString(Qt::ISODate), to.toString(Qt::ISODate), zone)));
    }

    // A report that sets its own clock keeps it (the tests' fixed stamp).
    void aReportsOwnClockWins()
    {
        startModule({});
        module::setLocalClock([] { return QDateTime(QDate(2027, 1, 2), QTime(1, 2, 3)); });
        auto rows = test::slaughterRows({{QDate(2026, 3, 2), 1}});
        auto report = test::slaughterReport(*rows);
        report::Paginator paginator(*report);
        QCOMPARE(paginator.page(0)->texts(QStringLiteral("ppEmissao")).value(0), QStringLiteral("10/03/2026 14:30:05"));
    }
};

QTEST_MAIN(TestEmissionStamp)
#include "test_emission_stamp.moc"
