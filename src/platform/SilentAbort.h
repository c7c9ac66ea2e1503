#pragma once

#include <exception>

namespace kovra::platform {

// Ends the current event without a message: the screen has already told the
// user what is wrong. Every handler boundary drops it.
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

[[noreturn]] inline void abortSilently() { throw SilentAbort(); }

} // namespace kovra::platform
