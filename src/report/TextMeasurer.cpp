#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace kovra::report {

namespace {

constexpr double kReferenceDpi = 1200;
constexpr double kMillimetresPerInch = 25.4;

double toMillimetres(double pixels)
{
    return pixels * kMillimetresPerInch / kReferenceDpi;
}

double toPixels(double millimetres)
{
    return millimetres * kReferenceDpi / kMillimetresPerInch;
}

} // namespace

TextMeasurer::TextMeasurer()
    : reference_(1, 1, QImage::Format_ARGB32)
{
    const int dotsPerMetre = qRound(kReferenceDpi / 0.0254);
    reference_.setDotsPerMeterX(dotsPerMetre);
    reference_.setDotsPerMeterY(dotsPerMetre);
}

const TextMeasurer::FontData &TextMeasurer::fontData(const FontStyle &fontStyle)
{
    auto it = fonts_.find(fontStyle);
    if (it == fonts_.end()) {
        FontData data;
        data.font = toQFont(fontStyle);
        data.lineHeight = toMillimetres(QFontMetricsF(data.font, &reference_).height());
        it = fonts_.insert(fontStyle, data);
    }
    return *it;
}

double TextMeasurer::lineHeight(const FontStyle &font)
{
    return fontData(font).lineHeight;
}

const TextMeasurer::Wrapped &TextMeasurer::wrap(const QString &text, const FontStyle &font, double width)
{
    const Key key{text, font, width};
    auto it = wrapped_.find(key);
    if (it != wrapped_.end())
        return *it;

    const FontData &data = fontData(font);
    Wrapped result;
    result.lineHeight = data.lineHeight;
    QString prepared = text;
    prepared.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    if (!prepared.trimmed().isEmpty()) {
        QTextLayout layout(prepared, data.font, &reference_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        const double lineWidth = toPixels(width);
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            QString piece = prepared.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator))
                piece.chop(1);
            result.lines << piece;
        }
        layout.endLayout();
    }
    return *wrapped_.insert(key, result);
}

} // namespace kovra::report
