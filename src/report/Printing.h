#pragma once

#include <limits>

#include <QString>
#include <QStringList>

class QDate;
class QDialog;
class QPrinter;
class QWidget;

namespace kovra::report {

class Report;

// Prints a report through the print dialog (a QPrintDialog over the
// system's printers, with printing to a PDF file when the report allows it),
// shown through the module's dialog seam. Accepted, it generates the report
// anew (beforePrint runs) and prints it; returns false when the dialog was
// cancelled.
bool printReport(Report &report, QWidget *parent = nullptr);

// Generates the report anew and paints every page (or the printer's page
// range) onto a printer that is ready: the one painting path of the print
// dialog, for a PDF file or a printer.
void printReport(Report &report, QPrinter &printer);

// Generates the report and writes its pages first to last as the PDF file
// `target`: under a temporary name made for it alone beside it, taking its
// name only when whole and flushed to disk (the earlier file stays
// otherwise); PDF/A-1b when KOVRA_PDF_ARCHIVAL is set. Throws ReportError
// naming `target` when it cannot be written, or when it exists and is not a
// regular file (a device, a FIFO, a folder).
void writePdfFile(Report &report, const QString &target, int first = 1,
                  int last = std::numeric_limits<int>::max());

// Answers a print dialog shown through the seam as a user choosing
// "print to file" with `pdfPath` would; tests and the batch mode use it.
// Anything other than a print dialog is rejected.
int answerPrintDialog(QDialog *dialog, const QString &pdfPath);

// The file name the print dialog proposes for a report: the title the user
// knows it by, the details that set the run apart (the plant, a filter),
// each after " - ", and its period:
// "Mapa de Abate - 01 Frigorífico - ABATE DE BOVINOS 01-12-2026 a 31-12-2026.pdf".
// Characters that a file name cannot hold on Linux or Windows become "-";
// without a title the name is "Relatório" (never the component's name),
// without a whole period it has none; details longer than a file name
// holds comfortably are cut.
QString proposedFileName(const QString &title, const QDate &from, const QDate &to,
                         const QStringList &details = {});

// That name in the user's documents folder, or in the home folder when the
// documents folder does not exist.
QString proposedFilePath(const Report &report);

// The object name of the print dialog, for seams that answer several
// kinds of window.
inline constexpr const char *kPrintDialogName = "ppPrintDialog";

} // namespace kovra::report
