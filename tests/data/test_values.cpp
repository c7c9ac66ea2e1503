// Values between the layer and its users: numbers as the server reads them,
// and the typed getters of fields over every kind of cached value.
#include "DatabaseError.h"
#include "Field.h"
#include "PgTypes.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace kovra::data;

class TestValues : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void floatText_data();
    void floatText();
    void asString_data();
    void asString();
    void asNumber_data();
    void asNumber();
    void asDateTime_data();
    void asDateTime();
    void notANumber_data();
    void notANumber();
};

void TestValues::initTestCase()
{
    // The plant's locale writes 1.234,5; nothing here may follow it.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TestValues::floatText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("fraction") << 1234.5 << "1234.5";
    QTest::newRow("not representable exactly") << 0.1 << "0.1";
    QTest::newRow("sum with binary error") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("third") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("negative small") << -0.000001 << "-0.000001";
    QTest::newRow("integral") << 42.0 << "42";
    QTest::newRow("large, no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
}

void TestValues::floatText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(formatFloat(value), text);
}

void TestValues::asString_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("double") << QVariant(1234.5) << "1234.5";
    QTest::newRow("integer") << QVariant(qlonglong(-12)) << "-12";
    QTest::newRow("text") << QVariant(QString("carne")) << "carne";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 9)) << "09/02/2024";
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 2, 9), QTime(7, 5, 3))) << "09/02/2024 07:05:03";
    QTest::newRow("date-time at midnight") << QVariant(QDateTime(QDate(2024, 2, 9), QTime(0, 0))) << "09/02/2024";
    QTest::newRow("bytes") << QVariant(QByteArray("abc")) << "abc";
    QTest::newRow("boolean") << QVariant(true) << "True";
}

void TestValues::asString()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    QCOMPARE(Field::toString(value), text);
}

void TestValues::asNumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("asFloat");
    QTest::addColumn<qlonglong>("asInteger");

    QTest::newRow("null reads as 0") << QVariant() << 0.0 << 0LL;
    QTest::newRow("double rounds to the nearest integer") << QVariant(2.5) << 2.5 << 3LL;
    QTest::newRow("negative double") << QVariant(-2.4) << -2.4 << -2LL;
    QTest::newRow("integer") << QVariant(qlonglong(7)) << 7.0 << 7LL;
    QTest::newRow("text with a dot") << QVariant(QString("12.5")) << 12.5 << 0LL;
    QTest::newRow("blank text") << QVariant(QString("  ")) << 0.0 << 0LL;
    QTest::newRow("boolean") << QVariant(true) << 1.0 << 1LL;
}

void TestValues::asNumber()
{
    QFETCH(QVariant, value);
    QFETCH(double, asFloat);
    QFETCH(qlonglong, asInteger);
    QCOMPARE(Field::toFloat(value), asFloat);
    if (value.typeId() == QMetaType::QString && !value.toString().trimmed().isEmpty())
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Field::toInteger(value)); // "12.5" is no integer
    else
        QCOMPARE(Field::toInteger(value), asInteger);
}

void TestValues::asDateTime_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QDateTime>("dateTime");

    const QDateTime noon(QDate(2024, 1, 31), QTime(12, 0));
    QTest::newRow("null") << QVariant() << QDateTime();
    QTest::newRow("date-time") << QVariant(noon) << noon;
    QTest::newRow("date is midnight") << QVariant(QDate(2024, 1, 31)) << QDateTime(QDate(2024, 1, 31), QTime(0, 0));
    QTest::newRow("text in the module's format") << QVariant(QString("31/01/2024 12:00:00")) << noon;
    QTest::newRow("ISO text") << QVariant(QString("2024-01-31 12:00:00")) << noon;
}

void TestValues::asDateTime()
{
    QFETCH(QVariant, value);
    QFETCH(QDateTime, dateTime);
    QCOMPARE(Field::toDateTime(value), dateTime);
    QCOMPARE(Field::toDate(value), dateTime.date());
}

void TestValues::notANumber_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("word") << QVariant(QString("abc"));
    QTest::newRow("locale decimal comma") << QVariant(QString("1,5"));
    QTest::newRow("date") << QVariant(QDate(2024, 1, 1));
}

void TestValues::notANumber()
{
    QFETCH(QVariant, value);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Field::toFloat(value));
}

QTEST_GUILESS_MAIN(TestValues)
#include "test_values.moc"
