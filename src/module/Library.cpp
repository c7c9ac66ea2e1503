#include "Library.h"

#include "Database.h"
#include "DeploymentSettings.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "ModuleApplication.h"
#include "PlantClock.h"
#include "Report.h"
#include "SharedLookups.h"
#include "Translations.h"
#include "U_Datamodule_Library.h"
#include "U_Erro.h"
#include "U_KOVRA.h"
#include "U_RMapa_SIGSIF_PCP063.h"

#include <QLocale>
#include <QTimeZone>

namespace kovra::module {

namespace {

ModuleObjects objects;
FormFactory formFactory;

QDateTime plain(const QDateTime &dt)
{
    return QDateTime(dt.date(), dt.time(), Qt::UTC);
}

} // namespace

ModuleObjects &moduleObjects()
{
    return objects;
}

void setReportFormFactory(FormFactory factory)
{
    formFactory = std::move(factory);
}

void setLocalClock(Clock c)
{
    // The screen's "today" follows the same clock.
    platform::setPlantClock(c);
}

QDateTime localClock()
{
    return platform::plantNow();
}

bool clocksTooFarApart(const QDateTime &server, const QDateTime &local)
{
    const qint64 seconds = plain(local).secsTo(plain(server)); // server - local
    constexpr qint64 threeHours = 3 * 60 * 60;
    return seconds > threeHours || seconds < -threeHours;
}

int languageOf(const QStringList &parameters)
{
    for (const QString &line : parameters) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || line.left(eq).compare(QStringLiteral("LANGUAGE"), Qt::CaseInsensitive) != 0)
            continue;
        bool ok = false;
        const int value = line.mid(eq + 1).trimmed().toInt(&ok);
        return ok ? value : 1;
    }
    return 1;
}

void initializeModule()
{
    if (objects.application)
        return;
    objects.application = new platform::ModuleApplication;
    platform::FieldExits::install(objects.application);
    // The shared lookup dialogs first, then the error dialog and the data
    // module.
    lookup::createSharedLookups();
    objects.F_Erro = new TF_Erro;
    objects.DataModule_Library = new TDataModule_Library(DeploymentSettings::load(), objects.application);
    platform::setPlantTimeZone(objects.DataModule_Library->settings().timeZone());
    // Every report's "Emissão" is the plant's time, as the clock check's.
    report::setPrintClock([] { return localClock(); });
    // Every date <-> text conversion of the module uses the module's locale
    // and its short date format "dd/MM/yyyy" (platform::shortDateFormat).
}

void DBSync(void *Handle)
{
    if (!objects.application)
        initializeModule();
    // 1. The module application needs no window handle of its own here.
    // 2. Unhandled errors of the module's screens reach the error dialog.
    TF_Erro *erro = objects.F_Erro;
    objects.application->setExceptionHandler(
        [erro](QObject *sender, std::exception_ptr error) { erro->Translate(sender, error); });
    // 3. Close every data set, then the database.
    data::Database &database = objects.DataModule_Library->Database1();
    database.close();
    // 4. Work on the host's connection (a foreign handle is refused).
    database.attach(Handle);
    // 5. The host's parameters, consumed from the session table.
    // One entry per row, so that a line break inside a value cannot add
    // parameters of its own.
    const QStringList lines = LeParametrosSessaoLinhas();
    // 6. Detach, take the host's list instead of the defaults, attach again.
    database.close();
    database.setParams(lines);
    database.attach(Handle);
    // 7. The interface language.
    platform::setLanguage(languageOf(lines));
}

void Ex_F_RMapa_SIGSIF_PCP063(bool Modal)
{
    if (!objects.application)
        initializeModule();
    QWidget *form = formFactory ? formFactory() : new sigsif::TF_RMapa_SIGSIF_PCP063;
    objects.F_RMapa_SIGSIF_PCP063 = form;
    ShowForm(form, Modal);
}

void ShowForm(QWidget *Form, bool Modal)
{
    QDateTime server;
    QDateTime local;
    try {
        server = DataHoraServidor();
        local = localClock();
    } catch (...) {
        delete Form;
        throw;
    }
    if (Modal) {
        struct Destroy {
            QWidget *form;
            ~Destroy() { delete form; }
        } destroy{Form};
        if (clocksTooFarApart(server, local)) {
            platform::showMessage(nullptr, platform::MessageKind::Warning,
                                  QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            return;
        }
        platform::execModalWindow(Form);
        return;
    }
    // Closing hides the screen; the module application keeps it until the
    // module is released. A later call makes a new one.
    Form->setAttribute(Qt::WA_DeleteOnClose, false);
    objects.application->adoptScreen(Form);
    Form->show();
}

void LibExit()
{
    // In creation order: the shared lookup dialogs first.
    lookup::releaseSharedLookups();
    if (TF_Erro *erro = std::exchange(objects.F_Erro, nullptr)) {
        if (objects.application)
            objects.application->setExceptionHandler(nullptr);
        delete erro;
    }
    if (TDataModule_Library *dm = std::exchange(objects.DataModule_Library, nullptr))
        delete dm;
    if (platform::ModuleApplication *app = std::exchange(objects.application, nullptr))
        delete app; // and with it every hidden non-modal screen
    objects.F_RMapa_SIGSIF_PCP063 = nullptr;
    report::setPrintClock(nullptr);
    platform::releaseTranslations();
}

} // namespace kovra::module
