// The host: plays the ERP that owns the database connection and loads the
// PCP063 module. It opens the connection, prepares its session, writes the
// session rows for the module, loads the module and calls its three exports
// in order.

#include "BatchOptions.h"
#include "BatchRun.h"
#include "HostSettings.h"
#include "Messages.h"
#include "OutputFiles.h"
#include "PackRun.h"
#include "PackVerify.h"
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
#include <QSet>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <cstdlib>
#include <dlfcn.h>

using namespace kovra;
using kovra::host::oneLine;
using kovra::host::shown;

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
        if (qstrcmp(argv[i], "--batch") == 0 || qstrcmp(argv[i], "--pack") == 0 || qstrcmp(argv[i], "--verify-pack") == 0)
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

QString translated(const char *text)
{
    return QCoreApplication::translate("kovra-host", text);
}

// The file options whose value is a name on disk.
constexpr const char *kFileOptions[] = {"pdf", "csv", "pack", "verify-pack"};

// A file name given in bytes that are not UTF-8 would be written under
// another name (the bytes replaced): refused instead, before Qt reads the
// arguments. Returns the option, or null.
const char *fileNameNotUtf8(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : kFileOptions) {
            const QByteArray flag = QByteArray("--") + option;
            const QByteArray arg(argv[i]);
            QByteArray value;
            if (arg == flag && i + 1 < argc)
                value = argv[i + 1];
            else if (arg.startsWith(flag + '='))
                value = arg.mid(flag.size() + 1);
            else
                continue;
            if (QString::fromUtf8(value).toUtf8() != value)
                return option;
        }
    }
    return nullptr;
}

