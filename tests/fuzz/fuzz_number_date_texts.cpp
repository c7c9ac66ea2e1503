// Number and date texts: the layouts' display formats, the number text the
// driver sends to the server, and the typed dates of the date fields. The
// first eight bytes are a double, the rest a pattern or a typed text.

#include "FuzzSupport.h"

#include "DateEdit.h"
#include "NumberFormat.h"
#include "PgTypes.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

using namespace kovra;

namespace {

const QLocale &plant()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// A pattern of digit placeholders only ("#,##0.00"): its text reads back as
// the value, rounded to the pattern's decimals.
void displayFormat(const QString &pattern, double value)
{
    std::optional<report::NumberFormat> format;
    try {
        format.emplace(pattern);
    } catch (const std::invalid_argument &) {
        return; // refused with its reason, as the layout loader reports it
    }
    const QString shown = format->format(value, plant());
    static const QRegularExpression digitsOnly(QStringLiteral("^[#0,]*[#0](\\.([#0]{0,6}))?$"));
    const QRegularExpressionMatch match = digitsOnly.match(pattern);
    if (!match.hasMatch() || !std::isfinite(value) || std::fabs(value) >= 1e9)
        return;
    const int decimals = int(match.captured(2).size());
    bool ok = true;
    const double read = shown.isEmpty() ? 0.0 : plant().toDouble(shown, &ok);
    fuzz::check(ok, "a display format wrote a text that is no number", pattern + QLatin1Char(' ') + shown);
    fuzz::check(std::fabs(read - value) <= 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + 1e-12 * std::fabs(value),
                "a display format changed the value beyond its rounding",
                pattern + QLatin1Char(' ') + QString::number(value, 'g', 17) + QLatin1Char(' ') + shown);
}

// The number the driver binds reads back as the same double, without an
// exponent or the locale's separator.
void serverNumber(double value)
{
    if (!std::isfinite(value))
        return;
    const QString sent = data::formatFloat(value);
    fuzz::check(!sent.contains(QLatin1Char('e')) && !sent.contains(QLatin1Char('E')) && !sent.contains(QLatin1Char(',')),
                "a bound number with an exponent or a comma", sent);
    bool ok = false;
    const double back = sent.toDouble(&ok);
    fuzz::check(ok && back == value, "a bound number does not read back as itself",
                QString::number(value, 'g', 17) + QLatin1Char(' ') + sent);
}

// A number without a display format keeps its 15 significant digits.
void plainNumber(double value)
{
    if (!std::isfinite(value))
        return;
    const QString shown = report::floatToStr(value, plant());
    bool ok = false;
    QLocale reader = plant();
    double back = reader.toDouble(shown, &ok);
    if (!ok && std::fabs(value) > 1.79769313486231e308) {
        // Fifteen digits of a number next to the largest double round up past
        // it (-DBL_MAX shows as -1,79769313486232e+308, as FloatToStr shows
        // it): the text is right and names no double. Its digits are read
        // without the exponent.
        const qsizetype e = shown.indexOf(reader.exponential(), 0, Qt::CaseInsensitive);
        fuzz::check(e > 0 && shown.mid(e + 1).toInt() == 308, "a plain number past the largest double", shown);
        back = reader.toDouble(shown.left(e), &ok);
        value /= 1e308;
    }
    fuzz::check(ok, "a plain number is no number", shown);
    fuzz::check(std::fabs(back - value) <= 1e-14 * std::fabs(value) + 1e-300, "a plain number lost its digits",
                QString::number(value, 'g', 17) + QLatin1Char(' ') + shown);
}

// A typed date: what a date field takes it for, it shows again as that date.
void typedDate(const QString &typed)
{
    static forms::DateEdit *edit = [] {
        fuzz::ensureApplication();
        return new forms::DateEdit;
    }();
    const QDate date = edit->parse(typed);
    if (!date.isValid())
        return;
    edit->setDate(date);
    fuzz::check(edit->date() == date, "a typed date does not show as itself", typed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    double value = 0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    const QString rest = fuzz::text(data, size);
    for (const double v : {value, 1234.565, -0.004, 0.0})
        displayFormat(rest, v);
    serverNumber(value);
    plainNumber(value);

    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const QDateTime when(QDate(1900, 1, 1).addDays(qint64(bits % 200000)),
                         QTime(0, 0).addSecs(int(bits / 200000 % 86400)));
    (void)report::formatDateTime(rest, when);
    const QString plainDate = report::dateTimeToStr(when);
    fuzz::check(QDate::fromString(plainDate.left(10), QStringLiteral("dd/MM/yyyy")) == when.date(),
                "a date without a format does not read back", plainDate);
    typedDate(rest);
    return 0;
}
