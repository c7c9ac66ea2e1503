#include "NumEdit.h"

#include "Dialogs.h"
#include "ModuleLocale.h"

#include <QMenu>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QDropEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace kovra::forms {

namespace {

constexpr QChar kBackspace(0x08);
constexpr QChar kCtrlC(0x03);
constexpr QChar kCtrlV(0x16);
constexpr QChar kCtrlX(0x18);

// QLineEdit keeps this many pixels between its contents rectangle and the
// text on either side.
constexpr int kLineEditHorizontalMargin = 2;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The character a key event types, as the filter sees it; a null QChar for
// keys that type nothing (navigation, Enter, Tab...).
QChar typedCharacter(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        return kBackspace;
    if (event->matches(QKeySequence::Copy))
        return kCtrlC;
    if (event->matches(QKeySequence::Paste))
        return kCtrlV;
    if (event->matches(QKeySequence::Cut))
        return kCtrlX;
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint())
        return text.at(0);
    return {};
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setLocale(platform::moduleLocale());
    QLineEdit::setAlignment(alignment_);
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double current = Value();
    decimals_ = std::clamp(decimals, 0, 255);
    setValue(current);
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_)
        return;
    showSeparator_ = show;
    update();
}

QChar TNumEdit::decimalSeparator() const
{
    const QString point = locale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

double TNumEdit::StrToValue(const QString &text) const
{
    const QChar separator = decimalSeparator();
    QString digits = QStringLiteral("0");
    bool haveSeparator = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            digits += c;
        } else if (c == separator && !haveSeparator) {
            digits += c;
            haveSeparator = true;
        }
    }
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    double value = plain.toDouble(digits);
    if (digits != QLatin1String("0") && text.startsWith(QLatin1Char('-')))
        value = -value;
    return value == 0 ? 0.0 : value; // never a negative zero
}

double TNumEdit::Value() const
{
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return StrToValue(text());
}

QString TNumEdit::fixedText(double value) const
{
    QLocale plain = locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value == 0 ? 0.0 : value, 'f', decimals_);
}

void TNumEdit::setValue(double value)
{
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::displayValue() const
{
    const double value = Value();
    if (!showSeparator_)
        return fixedText(value);
    QLocale grouped = locale();
    grouped.setNumberOptions(QLocale::DefaultNumberOptions);
    return grouped.toString(value == 0 ? 0.0 : value, 'f', decimals_);
}

bool TNumEdit::CheckRange()
{
    if (maxValue_ == 0 && minValue_ == 0)
        return true;
    const double value = Value();
    if (minValue_ <= value && value <= maxValue_)
        return true;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        platform::beep();
    selectAll();
    // Qt cannot refuse a focus change: take the focus back once the change
    // in progress has finished.
    QMetaObject::invokeMethod(this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }, Qt::QueuedConnection);
    return false;
}

bool TNumEdit::wholeTextSelected() const
{
    return !text().isEmpty() && selectionStart() == 0 && selectedText().size() == text().size();
}

bool TNumEdit::FilterKey(QChar &key)
{
    const QChar separator = decimalSeparator();
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = separator;

    const bool allowedCharacter = key == kBackspace || key == kCtrlC || key == kCtrlV || key == kCtrlX
        || key == QLatin1Char(',') || key == QLatin1Char('-') || key == QLatin1Char('.') || isAsciiDigit(key);
    // Nothing can be typed in front of the minus sign, whatever the value
    // (a lone "-" or "-0" reads as 0 but still starts with it).
    const bool notBeforeMinus = !text().startsWith(QLatin1Char('-')) || cursorPosition() != 0 || hasSelectedText()
        || key == QLatin1Char('-');
    const bool decimalAllowed = !(key == separator && decimals_ == 0);

    if (allowedCharacter && notBeforeMinus && decimalAllowed)
        return true;
    platform::beep();
    return false;
}

bool TNumEdit::ToggleSign()
{
    if (wholeTextSelected())
        return true; // the minus replaces the selection
    const int position = cursorPosition();
    const int before = text().size();
    const double value = Value();
    if (value < 0)
        setText(text().mid(1));
    else if (value > 0)
        setText(QLatin1Char('-') + text());
    setCursorPosition(std::max(0, position + int(text().size()) - before));
    return false;
}

bool TNumEdit::DecimalKey()
{
    const QChar separator = decimalSeparator();
    const bool whole = wholeTextSelected();
    const int existing = text().indexOf(separator);
    if (existing >= 0 && !whole) {
        setCursorPosition(existing + 1);
        return false;
    }
    if (!whole) {
        // The separator replaces the selected part first; only then is
        // what follows it too long for the decimals.
        if (hasSelectedText())
            del();
        const int position = cursorPosition();
        if (text().size() - position > decimals_) {
            setText(text().left(position + decimals_));
            setCursorPosition(position);
        }
    }
    return true;
}

