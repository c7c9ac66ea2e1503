#pragma once

#include "SafeFiles.h"

#include <QByteArray>
#include <QDir>
#include <QString>

namespace kovra::host {

class PackRegistration;

// Why dir cannot take a pack (empty when it can): it exists and is not a
// folder, or holds something other than a regular file or a link at one of
// the pack's names, or it is the root folder, one of the system's own folders (/etc,
// /usr, /bin, /dev, /proc, /sys, /var, /boot) or the user's home folder,
// each by its name or as the same folder reached another way. A folder
// inside them is fine.
QString packFolderRefusal(const QString &dir);

// The tests hold a pack (KOVRA_PACK_HOLD: its files written, not yet in
// place) or a verify (KOVRA_VERIFY_HOLD: its files checked and copied, not
// yet compared) until they write to the FIFO the variable names: what
// another user or process may do meanwhile is then done at a known moment.
void holdForTests(const char *variable);

// The new folder a pack is made in: beside DIR (an unpredictable name), so
// that putting it in place is a rename within one file system, or inside DIR
// when DIR is a mount point of its own. The folder DIR is in and the staging
// folder are held by descriptor from here to the swap; whatever is left of
// the staging folder is removed when this goes.
class PackStaging {
public:
    PackStaging() = default;
    ~PackStaging();
    PackStaging(const PackStaging &) = delete;
    PackStaging &operator=(const PackStaging &) = delete;

    // Makes the staging folder for the pack at target; false with *error
    // (naming the folder that could not be made or written) otherwise.
    bool create(const QString &target, QString *error);
    // Where the parts write: every file is reached through the folder held.
    QDir dir() const;

    // Puts the complete pack in place: every name of the pack is replaced by
    // the new file or removed, the summary and then the sums last, with
    // signals held and the target folder locked against another pack doing
    // the same. False, with *error, when it could not even start (the target
    // unchanged) or stopped half-way.
    //
    // keepEarlier: the pack has nothing the maps could be checked against
    // (every map refused): a folder that holds a pack keeps it (*status 2).
    // registration: the pack's register rows, inserted and not yet
    // committed. Right before the first rename the database must still
    // answer (a lost connection then leaves DIR as it was); once every file
    // is in place and on disk the rows are committed, before the folder is
    // unlocked (a verify waiting for the lock finds the pack registered).
    // When the commit fails, the new sums file is removed again: a pack that
    // is not registered is not whole either.
    bool putInPlace(bool keepEarlier, PackRegistration &registration, QString *error, int *status);

private:
    platform::files::Folder openTarget(bool keepEarlier, QString *error, int *status) const;
    bool swapFiles(const platform::files::Folder &to, QString *error) const;

    QString target_;
    QByteArray targetName_;
    QString shown_; // the staging folder, as messages name it
    platform::files::Folder parent_;
    platform::files::Folder mounted_;
    platform::files::StagingFolder staging_;
};

} // namespace kovra::host
