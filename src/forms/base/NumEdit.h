#pragma once

#include "FieldExits.h"

#include <QLineEdit>

#include <functional>

namespace kovra::forms {

// Single-line edit for numbers. While focused it shows plain digits for
// typing; unfocused it paints the value formatted with the chosen decimals
// and, optionally, thousands separators. Keystrokes are filtered so only a
// valid number can be typed, and a range can be enforced on leaving.
//
// Leaving the field runs the range check first (platform::FieldExits); a
// failure refuses the exit and the field's exit handler does not run.
//
// Numbers follow the widget's locale (set to the module's locale at
// construction; tests set their own).
class TNumEdit : public QLineEdit, public platform::ExitRefusable {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr);

    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);

    double MaxValue() const { return maxValue_; }
    void setMaxValue(double value) { maxValue_ = value; }
    double MinValue() const { return minValue_; }
    void setMinValue(double value) { minValue_ = value; }

    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool show);

    // Computed from the text at every read.
    double Value() const;
    void setValue(double value);

    // Called instead of the beep when the range check fails.
    std::function<void(TNumEdit *)> OnOutOfRange;

    // The digits, at most one decimal separator and a leading minus of the
    // text, read as a number in the widget's locale.
    double StrToValue(const QString &text) const;

    // Passes when there is no range (both bounds 0) or the value lies inside
    // it. On failure: OnOutOfRange or a beep, the text selected and the focus
    // taken back.
    bool CheckRange();
    bool acceptExit() override { return CheckRange(); }

    // The text the unfocused control paints.
    QString displayValue() const;

    QChar decimalSeparator() const;

    // Ctrl+V and the context menu's paste: the clipboard's text typed
    // character by character through the key filter.
    void pasteFiltered();
    // Any text arriving at the cursor (paste, input method, drop), typed
    // character by character through the key filter.
    void typeFiltered(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Typed { Refused, Done, Editing };
    // One character through the filter and the steps, as a key press would
    // type it; Editing: a clipboard key or Backspace, left to the line edit.
    Typed typeCharacter(QChar key);
    bool keepInBox(const QString &before, int beforeCursor);
    // Each step returns false when the key is discarded.
    bool FilterKey(QChar &key);
    bool ToggleSign();
    bool DecimalKey();
    bool LimitDecimals(QChar key);
    // A key typed over part of the text never takes the minus sign with it.
    void keepSignOutOfSelection();

    QString fixedText(double value) const;
    bool wholeTextSelected() const;
    QRect textRect() const;
    bool fitsInBox(const QString &text) const;

    Qt::Alignment alignment_ = Qt::AlignRight;
    int decimals_ = 2;
    double maxValue_ = 0;
    double minValue_ = 0;
    bool showSeparator_ = true;
    // The focus came with a mouse click: that click selects the whole text
    // instead of placing the cursor, so typing replaces the value.
    bool selectOnClick_ = false;
};

} // namespace kovra::forms
