#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace kovra::platform {

// The hourglass while the work of a scope lasts (statements running, pages
// being made); scopes nest. Suspended for what the user must answer on the
// way (a print dialog, the preview window) with WaitCursor::Pause.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // The normal cursor back for a scope, whatever waits are open.
    class Pause {
    public:
        Pause() { QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor)); }
        ~Pause() { QGuiApplication::restoreOverrideCursor(); }
        Pause(const Pause &) = delete;
        Pause &operator=(const Pause &) = delete;
    };
};

} // namespace kovra::platform
