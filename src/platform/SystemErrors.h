#pragma once

#include <QString>

namespace kovra::platform {

// The system's text of an error number in the user's language: the C
// library speaks the process's locale (English on most servers), the clerk
// reads the module's language. Numbers outside the common ones keep the
// system's own text.
QString systemErrorText(int number);

// The same for a text the system (or Qt, which passes it on) already gave,
// such as QFile::errorString(): a known one is given in the user's language,
// any other unchanged.
QString inUserLanguage(const QString &systemText);

} // namespace kovra::platform
