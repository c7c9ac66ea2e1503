// The numeric edit's keys, on a focused edit in an offscreen window. The
// first byte chooses the decimals, each following byte one thing the user
// does: a character key, a navigation or selection key, a paste, or text an
// input method commits. After every one, the text is a number the field can
// hold.

#include "FuzzSupport.h"

#include "Dialogs.h"
#include "FieldExits.h"
#include "NumEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

using namespace kovra;

namespace {

struct Window {
    QWidget window;
    forms::TNumEdit *edit = nullptr;
    platform::RecordingDialogSeam seam; // beeps are recorded, never sounded

    Window()
    {
        platform::FieldExits::install(&window);
        auto *layout = new QVBoxLayout(&window);
        edit = new forms::TNumEdit(&window);
        edit->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        edit->setMinimumWidth(200);
        layout->addWidget(edit);
        window.show();
        window.activateWindow();
        edit->setFocus();
        QCoreApplication::processEvents();
    }
};

void key(QWidget *target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, code, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, code, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

void typeChar(QWidget *target, char c)
{
    key(target, c >= 'a' && c <= 'z' ? Qt::Key_A + (c - 'a') : int(c), Qt::NoModifier, QString(QLatin1Char(c)));
}

// At most one separator, a minus only in front, no more decimals than the
// field allows, and nothing but digits besides.
void checkNumber(const forms::TNumEdit &edit, const QByteArray &steps)
{
    const QString text = edit.text();
    const QChar separator = edit.decimalSeparator();
    qsizetype separatorAt = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('-')) {
            fuzz::check(i == 0, "a minus that is not in front", text + QStringLiteral(" after ") + QString::fromLatin1(steps.toHex()));
        } else if (c == separator) {
            fuzz::check(separatorAt < 0, "a second separator", text + QStringLiteral(" after ") + QString::fromLatin1(steps.toHex()));
            separatorAt = i;
        } else {
            fuzz::check(c >= QLatin1Char('0') && c <= QLatin1Char('9'), "a character that is no digit",
                        text + QStringLiteral(" after ") + QString::fromLatin1(steps.toHex()));
        }
    }
    if (separatorAt >= 0)
        fuzz::check(text.size() - separatorAt - 1 <= edit.Decimals(), "more decimals than allowed",
                    text + QStringLiteral(" after ") + QString::fromLatin1(steps.toHex()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::ensureApplication();
    static Window *w = new Window;
    forms::TNumEdit *edit = w->edit;
    if (size == 0)
        return 0;
    edit->setDecimals(data[0] % 5);
    edit->setValue(0);
    edit->setFocus();
    edit->selectAll();
    QByteArray steps;

    static const char characters[] = "0123456789,.-a e+";
    for (std::size_t i = 1; i < size; ++i) {
        const std::uint8_t byte = data[i];
        steps.append(char(byte));
        // Bytes 0 to 12 are the keys and texts below, the rest characters.
        const int kind = byte;
        switch (kind) {
        case 0: key(edit, Qt::Key_Backspace); break;
        case 1: key(edit, Qt::Key_Delete); break;
        case 2: key(edit, Qt::Key_Left); break;
        case 3: key(edit, Qt::Key_Right); break;
        case 4: key(edit, Qt::Key_Home); break;
        case 5: key(edit, Qt::Key_End); break;
        case 6: key(edit, Qt::Key_Left, Qt::ShiftModifier); break;
        case 7: key(edit, Qt::Key_Right, Qt::ShiftModifier); break;
        case 8: key(edit, Qt::Key_Home, Qt::ShiftModifier); break;
        case 9: key(edit, Qt::Key_End, Qt::ShiftModifier); break;
        case 10: key(edit, Qt::Key_A, Qt::ControlModifier); break;
        case 11:
        case 12: {
            // The next bytes, up to a zero, are the clipboard's text (11,
            // pasted) or the text an input method commits (12).
            QString chunk;
            while (i + 1 < size && data[i + 1] != 0 && chunk.size() < 16)
                chunk += QLatin1Char(characters[data[++i] % (sizeof characters - 1)]);
            if (kind == 11) {
                QGuiApplication::clipboard()->setText(chunk);
                key(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(chunk);
                QCoreApplication::sendEvent(edit, &commit);
            }
            break;
        }
        default: typeChar(edit, characters[(byte - 13) % (sizeof characters - 1)]); break;
        }
        checkNumber(*edit, steps);
    }
    return 0;
}
