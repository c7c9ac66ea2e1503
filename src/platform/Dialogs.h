#pragma once

#include <QList>
#include <QString>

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

// A seam that records every message and beep instead of showing them.
class RecordingDialogSeam : public DialogSeam {
public:
    RecordingDialogSeam();
    ~RecordingDialogSeam() override;
    RecordingDialogSeam(const RecordingDialogSeam &) = delete;
    RecordingDialogSeam &operator=(const RecordingDialogSeam &) = delete;

    void message(QWidget *parent, const MessageRequest &request) override;
    void beep() override { ++beeps; }

    QList<MessageRequest> messages;
    int beeps = 0;

private:
    DialogSeam *previous_;
};

} // namespace kovra::platform
