#include "HostHandle.h"

#include "DatabaseError.h"
#include "PgConnection.h"

#include <QRandomGenerator>

#include <libpq-fe.h>

#include <mutex>
#include <unordered_set>

namespace kovra::data {

namespace {

constexpr quint32 kMagic = 0x4b4f5652; // "KOVR"

// Identity of this instance of the layer: another copy of the library (or
// another process's memory) carries a different one.
quint64 sessionTag()
{
    static const quint64 tag = [] {
        quint64 value = 0;
        while (value == 0)
            value = QRandomGenerator::system()->generate64();
        return value;
    }();
    return tag;
}

struct Registry {
    std::mutex mutex;
    std::unordered_set<const void *> live;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

HostHandle::HostHandle(pg_conn *connection)
    : magic_(kMagic)
    , sessionTag_(sessionTag())
    , connection_(connection)
{
}

HostHandle::~HostHandle()
{
    magic_ = 0;
    sessionTag_ = 0;
    if (connection_)
        PQfinish(connection_);
}

HostHandle *HostHandle::open(const QString &conninfo)
{
    auto *handle = new HostHandle(connectWithConninfo(conninfo));
    std::lock_guard lock(registry().mutex);
    registry().live.insert(handle);
    return handle;
}

void HostHandle::close(HostHandle *handle)
{
    {
        std::lock_guard lock(registry().mutex);
        if (!handle || registry().live.erase(handle) == 0)
            return;
    }
    delete handle;
}

bool HostHandle::isValid(const void *handle)
{
    std::lock_guard lock(registry().mutex);
    if (!handle || registry().live.count(handle) == 0)
        return false;
    const auto *h = static_cast<const HostHandle *>(handle);
    return h->magic_ == kMagic && h->sessionTag_ == sessionTag() && h->connection_;
}

HostHandle *HostHandle::fromOpaque(void *handle)
{
    if (!isValid(handle))
        throw DatabaseError(QStringLiteral("Invalid database handle"));
    return static_cast<HostHandle *>(handle);
}

pg_conn *HostHandle::connection() const
{
    return connection_;
}

} // namespace kovra::data
