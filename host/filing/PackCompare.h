#pragma once

#include "PackFiles.h"

#include <QtGlobal>

class QIODevice;

namespace kovra::host::packfiles {

// How much memory one side of a comparison may hold its rows in before it
// sorts them into runs on disk: a map's CSV can be far larger than memory.
inline constexpr qint64 kCompareMemory = 32 << 20;

// compareRows over two CSVs read from devices (null: no file, as a map
// that had no rows), holding at most about `memory` bytes of rows per side:
// beyond that, rows are sorted in runs written as temporaries into the
// folder held by scratchFd and merged back. The result is compareRows's for
// the same records. False with *error when a CSV cannot be read or a run
// cannot be written.
bool compareCsv(QIODevice *filed, QIODevice *now, int scratchFd, RowComparison *result, QString *error,
                int examples = 5, qint64 memory = kCompareMemory);

} // namespace kovra::host::packfiles
