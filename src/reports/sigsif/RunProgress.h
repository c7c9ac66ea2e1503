#pragma once

#include "StatementWait.h"

#include <QObject>
#include <QPointer>

class QLabel;
class QWidget;

namespace kovra::sigsif {

// What the screen shows while a long statement of one of its queries runs:
// the hourglass, a status line naming the map being made, and the window
// painting on. The screen starts no thread: the data layer awaits the answer
// in slices and calls back here between them. Between slices the events are
// processed so the window repaints, but the user's input to the module's
// windows is dropped, as the click guard drops a second click while a run
// lasts (a click is never kept to start a second run afterwards).
class RunProgress : public QObject {
    Q_OBJECT
public:
    // For a screen shown as `screen`, with its status line `status`; from the
    // first such object to the last the data layer's wait handler is this
    // class's.
    RunProgress(QWidget *screen, QLabel *status);
    ~RunProgress() override;

    // The status line's text for a statement of this query (by the query's
    // name: the map it makes).
    static QString statusFor(const QObject *query);

    bool waiting() const { return waiting_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void onWait(const QObject *query, data::WaitPhase phase);
    void follow(const QObject *query, data::WaitPhase phase);

    QPointer<QWidget> screen_;
    QPointer<QLabel> status_;
    bool waiting_ = false;
};

} // namespace kovra::sigsif
