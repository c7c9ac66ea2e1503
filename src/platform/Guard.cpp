#include "Guard.h"

#include "ModuleApplication.h"
#include "SilentAbort.h"

#include <QDebug>

namespace kovra::platform {

bool runGuarded(QObject *sender, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const SilentAbort &) {
        return false;
    } catch (...) {
        auto error = std::current_exception();
        try {
            if (auto *app = ModuleApplication::instance())
                app->handleException(sender, error);
            else
                qWarning("Unhandled exception with no module application to report it");
        } catch (...) {
            // The handler itself failed (e.g. its own query on a lost
            // connection); never let that reach the event loop.
            qWarning("The exception handler failed");
        }
        return false;
    }
}

} // namespace kovra::platform
