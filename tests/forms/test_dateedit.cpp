#include "DateEdit.h"
#include "Translations.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using kovra::forms::DateEdit;

// The date field as the user reaches it: a click, Tab, the focus sent back
// by a message; then a date typed over what it shows.
class TestDateEdit : public QObject {
    Q_OBJECT

    QWidget *window = nullptr;
    DateEdit *edit = nullptr;
    QLineEdit *other = nullptr;

    void clickInto(int x)
    {
        other->setFocus(Qt::TabFocusReason);
        QVERIFY(!edit->hasFocus());
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, edit->height() / 2));
        QVERIFY(edit->hasFocus());
    }

private slots:
    void initTestCase()
    {
        window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        edit = new DateEdit(window);
        edit->setMinimumWidth(160);
        other = new QLineEdit(window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void cleanupTestCase() { delete window; }

    // However the focus arrives, the date typed replaces the one shown
    // (a full field used to refuse every key after a click).
    void typedOverAFullField_data()
    {
        QTest::addColumn<QString>("arrival");
        QTest::addColumn<QString>("keys");
        QTest::newRow("click at the start") << "click left" << "01/12/2026";
        QTest::newRow("click at the end") << "click right" << "01122026";
        QTest::newRow("click in the middle") << "click middle" << "01/12/2026";
        QTest::newRow("Tab") << "tab" << "01/12/2026";
        QTest::newRow("sent back by a check") << "code" << "01122026";
    }

    void typedOverAFullField()
    {
        QFETCH(QString, arrival);
        QFETCH(QString, keys);
        edit->setDate(QDate(2026, 3, 15));
        if (arrival == QLatin1String("click left"))
            clickInto(4);
        else if (arrival == QLatin1String("click right"))
            clickInto(edit->width() - 40);
        else if (arrival == QLatin1String("click middle"))
            clickInto(edit->width() / 4);
        else if (arrival == QLatin1String("tab"))
            edit->setFocus(Qt::TabFocusReason);
        else {
            other->setFocus();
            edit->setFocus(Qt::OtherFocusReason);
        }
        QCOMPARE(edit->selectedText(), QStringLiteral("15/03/2026"));
        QTest::keyClicks(edit, keys);
        other->setFocus(Qt::TabFocusReason);
        QCOMPARE(edit->text(), QStringLiteral("01/12/2026"));
        QCOMPARE(edit->date(), QDate(2026, 12, 1));
    }

    // With the cursor inside the text, digits are typed over in place and
    // the separators stay where they are.
    void typedInPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCursor");
        QTest::newRow("the day") << "15/03/2026" << 0 << "28" << "28/03/2026" << 2;
        QTest::newRow("over a separator") << "15/03/2026" << 2 << "11" << "15/11/2026" << 5;
        QTest::newRow("slash steps over the separator") << "15/03/2026" << 2 << "/07" << "15/07/2026" << 5;
        QTest::newRow("the whole date") << "15/03/2026" << 0 << "01122027" << "01/12/2027" << 10;
        QTest::newRow("a slash typed over a digit is refused")
            << "15/03/2026" << 0 << "/" << "15/03/2026" << 0;
        // After a whole date the keys start the new one (they used to be
        // dropped, and eight digits typed there gave nothing).
        QTest::newRow("at the end of a full field a new date") << "15/03/2026" << 10 << "9" << "9" << 1;
        QTest::newRow("eight digits at the end of a full field")
            << "15/03/2026" << 10 << "01122027" << "01122027" << 8;
        QTest::newRow("eight digits at the year") << "15/03/2026" << 6 << "01122027" << "01122027" << 8;
        QTest::newRow("a date with slashes at the month")
            << "15/03/2026" << 3 << "01/12/2027" << "01/12/2027" << 10;
        QTest::newRow("the month alone, in place") << "15/03/2026" << 3 << "04" << "15/04/2026" << 5;
        QTest::newRow("a ninth digit after the whole date")
            << "15/03/2026" << 0 << "011220279" << "01/12/2027" << 10;
        QTest::newRow("half typed, inside") << "0112" << 0 << "3" << "3112" << 1;
        QTest::newRow("half typed, at the end") << "0112" << 4 << "2026" << "01122026" << 8;
    }

    void typedInPlace()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        edit->setFocus(Qt::TabFocusReason);
        edit->setText(text);
        edit->setCursorPosition(cursor);
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(edit->cursorPosition(), expectedCursor);
        other->setFocus();
    }

    // Back from the calendar the field is as the user left it.
    void popupFocusKeepsTheCursor()
    {
        edit->setDate(QDate(2026, 3, 15));
        edit->setFocus(Qt::TabFocusReason);
        edit->setCursorPosition(3);
        other->setFocus(Qt::PopupFocusReason);
        edit->setFocus(Qt::PopupFocusReason);
        QVERIFY(!edit->hasSelectedText());
        other->setFocus();
    }

    // The calendar speaks the user's language and shows no week numbers.
    void calendarInTheUsersLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("december");
        QTest::addColumn<int>("firstDay");
        QTest::newRow("Portuguese") << 1 << "dezembro" << int(Qt::Sunday);
        QTest::newRow("Spanish") << 2 << "diciembre" << int(Qt::Monday);
        QTest::newRow("English") << 3 << "December" << int(Qt::Sunday);
    }

    void calendarInTheUsersLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, december);
        QFETCH(int, firstDay);
        kovra::platform::setLanguage(language);
        edit->setDate(QDate(2026, 12, 1));
        edit->showCalendar();
        QCalendarWidget *calendar = edit->calendar();
        const QString month = calendar->locale().standaloneMonthName(12);
        const int first = int(calendar->firstDayOfWeek());
        const auto header = calendar->verticalHeaderFormat();
        edit->popup()->hide();
        kovra::platform::setLanguage(1);
        QCOMPARE(month.toLower(), december.toLower());
        QCOMPARE(first, firstDay);
        QCOMPARE(header, QCalendarWidget::NoVerticalHeader);
    }
};

QTEST_MAIN(TestDateEdit)
#include "test_dateedit.moc"
