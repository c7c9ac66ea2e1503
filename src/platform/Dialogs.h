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
    // A modal window (preview, print dialog, modal form): the seam answers
    // with the dialog's result code instead of running its event loop.
    virtual int execModal(QDialog *dialog) = 0;
};

// Installs a seam (nullptr restores the real message boxes); returns the
// previous one.
DialogSeam *setDialogSeam(DialogSeam *seam);

// The title of a message box of that kind in the active language
// ("Warning", "Error", "Information", "Confirm").
QString messageTitle(MessageKind kind);

// A message box with an OK button. An empty title takes the kind's title.
void showMessage(QWidget *parent, MessageKind kind, const QString &text, const QString &title = {});

void beep();

// Runs a modal window through the seam (QDialog::exec without one).
int execModal(QDialog *dialog);

// A seam that records every message and beep instead of showing them.
class RecordingDialogSeam : public DialogSeam {
public:
    RecordingDialogSeam();
    ~RecordingDialogSeam() override;
    RecordingDialogSeam(const RecordingDialogSeam &) = delete;
    RecordingDialogSeam &operator=(const RecordingDialogSeam &) = delete;

    void message(QWidget *parent, const MessageRequest &request) override;
    void beep() override { ++beeps; }
    // Records the dialog's object name and lets onModal answer (the dialog
    // may be shown non-modally and driven there); without onModal the
    // dialog is rejected unseen.
    int execModal(QDialog *dialog) override;

    QList<MessageRequest> messages;
    int beeps = 0;
    QStringList modalDialogs;
    std::function<int(QDialog *)> onModal;

private:
    DialogSeam *previous_;
};

} // namespace kovra::platform
