// The host: plays the ERP that owns the database connection and loads the
// PCP063 module. It opens the connection, prepares its session, writes the
// session rows for the module, loads the module and calls its three exports
// in order.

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

#include <cstdio>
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
    if (!user.isEmpty())
        info += QStringLiteral(" user=") + user;
    if (!passfile.isEmpty())
        info += QStringLiteral(" passfile=") + passfile;
    return info;
}

} // namespace

int main(int argc, char *argv[])
{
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
    parser.addOptions({conninfoOption, moduleOption, languageOption, companyOption, nonModalOption});
    parser.process(app);

    const auto settings = module::DeploymentSettings::load();
    host::HostOptions options;
    options.conninfo = parser.isSet(conninfoOption) ? parser.value(conninfoOption) : defaultConninfo(settings);
    options.rolePassword = settings.rolePassword();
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
    const QString modulePath = parser.isSet(moduleOption)
        ? parser.value(moduleOption)
        : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kovra_sigsif.so"));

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
    try {
        dbSync(0, handle, 0);
        if (parser.isSet(nonModalOption)) {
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
