#include "Translations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace kovra::platform {

namespace {

std::unique_ptr<QTranslator> translator;
int language = Portuguese;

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

void releaseTranslations()
{
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    language = Portuguese;
}

} // namespace kovra::platform
