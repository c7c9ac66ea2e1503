#include "PlantClock.h"

#include <QTest>
#include <QTimeZone>

using namespace kovra;

// The plant's wall time at an instant, whatever zone the machine keeps: the
// date a page and a default period show.
class TestPlantClock : public QObject {
    Q_OBJECT
private slots:
    void plantTime_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("utc");
        QTest::addColumn<QDateTime>("wall");
        const auto utc = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()); };
        const auto wall = [](int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); };
        QTest::newRow("São Paulo, the evening before a UTC midnight")
            << "America/Sao_Paulo" << utc(2027, 1, 4, 0, 56) << wall(2027, 1, 3, 21, 56);
        QTest::newRow("São Paulo, the same day") << "America/Sao_Paulo" << utc(2027, 1, 4, 12, 0) << wall(2027, 1, 4, 9, 0);
        QTest::newRow("São Paulo, New Year's Eve") << "America/Sao_Paulo" << utc(2027, 1, 1, 2, 30)
                                                   << wall(2026, 12, 31, 23, 30);
        QTest::newRow("Rio Branco, five hours behind") << "America/Rio_Branco" << utc(2026, 3, 1, 4, 0)
                                                       << wall(2026, 2, 28, 23, 0);
        QTest::newRow("Tokyo, ahead") << "Asia/Tokyo" << utc(2026, 3, 31, 16, 0) << wall(2026, 4, 1, 1, 0);
    }

    void plantTime()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, utc);
        QFETCH(QDateTime, wall);
        QCOMPARE(platform::plantTime(zone, utc), wall);
        // Whatever zone the instant is written in.
        QCOMPARE(platform::plantTime(zone, utc.toTimeZone(QTimeZone("Europe/Berlin"))), wall);
    }

    // Today follows the zone set and an injected clock.
    void today()
    {
        platform::setPlantClock([] { return QDateTime(QDate(2027, 1, 3), QTime(21, 56)); });
        QCOMPARE(platform::plantToday(), QDate(2027, 1, 3));
        platform::setPlantClock(nullptr);
        const QString saved = platform::plantTimeZone();
        platform::setPlantTimeZone(QStringLiteral("Asia/Tokyo"));
        const QDate tokyo = QDateTime::currentDateTimeUtc().toTimeZone(QTimeZone("Asia/Tokyo")).date();
        const QDate today = platform::plantToday();
        platform::setPlantTimeZone(saved);
        // One of the two sides of a Tokyo midnight passed between the calls.
        QVERIFY2(today == tokyo || today == tokyo.addDays(1), qPrintable(today.toString(Qt::ISODate)));
    }
};

QTEST_GUILESS_MAIN(TestPlantClock)
#include "test_plant_clock.moc"
