#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <stdexcept>

class QWidget;

namespace kovra::platform {

// A handler a form expects could not be bound: its component is missing
// (renamed in the layout, say). Raised while the form is built, so a test
// that builds the form fails.
class MissingComponent : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

using Handler = std::function<void(QObject *sender)>;

// Finds a component of `form` by object name; throws MissingComponent.
QObject *component(QObject *form, const QString &name);

// The one way handlers meet components: found by name and run guarded
// (a silent abort is dropped, other exceptions reach the module's exception
// handler), with the component as sender.
//  - buttons and actions: on click / trigger;
//  - check boxes: on every change of state, also when code sets the tick.
void bindClick(QObject *form, const QString &name, Handler handler);
void bindToggle(QObject *form, const QString &name, Handler handler);

} // namespace kovra::platform
