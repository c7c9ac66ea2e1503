#include "NumberFormat.h"

#include "ModuleLocale.h"

#include <QDateTime>

#include <cmath>
#include <stdexcept>

namespace kovra::report {

namespace {

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

std::vector<QString> splitSections(const QString &pattern)
{
    std::vector<QString> sections(1);
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            sections.back() += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            sections.back() += c;
        } else if (c == QLatin1Char(';') && sections.size() < 3) {
            sections.emplace_back();
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

// |value| rounded half away from zero to `decimals` places, as it reads on
// its 15 significant digits: the integer digits (no leading zeros, empty
// for zero) and exactly `decimals` fraction digits.
void roundedDigits(double value, int decimals, QString &integerDigits, QString &fraction)
{
    integerDigits.clear();
    fraction = QString(decimals, QLatin1Char('0'));
    value = std::fabs(value);
    if (value == 0 || !std::isfinite(value))
        return;
    const QByteArray scientific = QByteArray::number(value, 'e', 14); // d.dddddddddddddde±XX
    const int e = scientific.indexOf('e');
    QByteArray digits = scientific.left(1) + scientific.mid(2, e - 2);
    int integerCount = scientific.mid(e + 1).toInt() + 1; // digits before the point

    const int keep = integerCount + decimals;
    if (keep < 0)
        return;
    if (keep < digits.size()) {
        const bool up = digits.at(keep) >= '5';
        digits.truncate(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[i] == '9') {
                    digits[i] = '0';
                } else {
                    ++digits[i];
                    break;
                }
            }
            if (i < 0) {
                digits.prepend('1');
                ++integerCount;
            }
        }
    }
    // Place the digits around the decimal point.
    QByteArray whole;
    QByteArray frac;
    if (integerCount <= 0) {
        frac = QByteArray(-integerCount, '0') + digits;
    } else if (integerCount >= digits.size()) {
        whole = digits + QByteArray(integerCount - digits.size(), '0');
    } else {
        whole = digits.left(integerCount);
        frac = digits.mid(integerCount);
    }
    frac = frac.leftJustified(decimals, '0', true);
    while (whole.startsWith('0'))
        whole.remove(0, 1);
    integerDigits = QString::fromLatin1(whole);
    fraction = QString::fromLatin1(frac);
}

bool allZero(const QString &integerDigits, const QString &fraction)
{
    for (const QChar c : integerDigits + fraction)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

NumberFormat::NumberFormat(const QString &pattern)
    : pattern_(pattern)
{
    for (const QString &text : splitSections(pattern))
        sections_.push_back(parseSection(text));
}

NumberFormat::Section NumberFormat::parseSection(const QString &text)
{
    Section section;
    bool inFraction = false;
    bool seenNumber = false; // a placeholder or the decimal point
    QString pending;
    QChar quote;
    auto fail = [&](const char *why) {
        throw std::invalid_argument(std::string("display format \"") + text.toStdString() + "\": " + why);
    };
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                pending += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        const bool numberChar = isPlaceholder(c) || c == QLatin1Char('.');
        if (c == QLatin1Char(',')) {
            if (!inFraction)
                section.thousands = true;
            continue;
        }
        if (c == QLatin1Char('E') || c == QLatin1Char('e'))
            fail("scientific notation is not supported");
        if (!numberChar) {
            pending += c;
            continue;
        }
        if (!pending.isEmpty()) {
            if (seenNumber)
                fail("literal text between digits is not supported");
            section.prefix = pending;
            pending.clear();
        }
        seenNumber = true;
        if (c == QLatin1Char('.')) {
            inFraction = true;
            continue;
        }
        section.hasPlaceholders = true;
        if (inFraction) {
            ++section.maxFractionDigits;
            if (c == QLatin1Char('0'))
                section.minFractionDigits = section.maxFractionDigits;
        } else if (c == QLatin1Char('0')) {
            ++section.minIntegerDigits;
        }
    }
    if (seenNumber)
        section.suffix = pending;
    else
        section.prefix = pending;
    return section;
}

bool NumberFormat::isBlank(const Section &section)
{
    return !section.hasPlaceholders && section.prefix.isEmpty() && section.suffix.isEmpty();
}

QString NumberFormat::render(const Section &section, const QString &integerDigits, QString fraction,
                             const QLocale &locale)
{
    if (!section.hasPlaceholders)
        return section.prefix + section.suffix;
    QString whole = integerDigits;
    if (whole.size() < section.minIntegerDigits)
        whole = QString(section.minIntegerDigits - whole.size(), QLatin1Char('0')) + whole;
    if (section.thousands && whole.size() > 3) {
        const QString group = locale.groupSeparator();
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, group);
    }
    while (fraction.size() > section.minFractionDigits && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = section.prefix + whole;
    if (!fraction.isEmpty())
        out += locale.decimalPoint() + fraction;
    return out + section.suffix;
}

QString NumberFormat::format(double value, const QLocale &locale) const
{
    if (pattern_.isEmpty())
        return floatToStr(value, locale);
    const bool negative = value < 0;
    const Section *section = &sections_[0];
    bool sign = false;
    if (negative) {
        if (sections_.size() >= 2 && !isBlank(sections_[1]))
            section = &sections_[1];
        else
            sign = true;
    }
    QString integerDigits;
    QString fraction;
    roundedDigits(value, section->maxFractionDigits, integerDigits, fraction);
    if (allZero(integerDigits, fraction)) {
        // Rounded to nothing: the zero section, or the positive one unsigned.
        section = sections_.size() == 3 && !isBlank(sections_[2]) ? &sections_[2] : &sections_[0];
        roundedDigits(0, section->maxFractionDigits, integerDigits, fraction);
        sign = false;
    }
    const QString text = render(*section, integerDigits, fraction, locale);
    return sign ? QLatin1Char('-') + text : text;
}

QString formatFloat(const QString &pattern, double value, const QLocale &locale)
{
    return NumberFormat(pattern).format(value, locale);
}

QString floatToStr(double value, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value == 0 ? 0.0 : value, 'g', 15);
}

