#include "ModuleLocale.h"
#include "NumberFormat.h"

#include <QTest>

using namespace kovra;

class TestFormat : public QObject {
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        const QString weight = QStringLiteral("#,0.000;-#,0.000");
        QTest::newRow("weight") << weight << 1234.5 << "1.234,500";
        QTest::newRow("negative weight") << weight << -1234.5 << "-1.234,500";
        QTest::newRow("millions") << weight << 1234567.891 << "1.234.567,891";
        QTest::newRow("below a thousand") << weight << 999.9994 << "999,999";
        QTest::newRow("carry into thousands") << weight << 999.9996 << "1.000,000";
        QTest::newRow("zero") << weight << 0.0 << "0,000";
        QTest::newRow("negative rounding to zero has no sign") << weight << -0.0004 << "0,000";
        QTest::newRow("half rounds away from zero") << weight << 0.0005 << "0,001";
        QTest::newRow("decimal half, not binary") << weight << 2.0005 << "2,001";
        QTest::newRow("large") << weight << 1e15 << "1.000.000.000.000.000,000";
        QTest::newRow("count prefix") << "Total:,0" << 1234.0 << "Total:1.234";
        QTest::newRow("count prefix zero") << "Total:,0" << 0.0 << "Total:0";
        QTest::newRow("count prefix millions") << "Total:,0" << 2345678.0 << "Total:2.345.678";
        QTest::newRow("one section negative") << "0.00" << -1.5 << "-1,50";
        QTest::newRow("optional digits") << "#.##" << 0.5 << ",5";
        QTest::newRow("optional digits trimmed") << "0.##" << 3.0 << "3";
        QTest::newRow("only optional digits, zero") << "#" << 0.0 << "";
        QTest::newRow("negative section without sign") << "0.00;(0.00)" << -3.14159 << "(3,14)";
        QTest::newRow("zero section") << "0.00;-0.00;'zero'" << 0.0 << "zero";
        QTest::newRow("empty negative section") << "0.0;;" << -2.25 << "-2,3";
        QTest::newRow("thousands with hashes") << "#,##0" << 999999.0 << "999.999";
        QTest::newRow("leading zeros") << "000" << 7.0 << "007";
        QTest::newRow("suffix") << "0.0 kg" << 12.34 << "12,3 kg";
        QTest::newRow("quoted prefix") << "\"R$ \"#,0.00" << 1500.0 << "R$ 1.500,00";
        QTest::newRow("integer half up") << "0" << 2.5 << "3";
        QTest::newRow("negative integer half") << "0" << -2.5 << "-3";
        QTest::newRow("no pattern: plain number") << "" << 1234.5 << "1234,5";
        QTest::newRow("no pattern: integer") << "" << 42.0 << "42";
    }

    void numbers()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(report::formatFloat(pattern, value, platform::moduleLocale()), expected);
    }

    void unsupportedPatternsAreRefused_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("scientific") << "0.00E+00";
        QTest::newRow("literal between digits") << "0x0";
    }

    void unsupportedPatternsAreRefused()
    {
        QFETCH(QString, pattern);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, report::NumberFormat{pattern});
    }

    void dates_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        const QDateTime at(QDate(2026, 3, 1), QTime(7, 5, 9));
        QTest::newRow("short date") << "dd/mm/yyyy" << at << "01/03/2026";
        QTest::newRow("date and time") << "dd/mm/yyyy hh:nn:ss" << at << "01/03/2026 07:05:09";
        QTest::newRow("m after an hour is minutes") << "hh:mm" << at << "07:05";
        QTest::newRow("short forms") << "d/m/yy" << at << "1/3/26";
        QTest::newRow("quoted literal") << "'dia' d" << at << "dia 1";
    }

    void dates()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(report::formatDateTime(pattern, value), expected);
    }

    void plainDates()
    {
        QCOMPARE(report::dateTimeToStr(QDateTime(QDate(2026, 3, 1), QTime(0, 0))), QStringLiteral("01/03/2026"));
        QCOMPARE(report::dateTimeToStr(QDateTime(QDate(2026, 3, 1), QTime(13, 4, 0))),
                 QStringLiteral("01/03/2026 13:04:00"));
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "test_format.moc"
