#pragma once

#include "FontStyle.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace kovra::report {

// What a produced page holds: positioned, device-independent drawing
// elements in millimetres from the page's top-left corner. Each element
// names the report item it came from.

// One line of text, aligned horizontally inside its box, top-aligned. A
// clipped text is cut at its box; a figure (number, date, page number) is
// printed whole, and a layout whose figure does not fit its box is wrong.
struct TextRun {
    QString item;
    QRectF box;
    QString text;
    FontStyle font;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    bool clipped = true;
};

struct LineRun {
    QString item;
    QLineF line;
    double weight = 0.75; // points
    QColor color = Qt::black;
};

struct BoxRun {
    QString item;
    QRectF box;
    QColor fill;      // invalid: none
    QColor pen;       // invalid: none
    double penWidth = 0.75; // points
};

struct ImageRun {
    QString item;
    QRectF box;
    QImage image;
    bool keepAspectRatio = false;
};

struct CheckRun {
    QString item;
    QRectF box;
    bool checked = false;
};

using DisplayElement = std::variant<TextRun, LineRun, BoxRun, ImageRun, CheckRun>;

const QString &itemOf(const DisplayElement &element);
QRectF boundsOf(const DisplayElement &element);

struct Page {
    int number = 0; // from 1
    QSizeF size;    // millimetres
    std::vector<DisplayElement> elements;

    // The lines an item printed on this page, top to bottom (a memo may
    // print several; an item printed in several bands gives one per band).
    QStringList texts(const QString &item) const;
    // Every text on the page, in drawing order.
    QStringList allTexts() const;
    bool has(const QString &item) const;
    // The elements of an item.
    std::vector<const DisplayElement *> elementsOf(const QString &item) const;
};

} // namespace kovra::report
