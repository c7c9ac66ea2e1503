#include "WidgetFit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>

#include <algorithm>

namespace kovra::test {

namespace {

bool walked(const QWidget *w, const QWidget *window)
{
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && w->isVisibleTo(window);
}

QString nameOf(const QWidget *w)
{
    return w->objectName();
}

// The room a child may use: inside a group box's frame and under its title.
QRect roomOf(const QWidget *parent)
{
    if (auto *box = qobject_cast<const QGroupBox *>(parent)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame;
        if (!box->title().isEmpty())
            option.subControls |= QStyle::SC_GroupBoxLabel;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
    }
    return parent->rect();
}

// Where a label draws its text, in its parent's coordinates.
QRect labelTextRect(const QLabel *label)
{
    QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics metrics(label->font());
    const int indent = label->indent() >= 0 ? label->indent() : (label->frameWidth() > 0 ? metrics.horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    if (label->alignment() & Qt::AlignLeft)
        inside.setLeft(inside.left() + indent);
    else if (label->alignment() & Qt::AlignRight)
        inside.setRight(inside.right() - indent);
    const QRect text = label->style()->itemTextRect(metrics, inside, int(label->alignment()), label->isEnabled(), label->text());
    return text.translated(label->pos());
}

// The control a label describes: its buddy, or the first sibling control
// to its right whose rows meet the label's.
const QWidget *describedControl(const QLabel *label, const QList<QWidget *> &siblings)
{
    if (label->buddy())
        return label->buddy();
    const QWidget *best = nullptr;
    for (const QWidget *other : siblings) {
        if (other == label || qobject_cast<const QLabel *>(other))
            continue;
        const QRect g = other->geometry();
        if (g.bottom() < label->y() || g.top() > label->geometry().bottom() || g.right() <= label->x())
            continue;
        if (!best || g.left() < best->x())
            best = other;
    }
    return best;
}

void checkText(const QWidget *w, QStringList &problems)
{
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText)
            return;
        const QFontMetrics metrics(label->font());
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int tall = metrics.height() + (lines.size() - 1) * metrics.lineSpacing();
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (widest > room.width() || tall > room.height())
            problems << QStringLiteral("%1: text \"%2\" needs %3 x %4, has %5 x %6")
                            .arg(nameOf(w), label->text())
                            .arg(widest)
                            .arg(tall)
                            .arg(room.width())
                            .arg(room.height());
    } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
        // A button of a caption alone needs its text and a frame; a check
        // box its indicator too, a tool bar button its picture over the
        // caption: for those the style's own size hint.
        auto *tool = qobject_cast<const QToolButton *>(button);
        const bool captionOnly = (tool && (tool->icon().isNull() || tool->toolButtonStyle() == Qt::ToolButtonTextOnly))
            || qobject_cast<const QPushButton *>(button);
        QSize needs = button->sizeHint();
        if (captionOnly) {
            const QFontMetrics metrics(button->font());
            needs = metrics.size(Qt::TextShowMnemonic, button->text()) + QSize(4, 2);
        }
        if (needs.width() > button->width() || needs.height() > button->height())
            problems << QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
                            .arg(nameOf(w), button->text())
                            .arg(needs.width())
                            .arg(needs.height())
                            .arg(button->width())
                            .arg(button->height());
    } else if (auto *box = qobject_cast<const QGroupBox *>(w)) {
        if (box->title().isEmpty())
            return;
        const int needs = QFontMetrics(box->font()).horizontalAdvance(box->title()) + 2 * box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        if (needs > box->width())
            problems << QStringLiteral("%1: title \"%2\" needs %3, has %4").arg(nameOf(w), box->title()).arg(needs).arg(box->width());
    }
}

void walk(QWidget *parent, const QWidget *window, int gap, QStringList &problems)
{
    QList<QWidget *> children;
    for (QObject *object : parent->children())
        if (auto *child = qobject_cast<QWidget *>(object); child && !child->isWindow() && walked(child, window))
            children << child;

    const QRect room = roomOf(parent);
    for (QWidget *child : children) {
        if (!room.contains(child->geometry()))
            problems << QStringLiteral("%1: (%2,%3 %4x%5) leaves the room of %6 (%7,%8 %9x%10)")
                            .arg(nameOf(child))
                            .arg(child->x())
                            .arg(child->y())
                            .arg(child->width())
                            .arg(child->height())
                            .arg(nameOf(parent))
                            .arg(room.x())
                            .arg(room.y())
                            .arg(room.width())
                            .arg(room.height());
        checkText(child, problems);
    }
    for (int i = 0; i < children.size(); ++i)
        for (int j = i + 1; j < children.size(); ++j)
            if (children[i]->geometry().intersects(children[j]->geometry()))
                problems << QStringLiteral("%1 and %2 overlap").arg(nameOf(children[i]), nameOf(children[j]));
    for (QWidget *child : children) {
        auto *label = qobject_cast<QLabel *>(child);
        if (!label || label->text().isEmpty())
            continue;
        const QWidget *control = describedControl(label, children);
        if (!control || control->parentWidget() != parent)
            continue;
        const QRect text = labelTextRect(label);
        const QRect near = control->geometry().adjusted(-gap, 0, gap, 0);
        if (text.intersects(near))
            problems << QStringLiteral("%1: text \"%2\" (%3..%4) closer than %5 px to %6 (%7..%8)")
                            .arg(nameOf(label), label->text())
                            .arg(text.left())
                            .arg(text.right())
                            .arg(gap)
                            .arg(nameOf(control))
                            .arg(control->x())
                            .arg(control->geometry().right());
    }
    for (QWidget *child : children)
        walk(child, window, gap, problems);
}

} // namespace

QStringList fitProblems(QWidget *window, int gap)
{
    QStringList problems;
    walk(window, window, gap, problems);
    return problems;
}

} // namespace kovra::test
