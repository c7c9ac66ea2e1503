#include "FontStyle.h"

#include <QFont>
#include <QHashFunctions>

namespace kovra::report {

size_t qHash(const FontStyle &font, size_t seed) noexcept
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

QFont toQFont(const FontStyle &fontStyle)
{
    ensureFontSubstitutions();
    QFont font(fontStyle.family);
    font.setPointSizeF(fontStyle.size);
    font.setBold(fontStyle.bold);
    font.setItalic(fontStyle.italic);
    return font;
}

} // namespace kovra::report
