#pragma once

#include <QLocale>
#include <QString>

#include <vector>

class QDateTime;

namespace kovra::report {

// The number display formats of the layouts, in the notation of Delphi's
// FormatFloat, the notation the maps were specified in:
//   "0"   a digit, always shown        "#"  a digit, shown when significant
//   "."   the decimal point            ","  thousands separators on
//   ";"   separates the sections for positive, negative and zero values
//   "..." or '...' and any other character: literal text before or after
//         the digits ("Total:,0" gives "Total:1.234").
// Values are rounded half away from zero on their 15 significant digits,
// as Delphi does, and written with the locale's separators. A negative value
// takes the second section without a sign of its own, or the first section
// with a leading "-"; a value that rounds to zero never shows a sign.
// Not supported (rejected with std::invalid_argument): scientific notation
// and literal text between digit placeholders.
class NumberFormat {
public:
    explicit NumberFormat(const QString &pattern = {});

    const QString &pattern() const { return pattern_; }
    QString format(double value, const QLocale &locale) const;

private:
    struct Section {
        QString prefix;
        QString suffix;
        int minIntegerDigits = 0;
        int minFractionDigits = 0;
        int maxFractionDigits = 0;
        bool thousands = false;
        bool hasPlaceholders = false;
    };

    static Section parseSection(const QString &text);
    // An empty section ("0.00;;") stands for "use the first one".
    static bool isBlank(const Section &section);
    static QString render(const Section &section, const QString &integerDigits, QString fraction,
                          const QLocale &locale);

    QString pattern_;
    std::vector<Section> sections_;
};

// One-off formatting with the pattern above.
QString formatFloat(const QString &pattern, double value, const QLocale &locale);

// A number without a display format: up to 15 significant digits, no
// thousands separators, the locale's decimal separator (Delphi's FloatToStr).
QString floatToStr(double value, const QLocale &locale);

// Dates and times in Delphi's FormatDateTime notation: d dd m mm mmm mmmm
// yy yyyy h hh n nn s ss zzz, "/" and ":" as written, quoted literals; an
// "m" right after an hour is minutes.
QString formatDateTime(const QString &pattern, const QDateTime &value);

// A date without a display format: the date alone when the time is
// midnight, else date and time (Delphi's DateTimeToStr), in dd/MM/yyyy.
QString dateTimeToStr(const QDateTime &value);

} // namespace kovra::report
