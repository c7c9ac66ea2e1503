#pragma once

#include "DeploymentSettings.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>

namespace kovra::data {
class Database;
}

namespace kovra::module {

// Translates the built-in texts of the date edits and grids. Loaded from
// "traducaodevexpress.ini" next to the host's program file, when present:
//
//   [Languages]          one line per language: index=name, from 0
//   0=Portuguese
//   1=Spanish
//   [0]                  per language index: text key=translated text
//   DateToday=Hoje
//
// The module uses the language at index 1 (or the file's last one when it
// has fewer); the localizer stays inactive without the file.
class Localizer {
public:
    bool load(const QString &path);
    bool isActive() const { return active_; }
    QString languageName() const { return languageName_; }
    QString text(const QString &key, const QString &fallback) const;
    // The entries of the chosen language, by name.
    const QHash<QString, QString> &texts() const { return texts_; }

private:
    bool active_ = false;
    QString languageName_;
    QHash<QString, QString> texts_;
};

// The module's data module: the connection every query names by the alias
// Data_Base, the interface language and the localizer of the grid and date
// controls.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(const DeploymentSettings &settings, QObject *owner = nullptr);
    ~TDataModule_Library() override;

    data::Database &Database1() const;
    const DeploymentSettings &settings() const { return settings_; }
    Localizer &cxLocalizer() { return cxLocalizer_; }

    // Loads the translation file of the grid and date controls, if any.
    void DataModuleCreate();
    // Prepares a session the module logged in by itself: role, national
    // settings, company. Never runs on an attached host connection.
    void Database1AfterConnect(data::Database &database);
    void SetEmpresa(double Codigo);

    // The folder searched for the translation file (the host program's).
    static QString programFolder();

private:
    DeploymentSettings settings_;
    std::unique_ptr<data::Database> database_;
    Localizer cxLocalizer_;
};

// DEFAULT COMPANY of a parameter list read as a number in the module's
// locale, without group separators; 1 when missing or not a number.
double defaultCompany(const QStringList &parameters);

} // namespace kovra::module
