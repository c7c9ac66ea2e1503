#pragma once

#include "Database.h"

struct pg_conn;

namespace kovra::host {

// The filing's own statements (the left-out check, the cover's plant, the
// filing register) run on the host's connection through this one database,
// attached once for the whole pack or verify under an alias of its own, so
// that it never meets the module's database.
class FilingDatabase {
public:
    explicit FilingDatabase(void *hostHandle);
    FilingDatabase(const FilingDatabase &) = delete;
    FilingDatabase &operator=(const FilingDatabase &) = delete;

    // Whether a host connection stands behind it.
    bool attached() const;
    data::Database &database();
    // The host's connection for the register's own transaction; null when
    // there is none or it cannot be reached.
    pg_conn *connection();

private:
    data::Database database_;
};

} // namespace kovra::host
