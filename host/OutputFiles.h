#pragma once

#include <QString>

// The files of one batch map (a PDF and optionally a CSV) are written under
// temporary names in their target folders and renamed into place only when
// both are complete. An interrupted, failed or timed-out run removes the
// temporaries and leaves any earlier file at the requested names untouched.
namespace kovra::host::OutputFiles {

// Names the temporaries of these targets (csv may be empty).
void prepare(const QString &pdf, const QString &csv);
// The target folders take files: false with the target and the system's
// reason otherwise.
bool writable(QString *error);
QString pdfTemporary();
QString csvTemporary();

// The temporary PDF was written whole: it exists and ends with the PDF
// trailer (a truncated file, a full disk, does not).
bool pdfComplete(QString *error);

// Renames the PDF and then the CSV into place.
bool commit(QString *error);

// Removes the temporaries, if any. Safe in a signal handler's place too
// (it is what the handler does).
void discard();

// SIGINT, SIGTERM and SIGHUP remove the temporaries and end the program
// with status 1; SIGXFSZ is ignored, so that a file-size limit shows up as a
// failed write.
void installSignalCleanup();

} // namespace kovra::host::OutputFiles
