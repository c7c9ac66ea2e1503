#pragma once

#include <QString>

class QFont;

namespace kovra::report {

// A font as a layout names it: sizes in points, independent of any device.
struct FontStyle {
    QString family = QStringLiteral("Arial");
    double size = 7;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const FontStyle &, const FontStyle &) = default;
};

size_t qHash(const FontStyle &font, size_t seed = 0) noexcept;

// The QFont of a fontStyle at its nominal point size. "Arial" resolves to
// Liberation Sans, which has the same metrics (see ensureFontSubstitutions).
QFont toQFont(const FontStyle &fontStyle);

// Registers the substitutions of the fonts the layouts name; idempotent.
void ensureFontSubstitutions();

} // namespace kovra::report
