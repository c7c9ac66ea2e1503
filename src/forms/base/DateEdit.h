#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QPushButton;

namespace kovra::forms {

// Date field typed as a whole, like the masked date edits of the plant's
// other screens: "01122026" or "01/12/2026" typed over the selected text is
// 01/12/2026 once the field is left. The field may be blank, and a date
// typed halfway ("0112") stays as typed, never replaced by an earlier value
// behind the user's back: date() is then invalid and the screen's checks say
// so. A button at the right opens a calendar.
//
// However the user arrives (Tab, a click, a message sending the focus back)
// the whole text is selected, so a date typed replaces it; with the cursor
// inside the text, digits are typed over in place and the separators stay,
// until more is typed than the date holds from there: then what was typed
// is the new date, so eight digits typed anywhere are that date.
class DateEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QDate date READ date WRITE setDate NOTIFY dateChanged USER true)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(bool calendarPopup READ calendarPopup WRITE setCalendarPopup)
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The date the text holds; invalid when blank, half-typed or no date.
    QDate date() const;
    // An invalid date blanks the field.
    void setDate(const QDate &date);
    bool isBlank() const { return text().trimmed().isEmpty(); }

    QString displayFormat() const { return format_; }
    void setDisplayFormat(const QString &format);

    bool calendarPopup() const;
    void setCalendarPopup(bool enabled);

    // Reads a typed text: the display format, or its digits alone.
    QDate parse(const QString &text) const;

    // Opens the calendar under the field (also its button's action), with
    // the buttons "Hoje" and "Limpar" (texts from the localizer file).
    void showCalendar();
    QCalendarWidget *calendar() const { return calendar_; }
    QWidget *popup() const { return popup_; }

Q_SIGNALS:
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void normalize();
    // A digit typed inside the text replaces the digit under the cursor,
    // stepping over the separators; false when the key is not such a one.
    bool typeOver(QChar key);

    QString format_ = QStringLiteral("dd/MM/yyyy");
    QAction *calendarAction_ = nullptr;
    QWidget *popup_ = nullptr;
    QCalendarWidget *calendar_ = nullptr;
    QPushButton *today_ = nullptr;
    QPushButton *clear_ = nullptr;
    QDate last_;
    // The keys typed since the cursor was last placed (by a click, the
    // focus or a move), and where they started.
    QString run_;
    int runFrom_ = 0;
    bool typing_ = false;
    // The focus came with a mouse click: that click selects the whole text.
    bool selectOnClick_ = false;
};

} // namespace kovra::forms