bool TNumEdit::LimitDecimals(QChar key)
{
    const int separatorAt = text().indexOf(decimalSeparator());
    const int position = cursorPosition();
    if (separatorAt < 0 || position <= separatorAt || hasSelectedText())
        return true;
    if (text().size() - separatorAt - 1 < decimals_)
        return true;
    if (position < text().size()) {
        setText(text().chopped(1));
        setCursorPosition(position);
        return true;
    }
    if (key == kBackspace)
        return true;
    platform::beep();
    return false;
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    QChar key = typedCharacter(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (key == kCtrlV) {
        pasteFiltered();
        return;
    }
    if (typeCharacter(key) != Typed::Editing)
        return;
    // Backspace and the clipboard keys only edit or copy what is there.
    const QString before = text();
    const int beforeCursor = cursorPosition();
    QLineEdit::keyPressEvent(event);
    keepInBox(before, beforeCursor);
}

void TNumEdit::keepSignOutOfSelection()
{
    if (!hasSelectedText() || wholeTextSelected() || selectionStart() != 0 || !text().startsWith(QLatin1Char('-')))
        return;
    const int end = selectionEnd();
    if (end <= 1) {
        setCursorPosition(1);
        return;
    }
    setSelection(1, end - 1);
}

TNumEdit::Typed TNumEdit::typeCharacter(QChar key)
{
    if (!FilterKey(key))
        return Typed::Refused;
    // A digit or the separator typed over a part that starts with the minus
    // replaces that part but keeps the sign in front.
    if (key != QLatin1Char('-') && key != kBackspace && key != kCtrlC && key != kCtrlV && key != kCtrlX)
        keepSignOutOfSelection();
    if (key == QLatin1Char('-') && !ToggleSign())
        return Typed::Done;
    if (key == decimalSeparator() && !DecimalKey())
        return Typed::Done;
    // Backspace and the clipboard keys only edit or copy what is there: they
    // never trim the decimal part.
    const bool editingKey = key == kBackspace || key == kCtrlC || key == kCtrlV || key == kCtrlX;
    if (editingKey)
        return Typed::Editing;
    if (!LimitDecimals(key))
        return Typed::Refused;
    const QString before = text();
    const int beforeCursor = cursorPosition();
    if (before == QLatin1String("0") && isAsciiDigit(key) && !hasSelectedText()) {
        // A lone 0 is the empty field ("all" in a code field): the digit
        // typed is the number, wherever the cursor stands (typed in front
        // of it after a click, 1 then 2 used to give 120).
        setText(QString(key));
        return Typed::Done;
    }
    insert(QString(key));
    return keepInBox(before, beforeCursor) ? Typed::Done : Typed::Refused;
}

bool TNumEdit::keepInBox(const QString &before, int beforeCursor)
{
    // The box does not scroll: what would not fit is refused.
    if (fitsInBox(text()))
        return true;
    setText(before);
    setCursorPosition(beforeCursor);
    platform::beep();
    return false;
}

void TNumEdit::pasteFiltered()
{
    if (isReadOnly())
        return;
    typeFiltered(QGuiApplication::clipboard()->text());
}

void TNumEdit::typeFiltered(const QString &arriving)
{
    // Text goes in as if typed, character by character, so it can never
    // hold what typing could not: letters, a second separator, digits in
    // front of the minus sign (each refused character beeps, as typed).
    for (QChar c : arriving) {
        if (!c.isPrint())
            continue; // control characters never edit
        typeCharacter(c);
    }
}

void TNumEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    // What the input method commits is typed like a paste; its preedit
    // text is only shown while composing and never becomes the value.
    if (!event->commitString().isEmpty())
        typeFiltered(event->commitString());
    QList<QInputMethodEvent::Attribute> attributes;
    for (const QInputMethodEvent::Attribute &a : event->attributes())
        if (a.type != QInputMethodEvent::Selection)
            attributes << a;
    QInputMethodEvent preedit(event->preeditString(), attributes);
    QLineEdit::inputMethodEvent(&preedit);
    event->accept();
}

void TNumEdit::dropEvent(QDropEvent *event)
{
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Dropped text is typed where it falls, like a paste there. A copy,
    // never a move: a drag out of this field keeps its own text.
    setFocus(Qt::OtherFocusReason);
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    typeFiltered(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TNumEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &TNumEdit::pasteFiltered);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    setText(fixedText(Value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that gave the focus comes after this event and would put
    // the cursor where it fell.
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    selectOnClick_ = false;
    update(); // back to the formatted value
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_ && event->button() == Qt::LeftButton)
        selectAll();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A drag after the focusing press chose its own selection; a plain
    // click keeps the whole text selected.
    if (selectOnClick_ && event->button() == Qt::LeftButton) {
        selectOnClick_ = false;
        if (!hasSelectedText())
            selectAll();
    }
}

QRect TNumEdit::textRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    r = r.marginsRemoved(textMargins());
    return r.adjusted(kLineEditHorizontalMargin, 0, -kLineEditHorizontalMargin, 0);
}

bool TNumEdit::fitsInBox(const QString &candidate) const
{
    return fontMetrics().horizontalAdvance(candidate) <= textRect().width();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect r = textRect();
    const QString shown = displayValue();
    const int width = fontMetrics().horizontalAdvance(shown);
    int x = r.left();
    if (alignment_ & Qt::AlignRight)
        x = r.right() + 1 - width;
    else if (alignment_ & Qt::AlignHCenter)
        x = (r.left() + r.right() + 1 - width) / 2;

    painter.setClipRect(r);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(QRect(x, r.top(), std::max(width, 1), r.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

} // namespace kovra::forms
