#pragma once

#include "DisplayList.h"
#include "FontStyle.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStringList>

namespace kovra::report {

// Text measured once per distinct text, font and width, on a reference
// device of high resolution so the result does not depend on the screen or
// the printer the page ends up on. Pagination asks it for memo lines; single
// lines need no measuring (their box is given).
class TextMeasurer {
public:
    struct Wrapped {
        QStringList lines;
        double lineHeight = 0; // millimetres
    };

    TextMeasurer();

    // `text` broken into lines of at most `width` millimetres, at word
    // boundaries (a word longer than the width is cut); line breaks in the
    // text are kept.
    const Wrapped &wrap(const QString &text, const FontStyle &font, double width);
    double lineHeight(const FontStyle &font);
    // The advance of one line of text, in millimetres.
    double width(const QString &text, const FontStyle &font);
    // The longest start of `text` that fits `width` millimetres: a text cut
    // at its box loses whole characters, never half a letter.
    const QString &fitted(const QString &text, const FontStyle &font, double width);

    // Where an element puts ink on its page, in millimetres: a text's line
    // as wide as its text, placed by its alignment and cut at its box when
    // it is clipped; a rule or an outline with the half of its pen's width
    // on either side. What a layout check compares.
    QRectF paintedArea(const DisplayElement &element);

private:
    struct FontData {
        QFont font;
        double lineHeight = 0;
        double widestCharacter = 0; // millimetres
    };
    struct Key {
        QString text;
        FontStyle font;
        double width;
        friend bool operator==(const Key &, const Key &) = default;
    };
    friend size_t qHash(const Key &key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.text, key.font, key.width);
    }

    const FontData &fontData(const FontStyle &font);

    QImage reference_;
    QHash<FontStyle, FontData> fonts_;
    QHash<Key, Wrapped> wrapped_;
    QHash<Key, QString> fitted_;
};

} // namespace kovra::report
