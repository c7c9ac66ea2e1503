#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QObject;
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

// Drives the screen the module opened (non-modal) and returns the status.
int runBatch(QWidget *screen, const BatchOptions &options);

// The query's rows as CSV: UTF-8, a header row of column names, numbers with
// a dot, dates as yyyy-MM-dd (date-times yyyy-MM-dd HH:mm:ss), RFC 4180
// quoting. False when the file cannot be written.
bool writeCsv(const QObject *query, const QString &path, QString *error);

} // namespace kovra::host
