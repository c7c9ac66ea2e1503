#pragma once

#include <QByteArray>
#include <QString>

// The files of one batch map (a PDF and optionally a CSV) are written under
// temporary names in their target folders and renamed into place only when
// both are complete. An interrupted, failed or timed-out run removes the
// temporaries and leaves any earlier file at the requested names untouched.
// The temporaries are the file layer's (SafeFiles.h): made for this run
// alone, in folders held open from the start to the commit.
//
// Every file the host writes itself goes through writeChecked: a write that
// did not reach the disk (a full disk, a file-size limit) fails the run
// instead of leaving a short file behind.
namespace kovra::host::OutputFiles {

// Writes bytes to path whole: opened, written, flushed and closed, each step
// checked. On failure the file is removed and *error holds the system's
// reason (without the path: the caller names the file the user knows).
bool writeChecked(const QString &path, const QByteArray &bytes, QString *error);

// Takes these targets (csv may be empty). Messages name
// the files as shownPdf and shownCsv (empty: the targets themselves): a pack
// writes its maps into a folder the user never named.
void prepare(const QString &pdf, const QString &csv, const QString &shownPdf = {}, const QString &shownCsv = {});
// Opens the target folders and makes the temporaries in them: false with
// the target and the system's reason otherwise (a target that is not a
// regular file included).
bool writable(QString *error);
// Paths of the temporaries that reach them through the folders held
// (valid after writable()).
QString pdfTemporary();
QString csvTemporary();

// The temporary PDF was written whole: it exists and ends with the PDF
// trailer (a truncated file, a full disk, does not).
bool pdfComplete(QString *error);

// Puts the PDF and then the CSV in place. Both targets are checked first;
// when the CSV cannot take its name, the PDF's earlier file is put back, so
// a failed commit leaves nothing new at either name. Signals wait until it
// is done; when the files are the run's result (final), signals are
// ignored once they are in place.
bool commit(QString *error, bool final = true);

// Removes the temporaries, if any.
void discard();

// A folder being filled that only becomes the user's when complete (held
// as fd, named name in the folder parentFd): the signal handler and the
// watchdog remove it with the files in it.
void setStagingFolder(int parentFd, int fd, const QByteArray &name);
void clearStagingFolder();

// Everything the handlers remove (temporaries, staging folder), without
// allocating: safe inside a signal handler.
void removeOnExit() noexcept;

// Holds SIGINT, SIGTERM, SIGHUP and SIGALRM while it lives: a few renames
// that must happen all or not at all. A signal that came meanwhile is
// raised again when the last hold ends.
class SignalsHeld {
public:
    SignalsHeld();
    ~SignalsHeld();
    // The run's result is in place: a signal that came meanwhile, or comes
    // later, no longer stops anything and is ignored (the run ends with the
    // status of what it did, not one that says nothing was written).
    void settle();
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    bool settled_ = false;
};

// In a handler: true when the signal was noted to be raised after the hold
// (the handler then returns at once).
bool deferred(int signal) noexcept;

// SIGINT ends the program with status 130, SIGTERM and SIGHUP with status
// 1, each after removing the temporaries; SIGXFSZ is ignored, so that a
// file-size limit shows up as a failed write. Installed first thing, before
// the connection: a signal at any moment of a run is handled alike.
void installSignalCleanup();
// Puts the message a signal prints in the user's language; called once the
// translations are loaded (until then it is Portuguese).
void translateSignalMessage();

// The status SIGINT ends a run with.
constexpr int kInterruptedStatus = 130;

} // namespace kovra::host::OutputFiles
