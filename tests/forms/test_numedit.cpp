/*
 * Sends keys, mouse clicks, clipboard text, input-method commits and drops to a TNumEdit in a
 * shown window, then compares its text, caret, selection and beep count with expected values. One
 * edit and a plain second line edit are created before the first test and shared by the rest, so
 * decimals, range and focus left by one test are what the next one finds. For that reason tests
 * that set a range or a handler take it off again. focusWith builds the starting state and
 * typeKeys plays a row's keys; the slots ending in _data supply the rows for the slot of the same
 * name.
 */
#include "Dialogs.h"
#include "FieldExits.h"
#include "NumEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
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
    // Owned by window, like other. Its locale is set once in initTestCase, and the expected texts
    // with "," and "." rest on it.
    TNumEdit *edit = nullptr;
    // A place for the focus to go, so that edit can lose it and gain it again.
    QLineEdit *other = nullptr;

    // Types `keys` one by one: characters as typed, and "{Left}",
    // "{Shift+Home}"... as those keys; after each, the text must still be a
    // number the field can hold.
    void typeKeys(const QString &keys)
    {
        // A named key takes up several characters but is one press: i is moved to its "}" and the
        // loop goes on behind it. For "{Left}" at i = 0, end is 5 and the four characters "Left"
        // are looked up. Each "{" in a row needs its "}", because a failed search gives -1 and
        // would send the loop back to the start.
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (keys.at(i) == QLatin1Char('{')) {
                const qsizetype end = keys.indexOf(QLatin1Char('}'), i);
                const QKeyCombination combo = QKeySequence::fromString(keys.mid(i + 1, end - i - 1))[0];
                QTest::keyClick(edit, combo.key(), combo.keyboardModifiers());
                i = end;
            } else {
                QTest::keyClick(edit, keys.at(i).toLatin1());
            }
            // A failure here returns from typeKeys only, so the calling test still runs its own
            // compares. After a named key the reported index is that of its "}".
            QVERIFY2(holdsANumber(edit->text(), edit->Decimals()),
                     qPrintable(QStringLiteral("after key %1 of %2: %3").arg(i).arg(keys, edit->text())));
        }
    }

    // Digits, at most one separator (none without decimals) followed by no
    // more decimals than allowed, a minus only in front.
    static bool holdsANumber(const QString &text, int decimals)
    {
        // Only the decimal separator is searched for. A thousands "." is not a digit and fails the
        // loop below, since the text being edited must not contain any.
        const qsizetype separator = text.indexOf(QLatin1Char(','));
        // The characters behind the separator are size - separator - 1: for "3,14" that is 4 - 1 -
        // 1 = 2, which passes with two decimals and fails with one.
        if (separator >= 0 && (decimals == 0 || text.indexOf(QLatin1Char(','), separator + 1) >= 0
                               || text.size() - separator - 1 > decimals))
            return false;
        // Unfinished input passes too: an empty text, a lone "-" and "-,0" are states the field
        // goes through while a number is typed.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('-') ? i != 0 : !(c.isDigit() || i == separator))
                return false;
        }
        return true;
    }

    // Puts edit into a known state: decimals, focus, text, then caret or selection. A negative
    // cursor means the end of the text.
    void focusWith(int decimals, const QString &text, int cursor, bool selectAll)
    {
        // Comes before setText because changing the decimals reformats the text, as
        // decimalsReformatValue shows.
        edit->setDecimals(decimals);
        // If edit already had the focus, setFocus alone would do nothing; going through other
        // makes it a real focus change.
        other->setFocus();
        edit->setFocus();
        QVERIFY(edit->hasFocus());
        // Set after the focus has arrived, because gaining the focus selects the value and would
        // undo a caret placed earlier.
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
        // Fixed here so that the separators do not depend on the machine's locale.
        edit->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Wide enough for the texts in the rows, since a digit that would not fit the box is
        // refused; textNeverWiderThanTheBox tests that with a narrow field.
        edit->setMinimumWidth(200);
        other = new QLineEdit(window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window->show();
        window->activateWindow();
        // A widget reports hasFocus only in an active window, so the focus checks below depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // Deletes edit and other as well, being children of window.
    void cleanupTestCase() { delete window; }

    void defaults()
    {
        // A separate object, untouched by the locale and settings given to the shared edit.
        // Minimum and maximum both 0 stand for no range.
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
        // Parsing is lenient: what does not fit is skipped and the digits after it still count, so
        // a minus that is not in front leaves 123 positive.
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
        // -0.0 compares equal to 0.0, so the compare above cannot tell them apart. The sign bit
        // can: "-0" must give a zero without it.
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

        // Both "," and "." act as the separator key. In a field without decimals either one is
        // refused with a beep and nothing moves.
        QTest::newRow("comma with no decimals") << 0 << "12" << -1 << false << "," << "12" << 2 << 1;
        QTest::newRow("dot with no decimals") << 0 << "12" << -1 << false << "." << "12" << 2 << 1;
        // Minus toggles the sign wherever the caret is, and the caret stays beside the same digit:
        // 0 becomes 1 as "-" is put in front, and a second minus brings it back to 0.
        QTest::newRow("minus on positive") << 0 << "15" << 0 << false << "-" << "-15" << 1 << 0;
        QTest::newRow("minus twice") << 0 << "15" << 0 << false << "--" << "15" << 0 << 0;
        QTest::newRow("minus keeps caret on digit") << 0 << "15" << 1 << false << "-" << "-15" << 2 << 0;
        // Zero gets no sign, yet the key counts as handled: no beep.
        QTest::newRow("minus on zero") << 0 << "0" << -1 << false << "-" << "0" << 1 << 0;
        // With the whole value selected, minus starts a new number instead of toggling the old
        // one.
        QTest::newRow("minus replaces selection") << 0 << "15" << 0 << true << "-" << "-" << 1 << 0;
        QTest::newRow("full decimals at end") << 2 << "3,14" << -1 << false << "1" << "3,14" << 4 << 1;
        // Inside full decimals a digit is inserted and the last one falls off the end: "3,14" with
        // 9 at position 3 becomes "3,194" and is cut to "3,19". At the very end the new digit
        // itself would fall off, so the row above expects a beep.
        QTest::newRow("full decimals inside") << 2 << "3,14" << 3 << false << "9" << "3,19" << 4 << 0;
        QTest::newRow("dot appends separator") << 2 << "12" << -1 << false << "." << "12," << 3 << 0;
        // A second separator is never inserted; the key moves the caret behind the existing one,
        // here from 1 to 3.
        QTest::newRow("comma jumps behind separator") << 2 << "12,5" << 1 << false << "," << "12,5" << 3 << 0;
        // The separator goes in at position 1, giving "1,2345", and the tail is cut to two
        // decimals.
        QTest::newRow("separator trims long tail") << 2 << "12345" << 1 << false << "," << "1,23" << 2 << 0;
        QTest::newRow("letter refused") << 2 << "12" << -1 << false << "a" << "12" << 2 << 1;
        QTest::newRow("blank refused") << 2 << "12" << -1 << false << " " << "12" << 2 << 1;
        QTest::newRow("nothing before minus") << 0 << "-15" << 0 << false << "1" << "-15" << 0 << 1;
        QTest::newRow("digits typed") << 2 << "" << -1 << false << "12,345" << "12,34" << 5 << 1;
        QTest::newRow("nothing before a lone minus") << 0 << "-" << 0 << false << "7" << "-" << 0 << 1;
        QTest::newRow("nothing before minus zero") << 2 << "-0" << 0 << false << "7" << "-0" << 0 << 1;
        // A part selected from the minus: the key replaces it and the sign
        // stays in front (it used to give ",-5", read as 0,5).
        QTest::newRow("separator over a part with the minus")
            << 2 << "0,00" << -1 << true << "50-{Left}{Shift+Home}," << "-,0" << 2 << 0;
        // Shift+Home from position 2 selects "-5". The 7 takes the place of the 5, the minus is
        // kept, and the caret ends behind the 7.
        QTest::newRow("digit over a part with the minus")
            << 2 << "-50" << 2 << false << "{Shift+Home}7" << "-70" << 2 << 0;
        // A refused key leaves the selection as it was: the digit typed
        // next still replaces the whole value ("abc" then "1x2" on 0 used
        // to give 120).
        QTest::newRow("letters keep the selection") << 0 << "0" << -1 << true << "abc1x2" << "12" << 2 << 4;
        // A lone 0 is the empty field: the first digit replaces it, also
        // typed in front of it (the cursor put there by a second click).
        QTest::newRow("digits in front of a lone 0") << 0 << "0" << 0 << false << "abc1x2" << "12" << 2 << 4;
        QTest::newRow("digits after a lone 0") << 0 << "0" << -1 << false << "7" << "7" << 1 << 0;
        // The separator does not replace a lone 0 but is added to it, and "0," is then no longer a
        // lone 0, so the 5 is appended.
        QTest::newRow("a decimal after a lone 0") << 2 << "0" << -1 << false << ",5" << "0,5" << 3 << 0;
        QTest::newRow("a 0 is no lone 0 once a digit follows") << 0 << "10" << 0 << false << "2" << "210" << 1 << 0;
        // Both "x" and "," are refused, one beep each, and "45" is still selected when the 7
        // arrives and replaces it.
        QTest::newRow("a refused minus position keeps the selection")
            << 0 << "45" << -1 << true << "x,7" << "7" << 1 << 2;
        // The two Shift+Right presses select "23"; the separator replaces them, leaving one
        // decimal behind it.
        QTest::newRow("separator over digits") << 2 << "1234" << 1 << false << "{Shift+Right}{Shift+Right}," << "1,4"
                                               << 2 << 0;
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
        // After "1,2" the second comma puts the caret back at position 2, so the 3 lands in front
        // of the 2.
        QTest::newRow("second separator moves the caret, as typed") << 2 << "" << -1 << "1,2,3" << "1,32";
        QTest::newRow("decimals limited") << 2 << "" << -1 << "3,14159" << "3,14";
        // The comma is refused but the digits behind it still go in, so "12,5" becomes 125 and not
        // 12.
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
        // The second round must start from the same text and caret as the first, or the two
        // results could not be compared.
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

        // Counts the beeps made during this row; a new one per row starts at 0.
        RecordingDialogSeam seam;
        focusWith(decimals, text, cursor, selectAll);
        typeKeys(keys);
        QCOMPARE(edit->text(), expected);
        if (expectedCursor >= 0)
            QCOMPARE(edit->cursorPosition(), expectedCursor);
        QCOMPARE(seam.beeps, beeps);
    }

    // Text committed by an input method or dropped with the mouse goes in
    // as a paste of the same text would, through the key filter.
    void textWithoutAKey_data()
    {
        // The value "drop" selects the drop branch in textWithoutAKey; anything else is committed
        // as input-method text.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("arriving");
        // For "abc-1,2,3" behind "12,00": the letters are refused, minus gives "-12,00", and the 1
        // is refused at the end of full decimals. The comma then moves the caret behind the
        // separator and 2 gives "-12,20"; the next comma moves it back and 3 gives "-12,32".
        QTest::addColumn<QString>("expected");
        // Before: "12,00abc-1,2,3".
        QTest::newRow("input method") << "input method" << "12,00" << -1 << "abc-1,2,3" << "-12,32";
        // Before: "x-7.5e312,00", read as 75312.
        QTest::newRow("drop") << "drop" << "12,00" << 0 << "x-7.5e3" << "-712,53";
        QTest::newRow("input method, digits") << "input method" << "" << -1 << "42" << "42";
    }

    void textWithoutAKey()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, arriving);
        QFETCH(QString, expected);

        RecordingDialogSeam seam;
        focusWith(2, text, cursor, false);
        if (how == QLatin1String("drop")) {
            // Dropped on the left edge: in front of everything.
            QMimeData mime;
            // Held by pointer in both events, so it has to outlive them.
            mime.setText(arriving);
            const QPoint at(3, edit->height() / 2);
            // The field must accept the drag as it enters, before the drop is sent, as in a real
            // drag.
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(edit, &drop);
            // The source offers a move as well, and after a move it would remove its own text. The
            // field must take a copy.
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        } else {
            // Commits text without any key press, so it would bypass a filter that looked only at
            // key events.
            QInputMethodEvent commit;
            commit.setCommitString(arriving);
            QCoreApplication::sendEvent(edit, &commit);
        }
        QCOMPARE(edit->text(), expected);
        QVERIFY(holdsANumber(edit->text(), 2));
        // What a paste of the same text at the same place gives.
        edit->setText(text);
        // For the drop row this is 0, the same place as the left edge where the text was dropped.
        edit->setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
        QGuiApplication::clipboard()->setText(arriving);
        edit->pasteFiltered();
        QCOMPARE(edit->text(), expected);
    }

    // A click that gives the field the focus selects its value, so what is
    // typed replaces it (it used to be typed beside it: 2 then 7 gave 72).
    void clickSelectsTheValue()
    {
        RecordingDialogSeam seam;
        edit->setDecimals(0);
        edit->setValue(2);
        other->setFocus(Qt::TabFocusReason);
        QVERIFY(!edit->hasFocus());
        // The text is right-aligned, so a click at x = 5 falls to the left of the 2. Without the
        // selection the 7 would go in front of it.
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), QStringLiteral("2"));
        QTest::keyClick(edit, '7');
        QCOMPARE(edit->text(), QStringLiteral("7"));
        // A click in a field that has the focus places the cursor.
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
        QVERIFY(!edit->hasSelectedText());
        other->setFocus();
    }

    void backspaceInsideFullDecimalsOnlyDeletes()
    {
        RecordingDialogSeam seam;
        focusWith(2, QStringLiteral("3,14"), 3, false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The 1 before the caret goes and no zero is filled in behind the 4; decimals may be fewer
        // than allowed while editing.
        QCOMPARE(edit->text(), QStringLiteral("3,4"));
        QCOMPARE(seam.beeps, 0);
    }

    void formattedWhenUnfocused()
    {
        focusWith(2, QString(), -1, false);
        edit->setValue(1234567.5);
        // While the field has the focus the text has its decimals filled up but no thousands
        // separators; those appear only in displayValue.
        QCOMPARE(edit->text(), QStringLiteral("1234567,50"));
        other->setFocus();
        QCOMPARE(edit->displayValue(), QStringLiteral("1.234.567,50"));
        edit->setShowSeparator(false);
        QCOMPARE(edit->displayValue(), QStringLiteral("1234567,50"));
        edit->setShowSeparator(true);
        edit->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("1234567,50"));
        // Gaining the focus by setFocus selects everything, as a click does.
        QCOMPARE(edit->selectedText(), edit->text());
    }

    void decimalsReformatValue()
    {
        edit->setDecimals(2);
        edit->setValue(2.5);
        edit->setDecimals(0);
        // 2.5 is rounded up to 3, and the value itself changes with it: going to three decimals
        // afterwards gives "3,000", not "2,500".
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
        // Both bounds belong to the range.
        QTest::newRow("lower bound") << 5.0 << 10.0 << 5.0 << true;
        QTest::newRow("upper bound") << 5.0 << 10.0 << 10.0 << true;
        QTest::newRow("no range") << 0.0 << 0.0 << -99.0 << true;
        // A maximum of 0 is no exception by itself: only with both bounds at 0, as in the row
        // above, is the check off. Here nothing can lie between 1 and 0, so 0.5 fails.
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
        // The handler refers to the local exits, so it is removed before this function returns.
        kovra::platform::FieldExits::setHandler(edit, [&] { ++exits; });

        other->setFocus(Qt::TabFocusReason);
        // Lets work queued by the focus change run before the results are read.
        QCoreApplication::processEvents();
        kovra::platform::FieldExits::setHandler(edit, nullptr);

        QCOMPARE(exits, passes ? 1 : 0);
        // A value out of range brings the focus back with the text selected and one beep, and the
        // exit handler does not run. A value in range lets the focus go and runs the handler once.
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
        // With a handler set, CheckRange calls it in place of the beep and still returns false.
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
        // Runs whatever is still queued while the range is already off and seam still exists.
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
        // The kind of focus loss a context menu causes. It is sent straight to the widget, so the
        // real focus does not move. The value 1 is outside 5 to 10, so a check made here would
        // show up as a beep.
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
        // A child added to a window already on screen stays hidden until shown, and a hidden
        // widget cannot take the focus.
        narrow.show();
        narrow.setFocus();
        QVERIFY(narrow.hasFocus());
        narrow.clear();
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(&narrow, '8');
        // Thirty digits cannot fit into 40 pixels, so some must be refused; the next two checks
        // make sure that some were accepted and that those fit.
        QVERIFY(seam.beeps > 0);
        QVERIFY(narrow.text().size() > 0);
        QVERIFY(narrow.fontMetrics().horizontalAdvance(narrow.text()) <= narrow.width());
        // Moves the focus away before narrow is destroyed at the end of this function.
        other->setFocus();
    }
};

// Supplies main with a QApplication. The moc output is included below it because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TestNumEdit)
#include "test_numedit.moc"
