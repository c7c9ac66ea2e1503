#pragma once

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

private:
    struct FontData {
        QFont font;
        double lineHeight = 0;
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
};

} // namespace kovra::report
