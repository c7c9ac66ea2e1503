#include "ModuleApplication.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QWidget>

#include <utility>

namespace kovra::platform {

namespace {
ModuleApplication *theInstance = nullptr;
}

ModuleApplication::ModuleApplication()
{
    setObjectName(QStringLiteral("ModuleApplication"));
    theInstance = this;
}

ModuleApplication::~ModuleApplication()
{
    deleteScreens();
    if (theInstance == this)
        theInstance = nullptr;
}

void ModuleApplication::adoptScreen(QWidget *screen)
{
    screens_.append(screen);
}

void ModuleApplication::deleteScreens()
{
    const auto screens = std::exchange(screens_, {});
    for (const QPointer<QWidget> &screen : screens)
        delete screen.data();
}

ModuleApplication *ModuleApplication::instance()
{
    return theInstance;
}

void ModuleApplication::setExceptionHandler(ExceptionHandler handler)
{
    handler_ = std::move(handler);
}

void ModuleApplication::handleException(QObject *sender, std::exception_ptr error)
{
    if (handler_) {
        try {
            handler_(sender, error);
            return;
        } catch (...) {
            // The handler failed on its own (its query on a lost connection,
            // say): the newer error is shown plainly rather than lost.
            error = std::current_exception();
        }
    }
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unknown error");
    }
    showMessage(nullptr, MessageKind::Error, text);
}

void ModuleApplication::processMessages()
{
    QCoreApplication::processEvents();
}

} // namespace kovra::platform
