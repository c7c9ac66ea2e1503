#pragma once

#include <QDate>
#include <QString>

class QWidget;

namespace kovra::host {

// One map run without a window, by driving the PCP063 screen as a user
// would: each field is focused, set and left (so its exit check runs), the
// map's box is ticked and "&Imprime" pressed, with the print dialog answered
// to print into a PDF file. Messages the screen shows go to standard error.
struct BatchOptions {
    QString map = QStringLiteral("abate");
    double company = 1;
    QDate from;
    QDate to;
    double line = 0;               // slaughter map: production line, 0 = all
    bool orderByMunicipality = false;
    QString pdf;
    QString csv;                   // optional: the map's rows
};

// Exit statuses of a batch run.
enum BatchStatus {
    BatchPrinted = 0,
    BatchFailed = 1,   // anything else: the error window's text on stderr
    BatchRefused = 2,  // the screen refused the input: its message on stderr
    BatchNoRows = 3,   // the map had no rows: its warning on stderr
};

// Drives the screen the module opened (non-modal) and returns the status.
int runBatch(QWidget *screen, const BatchOptions &options);

// The query's rows as CSV: UTF-8, a header row of column names, numbers with
// a dot, dates as yyyy-MM-dd (date-times yyyy-MM-dd HH:mm:ss), RFC 4180
// quoting. False when the file cannot be written.
bool writeCsv(const QObject *query, const QString &path, QString *error);

} // namespace kovra::host
