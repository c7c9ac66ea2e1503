#include "PagePainter.h"

#include "DisplayList.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <optional>

namespace kovra::report {

namespace {

constexpr double kMillimetresPerPoint = 25.4 / 72.0;

class Scaled {
public:
    Scaled(QPainter &painter, double pixelsPerMillimetre)
        : painter_(painter)
        , scale_(pixelsPerMillimetre)
    {
        const QPaintDevice *device = painter.device();
        const int dpi = device ? device->logicalDpiY() : 96;
        // A font of `size` points must cover size * 25.4 / 72 millimetres.
        fontFactor_ = scale_ * 25.4 / (dpi > 0 ? dpi : 96);
    }

    QRectF rect(const QRectF &mm) const
    {
        return QRectF(mm.left() * scale_, mm.top() * scale_, mm.width() * scale_, mm.height() * scale_);
    }
    QPointF point(const QPointF &mm) const { return mm * scale_; }

    QPen pen(const QColor &color, double points) const
    {
        const double width = points * kMillimetresPerPoint * scale_;
        // Hairlines stay visible on the screen at small zooms.
        QPen pen(color, width < 1 ? 0 : width);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    const QFont &font(const FontStyle &fontStyle)
    {
        auto it = fonts_.find(fontStyle);
        if (it == fonts_.end()) {
            QFont font = toQFont(fontStyle);
            font.setPointSizeF(fontStyle.size * fontFactor_);
            it = fonts_.insert(fontStyle, font);
        }
        return *it;
    }

    // QPainter resolves a font against its device at every setFont, even
    // the font it already has, and a page holds thousands of texts in a
    // handful of fonts and one colour: the font and the text pen are set
    // only when they change.
    void useText(const FontStyle &fontStyle, const QColor &color)
    {
        if (!textFont_ || !(*textFont_ == fontStyle)) {
            painter_.setFont(font(fontStyle));
            textFont_ = fontStyle;
        }
        if (!textColor_ || *textColor_ != color) {
            painter_.setPen(color);
            textColor_ = color;
        }
    }

    // Lines, boxes and check boxes set pens of their own.
    QPainter &painterForShapes()
    {
        textColor_.reset();
        return painter_;
    }

    QPainter &painter() { return painter_; }
    double scale() const { return scale_; }

private:
    QPainter &painter_;
    double scale_;
    double fontFactor_;
    QHash<FontStyle, QFont> fonts_;
    std::optional<FontStyle> textFont_;
    std::optional<QColor> textColor_;
};

void paint(Scaled &s, const TextRun &run)
{
    s.useText(run.font, run.color);
    QPainter &p = s.painter();
    // A text is cut at its box, so a long register text never prints over
    // its neighbour; a figure is printed whole (the layout gives it room).
    const int flags = int(run.alignment | Qt::AlignTop) | Qt::TextSingleLine | (run.clipped ? 0 : Qt::TextDontClip);
    p.drawText(s.rect(run.box), flags, run.text);
}

void paint(Scaled &s, const LineRun &run)
{
    QPainter &p = s.painterForShapes();
    p.setPen(s.pen(run.color, run.weight));
    p.drawLine(s.point(run.line.p1()), s.point(run.line.p2()));
}

void paint(Scaled &s, const BoxRun &run)
{
    QPainter &p = s.painterForShapes();
    p.setPen(run.pen.isValid() ? s.pen(run.pen, run.penWidth) : QPen(Qt::NoPen));
    p.setBrush(run.fill.isValid() ? QBrush(run.fill) : QBrush(Qt::NoBrush));
    p.drawRect(s.rect(run.box));
    p.setBrush(Qt::NoBrush);
}

void paint(Scaled &s, const ImageRun &run)
{
    QRectF target = s.rect(run.box);
    if (run.keepAspectRatio) {
        const QSizeF fitted = QSizeF(run.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(target.topLeft(), fitted);
    }
    s.painter().drawImage(target, run.image);
}

void paint(Scaled &s, const CheckRun &run)
{
    QPainter &p = s.painterForShapes();
    const QRectF box = s.rect(run.box);
    p.setPen(s.pen(Qt::black, 0.75));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setBrush(Qt::NoBrush);
    if (!run.checked)
        return;
    QPainterPath tick;
    tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.55);
    tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.78);
    tick.lineTo(box.left() + box.width() * 0.82, box.top() + box.height() * 0.22);
    QPen pen = s.pen(Qt::black, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawPath(tick);
}

} // namespace

void paintPage(const Page &page, QPainter &painter, double pixelsPerMillimetre)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Scaled scaled(painter, pixelsPerMillimetre);
    for (const DisplayElement &element : page.elements)
        std::visit([&scaled](const auto &e) { paint(scaled, e); }, element);
    painter.restore();
}

} // namespace kovra::report
