/*
 * Asks a LogRules built from a rule text whether a message of one category and type is to be
 * shown, and compares the answer with the expected one. The cases are a table of rule text,
 * category, type and answer; one test body runs them all, building a fresh LogRules for each, so
 * no case can lean on another.
 */
#include "LogRules.h"

#include <QTest>

using kovra::host::LogRules;

// Which Qt messages a run without a window shows: none by default, those of
// the categories QT_LOGGING_RULES turns on, the last matching rule deciding.
class TestLogRules : public QObject {
    Q_OBJECT
private slots:
    void shows_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no rules: a warning") << "" << "qt.qpa.fonts" << int(QtWarningMsg) << false;
        QTest::newRow("no rules: the default category") << "" << "default" << int(QtCriticalMsg) << false;
        QTest::newRow("a category on") << "qt.qpa.fonts=true" << "qt.qpa.fonts" << int(QtWarningMsg) << true;
        QTest::newRow("another category stays off") << "qt.qpa.fonts=true" << "qt.qpa.xcb" << int(QtWarningMsg) << false;
        QTest::newRow("a prefix") << "qt.qpa.*=true" << "qt.qpa.xcb" << int(QtDebugMsg) << true;
        QTest::newRow("a prefix is no other category") << "qt.qpa.*=true" << "qt.core.plugin" << int(QtDebugMsg) << false;
        QTest::newRow("a suffix") << "*.fonts=true" << "qt.qpa.fonts" << int(QtInfoMsg) << true;
        QTest::newRow("both ends") << "*qpa*=true" << "qt.qpa.fonts" << int(QtInfoMsg) << true;
        QTest::newRow("every category") << "*=true" << "kovra.pack" << int(QtDebugMsg) << true;
        QTest::newRow("one type only: that type") << "qt.qpa.*.warning=true" << "qt.qpa.fonts" << int(QtWarningMsg) << true;
        QTest::newRow("one type only: another") << "qt.qpa.*.warning=true" << "qt.qpa.fonts" << int(QtDebugMsg) << false;
        // Both rules match qt.qpa.fonts; the first turns it on, the later one off, so the answer
        // is false. Here a semicolon parts the rules, in the next case a line break: both must
        // work.
        QTest::newRow("the last rule counts") << "*=true;qt.qpa.*=false" << "qt.qpa.fonts" << int(QtWarningMsg) << false;
        QTest::newRow("the last rule counts, on again") << "qt.*=false\nqt.qpa.fonts=true" << "qt.qpa.fonts"
                                                        << int(QtWarningMsg) << true;
        QTest::newRow("a value that is no boolean") << "qt.qpa.fonts=yes" << "qt.qpa.fonts" << int(QtWarningMsg) << false;
        QTest::newRow("spaces around") << " qt.qpa.fonts = true " << "qt.qpa.fonts" << int(QtWarningMsg) << true;
    }

    void shows()
    {
        QFETCH(QString, rules);
        QFETCH(QString, category);
        QFETCH(int, type);
        QFETCH(bool, shown);
        // The type travels through the table as an int and is cast back here. The Latin-1 bytes
        // are a temporary that lives until the whole expression ends, so the pointer holds during
        // the call.
        QCOMPARE(LogRules(rules).shows(category.toLatin1().constData(), QtMsgType(type)), shown);
    }
};

QTEST_GUILESS_MAIN(TestLogRules)
#include "test_log_rules.moc"
