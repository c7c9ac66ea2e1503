#include "StatementWait.h"

namespace kovra::data {

namespace {

WaitHandler g_handler = nullptr;
const QObject *g_owner = nullptr;

} // namespace

WaitHandler setWaitHandler(WaitHandler handler)
{
    const WaitHandler previous = g_handler;
    g_handler = handler;
    return previous;
}

WaitHandler waitHandler()
{
    return g_handler;
}

StatementOwner::StatementOwner(const QObject *query)
    : previous_(g_owner)
{
    g_owner = query;
}

StatementOwner::~StatementOwner()
{
    g_owner = previous_;
}

const QObject *StatementOwner::current()
{
    return g_owner;
}

} // namespace kovra::data
