/*
 * Attaches the host's connection under an alias made unique by a fresh UUID; with a null handle
 * nothing is attached and connection() answers null.
 */
#include "FilingDatabase.h"

#include "DatabaseError.h"

#include <QUuid>

namespace kovra::host {

FilingDatabase::FilingDatabase(void *hostHandle)
    : database_(QStringLiteral("kovra_filing_") + QUuid::createUuid().toString(QUuid::Id128))
{
    if (hostHandle)
        database_.attach(hostHandle);
}

bool FilingDatabase::attached() const
{
    return database_.isAttached();
}

data::Database &FilingDatabase::database()
{
    return database_;
}

pg_conn *FilingDatabase::connection()
{
    if (!database_.isAttached())
        return nullptr;
    // The exception stops here, so callers have only a null pointer to test.
    try {
        return database_.connection();
    } catch (const data::DatabaseError &) {
        return nullptr;
    }
}

} // namespace kovra::host
