// The host: plays the ERP that owns the database connection and loads the
// PCP063 module. It opens the connection, prepares its session, writes the
// session rows for the module, loads the module and calls its three exports
// in order.

#include "BatchOptions.h"
#include "BatchRun.h"
#include "OutputFiles.h"
#include "PackRun.h"
#include "DatabaseError.h"
#include "Exports.h"
#include "HostHandle.h"
#include "HostSession.h"
#include "DeploymentSettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <cstdlib>
#include <dlfcn.h>

using namespace kovra;

namespace {

void fail(const QString &message)
{
    std::fprintf(stderr, "kovra-host: %s\n", message.toLocal8Bit().constData());
}

// The connection when none is given: KOVRA_CONNINFO, else the deployment
// settings (server, login and passfile of the private cluster).
QString defaultConninfo(const module::DeploymentSettings &settings)
{
    const QString fromEnvironment = qEnvironmentVariable("KOVRA_CONNINFO");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    QString info = settings.value(QStringLiteral("database"), QStringLiteral("server_name"));
    const QString user = settings.value(QStringLiteral("database"), QStringLiteral("user_name"));
    const QString passfile = settings.value(QStringLiteral("database"), QStringLiteral("passfile"));
    // Quoted, so that a value cannot add keywords of its own.
    if (!user.isEmpty())
        info += QStringLiteral(" user=") + host::conninfoValue(user);
    if (!passfile.isEmpty())
        info += QStringLiteral(" passfile=") + host::conninfoValue(passfile);
    return info;
}

bool batchRequested(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--batch") == 0 || qstrcmp(argv[i], "--pack") == 0)
            return true;
    return false;
}

// Without a window, standard error is for the screen's messages and the
// program's own: Qt's notes about the platform (runtime folder, plugin
// features) would only bury them.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::abort();
    }
}

QWidget *openedScreen()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("F_RMapa_SIGSIF_PCP063") && w->isVisible())
            return w;
    return nullptr;
}

