#include "Dialogs.h"
#include "FieldExits.h"
#include "NumEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using kovra::forms::TNumEdit;
using kovra::platform::RecordingDialogSeam;

// Keystrokes as a user types them, on a focused edit in a real (offscreen)
// window, with the plant's separators: decimal "," and thousands ".".
class TestNumEdit : public QObject {
    Q_OBJECT

    QWidget *window = nullptr;
    TNumEdit *edit = nullptr;
    QLineEdit *other = nullptr;

    void focusWith(int decimals, const QString &text, int cursor, bool selectAll)
    {
        edit->setDecimals(decimals);
        other->setFocus();
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        edit->setText(text);
        if (selectAll)
            edit->selectAll();
        else
            edit->setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
    }

private slots:
    void initTestCase()
    {
        kovra::platform::FieldExits::install(this);
        window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        edit = new TNumEdit(window);
        edit->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        edit->setMinimumWidth(200);
        other = new QLineEdit(window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void cleanupTestCase() { delete window; }

    void defaults()
    {
        TNumEdit fresh;
        QCOMPARE(fresh.Alignment(), Qt::AlignRight);
        QCOMPARE(fresh.Decimals(), 2);
        QCOMPARE(fresh.MaxValue(), 0.0);
        QCOMPARE(fresh.MinValue(), 0.0);
        QCOMPARE(fresh.ShowSeparator(), true);
        QCOMPARE(fresh.Value(), 0.0);
        // The module's own locale, whatever the process default is.
        QCOMPARE(fresh.decimalSeparator(), QLatin1Char(','));
    }

    void strToValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("thousands and decimals") << "1.234,56" << 1234.56;
        QTest::newRow("minus inside") << "12-3" << 123.0;
        QTest::newRow("minus zero") << "-0" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-1,5" << -1.5;
        QTest::newRow("second separator ignored") << "1,2,3" << 1.23;
        QTest::newRow("lone minus") << "-" << 0.0;
    }

    void strToValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(edit->StrToValue(text), value);
        QVERIFY(!std::signbit(edit->StrToValue(text)) || value < 0);
    }

    void typing_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor"); // -1: at the end
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCursor"); // -1: not checked
        QTest::addColumn<int>("beeps");

