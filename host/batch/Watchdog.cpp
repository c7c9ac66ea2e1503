#include "Watchdog.h"

#include "OutputFiles.h"

#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <sys/time.h>
#include <unistd.h>

namespace kovra::host {

namespace {

// Read by the alarm handler only.
char watchdogMessage[512];

extern "C" void onWatchdog(int signal)
{
    if (OutputFiles::deferred(signal))
        return;
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, watchdogMessage, std::strlen(watchdogMessage));
    OutputFiles::removeOnExit();
    ::_exit(1);
}

} // namespace

// A real-time alarm, not a Qt timer: a run stuck inside a database call
// never returns to the event loop that would fire one.
Watchdog::Watchdog(double minutes)
    : minutes_(minutes)
{
    struct sigaction action {};
    action.sa_handler = onWatchdog;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
}

Watchdog::~Watchdog()
{
    stop();
}

void Watchdog::start(const QString &what)
{
    const QString message =
        QCoreApplication::translate("PackRun", "%1: não terminou em %2 minutos; interrompido").arg(what).arg(minutes_);
    const QByteArray text = (message + QLatin1Char('\n')).toLocal8Bit();
    const std::size_t size = std::min<std::size_t>(text.size(), sizeof watchdogMessage - 1);
    std::memcpy(watchdogMessage, text.constData(), size);
    watchdogMessage[size] = '\0';
    // The settings keep the limit between a second and a day.
    const auto micros = static_cast<long long>(std::clamp(minutes_, 1.0 / 60, 24.0 * 60) * 60e6);
    itimerval limit {};
    limit.it_value.tv_sec = static_cast<time_t>(micros / 1000000);
    limit.it_value.tv_usec = static_cast<suseconds_t>(micros % 1000000);
    setitimer(ITIMER_REAL, &limit, nullptr);
}

void Watchdog::stop()
{
    itimerval off {};
    setitimer(ITIMER_REAL, &off, nullptr);
}

} // namespace kovra::host
