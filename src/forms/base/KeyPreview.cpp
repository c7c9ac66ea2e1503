#include "KeyPreview.h"

#include "Grids.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kovra::forms {

KeyPreview::KeyPreview(QWidget *window, Handler handler)
    : QObject(window)
    , window_(window)
    , handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (!enabled_ || event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // Only keys of this window's own controls, and each key once: the
    // focused widget is the one that receives it first.
    if (target->window() != window_ || target != QApplication::focusWidget())
        return false;
    return handler_(target, static_cast<QKeyEvent *>(event));
}

namespace {

bool isMemo(QWidget *w)
{
    return qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
}

// The grid a focused widget belongs to (its viewport or an open editor).
template <typename Grid>
Grid *gridOf(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<Grid *>(w))
            return grid;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

void selectNextColumn(TDBGrid *grid)
{
    QAbstractItemModel *model = grid->model();
    if (!model || model->columnCount() == 0)
        return;
    QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    const int column = current.isValid() ? current.column() + 1 : 0;
    const int next = column >= model->columnCount() ? 0 : column;
    grid->setCurrentIndex(model->index(row, next));
}

// Tab order as Tab itself walks it, focus proxies included. Asked of the
// window, since views (grids) would take a Tab for their own cells.
struct FocusAccess : QWidget {
    using QWidget::focusNextPrevChild;
};

void moveToNextControl(QWidget *window)
{
    bool (QWidget::*next)(bool) = &FocusAccess::focusNextPrevChild;
    (window->*next)(true);
}

} // namespace

bool handleEnterKey(QWidget *window, QWidget *target, QKeyEvent *event, EnterRule rule)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (auto *grid = gridOf<TDBGrid>(target)) {
        selectNextColumn(grid);
        return false; // the grid sees the key as well
    }
    if (isMemo(target))
        return false;
    if (rule == EnterRule::SingleForm && gridOf<TcxGridSite>(target))
        return false;
    moveToNextControl(window);
    return true;
}

} // namespace kovra::forms
