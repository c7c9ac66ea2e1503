#pragma once

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace kovra::platform {
class ModuleApplication;
}

namespace kovra::module {

class TDataModule_Library;
class TF_Erro;

// The module's lifecycle behind its three exports: load-time set-up, the
// adoption of the host's database session, the report screen and the release.
//
// Module-wide objects, created at load with the module application as owner
// and freed by LibExit in creation order (each reference cleared first).
struct ModuleObjects {
    platform::ModuleApplication *application = nullptr;
    TF_Erro *F_Erro = nullptr;
    TDataModule_Library *DataModule_Library = nullptr;
    // The screen of the most recent call; never dangles.
    QPointer<QWidget> F_RMapa_SIGSIF_PCP063;
};

ModuleObjects &moduleObjects();

// Load-time initialisation (nothing touches the database).
void initializeModule();
// The bodies of the exports.
void DBSync(void *Handle);
void Ex_F_RMapa_SIGSIF_PCP063(bool Modal);
void ShowForm(QWidget *Form, bool Modal);
void LibExit();

// What the report screen call creates (tests and later screens set it).
using FormFactory = std::function<QWidget *()>;
void setReportFormFactory(FormFactory factory);

// The local clock the server's clock is compared with: the current time in
// the plant's time zone (the database's), as a plain date-time. Tests inject
// their own.
using Clock = std::function<QDateTime()>;
void setLocalClock(Clock clock);
QDateTime localClock();

// More than three hours (0.125 day) apart; exactly three hours passes.
bool clocksTooFarApart(const QDateTime &server, const QDateTime &local);

// LANGUAGE of a parameter list as an integer, 1 when missing or not one.
int languageOf(const QStringList &parameters);

} // namespace kovra::module