QDate dateOption(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

int main(int argc, char *argv[])
{
    // A batch run has no window: the screen works on the offscreen platform.
    if (batchRequested(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQt);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kovra-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the PCP063 screen (Relatório Mapa SIGSIF) on the plant's database."));
    parser.addHelpOption();
    const QCommandLineOption conninfoOption(QStringLiteral("conninfo"),
        QStringLiteral("libpq connection string (default: KOVRA_CONNINFO, else the deployment settings)."),
        QStringLiteral("conninfo"));
    const QCommandLineOption moduleOption(QStringLiteral("module"),
        QStringLiteral("The module to load (default: kovra_sigsif.so next to this program)."), QStringLiteral("path"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
        QStringLiteral("Interface language: 1 Portuguese, 2 Spanish, 3 English (default 1)."), QStringLiteral("n"),
        QStringLiteral("1"));
    const QCommandLineOption companyOption(QStringLiteral("company"),
        QStringLiteral("The session's default company (default 1)."), QStringLiteral("code"), QStringLiteral("1"));
    const QCommandLineOption nonModalOption(QStringLiteral("non-modal"),
        QStringLiteral("Open the screen non-modally and run until it is closed."));
    const QCommandLineOption batchOption(QStringLiteral("batch"),
        QStringLiteral("Run one map without a window and print it into --pdf."));
    const QCommandLineOption mapOption(QStringLiteral("map"), QStringLiteral("The map of a batch run (abate, ...); without it the ticked boxes decide, else abate."),
        QStringLiteral("map"));
    const QCommandLineOption fromOption(QStringLiteral("from"), QStringLiteral("First day of the period (dd/mm/yyyy; default today)."),
        QStringLiteral("date"));
    const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("Last day of the period (dd/mm/yyyy; default the first day)."),
        QStringLiteral("date"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QStringLiteral("The PDF file a batch run prints into."),
        QStringLiteral("file"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), QStringLiteral("Also write the map's rows to this CSV file."),
        QStringLiteral("file"));
    const QCommandLineOption setOption(QStringLiteral("set"),
        QStringLiteral("Sets the screen's control NAME as a user would (focus, value, leave). Repeatable."),
        QStringLiteral("NAME=VALUE"));
    const QCommandLineOption tickOption(QStringLiteral("tick"),
        QStringLiteral("Clicks the check box NAME when it is not ticked. Repeatable."), QStringLiteral("NAME"));
    const QCommandLineOption untickOption(QStringLiteral("untick"),
        QStringLiteral("Clicks the check box NAME when it is ticked. Repeatable."), QStringLiteral("NAME"));
    const QCommandLineOption packOption(QStringLiteral("pack"),
        QStringLiteral("Run every map into this folder: the month's filing pack."), QStringLiteral("dir"));
    const QCommandLineOption monthOption(QStringLiteral("month"),
        QStringLiteral("The pack's month (mm/yyyy), instead of --from and --to."), QStringLiteral("month"));
    parser.addOptions({conninfoOption, moduleOption, languageOption, companyOption, nonModalOption, batchOption, mapOption,
                       fromOption, toOption, pdfOption, csvOption, setOption, tickOption, untickOption, packOption,
                       monthOption});
    const QList<host::Shorthand> &shorthands = host::shorthands();
    QList<QCommandLineOption> shorthandOptions;
    for (const host::Shorthand &s : shorthands) {
        shorthandOptions << (s.valueName.isEmpty() ? QCommandLineOption(s.name, s.help)
                                                   : QCommandLineOption(s.name, s.help, s.valueName));
        parser.addOption(shorthandOptions.last());
    }
    parser.process(app);

    const auto settings = module::DeploymentSettings::load();
    if (const QString problem = settings.problem(); !problem.isEmpty()) {
        fail(problem);
        return 1;
    }
    host::HostOptions options;
    options.conninfo = parser.isSet(conninfoOption) ? parser.value(conninfoOption) : defaultConninfo(settings);
    options.rolePassword = settings.rolePassword();
    options.lockTimeout = settings.lockTimeout();
    options.statementTimeout = settings.statementTimeout();
    bool ok = false;
    options.language = parser.value(languageOption).toInt(&ok);
    if (!ok || options.language < 1 || options.language > 3) {
        fail(QStringLiteral("--language must be 1, 2 or 3"));
        return 2;
    }
    options.company = parser.value(companyOption).toDouble(&ok);
    if (!ok) {
        fail(QStringLiteral("--company must be a number"));
        return 2;
    }
    host::BatchOptions batch;
    const bool batchRun = parser.isSet(batchOption);
    if (batchRun) {
        batch.map = parser.value(mapOption);
        batch.company = options.company;
        batch.from = parser.isSet(fromOption) ? dateOption(parser.value(fromOption)) : QDate::currentDate();
        batch.to = parser.isSet(toOption) ? dateOption(parser.value(toOption)) : batch.from;
        batch.pdf = QFileInfo(parser.value(pdfOption)).absoluteFilePath();
        batch.csv = parser.isSet(csvOption) ? QFileInfo(parser.value(csvOption)).absoluteFilePath() : QString();
        if (!parser.isSet(pdfOption)) {
            fail(QStringLiteral("a batch run needs --pdf"));
            return 2;
        }
        if (parser.isSet(mapOption) && !host::batchMapNamed(batch.map)) {
            fail(QStringLiteral("--map: unknown map ") + batch.map);
            return 2;
        }
        if (!batch.from.isValid() || !batch.to.isValid()) {
            // The screen's own first check says so.
            std::fprintf(stderr, "%s\n", QStringLiteral("Data Inicial ou Data Final Inválida!").toLocal8Bit().constData());
            return 2;
        }
        // The control options, in the order the command line gives them.
        QHash<QString, int> seen;
        for (const QString &name : parser.optionNames()) {
            const int index = seen[name]++;
            QString error;
            if (name == setOption.names().first()) {
                const QString text = parser.values(setOption).value(index);
                const int eq = text.indexOf(QLatin1Char('='));
                if (eq <= 0) {
                    fail(QStringLiteral("--set needs NAME=VALUE: ") + text);
                    return 2;
                }
                batch.actions << host::BatchAction{host::BatchAction::Set, text.left(eq), text.mid(eq + 1),
                                                   QStringLiteral("--set ") + text};
            } else if (name == tickOption.names().first() || name == untickOption.names().first()) {
                const bool tick = name == tickOption.names().first();
                const QString box = parser.values(name).value(index);
                batch.actions << host::BatchAction{tick ? host::BatchAction::Tick : host::BatchAction::Untick, box, {},
                                                   QStringLiteral("--") + name + QLatin1Char(' ') + box};
            } else {
                for (int i = 0; i < shorthands.size(); ++i) {
                    if (shorthands[i].name != name)
                        continue;
                    const QString value = shorthands[i].valueName.isEmpty() ? QString()
                                                                            : parser.values(name).value(index);
                    const QString option = QStringLiteral("--") + name + (value.isEmpty() ? QString() : QLatin1Char(' ') + value);
                    if (!shorthands[i].expand(value, option, &batch.actions, &error)) {
                        fail(option + QStringLiteral(": ") + error);
                        return 2;
                    }
                }
            }
        }
    }
    const bool packRun = parser.isSet(packOption);
    host::PackOptions pack;
    const QString watchdog = settings.value(QStringLiteral("batch"), QStringLiteral("watchdog_minutes"), QStringLiteral("60"));
    const double watchdogMinutes = watchdog.toDouble(&ok);
    if (!ok || watchdogMinutes <= 0) {
        fail(QStringLiteral("the setting [batch] watchdog_minutes must be a number of minutes: ") + watchdog);
        return 2;
    }
    if (packRun) {
        if (batchRun) {
            fail(QStringLiteral("--pack and --batch exclude each other"));
            return 2;
        }
        pack.dir = QFileInfo(parser.value(packOption)).absoluteFilePath();
        pack.company = options.company;
        pack.watchdogMinutes = watchdogMinutes;
        pack.timings = qEnvironmentVariableIntValue("KOVRA_TIMINGS") > 0;
        if (parser.isSet(monthOption)) {
            const QDate first = QDate::fromString(QStringLiteral("01/") + parser.value(monthOption), QStringLiteral("dd/MM/yyyy"));
            if (!first.isValid() || parser.isSet(fromOption) || parser.isSet(toOption)) {
                fail(QStringLiteral("--month: a month written mm/yyyy, without --from or --to: ") + parser.value(monthOption));
                return 2;
            }
            pack.from = first;
            pack.to = first.addMonths(1).addDays(-1);
        } else {
            pack.from = parser.isSet(fromOption) ? dateOption(parser.value(fromOption)) : QDate::currentDate();
            pack.to = parser.isSet(toOption) ? dateOption(parser.value(toOption)) : pack.from;
            if (!pack.from.isValid() || !pack.to.isValid()) {
                std::fprintf(stderr, "%s\n", QStringLiteral("Data Inicial ou Data Final Inválida!").toLocal8Bit().constData());
                return 2;
            }
        }
        QString error;
        if (!host::DueRule::parse(settings.value(QStringLiteral("pack"), QStringLiteral("due_business_day")),
                                  settings.value(QStringLiteral("pack"), QStringLiteral("holidays")), &pack.dueRule, &error)) {
            fail(QStringLiteral("the settings' [pack] section: ") + error);
            return 2;
        }
    }
    // Beside the program in a build; in the private library folder when
    // installed.
    QString modulePath = parser.value(moduleOption);
    if (modulePath.isEmpty()) {
        const QDir bin(QCoreApplication::applicationDirPath());
        modulePath = bin.filePath(QStringLiteral("kovra_sigsif.so"));
#ifdef KOVRA_MODULE_FROM_BIN
        if (!QFileInfo::exists(modulePath))
            modulePath = QDir::cleanPath(bin.filePath(QStringLiteral(KOVRA_MODULE_FROM_BIN "/kovra_sigsif.so")));
#endif
    }

    data::HostHandle *handle = nullptr;
    try {
        handle = data::HostHandle::open(options.conninfo);
        host::prepareSession(handle, options);
        host::writeSessionParameters(handle, host::sessionParameters(options));
    } catch (const data::DatabaseError &e) {
        fail(QStringLiteral("cannot reach the database: ") + e.message());
        data::HostHandle::close(handle);
        return 1;
    }

    void *library = dlopen(QFile::encodeName(modulePath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fail(QStringLiteral("cannot load the module: ") + QString::fromLocal8Bit(dlerror()));
        data::HostHandle::close(handle);
        return 1;
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto exScreen = reinterpret_cast<ExFRMapaSigsifFn>(dlsym(library, "Ex_F_RMapa_SIGSIF_PCP063"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit"));
    if (!dbSync || !exScreen || !libExit) {
        fail(QStringLiteral("the module lacks one of its entry points: ") + modulePath);
        dlclose(library);
        data::HostHandle::close(handle);
        return 1;
    }

    int status = 0;
    // Without a window every modal window is answered, from before the
    // screen exists: an error while it opens must end the run, not wait.
    std::unique_ptr<host::WindowAnswerer> answers;
    if (batchRun || packRun) {
        answers = std::make_unique<host::WindowAnswerer>();
        host::OutputFiles::installSignalCleanup();
    }
    auto openScreen = [&]() -> QWidget * {
        exScreen(0, 0);
        QCoreApplication::processEvents();
        return openedScreen();
    };
    try {
        dbSync(0, handle, 0);
        if (packRun) {
            status = host::runPack(pack, openScreen, *answers);
        } else if (batchRun) {
            host::Watchdog limit(watchdogMinutes);
            limit.start(batch.map.isEmpty() ? QStringLiteral("the batch run") : batch.map);
            QWidget *screen = openScreen();
            if (answers->failed) {
                status = host::BatchFailed;
            } else if (!screen) {
                fail(QStringLiteral("the module opened no screen"));
                status = host::BatchFailed;
            } else {
                status = host::runBatch(screen, batch, *answers).status;
                if (status == host::BatchPrinted)
                    std::fprintf(stdout, "%s\n", QFile::encodeName(batch.pdf).constData());
            }
        } else if (parser.isSet(nonModalOption)) {
            exScreen(0, 0);
            status = QApplication::exec();
        } else {
            exScreen(0, 1);
        }
    } catch (const data::DatabaseError &e) {
        fail(QStringLiteral("the module failed: ") + e.message());
        status = 1;
    } catch (const std::exception &e) {
        fail(QStringLiteral("the module failed: ") + QString::fromUtf8(e.what()));
        status = 1;
    }
    libExit();
    dlclose(library);
    data::HostHandle::close(handle);
    return status;
}
