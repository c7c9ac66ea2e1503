#pragma once

#include <QObject>

#include <functional>

namespace kovra::platform {

// Runs a handler at an event boundary: nothing may escape into Qt's event
// loop. A silent abort is dropped; any other exception goes to the module
// application's exception handler. Returns true when the handler completed.
bool runGuarded(QObject *sender, const std::function<void()> &handler);

} // namespace kovra::platform