QString formatDateTime(const QString &pattern, const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run).toLower() == lower)
            ++run;
        auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        if (lower == QLatin1Char('d')) {
            out += run >= 2 ? two(date.day()) : QString::number(date.day());
            afterHour = false;
        } else if (lower == QLatin1Char('y')) {
            out += run >= 3 ? QString::number(date.year()) : two(date.year() % 100);
            afterHour = false;
        } else if (lower == QLatin1Char('m') && !afterHour) {
            const QLocale &locale = platform::moduleLocale();
            if (run >= 4)
                out += locale.monthName(date.month());
            else if (run == 3)
                out += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += run == 2 ? two(date.month()) : QString::number(date.month());
        } else if (lower == QLatin1Char('h')) {
            out += run >= 2 ? two(time.hour()) : QString::number(time.hour());
            afterHour = true;
        } else if (lower == QLatin1Char('n') || lower == QLatin1Char('m')) {
            out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
            afterHour = false;
        } else if (lower == QLatin1Char('s')) {
            out += run >= 2 ? two(time.second()) : QString::number(time.second());
            afterHour = false;
        } else if (lower == QLatin1Char('z')) {
            out += QStringLiteral("%1").arg(time.msec(), run >= 3 ? 3 : 1, 10, QLatin1Char('0'));
        } else {
            out += pattern.mid(i, run);
        }
        i += run;
    }
    return out;
}

QString dateTimeToStr(const QDateTime &value)
{
    if (value.time() == QTime(0, 0))
        return value.date().toString(platform::shortDateFormat());
    return value.toString(platform::shortDateFormat() + QStringLiteral(" hh:mm:ss"));
}

} // namespace kovra::report
