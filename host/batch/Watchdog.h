#pragma once

#include <QString>

namespace kovra::host {

// Ends the program with status 1 and a message when a run takes longer than
// its limit (its temporaries removed first): batch mode's start-up and map,
// each part of the pack and its swap.
class Watchdog {
public:
    explicit Watchdog(double minutes);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;
    void start(const QString &what);
    void stop();

private:
    double minutes_;
};

} // namespace kovra::host
