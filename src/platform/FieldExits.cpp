#include "FieldExits.h"

#include "Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QWidget>

namespace kovra::platform {

namespace {

QHash<QWidget *, std::function<void()>> &handlers()
{
    static QHash<QWidget *, std::function<void()>> table;
    return table;
}

QPointer<FieldExits> watcher;
QPointer<QWidget> leavingQuietly;

} // namespace

ExitRefusable::~ExitRefusable() = default;

FieldExits::FieldExits(QObject *owner)
    : QObject(owner)
{
    qApp->installEventFilter(this);
}

void FieldExits::install(QObject *owner)
{
    if (!watcher)
        watcher = new FieldExits(owner);
}

void FieldExits::setHandler(QWidget *field, std::function<void()> handler)
{
    if (!handlers().contains(field))
        QObject::connect(field, &QObject::destroyed, [field] { handlers().remove(field); });
    handlers().insert(field, std::move(handler));
}

void FieldExits::forgetWindow(QWidget *window)
{
    auto &table = handlers();
    for (auto it = table.begin(); it != table.end();) {
        if (it.key() == window || window->isAncestorOf(it.key()))
            it = table.erase(it);
        else
            ++it;
    }
}

bool FieldExits::hasHandler(QWidget *field)
{
    return handlers().contains(field);
}

bool FieldExits::run(QWidget *field)
{
    if (auto *refusable = dynamic_cast<ExitRefusable *>(field); refusable && !refusable->acceptExit())
        return false;
    const auto it = handlers().constFind(field);
    if (it != handlers().constEnd() && *it) {
        const auto handler = *it; // the handler may replace itself
        handler();
    }
    return true;
}

bool FieldExits::leave(QWidget *field)
{
    leavingQuietly = field;
    field->clearFocus();
    leavingQuietly = nullptr;
    return run(field);
}

bool FieldExits::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::FocusOut || !watched->isWidgetType() || QCoreApplication::closingDown())
        return false;
    auto *field = static_cast<QWidget *>(watched);
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    if (field == leavingQuietly)
        return false;
    if (!hasHandler(field) && !dynamic_cast<ExitRefusable *>(field))
        return false;
    runGuarded(field, [field] { run(field); });
    return false;
}

} // namespace kovra::platform
