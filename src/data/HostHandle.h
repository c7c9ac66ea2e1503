#pragma once

#include "DataExport.h"

#include <QString>

struct pg_conn;

namespace kovra::data {

// The database handle the host passes to the module (DBSync's second
// argument): an opaque pointer to this structure, which wraps the host's
// libpq connection. Host and module share this library, so both see the same
// instance of it; a pointer that this instance did not hand out (another
// instance's handle, garbage, a closed handle, null) is refused before it is
// ever dereferenced.
class KOVRA_DATA_EXPORT HostHandle {
public:
    // Logs in with a libpq connection string (the host's login: keep the
    // password in a passfile, not in the string). Throws DatabaseError.
    static HostHandle *open(const QString &conninfo);
    // Closes the connection and invalidates the handle; null or a pointer this
    // layer does not know is ignored.
    static void close(HostHandle *handle);
    // The handle behind an opaque pointer; throws DatabaseError "Invalid
    // database handle" for anything this layer instance did not hand out.
    static HostHandle *fromOpaque(void *handle);
    static bool isValid(const void *handle);

    pg_conn *connection() const;

    HostHandle(const HostHandle &) = delete;
    HostHandle &operator=(const HostHandle &) = delete;

private:
    explicit HostHandle(pg_conn *connection);
    ~HostHandle();

    quint32 magic_;
    quint64 sessionTag_;
    pg_conn *connection_;
};

} // namespace kovra::data