// The period of --month, or of --from and --to; false with the message
// and the status on a bad one.
bool readPeriod(const QCommandLineParser &parser, const QCommandLineOption &month, const QCommandLineOption &from,
                const QCommandLineOption &to, QDate *first, QDate *last, QString *error, int *status)
{
    *status = 2;
    if (parser.isSet(month)) {
        const QDate day = QDate::fromString(QStringLiteral("01/") + parser.value(month), QStringLiteral("dd/MM/yyyy"));
        if (!day.isValid() || parser.isSet(from) || parser.isSet(to)) {
            *error = QStringLiteral("--month: a month written mm/yyyy, without --from or --to: ") + shown(parser.value(month));
            return false;
        }
        *first = day;
        *last = day.addMonths(1).addDays(-1);
        return true;
    }
    *first = parser.isSet(from) ? dateOption(parser.value(from)) : QDate::currentDate();
    *last = parser.isSet(to) ? dateOption(parser.value(to)) : *first;
    if (!first->isValid() || !last->isValid()) {
        // The screen's own first check says so, alone on standard error.
        *error = QStringLiteral("Data Inicial ou Data Final Inválida!");
        *status = -2;
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // A batch run has no window: the screen works on the offscreen platform.
    // Its signals remove what it was writing from the first moment on.
    const bool unattended = batchRequested(argc, argv);
    if (unattended) {
        host::OutputFiles::installSignalCleanup();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietQt);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kovra-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the PCP063 screen (Relatório Mapa SIGSIF) on the plant's database."));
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
        QStringLiteral("The month (mm/yyyy) of a batch run or a pack, instead of --from and --to."), QStringLiteral("month"));
    const QCommandLineOption verifyOption(QStringLiteral("verify-pack"),
        QStringLiteral("Check a filed pack: its files against SHA256SUMS, its maps run again against its CSVs "
                       "(status 4: the records changed after filing)."),
        QStringLiteral("dir"));
    parser.addOptions({conninfoOption, moduleOption, languageOption, companyOption, nonModalOption, batchOption, mapOption,
                       fromOption, toOption, pdfOption, csvOption, setOption, tickOption, untickOption, packOption,
                       monthOption, verifyOption});
    const QList<host::Shorthand> &shorthands = host::shorthands();
    QList<QCommandLineOption> shorthandOptions;
    for (const host::Shorthand &s : shorthands) {
        shorthandOptions << (s.valueName.isEmpty() ? QCommandLineOption(s.name, s.help)
                                                   : QCommandLineOption(s.name, s.help, s.valueName));
        parser.addOption(shorthandOptions.last());
    }
    const QCommandLineOption helpOption = parser.addHelpOption();
    // A bad command line is status 2, as every other refused option.
    if (!parser.parse(QCoreApplication::arguments())) {
        fail(shown(parser.errorText()));
        return 2;
    }
    if (parser.isSet(helpOption))
        parser.showHelp(0);
    if (const char *option = fileNameNotUtf8(argc, argv)) {
        fail(translated("--%1: the file name is not UTF-8 text; give the name in UTF-8").arg(QLatin1String(option)));
        return 2;
    }
    for (const char *option : kFileOptions) {
        const QString name = QString::fromLatin1(option);
        if (parser.isSet(name) && parser.value(name).isEmpty()) {
            fail(translated("--%1 needs a name, not an empty text").arg(name));
            return 2;
        }
    }

    const bool batchRun = parser.isSet(batchOption);
    const bool packRun = parser.isSet(packOption);
    const bool verifyRun = parser.isSet(verifyOption);
    if (int(packRun) + int(batchRun) + int(verifyRun) > 1) {
        fail(QStringLiteral("--pack, --batch and --verify-pack exclude each other"));
        return 2;
    }
    {
        // Each mode takes its own options; one it would ignore is refused.
        QSet<QString> taken{QStringLiteral("conninfo"), QStringLiteral("module"), QStringLiteral("language"),
                            QStringLiteral("company")};
        const QStringList period{QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("month")};
        const QStringList controls{QStringLiteral("set"), QStringLiteral("tick"), QStringLiteral("untick")};
        QString mode;
        if (batchRun) {
            mode = QStringLiteral("--batch");
            for (const QCommandLineOption &o : {batchOption, mapOption, pdfOption, csvOption})
                taken.insert(o.names().first());
            for (const host::Shorthand &s : shorthands)
                taken.insert(s.name);
            taken.unite(QSet<QString>(period.begin(), period.end())).unite(QSet<QString>(controls.begin(), controls.end()));
        } else if (packRun) {
            mode = QStringLiteral("--pack");
            taken.insert(packOption.names().first());
            taken.unite(QSet<QString>(period.begin(), period.end())).unite(QSet<QString>(controls.begin(), controls.end()));
        } else if (verifyRun) {
            // The company and the period are the pack's own.
            mode = QStringLiteral("--verify-pack");
            taken = {QStringLiteral("conninfo"), QStringLiteral("module"), QStringLiteral("language"),
                     verifyOption.names().first()};
        } else {
            taken.insert(nonModalOption.names().first());
        }
        for (const QString &name : parser.optionNames()) {
            if (taken.contains(name))
                continue;
            fail(mode.isEmpty() ? translated("--%1 is an option of --batch or --pack; the screen's window does not take it").arg(name)
                                : translated("--%1 is not an option of %2").arg(name, mode));
            return 2;
        }
    }

    host::HostOptions options;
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
    // The control options, in the order the command line gives them.
    QList<host::BatchAction> actions;
    QHash<QString, int> seen;
    for (const QString &name : parser.optionNames()) {
        const int index = seen[name]++;
        QString error;
        if (name == setOption.names().first()) {
            const QString text = parser.values(setOption).value(index);
            const int eq = text.indexOf(QLatin1Char('='));
            if (eq <= 0) {
                fail(QStringLiteral("--set needs NAME=VALUE: ") + shown(text));
                return 2;
            }
            actions << host::BatchAction{host::BatchAction::Set, text.left(eq), text.mid(eq + 1),
                                         QStringLiteral("--set ") + shown(text)};
        } else if (name == tickOption.names().first() || name == untickOption.names().first()) {
            const bool tick = name == tickOption.names().first();
            const QString box = parser.values(name).value(index);
            actions << host::BatchAction{tick ? host::BatchAction::Tick : host::BatchAction::Untick, box, {},
                                         QStringLiteral("--") + name + QLatin1Char(' ') + shown(box)};
        } else {
            for (int i = 0; i < shorthands.size(); ++i) {
                if (shorthands[i].name != name)
                    continue;
                const QString value = shorthands[i].valueName.isEmpty() ? QString() : parser.values(name).value(index);
                const QString option = QStringLiteral("--") + name + (value.isEmpty() ? QString() : QLatin1Char(' ') + shown(value));
                if (!shorthands[i].expand(value, option, &actions, &error)) {
                    fail(option + QStringLiteral(": ") + error);
                    return 2;
                }
            }
        }
    }
    host::PackOptions pack;
    if (packRun) {
        QString error;
        int status = 0;
        if (!readPeriod(parser, monthOption, fromOption, toOption, &pack.from, &pack.to, &error, &status)) {
            if (status < 0)
                std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            else
                fail(error);
            return 2;
        }
    }
    host::BatchOptions batch;
    if (batchRun) {
        batch.map = parser.value(mapOption);
        batch.company = options.company;
        batch.pdf = QFileInfo(parser.value(pdfOption)).absoluteFilePath();
        batch.csv = parser.isSet(csvOption) ? QFileInfo(parser.value(csvOption)).absoluteFilePath() : QString();
        batch.actions = actions;
        if (!parser.isSet(pdfOption)) {
            fail(QStringLiteral("a batch run needs --pdf"));
            return 2;
        }
        if (parser.isSet(mapOption) && !host::batchMapNamed(batch.map)) {
            fail(QStringLiteral("--map: unknown map ") + shown(batch.map));
            return 2;
        }
        QString error;
        int status = 0;
        if (!readPeriod(parser, monthOption, fromOption, toOption, &batch.from, &batch.to, &error, &status)) {
            if (status < 0)
                std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            else
                fail(error);
            return 2;
        }
    }
    // The sums and the summary are checked before the database is reached:
    // a pack whose files changed is not worth running again.
    host::VerifyPlan verifyPlan;
    if (verifyRun) {
        if (const int status = host::prepareVerify(QFileInfo(parser.value(verifyOption)).absoluteFilePath(), &verifyPlan);
            status != 0)
            return status;
        options.company = verifyPlan.summary.company.toDouble();
    }
    const auto settings = module::DeploymentSettings::load();
    if (const QString problem = settings.problem(); !problem.isEmpty()) {
        fail(problem);
        return 1;
    }
    host::HostSettings hostSettings;
    if (QString error; !host::readHostSettings(settings, packRun ? pack.to : QDate(), &hostSettings, &error)) {
        fail(error);
        return 2;
    }
    // The watchdog covers the whole run, the start-up included: a database
    // that does not answer the connection is a run that never ends too.
    host::Watchdog startLimit(hostSettings.watchdogMinutes);
    if (unattended)
        startLimit.start(packRun ? QStringLiteral("the pack's start")
                                 : verifyRun ? QStringLiteral("the pack's check") : QStringLiteral("the batch run"));

    options.conninfo = parser.isSet(conninfoOption) ? parser.value(conninfoOption) : defaultConninfo(settings);
    options.rolePassword = settings.rolePassword();
    options.lockTimeout = hostSettings.lockTimeout;
    options.statementTimeout = hostSettings.statementTimeout;
    if (packRun) {
        pack.dir = QFileInfo(parser.value(packOption)).absoluteFilePath();
        pack.company = options.company;
        pack.watchdogMinutes = hostSettings.watchdogMinutes;
        pack.due = hostSettings.due;
        pack.dueRule = hostSettings.dueRule;
        pack.timeZone = settings.timeZone();
        pack.actions = actions;
        pack.timings = qEnvironmentVariableIntValue("KOVRA_TIMINGS") > 0;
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
    } catch (const data::DatabaseError &e) {
        fail(QStringLiteral("cannot reach the database: ") + oneLine(e.message()));
        data::HostHandle::close(handle);
        return 1;
    }
    try {
        host::prepareSession(handle, options);
    } catch (const data::DatabaseError &e) {
        fail(translated("cannot prepare the database session: %1").arg(oneLine(e.message())));
        data::HostHandle::close(handle);
        return 1;
    }
    try {
        host::writeSessionParameters(handle, host::sessionParameters(options));
    } catch (const data::DatabaseError &e) {
        // Writing the session rows sweeps the rows of ended sessions from
        // every session table: a lock on any of them stops it.
        const QString state = e.sqlState();
        if (state == QLatin1String("55P03") || state == QLatin1String("57014")) {
            const QStringList tables = host::lockedSessionTables(handle);
            fail(tables.isEmpty()
                     ? translated("the start-up sweep of the session tables waited for a lock another session holds: %1")
                           .arg(oneLine(e.message()))
                     : translated("the start-up sweep of the session tables waited for a lock another session holds on %1: %2")
                           .arg(tables.join(QStringLiteral(", ")), oneLine(e.message())));
        } else {
            fail(translated("cannot write the session parameters: %1").arg(oneLine(e.message())));
        }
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
    if (batchRun || packRun || verifyRun)
        answers = std::make_unique<host::WindowAnswerer>();
    auto openScreen = [&]() -> QWidget * {
        exScreen(0, 0);
        QCoreApplication::processEvents();
        return openedScreen();
    };
    try {
        dbSync(0, handle, 0);
        if (verifyRun) {
            status = host::verifyPack(verifyPlan, openScreen, *answers);
        } else if (packRun) {
            // Regulatory records are kept for years: the pack's PDFs are
            // PDF/A (the report engine reads this for every PDF file).
            qputenv("KOVRA_PDF_ARCHIVAL", "1");
            pack.hostHandle = handle;
            status = host::runPack(pack, openScreen, *answers);
        } else if (batchRun) {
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
