#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>

namespace kovra::platform {

// The module's own application object, living inside the host's
// QApplication: it owns the module-wide objects, holds the handler that
// unhandled exceptions of the module's screens reach, and lets code process
// the events that are waiting.
class ModuleApplication : public QObject {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject *sender, std::exception_ptr error)>;

    ModuleApplication();
    ~ModuleApplication() override;

    // The one instance, or nullptr before the module created it.
    static ModuleApplication *instance();

    void setExceptionHandler(ExceptionHandler handler);
    bool hasExceptionHandler() const { return static_cast<bool>(handler_); }

    // Routes an exception that no screen handled. Silent aborts never get
    // here (the guard drops them). Without an installed handler the message
    // is shown in a plain error box.
    void handleException(QObject *sender, std::exception_ptr error);

    static void processMessages();

    // Screens the module application owns (widgets cannot have a plain
    // object as parent): hidden non-modal screens live until the module is
    // released.
    void adoptScreen(QWidget *screen);
    void deleteScreens();

private:
    ExceptionHandler handler_;
    QList<QPointer<QWidget>> screens_;
};

} // namespace kovra::platform
