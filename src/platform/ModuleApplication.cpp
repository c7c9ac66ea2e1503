#include "ModuleApplication.h"

#include "Dialogs.h"

#include <QCoreApplication>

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
    if (theInstance == this)
        theInstance = nullptr;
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
        handler_(sender, error);
        return;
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