        QTest::newRow("comma with no decimals") << 0 << "12" << -1 << false << "," << "12" << 2 << 1;
        QTest::newRow("dot with no decimals") << 0 << "12" << -1 << false << "." << "12" << 2 << 1;
        QTest::newRow("minus on positive") << 0 << "15" << 0 << false << "-" << "-15" << 1 << 0;
        QTest::newRow("minus twice") << 0 << "15" << 0 << false << "--" << "15" << 0 << 0;
        QTest::newRow("minus keeps caret on digit") << 0 << "15" << 1 << false << "-" << "-15" << 2 << 0;
        QTest::newRow("minus on zero") << 0 << "0" << -1 << false << "-" << "0" << 1 << 0;
        QTest::newRow("minus replaces selection") << 0 << "15" << 0 << true << "-" << "-" << 1 << 0;
        QTest::newRow("full decimals at end") << 2 << "3,14" << -1 << false << "1" << "3,14" << 4 << 1;
        QTest::newRow("full decimals inside") << 2 << "3,14" << 3 << false << "9" << "3,19" << 4 << 0;
        QTest::newRow("dot appends separator") << 2 << "12" << -1 << false << "." << "12," << 3 << 0;
        QTest::newRow("comma jumps behind separator") << 2 << "12,5" << 1 << false << "," << "12,5" << 3 << 0;
        QTest::newRow("separator trims long tail") << 2 << "12345" << 1 << false << "," << "1,23" << 2 << 0;
        QTest::newRow("letter refused") << 2 << "12" << -1 << false << "a" << "12" << 2 << 1;
        QTest::newRow("blank refused") << 2 << "12" << -1 << false << " " << "12" << 2 << 1;
        QTest::newRow("nothing before minus") << 0 << "-15" << 0 << false << "1" << "-15" << 0 << 1;
        QTest::newRow("digits typed") << 2 << "" << -1 << false << "12,345" << "12,34" << 5 << 1;
        QTest::newRow("nothing before a lone minus") << 0 << "-" << 0 << false << "7" << "-" << 0 << 1;
        QTest::newRow("nothing before minus zero") << 2 << "-0" << 0 << false << "7" << "-0" << 0 << 1;
    }

    // Pasted text is what typing the same characters would give.
    void paste_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");

        QTest::newRow("letters dropped") << 2 << "" << -1 << "1a2b" << "12";
        QTest::newRow("second separator moves the caret, as typed") << 2 << "" << -1 << "1,2,3" << "1,32";
        QTest::newRow("decimals limited") << 2 << "" << -1 << "3,14159" << "3,14";
        QTest::newRow("no decimals in a whole field") << 0 << "" << -1 << "12,5" << "125";
        QTest::newRow("digits not before the minus") << 0 << "-5" << 0 << "12" << "-5";
        QTest::newRow("a line break dropped") << 0 << "" << -1 << "4\n2" << "42";
    }

    void paste()
    {
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);

        RecordingDialogSeam seam;
        focusWith(decimals, text, cursor, false);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keySequence(edit, QKeySequence::Paste);
        QCOMPARE(edit->text(), expected);
        // The context menu's paste goes the same way.
        edit->setText(text);
        edit->setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
        edit->pasteFiltered();
        QCOMPARE(edit->text(), expected);
    }

    void typing()
    {
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, expectedCursor);
        QFETCH(int, beeps);

        RecordingDialogSeam seam;
        focusWith(decimals, text, cursor, selectAll);
        for (const QChar key : keys)
            QTest::keyClick(edit, key.toLatin1());
        QCOMPARE(edit->text(), expected);
        if (expectedCursor >= 0)
            QCOMPARE(edit->cursorPosition(), expectedCursor);
        QCOMPARE(seam.beeps, beeps);
    }

    void backspaceInsideFullDecimalsOnlyDeletes()
    {
        RecordingDialogSeam seam;
        focusWith(2, QStringLiteral("3,14"), 3, false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("3,4"));
        QCOMPARE(seam.beeps, 0);
    }

    void formattedWhenUnfocused()
    {
        focusWith(2, QString(), -1, false);
        edit->setValue(1234567.5);
        QCOMPARE(edit->text(), QStringLiteral("1234567,50"));
        other->setFocus();
        QCOMPARE(edit->displayValue(), QStringLiteral("1.234.567,50"));
        edit->setShowSeparator(false);
        QCOMPARE(edit->displayValue(), QStringLiteral("1234567,50"));
        edit->setShowSeparator(true);
        edit->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("1234567,50"));
        QCOMPARE(edit->selectedText(), edit->text());
    }

    void decimalsReformatValue()
    {
        edit->setDecimals(2);
        edit->setValue(2.5);
        edit->setDecimals(0);
        QCOMPARE(edit->text(), QStringLiteral("3"));
        edit->setDecimals(3);
        QCOMPARE(edit->text(), QStringLiteral("3,000"));
    }

    void range_data()
    {
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("passes");
        QTest::newRow("below") << 5.0 << 10.0 << 4.0 << false;
        QTest::newRow("above") << 5.0 << 10.0 << 11.0 << false;
        QTest::newRow("lower bound") << 5.0 << 10.0 << 5.0 << true;
        QTest::newRow("upper bound") << 5.0 << 10.0 << 10.0 << true;
        QTest::newRow("no range") << 0.0 << 0.0 << -99.0 << true;
        QTest::newRow("empty range") << 1.0 << 0.0 << 0.5 << false;
    }

    void range()
    {
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(double, value);
        QFETCH(bool, passes);

        RecordingDialogSeam seam;
        focusWith(2, QString(), -1, false);
        edit->setMinValue(minValue);
        edit->setMaxValue(maxValue);
        edit->setValue(value);
        int exits = 0;
        kovra::platform::FieldExits::setHandler(edit, [&] { ++exits; });

        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        kovra::platform::FieldExits::setHandler(edit, nullptr);

        QCOMPARE(exits, passes ? 1 : 0);
        QCOMPARE(edit->hasFocus(), !passes);
        QCOMPARE(seam.beeps, passes ? 0 : 1);
        if (!passes)
            QCOMPARE(edit->selectedText(), edit->text());
        edit->setMinValue(0);
        edit->setMaxValue(0);
    }

    void outOfRangeHandlerReplacesBeep()
    {
        RecordingDialogSeam seam;
        int calls = 0;
        edit->OnOutOfRange = [&](TNumEdit *) { ++calls; };
        edit->setMinValue(1);
        edit->setMaxValue(2);
        edit->setValue(3);
        QVERIFY(!edit->CheckRange());
        QCOMPARE(calls, 1);
        QCOMPARE(seam.beeps, 0);
        edit->OnOutOfRange = nullptr;
        edit->setMinValue(0);
        edit->setMaxValue(0);
        QCoreApplication::processEvents();
    }

    void popupFocusLossRunsNoCheck()
    {
        RecordingDialogSeam seam;
        focusWith(2, QString(), -1, false);
        edit->setMinValue(5);
        edit->setMaxValue(10);
        edit->setValue(1);
        int exits = 0;
        kovra::platform::FieldExits::setHandler(edit, [&] { ++exits; });
        QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(edit, &popupOut);
        kovra::platform::FieldExits::setHandler(edit, nullptr);
        QCOMPARE(seam.beeps, 0);
        QCOMPARE(exits, 0);
        edit->setMinValue(0);
        edit->setMaxValue(0);
    }

    void textNeverWiderThanTheBox()
    {
        RecordingDialogSeam seam;
        TNumEdit narrow(window);
        narrow.setDecimals(0);
        narrow.setFixedWidth(40);
        narrow.show();
        narrow.setFocus();
        QVERIFY(narrow.hasFocus());
        narrow.clear();
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(&narrow, '8');
        QVERIFY(seam.beeps > 0);
        QVERIFY(narrow.text().size() > 0);
        QVERIFY(narrow.fontMetrics().horizontalAdvance(narrow.text()) <= narrow.width());
        other->setFocus();
    }
};

QTEST_MAIN(TestNumEdit)
#include "test_numedit.moc"
