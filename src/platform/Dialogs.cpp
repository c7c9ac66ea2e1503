#include "Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QMessageBox>
#include <QPushButton>

namespace kovra::platform {

namespace {

DialogSeam *currentSeam = nullptr;

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The message-box buttons in the user's language: the module's own boxes
// have only OK, the rest of the set is there for the boxes that ask.
QString buttonText(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return QCoreApplication::translate("MessageBox", "OK");
    case QMessageBox::Cancel: return QCoreApplication::translate("MessageBox", "Cancel");
    case QMessageBox::Yes: return QCoreApplication::translate("MessageBox", "&Yes");
    case QMessageBox::No: return QCoreApplication::translate("MessageBox", "&No");
    case QMessageBox::Abort: return QCoreApplication::translate("MessageBox", "&Abort");
    case QMessageBox::Retry: return QCoreApplication::translate("MessageBox", "&Retry");
    case QMessageBox::Ignore: return QCoreApplication::translate("MessageBox", "&Ignore");
    case QMessageBox::YesToAll: return QCoreApplication::translate("MessageBox", "Yes to &All");
    case QMessageBox::NoToAll: return QCoreApplication::translate("MessageBox", "N&o to All");
    case QMessageBox::SaveAll: return QCoreApplication::translate("MessageBox", "&All");
    case QMessageBox::Help: return QCoreApplication::translate("MessageBox", "&Help");
    default: return {};
    }
}

} // namespace

DialogSeam::~DialogSeam() = default;

namespace {

void runWindowLoop(QWidget *window)
{
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    // Closing a screen hides it (or deletes it): either ends the loop.
    struct HideWatcher : QObject {
        QEventLoop *loop;
        explicit HideWatcher(QEventLoop *l) : loop(l) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                loop->quit();
            return false;
        }
    } watcher(&loop);
    window->installEventFilter(&watcher);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(Qt::NonModal);
    }
}

} // namespace

void DialogSeam::execModalWindow(QWidget *window)
{
    runWindowLoop(window);
}

DialogSeam *setDialogSeam(DialogSeam *seam)
{
    DialogSeam *previous = currentSeam;
    currentSeam = seam;
    return previous;
}

QString messageTitle(MessageKind kind)
{
    switch (kind) {
    // In the user's language: Portuguese here, the others by translation.
    case MessageKind::Warning: return QCoreApplication::translate("MessageBox", "Aviso");
    case MessageKind::Error: return QCoreApplication::translate("MessageBox", "Erro");
    case MessageKind::Information: return QCoreApplication::translate("MessageBox", "Informação");
    case MessageKind::Confirmation: return QCoreApplication::translate("MessageBox", "Confirmação");
    }
    return {};
}

void showMessage(QWidget *parent, MessageKind kind, const QString &text, const QString &title)
{
    const MessageRequest request{kind, title.isEmpty() ? messageTitle(kind) : title, text};
    if (currentSeam) {
        currentSeam->message(parent, request);
        return;
    }
    QMessageBox box(iconOf(kind), request.title, request.text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(buttonText(QMessageBox::Ok));
    box.exec();
}

bool DialogSeam::confirm(QWidget *, const MessageRequest &)
{
    return false;
}

bool confirm(QWidget *parent, const QString &text, const QString &title)
{
    const MessageRequest request{MessageKind::Confirmation,
                                 title.isEmpty() ? messageTitle(MessageKind::Confirmation) : title, text};
    if (currentSeam)
        return currentSeam->confirm(parent, request);
    QMessageBox box(iconOf(request.kind), request.title, request.text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("MessageBox", "&Yes"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("MessageBox", "&No"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void beep()
{
    if (currentSeam)
        currentSeam->beep();
    else
        QApplication::beep();
}

int execModal(QDialog *dialog)
{
    if (currentSeam)
        return currentSeam->execModal(dialog);
    return dialog->exec();
}

void execModalWindow(QWidget *window)
{
    if (currentSeam)
        currentSeam->execModalWindow(window);
    else
        runWindowLoop(window);
}

RecordingDialogSeam::RecordingDialogSeam()
    : previous_(setDialogSeam(this))
{
}

RecordingDialogSeam::~RecordingDialogSeam()
{
    setDialogSeam(previous_);
}

void RecordingDialogSeam::message(QWidget *, const MessageRequest &request)
{
    messages << request;
}

bool RecordingDialogSeam::confirm(QWidget *, const MessageRequest &request)
{
    messages << request;
    return confirmAnswer;
}

} // namespace kovra::platform

namespace kovra::platform {

int RecordingDialogSeam::execModal(QDialog *dialog)
{
    modalDialogs << dialog->objectName();
    return onModal ? onModal(dialog) : int(QDialog::Rejected);
}

void RecordingDialogSeam::execModalWindow(QWidget *window)
{
    modalDialogs << window->objectName();
    if (onModalWindow)
        onModalWindow(window);
}

} // namespace kovra::platform
