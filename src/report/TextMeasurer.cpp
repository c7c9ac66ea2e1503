#include "TextMeasurer.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace kovra::report {

namespace {

constexpr double kReferenceDpi = 1200;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kMillimetresPerPoint = kMillimetresPerInch / 72.0;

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
        const QFontMetricsF metrics(data.font, &reference_);
        data.lineHeight = toMillimetres(metrics.height());
        data.widestCharacter = toMillimetres(metrics.maxWidth());
        it = fonts_.insert(fontStyle, data);
    }
    return *it;
}

double TextMeasurer::lineHeight(const FontStyle &font)
{
    return fontData(font).lineHeight;
}

double TextMeasurer::width(const QString &text, const FontStyle &font)
{
    return toMillimetres(QFontMetricsF(fontData(font).font, &reference_).horizontalAdvance(text));
}

const QString &TextMeasurer::fitted(const QString &text, const FontStyle &font, double width)
{
    const Key key{text, font, width};
    auto it = fitted_.find(key);
    if (it != fitted_.end())
        return *it;
    const FontData &data = fontData(font);
    QString out = text;
    // Most texts are far shorter than their box: no measuring then.
    if (text.size() * data.widestCharacter > width) {
        const QFontMetricsF metrics(data.font, &reference_);
        const double room = toPixels(width);
        if (metrics.horizontalAdvance(text) > room) {
            qsizetype low = 0;
            qsizetype high = text.size();
            while (low < high) {
                const qsizetype middle = (low + high + 1) / 2;
                if (metrics.horizontalAdvance(text.left(middle)) <= room)
                    low = middle;
                else
                    high = middle - 1;
            }
            out = text.left(low);
            if (!out.isEmpty() && out.back().isHighSurrogate())
                out.chop(1);
        }
    }
    return *fitted_.insert(key, out);
}

QRectF TextMeasurer::paintedArea(const DisplayElement &element)
{
    if (const auto *text = std::get_if<TextRun>(&element)) {
        const double advance = width(text->text, text->font);
        double left = text->box.left();
        if (text->alignment & Qt::AlignRight)
            left = text->box.right() - advance;
        else if (text->alignment & Qt::AlignHCenter)
            left = text->box.center().x() - advance / 2;
        const QRectF ink(left, text->box.top(), advance, lineHeight(text->font));
        return text->clipped ? ink.intersected(text->box) : ink;
    }
    if (const auto *line = std::get_if<LineRun>(&element)) {
        const double half = line->weight * kMillimetresPerPoint / 2;
        const QRectF bounds = QRectF(line->line.p1(), line->line.p2()).normalized();
        // Flat caps: a rule spreads across its direction only.
        const bool horizontal = qAbs(line->line.dy()) <= qAbs(line->line.dx());
        return horizontal ? bounds.adjusted(0, -half, 0, half) : bounds.adjusted(-half, 0, half, 0);
    }
    if (const auto *box = std::get_if<BoxRun>(&element)) {
        const double half = box->pen.isValid() ? box->penWidth * kMillimetresPerPoint / 2 : 0;
        return box->box.adjusted(-half, -half, half, half);
    }
    if (const auto *check = std::get_if<CheckRun>(&element)) {
        const double half = 0.75 * kMillimetresPerPoint / 2;
        return check->box.adjusted(-half, -half, half, half);
    }
    return boundsOf(element);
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
