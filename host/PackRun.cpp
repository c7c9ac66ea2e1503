#include "PackRun.h"

#include "OutputFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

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

Watchdog::Watchdog(int minutes)
    : minutes_(minutes)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        toStderr(QStringLiteral("%1: not finished after %2 minutes; stopped").arg(what_).arg(minutes_));
        OutputFiles::discard();
        std::_Exit(1);
    });
}

void Watchdog::start(const QString &what)
{
    what_ = what;
    timer_.start(std::chrono::minutes(minutes_));
}

void Watchdog::stop()
{
    timer_.stop();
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
    const auto &maps = batchMaps();
    for (const BatchMap &map : maps) {
        const QString stem = QStringLiteral("%1-%2").arg(mapNumber(map), 2, 10, QLatin1Char('0')).arg(map.name);
        QElapsedTimer clock;
        clock.start();
        watchdog.start(stem);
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
