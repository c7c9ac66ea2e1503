#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace kovra::platform {

enum class MessageKind { Warning, Error, Information, Confirmation };

struct MessageRequest {
    MessageKind kind;
    QString title;
    QString text;
};

// Every modal message and the system beep pass through a seam, so tests and
// the batch mode answer them without a window.
class DialogSeam {
public:
    virtual ~DialogSeam();
    virtual void message(QWidget *parent, const MessageRequest &request) = 0;
    virtual void beep() = 0;
    // A question with Yes and No; true for Yes. By default the seam records
    // nothing and answers No, the question's default button.
    virtual bool confirm(QWidget *parent, const MessageRequest &request);
    // A modal window (preview, print dialog, modal form): the seam answers
    // with the dialog's result code instead of running its event loop.
    virtual int execModal(QDialog *dialog) = 0;
    // A window that is not a dialog (a screen shown modally); the real one
    // runs a local event loop until the window is hidden.
    virtual void execModalWindow(QWidget *window);
};

// Installs a seam (nullptr restores the real message boxes); returns the
// previous one.
DialogSeam *setDialogSeam(DialogSeam *seam);

// The title of a message box of that kind in the active language
// ("Aviso", "Erro", "Informação", "Confirmação" in Portuguese).
QString messageTitle(MessageKind kind);

// A message box with an OK button. An empty title takes the kind's title.
void showMessage(QWidget *parent, MessageKind kind, const QString &text, const QString &title = {});

// A question with the buttons Yes and No, No the default (Enter keeps the
// safe answer); true when the user chose Yes. An empty title takes the
// confirmation's title.
bool confirm(QWidget *parent, const QString &text, const QString &title = {});

void beep();

// Runs a modal window through the seam (QDialog::exec without one).
int execModal(QDialog *dialog);
// Shows a screen application-modally and returns when it is hidden or
// closed (through the seam when one is installed).
void execModalWindow(QWidget *window);

// A seam that records every message and beep instead of showing them.
class RecordingDialogSeam : public DialogSeam {
public:
    RecordingDialogSeam();
    ~RecordingDialogSeam() override;
    RecordingDialogSeam(const RecordingDialogSeam &) = delete;
    RecordingDialogSeam &operator=(const RecordingDialogSeam &) = delete;

    void message(QWidget *parent, const MessageRequest &request) override;
    void beep() override { ++beeps; }
    // Records the question with the messages and gives confirmAnswer.
    bool confirm(QWidget *parent, const MessageRequest &request) override;
    // Records the dialog's object name and lets onModal answer (the dialog
    // may be shown non-modally and driven there); without onModal the
    // dialog is rejected unseen.
    int execModal(QDialog *dialog) override;
    void execModalWindow(QWidget *window) override;

    QList<MessageRequest> messages;
    int beeps = 0;
    bool confirmAnswer = false;
    QStringList modalDialogs;
    std::function<int(QDialog *)> onModal;
    std::function<void(QWidget *)> onModalWindow;

private:
    DialogSeam *previous_;
};

} // namespace kovra::platform
