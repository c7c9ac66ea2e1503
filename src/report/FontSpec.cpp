#include "FontSpec.h"

#include <QFont>
#include <QHashFunctions>

namespace kovra::report {

size_t qHash(const FontSpec &font, size_t seed) noexcept
{
    return qHashMulti(seed, font.family, font.size, font.bold, font.italic);
}

void ensureFontSubstitutions()
{
    static const bool done = [] {
        // The layouts were drawn with Windows fonts; Liberation Sans keeps
        // Arial's widths, so columns and wrapping come out as designed.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)done;
}

QFont toQFont(const FontSpec &fontSpec)
{
    ensureFontSubstitutions();
    QFont font(fontSpec.family);
    font.setPointSizeF(fontSpec.size);
    font.setBold(fontSpec.bold);
    font.setItalic(fontSpec.italic);
    return font;
}

} // namespace kovra::report
