/*
 * Checks how a due date follows from the month of the maps: the n-th business day of the next
 * month, with weekends and holidays passed over. The rows of each _data slot feed the slot of the
 * same name, one run per row, against the built-in Brazilian rule or one that parse builds from
 * setting texts. Two more slots cover a calendar without business days and the Easter date.
 */
#include "DueDate.h"

#include <QTest>

using kovra::host::DueRule;

class TestDueDate : public QObject {
    Q_OBJECT
private slots:
    void dueDate_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QDate>("due");
        // Plain months: ten weekdays into the next month.
        QTest::newRow("2026-02 (March starts on a Sunday)") << QDate(2026, 2, 1) << QDate(2026, 3, 13);
        // Only the month counts, not the day in it: 15 July still leads into August.
        QTest::newRow("2026-07 (August starts on a Saturday)") << QDate(2026, 7, 15) << QDate(2026, 8, 14);
        // Holidays inside the first ten business days move the date.
        QTest::newRow("2025-12: 1 January") << QDate(2025, 12, 31) << QDate(2026, 1, 15);
        // April 2026 starts on a Wednesday: 1, 2, 6 to 10 and 13 to 15 make ten. With the 3rd
        // counted it would be the 14th.
        QTest::newRow("2026-03: Good Friday 3 April") << QDate(2026, 3, 1) << QDate(2026, 4, 15);
        QTest::newRow("2026-04: 1 May") << QDate(2026, 4, 1) << QDate(2026, 5, 15);
        QTest::newRow("2026-08: 7 September") << QDate(2026, 8, 1) << QDate(2026, 9, 15);
        QTest::newRow("2026-10: 2 November") << QDate(2026, 10, 1) << QDate(2026, 11, 16);
        // 20 November counts from 2024 on only.
        QTest::newRow("2023-10: 20 November not yet a holiday") << QDate(2023, 10, 1) << QDate(2023, 11, 16);
        QTest::newRow("2024-10: 15 and 20 November") << QDate(2024, 10, 1) << QDate(2024, 11, 14);
    }
    void dueDate()
    {
        QFETCH(QDate, month);
        QFETCH(QDate, due);
        QCOMPARE(DueRule::brazil().dueDate(month), due);
    }

    // Holidays that leave no business day: no due date, and the search
    // ends.
    void noBusinessDayLeft()
    {
        // A leap year, so that 02-29 is in the list too. The entries carry no year and so hold in
        // 2026 as well.
        QStringList all;
        for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
            all << d.toString(QStringLiteral("MM-dd"));
        DueRule rule;
        QString error;
        QVERIFY(DueRule::parse(QString(), all.join(QLatin1Char(',')), &rule, &error));
        QVERIFY(!rule.dueDate(QDate(2026, 3, 1)).isValid());
    }

    void easter()
    {
        QCOMPARE(kovra::host::easterSunday(2024), QDate(2024, 3, 31));
        QCOMPARE(kovra::host::easterSunday(2026), QDate(2026, 4, 5));
        // 25 April is the latest date Easter can take.
        QCOMPARE(kovra::host::easterSunday(2038), QDate(2038, 4, 25));
    }

    void settings_data()
    {
        QTest::addColumn<QString>("businessDay");
        QTest::addColumn<QString>("holidays");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDate>("due"); // for March 2026
        QTest::newRow("defaults") << QString() << QString() << true << QDate(2026, 4, 15);
        QTest::newRow("fifth day") << QStringLiteral("5") << QString() << true << QDate(2026, 4, 8);
        // The built-in list is gone, so Good Friday counts again: 1, 3, 6 to 10, 13, 15 and 16
        // April make ten.
        QTest::newRow("own holidays replace the list") << QString() << QStringLiteral("04-14, 04-02/2026") << true
                                                      << QDate(2026, 4, 16);
        QTest::newRow("a holiday from a later year") << QString() << QStringLiteral("04-14/2027") << true
                                                     << QDate(2026, 4, 14);
        QTest::newRow("day zero") << QStringLiteral("0") << QString() << false << QDate();
        QTest::newRow("day text") << QStringLiteral("ten") << QString() << false << QDate();
        QTest::newRow("bad holiday") << QString() << QStringLiteral("31-12") << false << QDate();
    }
    void settings()
    {
        QFETCH(QString, businessDay);
        QFETCH(QString, holidays);
        QFETCH(bool, ok);
        QFETCH(QDate, due);
        DueRule rule;
        QString error;
        QCOMPARE(DueRule::parse(businessDay, holidays, &rule, &error), ok);
        if (ok)
            QCOMPARE(rule.dueDate(QDate(2026, 3, 1)), due);
        else
            QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDueDate)
#include "test_due_date.moc"
