#pragma once

#include "Param.h"

#include <QDate>
#include <QObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

namespace kovra::host {

// One thing a user does to a control of the screen, from the command line.
struct BatchAction {
    enum Kind { Set, Tick, Untick };
    Kind kind = Set;
    QString name;   // the control's object name
    QString value;  // Set only
    QString option; // how the command line said it, for messages
};

// One map run without a window, by driving the PCP063 screen as a user
// would: the company and the period are set, then the map's boxes are
// ticked and the actions applied in the order given (each field focused,
// set and left, so its exit check runs; each box clicked when its state
// differs), and "&Imprime" is pressed, with the print dialog answered to
// print into a PDF file. Messages the screen shows go to standard error.
struct BatchOptions {
    QString map;                // empty: the ticked boxes decide
    double company = 1;
    QDate from;
    QDate to;
    QList<BatchAction> actions;
    QString pdf;
    QString csv;                // optional: the rows of the map output
    QString pdfShown;           // how messages name the files (empty: pdf, csv)
    QString csvShown;
    bool final = true;          // the files are the run's result (not a pack's map)
};

// Exit statuses of a batch run.
enum BatchStatus {
    BatchPrinted = 0,
    BatchFailed = 1,   // anything else: the error window's text on stderr
    BatchRefused = 2,  // the screen refused the input: its message on stderr
    BatchNoRows = 3,   // the map had no rows: its warning on stderr
};

// A map batch mode can run: its --map name, the boxes that select it (ticked
// in this order), its report and the query its rows come from.
struct BatchMap {
    QString name;
    QStringList ticks;
    QString report;
    QString query;
};

// The maps, in the order of the screen's run.
const std::vector<BatchMap> &batchMaps();
// The map of that --map name, or null.
const BatchMap *batchMapNamed(const QString &name);
// The refusal of a --map name that is none: it lists the names there are.
QString unknownMapText(const QString &name);

// Answers the modal windows the module opens, as the user in front of the
// screen would, and remembers what they said. It exists from before the
// screen is created, so that an error window while the screen opens is
// answered too (a run that waited on it would never end).
class WindowAnswerer : public QObject {
public:
    WindowAnswerer();
    // A new map: the print dialog will be answered with this PDF file
    // (empty: a print dialog is unexpected and fails the run). The windows'
    // texts name it as shown (the file the user asked for, not the
    // temporary written first).
    void reset(const QString &pdf = {}, const QString &shown = {});

    bool printed = false;
    bool failed = false;  // the error window was shown
    bool noRows = false;
    // The run warned of a value it cannot use (a list line that is no
    // number) and would go on without it: a map printed with less than
    // the options asked for is no map of theirs, so it is not printed.
    bool refused = false;
    int messages = 0;
    QStringList texts;    // what the windows said, in order

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer();
    QString named(QString text) const;
    QString pdf_;
    QString shown_;
    QTimer timer_;
};

struct BatchResult {
    BatchStatus status = BatchFailed;
    QString map;      // the map output, when one was
    int rows = -1;    // its rows, when known
    QString message;  // what the screen said
    // The parameters of the map's statement as it ran: what its filters
    // made of the company, the period and the screen's controls.
    QList<data::Param> parameters;
    // Which of the map's statements ran, where it has more than one (the
    // production map's "manual" kind); empty for the map's only or first.
    QString kind;
};

// Drives the screen the module opened (non-modal). The PDF and the CSV reach
// their names only when both are complete; otherwise any earlier file at
// those names is left as it was.
BatchResult runBatch(QWidget *screen, const BatchOptions &options, WindowAnswerer &answers);

// The query's rows as CSV: UTF-8, a header row of column names, numbers with
// a dot, dates as yyyy-MM-dd (date-times yyyy-MM-dd HH:mm:ss), RFC 4180
// quoting. False when the file cannot be written.
bool writeCsv(const QObject *query, const QString &path, QString *error);

// Runs one map on a screen of its own, opened by openScreen and closed after
// it: the pack's and the verification's way to run a map.
BatchResult runOnNewScreen(const std::function<QWidget *()> &openScreen, const BatchOptions &batch,
                           WindowAnswerer &answers);

} // namespace kovra::host
