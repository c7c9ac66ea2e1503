#include "Binding.h"

#include "Guard.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>

namespace kovra::platform {

QObject *component(QObject *form, const QString &name)
{
    if (form->objectName() == name)
        return form;
    if (auto *found = form->findChild<QObject *>(name))
        return found;
    throw MissingComponent("component '" + name.toStdString() + "' not found in '"
                           + form->objectName().toStdString() + "'");
}

void bindClick(QObject *form, const QString &name, Handler handler)
{
    QObject *target = component(form, name);
    auto run = [target, handler = std::move(handler)] { runGuarded(target, [&] { handler(target); }); };
    if (auto *button = qobject_cast<QAbstractButton *>(target))
        QObject::connect(button, &QAbstractButton::clicked, form, run);
    else if (auto *action = qobject_cast<QAction *>(target))
        QObject::connect(action, &QAction::triggered, form, run);
    else
        throw MissingComponent("component '" + name.toStdString() + "' cannot be clicked");
}

void bindToggle(QObject *form, const QString &name, Handler handler)
{
    auto *box = qobject_cast<QAbstractButton *>(component(form, name));
    if (!box || !box->isCheckable())
        throw MissingComponent("component '" + name.toStdString() + "' is not a check box");
    QObject::connect(box, &QAbstractButton::toggled, form,
                     [box, handler = std::move(handler)] { runGuarded(box, [&] { handler(box); }); });
}

} // namespace kovra::platform
