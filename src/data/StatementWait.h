#pragma once

#include "DataExport.h"

class QObject;

namespace kovra::data {

// What a long statement tells the program that waits for it. Everything runs
// on the user-interface thread: while the server works on a statement the
// driver waits for its answer in short slices and, after each slice that
// passed without one, calls the handler, which may keep the windows painting
// (without taking the user's input) and say what is running.
enum class WaitPhase {
    Started, // the first slice passed: the statement is a long one
    Waiting, // another slice passed
    Ended,   // the answer came (only after Started)
};

// The handler gets the query whose statement runs (null for a statement of
// no query). Statements that start while the handler runs wait for the one
// running to end first, so the connection only ever carries one.
using WaitHandler = void (*)(const QObject *query, WaitPhase phase);

// Installs the handler (null: statements block until their answer, with no
// call) and returns the one it replaces.
KOVRA_DATA_EXPORT WaitHandler setWaitHandler(WaitHandler handler);
KOVRA_DATA_EXPORT WaitHandler waitHandler();

// How long a slice lasts.
constexpr int kWaitSliceMs = 40;

// The query on whose behalf statements run for the scope's lifetime; scopes
// nest.
class KOVRA_DATA_EXPORT StatementOwner {
public:
    explicit StatementOwner(const QObject *query);
    ~StatementOwner();
    StatementOwner(const StatementOwner &) = delete;
    StatementOwner &operator=(const StatementOwner &) = delete;

    static const QObject *current();

private:
    const QObject *previous_;
};

} // namespace kovra::data
