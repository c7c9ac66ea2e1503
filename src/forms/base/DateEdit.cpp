#include "DateEdit.h"

#include "ControlTexts.h"
#include "Icons.h"
#include "PlantClock.h"
#include "Translations.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace kovra::forms {

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Digits and separators only; the length of the longest form.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]{0,10}")), this));
    setMaxLength(10);
    calendarAction_ = addAction(QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                                 styleIcon(style(), QStyle::SP_ArrowDown)),
                                QLineEdit::TrailingPosition);
    calendarAction_->setObjectName(QStringLiteral("calendarButton"));
    calendarAction_->setToolTip(QStringLiteral("Calendário"));
    connect(calendarAction_, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::editingFinished, this, &DateEdit::normalize);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A text set from elsewhere (a pick, the calendar, the program)
        // ends the run of typed keys.
        if (!typing_)
            run_.clear();
        const QDate now = date();
        if (now != last_) {
            last_ = now;
            Q_EMIT dateChanged(now);
        }
    });
}

QDate DateEdit::parse(const QString &typed) const
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    QDate d = QDate::fromString(text, format_);
    if (!d.isValid()) {
        // The same fields without their separators ("01122026").
        QString compact = format_;
        compact.remove(QRegularExpression(QStringLiteral("[^dMy]")));
        if (compact.size() == text.size())
            d = QDate::fromString(text, compact);
    }
    return d;
}

QDate DateEdit::date() const
{
    return parse(text());
}

void DateEdit::setDate(const QDate &date)
{
    run_.clear();
    setText(date.isValid() ? date.toString(format_) : QString());
}

void DateEdit::setDisplayFormat(const QString &format)
{
    const QDate d = date();
    format_ = format;
    if (d.isValid())
        setDate(d);
}

bool DateEdit::calendarPopup() const
{
    return calendarAction_->isVisible();
}

void DateEdit::setCalendarPopup(bool enabled)
{
    calendarAction_->setVisible(enabled);
}

void DateEdit::normalize()
{
    // A whole date is shown in the display format; anything else is left as
    // the user typed it.
    const QDate d = date();
    if (d.isValid() && text() != d.toString(format_))
        setDate(d);
}

bool DateEdit::typeOver(QChar key)
{
    if (isReadOnly())
        return false;
    const bool digit = key.isDigit() && key.unicode() <= 0x7f;
    const bool separator = key == QLatin1Char('/');
    if (hasSelectedText() || (!digit && !separator)) {
        // What is typed replaces the selection: a new entry, not a run
        // over the old date.
        run_.clear();
        return false;
    }
    QString current = text();
    int at = cursorPosition();
    // A run of keys that started inside the date goes over it in place
    // while it follows the mask ("03" at the month changes the month). Once
    // it outgrows the mask from where it started, the clerk is typing a
    // whole date: the run is taken as the text, and the keys after it go in
    // as typed ("31012027" typed at the year is 31/01/2027, never 3101).
    const auto wholeEntry = [&] {
        run_ += key;
        setText(run_);
        setCursorPosition(run_.size());
        run_.clear();
        return true;
    };
    if (at >= current.size()) {
        if (run_.isEmpty()) {
            // After a text with room left, typing goes on as in any edit;
            // after a whole date it starts the new one.
            if (current.size() < maxLength())
                return false;
            runFrom_ = at;
        } else if (runFrom_ == 0) {
            return false; // the date is typed whole: nothing more fits
        }
        return wholeEntry();
    }
    if (run_.isEmpty())
        runFrom_ = at;
    if (separator) {
        // Over a separator of the mask: step past it.
        if (current.at(at) != key)
            return runFrom_ > 0 ? wholeEntry() : false;
        run_ += key;
        setCursorPosition(at + 1);
        return true;
    }
    if (!current.at(at).isDigit())
        ++at; // a separator stays where it is
    if (at >= current.size() || !current.at(at).isDigit()) {
        if (runFrom_ == 0)
            return false;
        return wholeEntry();
    }
    run_ += key;
    current[at] = key;
    setText(current);
    setCursorPosition(at + 1);
    return true;
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    typing_ = true;
    const bool over = plain && typed.size() == 1 && typeOver(typed.at(0));
    typing_ = false;
    if (over) {
        event->accept();
        return;
    }
    // Any other key (a move, a deletion) ends the run of typed keys.
    run_.clear();
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    run_.clear();
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
        // Back from the calendar or another window: as the user left it.
        break;
    case Qt::MouseFocusReason:
        // The press that gave the focus comes after this event and would
        // put the cursor where it fell.
        selectOnClick_ = true;
        selectAll();
        break;
    default:
        selectAll();
        break;
    }
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    selectOnClick_ = false;
    QLineEdit::focusOutEvent(event);
}

void DateEdit::mousePressEvent(QMouseEvent *event)
{
    // A click puts the cursor elsewhere: what is typed next starts anew.
    run_.clear();
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_ && event->button() == Qt::LeftButton)
        selectAll();
}

void DateEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A drag after the focusing press chose its own selection.
    if (selectOnClick_ && event->button() == Qt::LeftButton) {
        selectOnClick_ = false;
        if (!hasSelectedText())
            selectAll();
    }
}

void DateEdit::showCalendar()
{
    if (!popup_) {
        popup_ = new QWidget(this, Qt::Popup);
        popup_->setObjectName(QStringLiteral("calendarPopup"));
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setObjectName(QStringLiteral("calendar"));
        today_ = new QPushButton(popup_);
        today_->setObjectName(QStringLiteral("today"));
        clear_ = new QPushButton(popup_);
        clear_->setObjectName(QStringLiteral("clear"));
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(today_);
        buttons->addWidget(clear_);
        auto *layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(calendar_);
        layout->addLayout(buttons);
        const auto pick = [this](const QDate &picked) {
            setDate(picked);
            popup_->hide();
            setFocus(Qt::PopupFocusReason);
        };
        connect(calendar_, &QCalendarWidget::clicked, this, pick);
        connect(calendar_, &QCalendarWidget::activated, this, pick);
        connect(today_, &QPushButton::clicked, this, [pick] { pick(platform::plantToday()); });
        connect(clear_, &QPushButton::clicked, this, [pick] { pick(QDate()); });
    }
    // Month and day names in the user's language; no week numbers.
    calendar_->setLocale(platform::languageLocale());
    calendar_->setFirstDayOfWeek(platform::languageLocale().firstDayOfWeek());
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    today_->setText(platform::controlText(QStringLiteral("cxSDatePopupToday"), QStringLiteral("Hoje")));
    clear_->setText(platform::controlText(QStringLiteral("cxSDatePopupClear"), QStringLiteral("Limpar")));
    calendar_->setSelectedDate(date().isValid() ? date() : platform::plantToday());
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
}

} // namespace kovra::forms
