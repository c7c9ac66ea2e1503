#pragma once

#include "FontStyle.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace kovra::report {

enum class ItemKind { Label, Field, Memo, Calc, SystemVariable, Image, Line, Shape, CheckBox };

QString itemKindName(ItemKind kind);

// An element of a band, found by its name. Geometry is in millimetres,
// relative to the band's top-left corner (inside the page margins).
class ReportItem {
public:
    ReportItem(ItemKind kind, QString name);
    virtual ~ReportItem();
    ReportItem(const ReportItem &) = delete;
    ReportItem &operator=(const ReportItem &) = delete;

    ItemKind kind() const { return kind_; }
    const QString &name() const { return name_; }

    const QRectF &geometry() const { return geometry_; }
    void setGeometry(const QRectF &millimetres) { geometry_ = millimetres; }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Free for the code that fills the report (the logo's "loaded once" mark).
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The stretching item of the same band whose growth moves this one down.
    const QString &shiftWith() const { return shiftWith_; }
    void setShiftWith(const QString &itemName) { shiftWith_ = itemName; }

private:
    ItemKind kind_;
    QString name_;
    QRectF geometry_;
    bool visible_ = true;
    int tag_ = 0;
    QString shiftWith_;
};

// The common part of every item that prints text.
class TextItem : public ReportItem {
public:
    using ReportItem::ReportItem;

    FontStyle font;
    // Horizontal alignment inside the item's box.
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    // Invalid: transparent.
    QColor background;
    bool border = false;
};

class LabelItem : public TextItem {
public:
    explicit LabelItem(QString name);
    const QString &caption() const { return caption_; }
    void setCaption(const QString &caption) { caption_ = caption; }

private:
    QString caption_;
};

// The value of a pipeline field in the current row. A text either wraps
// inside the item's width, its band growing with it (a column of register
// texts), or is cut at the item's box; a number or a date is never cut.
class FieldItem : public TextItem {
public:
    explicit FieldItem(QString name);
    QString dataField;
    bool wrap = false;
    // NumberFormat notation for numbers, formatDateTime notation for dates;
    // empty: the value's plain text.
    QString displayFormat;
};

// Multi-line text, static or from a field, wrapped at word boundaries; when
// it stretches, its height (and its band's) follows the text.
class MemoItem : public TextItem {
public:
    explicit MemoItem(QString name);
    QString dataField;
    bool stretch = true;
    const QString &text() const { return text_; }
    void setText(const QString &text) { text_ = text; }

private:
    QString text_;
};

// A running total over a field ("DBCalc"), reset at each new value of a
// group or kept over the whole report.
class CalcItem : public TextItem {
public:
    enum class Function { Sum, Count };
    explicit CalcItem(QString name);
    QString dataField;
    Function function = Function::Sum;
    // The group whose start resets the total; empty: the whole report.
    QString resetGroup;
    QString displayFormat;
};

class SystemVariableItem : public TextItem {
public:
    enum class Variable { PageNumber, PrintDate, PrintTime, PrintDateTime };
    explicit SystemVariableItem(QString name);
    Variable variable = Variable::PageNumber;
    // formatDateTime notation for dates and times; empty: the usual form.
    QString displayFormat;
};

class ImageItem : public ReportItem {
public:
    explicit ImageItem(QString name);
    const QImage &image() const { return image_; }
    void setImage(const QImage &image) { image_ = image; }
    void clear() { image_ = QImage(); }
    bool keepAspectRatio = false;

private:
    QImage image_;
};

class LineItem : public ReportItem {
public:
    enum class Position { Top, Bottom, Left, Right };
    explicit LineItem(QString name);
    Position position = Position::Top;
    double weight = 0.75; // points
    QColor color = Qt::black;
};

class ShapeItem : public ReportItem {
public:
    explicit ShapeItem(QString name);
    // Invalid colours: no fill, no outline.
    QColor fill;
    QColor pen = Qt::black;
    double penWidth = 0.75; // points
};

// A black box with or without a tick, mirroring an option of the screen.
class CheckBoxItem : public ReportItem {
public:
    explicit CheckBoxItem(QString name);
    bool isChecked() const { return checked_; }
    void setChecked(bool checked) { checked_ = checked; }

private:
    bool checked_ = false;
};

} // namespace kovra::report
