#pragma once

#include <QLocale>

namespace kovra::platform {

// Interface languages: 1 Portuguese (the texts of the code and layouts),
// 2 Spanish, 3 English. Choosing one installs its translator, and Qt sends
// every open window a LanguageChange, which the report screens answer by
// re-translating their texts.
enum Language { Portuguese = 1, Spanish = 2, English = 3 };

void setLanguage(int language);
int activeLanguage();

// The locale of the active language for the names a control shows (months,
// week days): pt-BR, Spanish or English. Numbers and dates as text keep the
// plant's locale (moduleLocale) whatever the language.
QLocale languageLocale();

// Removes the module's translator (the module is being unloaded).
void releaseTranslations();

} // namespace kovra::platform
