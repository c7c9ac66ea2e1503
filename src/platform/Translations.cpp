#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace kovra::platform {

namespace {

std::unique_ptr<QTranslator> translator;
// Qt's own texts (print dialog, standard buttons, context menus) in the
// module's language, from the system's Qt translations.
std::unique_ptr<QTranslator> qtTranslator;
int language = Portuguese;

void removeQtTranslator()
{
    if (qtTranslator) {
        QCoreApplication::removeTranslator(qtTranslator.get());
        qtTranslator.reset();
    }
}

void installQtTranslator(int newLanguage)
{
    removeQtTranslator();
    if (newLanguage == English)
        return; // Qt's source texts
    auto next = std::make_unique<QTranslator>();
    const QString name = newLanguage == Spanish ? QStringLiteral("qtbase_es") : QStringLiteral("qtbase_pt_BR");
    if (next->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(next.get());
        qtTranslator = std::move(next);
    }
}

} // namespace

void setLanguage(int newLanguage)
{
    if (newLanguage != Spanish && newLanguage != English)
        newLanguage = Portuguese;
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    language = newLanguage;
    installQtTranslator(newLanguage);
    if (newLanguage != Portuguese) {
        auto next = std::make_unique<QTranslator>();
        const QString file = newLanguage == Spanish ? QStringLiteral(":/i18n/kovra_es.qm")
                                                    : QStringLiteral(":/i18n/kovra_en.qm");
        if (next->load(file)) {
            QCoreApplication::installTranslator(next.get());
            translator = std::move(next);
        }
    }
    // Installing and removing post a LanguageChange to every window; the
    // open screens are re-translated now, not at the next event loop turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

int activeLanguage()
{
    return language;
}

QLocale languageLocale()
{
    switch (language) {
    case Spanish: return QLocale(QLocale::Spanish);
    case English: return QLocale(QLocale::English, QLocale::UnitedStates);
    default: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void releaseTranslations()
{
    removeQtTranslator();
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    language = Portuguese;
}

} // namespace kovra::platform
