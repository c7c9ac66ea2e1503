#include "PackRun.h"

#include "OutputFiles.h"
#include "RunTimes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/time.h>
#include <unistd.h>

namespace kovra::host {

namespace {

void toStderr(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString csvText(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return text;
}

QString outcomeOf(BatchStatus status)
{
    switch (status) {
    case BatchPrinted:
        return QStringLiteral("printed");
    case BatchNoRows:
        return QStringLiteral("no rows");
    case BatchRefused:
        return QStringLiteral("refused");
    case BatchFailed:
        break;
    }
    return QStringLiteral("failed");
}

} // namespace

int mapNumber(const BatchMap &map)
{
    static const char *const reports[] = {"ppRelAbate",   "ppRelRecEst",   "ppRelRecImp",  "ppRelVendEst",
                                          "ppRelVendInt", "ppRelMapaProd", "ppRelMapaEst", "ppVerificaProd"};
    for (int i = 0; i < 8; ++i)
        if (map.report == QLatin1String(reports[i]))
            return i + 1;
    return 0;
}

namespace {

// Read by the alarm handler only.
char watchdogMessage[512];

extern "C" void onWatchdog(int)
{
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, watchdogMessage, std::strlen(watchdogMessage));
    OutputFiles::discard();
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
    const QByteArray text = QStringLiteral("%1: not finished after %2 minutes; stopped\n").arg(what).arg(minutes_).toLocal8Bit();
    const std::size_t size = std::min<std::size_t>(text.size(), sizeof watchdogMessage - 1);
    std::memcpy(watchdogMessage, text.constData(), size);
    watchdogMessage[size] = '\0';
    const auto micros = static_cast<long long>(minutes_ * 60e6);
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

int runPack(const PackOptions &options, const std::function<QWidget *()> &openScreen, WindowAnswerer &answers)
{
    QDir dir(options.dir);
    if (!dir.mkpath(QStringLiteral("."))) {
        toStderr(QStringLiteral("cannot create the folder ") + options.dir);
        return BatchFailed;
    }
    const QString due = options.dueRule.dueDate(options.to).toString(QStringLiteral("dd/MM/yyyy"));
    QStringList summary{QStringLiteral("mapa,resultado,linhas,arquivos,mensagem,prazo")};
    bool refused = false;
    bool failed = false;
    Watchdog watchdog(options.watchdogMinutes);
    data::setRunTimesEnabled(options.timings);
    // The module's stock map takes its sources' rows from this pack's maps.
    qApp->setProperty("kovraReuseSourceRows", true);
    const auto reuseOff = qScopeGuard([] { qApp->setProperty("kovraReuseSourceRows", false); });
    const auto &maps = batchMaps();
    for (const BatchMap &map : maps) {
        const QString stem = QStringLiteral("%1-%2").arg(mapNumber(map), 2, 10, QLatin1Char('0')).arg(map.name);
        QElapsedTimer clock;
        clock.start();
        watchdog.start(stem);
        data::resetRunTimes();
        BatchOptions batch;
        batch.map = map.name;
        batch.company = options.company;
        batch.from = options.from;
        batch.to = options.to;
        batch.pdf = dir.absoluteFilePath(stem + QStringLiteral(".pdf"));
        batch.csv = dir.absoluteFilePath(stem + QStringLiteral(".csv"));
        answers.reset();
        BatchResult result;
        QWidget *screen = nullptr;
        try {
            screen = openScreen();
        } catch (const std::exception &e) {
            answers.texts << QString::fromUtf8(e.what());
            toStderr(QString::fromUtf8(e.what()));
        }
        if (!screen || answers.failed) {
            result.status = BatchFailed;
            result.message = answers.texts.isEmpty() ? QStringLiteral("the module opened no screen")
                                                     : answers.texts.join(QLatin1Char(' '));
        } else {
            result = runBatch(screen, batch, answers);
        }
        if (screen) {
            screen->close();
            delete screen;
        }
        watchdog.stop();
        failed = failed || result.status == BatchFailed;
        refused = refused || result.status == BatchRefused;
        const bool printed = result.status == BatchPrinted;
        const QString files = printed ? stem + QStringLiteral(".pdf ") + stem + QStringLiteral(".csv") : QString();
        summary << QStringList{map.name, outcomeOf(result.status), printed && result.rows >= 0 ? QString::number(result.rows) : QString(),
                               files, csvText(result.message), due}
                       .join(QLatin1Char(','));
        toStderr(QStringLiteral("%1: %2%3 (%4 s)")
                     .arg(stem, outcomeOf(result.status),
                          printed && result.rows >= 0 ? QStringLiteral(", %1 rows").arg(result.rows) : QString())
                     .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        if (options.timings) {
            auto seconds = [](data::RunPhase phase) { return QString::number(data::runTime(phase) / 1e9, 'f', 3); };
            toStderr(QStringLiteral("%1 timings: statement %2 s, pages %3 s, pdf %4 s, total %5 s")
                         .arg(stem, seconds(data::RunPhase::Statement), seconds(data::RunPhase::Pages),
                              seconds(data::RunPhase::Output), QString::number(clock.nsecsElapsed() / 1e9, 'f', 3)));
        }
    }
    QSaveFile file(dir.absoluteFilePath(QStringLiteral("resumo.csv")));
    const QByteArray bytes = summary.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        toStderr(QStringLiteral("cannot write ") + file.fileName() + QStringLiteral(": ") + file.errorString());
        return BatchFailed;
    }
    std::fprintf(stdout, "%s\n", QFile::encodeName(file.fileName()).constData());
    return failed ? BatchFailed : refused ? BatchRefused : BatchPrinted;
}

} // namespace kovra::host
