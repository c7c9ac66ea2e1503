#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace kovra::platform {

// A field that can refuse to be left (the numeric edit's range check).
class ExitRefusable {
public:
    virtual ~ExitRefusable();
    // False refuses the exit; the field has already told the user and takes
    // the focus back.
    virtual bool acceptExit() = 0;
};

// Exit handlers of fields. Qt cannot refuse a focus change and an exception
// cannot travel back through clearFocus(), so a field's exit is a callable
// that runs on focus-out (guarded) and that a click guard can run itself on
// the focused field, where a failure cancels the click.
//
// Focus-outs caused by popups and dialogs (menus, message boxes, other
// windows) are not exits: otherwise a message box shown by the check would
// run it twice.
class FieldExits : public QObject {
    Q_OBJECT
public:
    // Installs the watcher on the application (once; the module application
    // does it).
    static void install(QObject *owner);

    static void setHandler(QWidget *field, std::function<void()> handler);
    // Drops the handlers of a window's fields. A window being destroyed
    // calls it first: its fields lose the focus while they are deleted, and
    // no exit may run on a half-destroyed screen.
    static void forgetWindow(QWidget *window);
    static bool hasHandler(QWidget *field);

    // Runs the field's exit: its own refusal check, then its handler.
    // Returns false when the field refused; the handler's exceptions pass.
    static bool run(QWidget *field);

    // Leaves the field as a click guard does: the focus is cleared without a
    // second exit, then the exit runs unguarded. False when refused.
    static bool leave(QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FieldExits(QObject *owner);
};

} // namespace kovra::platform
