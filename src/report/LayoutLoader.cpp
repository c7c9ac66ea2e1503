#include "LayoutLoader.h"

#include "NumberFormat.h"
#include "Report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <limits>

namespace kovra::report {

namespace {

// Ten metres: far beyond any paper, far within what device units can hold.
constexpr double maxLength = 10000;
// Points.
constexpr double minFontSize = 1;
constexpr double maxFontSize = 1000;

class Loader {
public:
    explicit Loader(QString source)
        : source_(std::move(source))
    {
    }

    [[noreturn]] void fail(const QString &where, const QString &what) const
    {
        throw LayoutError(QStringLiteral("%1: %2: %3").arg(source_, where, what));
    }

    QJsonObject parse(const QByteArray &json, const QString &source) const
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError)
            throw LayoutError(QStringLiteral("%1: invalid JSON at offset %2: %3")
                                  .arg(source).arg(error.offset).arg(error.errorString()));
        if (!document.isObject())
            throw LayoutError(QStringLiteral("%1: the layout is not a JSON object").arg(source));
        return document.object();
    }

    // Keys starting with "//" are comments.
    void checkKeys(const QJsonObject &object, const QSet<QString> &allowed, const QString &where) const
    {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!it.key().startsWith(QStringLiteral("//")) && !allowed.contains(it.key()))
                fail(where, QStringLiteral("unknown key '%1'").arg(it.key()));
    }

    // Every number of a layout has its range: what lies outside it is a
    // mistake in the layout, and would overflow where the engine turns it
    // into device units or an int.
    double number(const QJsonObject &object, const QString &key, double fallback, const QString &where, double min,
                  double max) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isDouble())
            fail(where, QStringLiteral("'%1' must be a number").arg(key));
        return inRange(value.toDouble(), key, where, min, max);
    }

    double inRange(double value, const QString &key, const QString &where, double min, double max) const
    {
        // Written so that NaN fails too.
        if (!(value >= min && value <= max))
            fail(where, QStringLiteral("'%1' must be a number from %2 to %3").arg(key).arg(min).arg(max));
        return value;
    }

    // A position or offset on the page, in millimetres.
    double offset(const QJsonObject &object, const QString &key, double fallback, const QString &where) const
    {
        return number(object, key, fallback, where, -maxLength, maxLength);
    }

    // A width, height or thickness, in millimetres.
    double extent(const QJsonObject &object, const QString &key, double fallback, const QString &where) const
    {
        return number(object, key, fallback, where, 0, maxLength);
    }

    int integer(const QJsonObject &object, const QString &key, int fallback, const QString &where) const
    {
        const double value = number(object, key, fallback, where, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
        if (value != std::trunc(value))
            fail(where, QStringLiteral("'%1' must be a whole number").arg(key));
        return int(value);
    }

    QString string(const QJsonObject &object, const QString &key, const QString &where, const QString &fallback = {}) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isString())
            fail(where, QStringLiteral("'%1' must be a string").arg(key));
        return value.toString();
    }

    bool boolean(const QJsonObject &object, const QString &key, bool fallback, const QString &where) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return fallback;
        if (!value.isBool())
            fail(where, QStringLiteral("'%1' must be true or false").arg(key));
        return value.toBool();
    }

    QColor color(const QJsonObject &object, const QString &key, const QColor &fallback, const QString &where) const
    {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return fallback;
        if (value.isBool() && !value.toBool())
            return QColor();
        const QColor parsed(value.toString());
        if (!value.isString() || !parsed.isValid())
            fail(where, QStringLiteral("'%1' is not a colour").arg(key));
        return parsed;
    }

    FontStyle font(const QJsonObject &object, const FontStyle &base, const QString &where) const
    {
        const QJsonValue value = object.value(QStringLiteral("font"));
        if (value.isUndefined())
            return base;
        if (!value.isObject())
            fail(where, QStringLiteral("'font' must be an object"));
        const QJsonObject fontStyle = value.toObject();
        checkKeys(fontStyle, {"family", "size", "bold", "italic"}, where + QStringLiteral(" font"));
        FontStyle out = base;
        out.family = string(fontStyle, QStringLiteral("family"), where, base.family);
        out.size = number(fontStyle, QStringLiteral("size"), base.size, where, minFontSize, maxFontSize);
        out.bold = boolean(fontStyle, QStringLiteral("bold"), base.bold, where);
        out.italic = boolean(fontStyle, QStringLiteral("italic"), base.italic, where);
        return out;
    }

    Qt::Alignment alignment(const QJsonObject &object, const QString &where) const
    {
        const QString align = string(object, QStringLiteral("align"), where, QStringLiteral("left"));
        if (align == QLatin1String("left"))
            return Qt::AlignLeft;
        if (align == QLatin1String("right"))
            return Qt::AlignRight;
        if (align == QLatin1String("center"))
            return Qt::AlignHCenter;
        fail(where, QStringLiteral("'align' must be left, right or center"));
    }

    void readPage(Report &report, const QJsonObject &page) const
    {
        const QString where = QStringLiteral("page");
        checkKeys(page, {"paper", "width", "height", "orientation", "margins"}, where);
        const QString paper = string(page, QStringLiteral("paper"), where, QStringLiteral("A4"));
        if (paper == QLatin1String("A4")) {
            report.page.paperSize = QSizeF(210, 297);
        } else if (paper == QLatin1String("Letter")) {
            report.page.paperSize = QSizeF(215.9, 279.4);
        } else if (paper == QLatin1String("Custom")) {
            report.page.paperSize = QSizeF(extent(page, QStringLiteral("width"), 0, where),
                                           extent(page, QStringLiteral("height"), 0, where));
            if (report.page.paperSize.isEmpty())
                fail(where, QStringLiteral("a custom paper needs a width and a height"));
        } else {
            fail(where, QStringLiteral("unknown paper '%1'").arg(paper));
        }
        report.page.paperName = paper;
        const QString orientation = string(page, QStringLiteral("orientation"), where, QStringLiteral("portrait"));
        if (orientation == QLatin1String("portrait"))
            report.page.orientation = PageSetup::Orientation::Portrait;
        else if (orientation == QLatin1String("landscape"))
            report.page.orientation = PageSetup::Orientation::Landscape;
        else
            fail(where, QStringLiteral("'orientation' must be portrait or landscape"));
        const QJsonValue margins = page.value(QStringLiteral("margins"));
        if (margins.isDouble()) {
            const double m = inRange(margins.toDouble(), QStringLiteral("margins"), where, 0, maxLength);
            report.page.margins = QMarginsF(m, m, m, m);
        } else if (margins.isObject()) {
            const QJsonObject m = margins.toObject();
            checkKeys(m, {"left", "top", "right", "bottom"}, QStringLiteral("page margins"));
            report.page.margins = QMarginsF(extent(m, QStringLiteral("left"), 6.35, where),
                                            extent(m, QStringLiteral("top"), 6.35, where),
                                            extent(m, QStringLiteral("right"), 6.35, where),
                                            extent(m, QStringLiteral("bottom"), 6.35, where));
        } else if (!margins.isUndefined()) {
            fail(where, QStringLiteral("'margins' must be a number or an object"));
        }
    }

    void readItem(Report &report, Band &band, const QJsonObject &object, const QString &bandName) const
    {
        const QString type = object.value(QStringLiteral("type")).toString();
        const QString name = object.value(QStringLiteral("name")).toString();
        const QString where = QStringLiteral("%1 item '%2'").arg(bandName, name);
        if (name.isEmpty())
            fail(bandName, QStringLiteral("an item has no name"));
        if (report.hasItem(name))
            fail(where, QStringLiteral("the name is used twice"));

        QSet<QString> allowed{"type", "name", "x", "right", "y", "w", "h", "visible", "tag", "shiftWith"};
        const QSet<QString> text{"font", "align", "color", "background", "border"};
        ReportItem *item = nullptr;
        TextItem *textItem = nullptr;
        if (type == QLatin1String("label")) {
            auto &label = band.add<LabelItem>(name);
            label.setCaption(string(object, QStringLiteral("text"), where));
            allowed += text + QSet<QString>{"text"};
            item = textItem = &label;
        } else if (type == QLatin1String("field")) {
            auto &field = band.add<FieldItem>(name);
            field.dataField = required(object, QStringLiteral("field"), where);
            field.displayFormat = string(object, QStringLiteral("format"), where);
            field.wrap = boolean(object, QStringLiteral("wrap"), false, where);
            allowed += text + QSet<QString>{"field", "format", "wrap"};
            item = textItem = &field;
        } else if (type == QLatin1String("memo")) {
            auto &memo = band.add<MemoItem>(name);
            memo.dataField = string(object, QStringLiteral("field"), where);
            memo.setText(string(object, QStringLiteral("text"), where));
            memo.stretch = boolean(object, QStringLiteral("stretch"), true, where);
            allowed += text + QSet<QString>{"field", "text", "stretch"};
            item = textItem = &memo;
        } else if (type == QLatin1String("calc")) {
            auto &calc = band.add<CalcItem>(name);
            calc.dataField = string(object, QStringLiteral("field"), where);
            const QString function = string(object, QStringLiteral("function"), where, QStringLiteral("sum"));
            if (function == QLatin1String("sum"))
                calc.function = CalcItem::Function::Sum;
            else if (function == QLatin1String("count"))
                calc.function = CalcItem::Function::Count;
            else
                fail(where, QStringLiteral("'function' must be sum or count"));
            if (calc.function == CalcItem::Function::Sum && calc.dataField.isEmpty())
                fail(where, QStringLiteral("a sum needs a 'field'"));
            calc.resetGroup = string(object, QStringLiteral("reset"), where);
            calc.displayFormat = numberFormat(object, where);
            allowed += text + QSet<QString>{"field", "function", "reset", "format"};
            item = textItem = &calc;
        } else if (type == QLatin1String("system")) {
            auto &variable = band.add<SystemVariableItem>(name);
            const QString which = required(object, QStringLiteral("variable"), where);
            using V = SystemVariableItem::Variable;
            if (which == QLatin1String("pageNumber"))
                variable.variable = V::PageNumber;
            else if (which == QLatin1String("printDate"))
                variable.variable = V::PrintDate;
            else if (which == QLatin1String("printTime"))
                variable.variable = V::PrintTime;
            else if (which == QLatin1String("printDateTime"))
                variable.variable = V::PrintDateTime;
            else
                fail(where, QStringLiteral("unknown variable '%1'").arg(which));
            variable.displayFormat = string(object, QStringLiteral("format"), where);
            allowed += text + QSet<QString>{"variable", "format"};
            item = textItem = &variable;
        } else if (type == QLatin1String("image")) {
            auto &image = band.add<ImageItem>(name);
            image.keepAspectRatio = boolean(object, QStringLiteral("keepAspect"), false, where);
            allowed += QSet<QString>{"keepAspect"};
            item = &image;
        } else if (type == QLatin1String("line")) {
            auto &line = band.add<LineItem>(name);
            const QString position = string(object, QStringLiteral("position"), where, QStringLiteral("top"));
            if (position == QLatin1String("top"))
                line.position = LineItem::Position::Top;
            else if (position == QLatin1String("bottom"))
                line.position = LineItem::Position::Bottom;
            else if (position == QLatin1String("left"))
                line.position = LineItem::Position::Left;
            else if (position == QLatin1String("right"))
                line.position = LineItem::Position::Right;
            else
                fail(where, QStringLiteral("'position' must be top, bottom, left or right"));
            line.weight = extent(object, QStringLiteral("weight"), line.weight, where);
            line.color = color(object, QStringLiteral("color"), line.color, where);
            allowed += QSet<QString>{"position", "weight", "color"};
            item = &line;
        } else if (type == QLatin1String("shape")) {
            auto &shape = band.add<ShapeItem>(name);
            shape.fill = color(object, QStringLiteral("fill"), QColor(), where);
            shape.pen = color(object, QStringLiteral("pen"), shape.pen, where);
            shape.penWidth = extent(object, QStringLiteral("penWidth"), shape.penWidth, where);
            allowed += QSet<QString>{"fill", "pen", "penWidth"};
            item = &shape;
        } else if (type == QLatin1String("checkbox")) {
            auto &box = band.add<CheckBoxItem>(name);
            box.setChecked(boolean(object, QStringLiteral("checked"), false, where));
            allowed += QSet<QString>{"checked"};
            item = &box;
        } else {
            fail(where, QStringLiteral("unknown item type '%1'").arg(type));
        }
        checkKeys(object, allowed, where);

        // "right" places an item from the right edge of the printable area,
        // so a frame serves portrait and landscape pages alike; with "x" as
        // well, the item spans from x to that distance from the edge.
        double x = offset(object, QStringLiteral("x"), 0, where);
        double w = extent(object, QStringLiteral("w"), 0, where);
        if (object.contains(QStringLiteral("right"))) {
            const double right = offset(object, QStringLiteral("right"), 0, where);
            const double room = report.page.printableRect().width();
            if (object.contains(QStringLiteral("x")))
                w = room - x - right;
            else
                x = room - right - w;
        }
        item->setGeometry(QRectF(x, offset(object, QStringLiteral("y"), 0, where), w, extent(object, QStringLiteral("h"), 0, where)));
        item->setVisible(boolean(object, QStringLiteral("visible"), true, where));
        item->setTag(integer(object, QStringLiteral("tag"), 0, where));
        item->setShiftWith(string(object, QStringLiteral("shiftWith"), where));
        if (textItem) {
            textItem->font = font(object, report.defaultFont, where);
            textItem->alignment = alignment(object, where);
            textItem->color = color(object, QStringLiteral("color"), Qt::black, where);
            textItem->background = color(object, QStringLiteral("background"), QColor(), where);
            textItem->border = boolean(object, QStringLiteral("border"), false, where);
        }
    }

    QString required(const QJsonObject &object, const QString &key, const QString &where) const
    {
        const QString value = string(object, key, where);
        if (value.isEmpty())
            fail(where, QStringLiteral("'%1' is required").arg(key));
        return value;
    }

    QString numberFormat(const QJsonObject &object, const QString &where) const
    {
        const QString format = string(object, QStringLiteral("format"), where);
        try {
            NumberFormat check(format);
        } catch (const std::invalid_argument &e) {
            fail(where, QString::fromUtf8(e.what()));
        }
        return format;
    }

    void readBand(Report &report, Band &band, const QJsonValue &value, const QString &bandName,
                  const QJsonArray &leadingItems = {}, const QJsonArray &trailingItems = {}) const
    {
        QJsonObject object;
        if (!value.isUndefined()) {
            if (!value.isObject())
                fail(bandName, QStringLiteral("a band must be an object"));
            object = value.toObject();
        }
        checkKeys(object, {"height", "visible", "items"}, bandName);
        band.setHeight(extent(object, QStringLiteral("height"), 0, bandName));
        band.setVisible(boolean(object, QStringLiteral("visible"), true, bandName));
        const QJsonValue items = object.value(QStringLiteral("items"));
        if (!items.isUndefined() && !items.isArray())
            fail(bandName, QStringLiteral("'items' must be an array"));
        for (const QJsonArray &list : {leadingItems, items.toArray(), trailingItems})
            for (const QJsonValue &entry : list) {
                if (!entry.isObject())
                    fail(bandName, QStringLiteral("an item must be an object"));
                readItem(report, band, entry.toObject(), bandName);
            }
    }

    // The frame ---------------------------------------------------------------

    struct Frame {
        QJsonArray header;
        QJsonArray footer;
    };

    static QJsonValue substitute(const QJsonValue &value, const QJsonObject &params)
    {
        if (value.isString()) {
            QString text = value.toString();
            for (auto it = params.begin(); it != params.end(); ++it)
                if (it.value().isString())
                    text.replace(QStringLiteral("${%1}").arg(it.key()), it.value().toString());
            return text;
        }
        if (value.isArray()) {
            QJsonArray out;
            for (const QJsonValue &entry : value.toArray())
                out.append(substitute(entry, params));
            return out;
        }
        if (value.isObject()) {
            QJsonObject out;
            const QJsonObject object = value.toObject();
            for (auto it = object.begin(); it != object.end(); ++it)
                out.insert(it.key(), substitute(it.value(), params));
            return out;
        }
        return value;
    }

    static QJsonObject merged(QJsonObject base, const QJsonObject &over)
    {
        for (auto it = over.begin(); it != over.end(); ++it) {
            if (it.value().isObject() && base.value(it.key()).isObject())
                base.insert(it.key(), merged(base.value(it.key()).toObject(), it.value().toObject()));
            else
                base.insert(it.key(), it.value());
        }
        return base;
    }

    QJsonArray frameItems(const QJsonValue &list, const QJsonObject &params, const QString &where) const
    {
        QJsonArray out;
        for (const QJsonValue &entry : list.toArray()) {
            QJsonObject item = entry.toObject();
            const QJsonValue requires_ = item.take(QStringLiteral("requires"));
            if (!requires_.isUndefined()) {
                const QJsonValue param = params.value(requires_.toString());
                if (param.isUndefined() || param.isNull() || (param.isBool() && !param.toBool()))
                    continue;
            }
            item = substitute(item, params).toObject();
            if (item.value(QStringLiteral("name")).toString().contains(QStringLiteral("${")))
                fail(where, QStringLiteral("frame item '%1' needs a parameter that was not given")
                                .arg(item.value(QStringLiteral("name")).toString()));
            out.append(item);
        }
        return out;
    }

    Frame readFrame(const QJsonValue &value, const QString &frameDirectory) const
    {
        const QString where = QStringLiteral("frame");
        if (!value.isObject())
            fail(where, QStringLiteral("'frame' must be an object"));
        const QJsonObject use = value.toObject();
        checkKeys(use, {"file", "params", "filters", "override", "omit"}, where);
        const QString file = required(use, QStringLiteral("file"), where);
        // The frame belongs to the reports that use it, not to the engine: it
        // is found only beside the layout.
        if (frameDirectory.isEmpty())
            fail(where, QStringLiteral("no folder to find frame '%1' in").arg(file));
        const QString path = QDir(frameDirectory).filePath(file);
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            fail(where, QStringLiteral("cannot read frame '%1'").arg(path));
        const QJsonObject frame = parse(in.readAll(), path);
        checkKeys(frame, {"header", "footer", "filterLines"}, path);
        const QJsonObject params = use.value(QStringLiteral("params")).toObject();

        Frame out;
        out.header = frameItems(frame.value(QStringLiteral("header")), params, where);
        out.footer = frameItems(frame.value(QStringLiteral("footer")), params, where);

        // Filter lines: a right-aligned caption and its run-time label per
        // entry, one under the other.
        const QJsonObject lines = frame.value(QStringLiteral("filterLines")).toObject();
        const double top = offset(lines, QStringLiteral("top"), 0, path);
        const double step = extent(lines, QStringLiteral("step"), 0, path);
        const QJsonObject captionTemplate = lines.value(QStringLiteral("caption")).toObject();
        const QJsonObject valueTemplate = lines.value(QStringLiteral("value")).toObject();
        const QJsonArray filters = use.value(QStringLiteral("filters")).toArray();
        for (qsizetype i = 0; i < filters.size(); ++i) {
            const QJsonObject filter = filters.at(i).toObject();
            checkKeys(filter, {"caption", "label", "text"}, where + QStringLiteral(" filters"));
            const QString label = required(filter, QStringLiteral("label"), where + QStringLiteral(" filters"));
            const double y = top + double(i) * step;
            QJsonObject caption = captionTemplate;
            caption.insert(QStringLiteral("name"), label + QStringLiteral("Caption"));
            caption.insert(QStringLiteral("text"), filter.value(QStringLiteral("caption")).toString());
            caption.insert(QStringLiteral("y"), y);
            QJsonObject valueLabel = valueTemplate;
            valueLabel.insert(QStringLiteral("name"), label);
            valueLabel.insert(QStringLiteral("text"), filter.value(QStringLiteral("text")).toString(label));
            valueLabel.insert(QStringLiteral("y"), y);
            out.header.append(caption);
            out.header.append(valueLabel);
        }

        // Per-report differences: items left out, properties changed.
        QSet<QString> omitted;
        for (const QJsonValue &name : use.value(QStringLiteral("omit")).toArray())
            omitted.insert(name.toString());
        const QJsonObject overrides = use.value(QStringLiteral("override")).toObject();
        QSet<QString> seen;
        auto apply = [&](QJsonArray &items) {
            QJsonArray kept;
            for (const QJsonValue &entry : items) {
                QJsonObject item = entry.toObject();
                const QString name = item.value(QStringLiteral("name")).toString();
                if (omitted.contains(name)) {
                    seen.insert(name);
                    continue;
                }
                if (overrides.contains(name)) {
                    seen.insert(name);
                    item = merged(item, overrides.value(name).toObject());
                }
                kept.append(item);
            }
            items = kept;
        };
        apply(out.header);
        apply(out.footer);
        QSet<QString> named = omitted;
        for (const QString &name : overrides.keys())
            named.insert(name);
        for (const QString &name : named)
            if (!seen.contains(name))
                fail(where, QStringLiteral("the frame has no item '%1' to omit or override").arg(name));
        return out;
    }

    std::unique_ptr<Report> read(const QJsonObject &root, const QString &frameDirectory) const
    {
        checkKeys(root, {"name", "title", "page", "deviceType", "allowPrintToFile", "defaultFileDevice", "font", "frame",
                         "header", "detail", "summary", "footer", "groups"},
                  QStringLiteral("layout"));
        const QString name = required(root, QStringLiteral("name"), QStringLiteral("layout"));
        auto report = std::make_unique<Report>(name);
        readPage(*report, root.value(QStringLiteral("page")).toObject());
        const QString device = string(root, QStringLiteral("deviceType"), QStringLiteral("layout"), QStringLiteral("Screen"));
        if (device == QLatin1String("Screen"))
            report->deviceType = Report::DeviceType::Screen;
        else if (device == QLatin1String("Printer"))
            report->deviceType = Report::DeviceType::Printer;
        else
            fail(QStringLiteral("layout"), QStringLiteral("'deviceType' must be Screen or Printer"));
        report->allowPrintToFile = boolean(root, QStringLiteral("allowPrintToFile"), true, QStringLiteral("layout"));
        report->defaultFileDevice = string(root, QStringLiteral("defaultFileDevice"), QStringLiteral("layout"), QStringLiteral("PDF"));
        report->defaultFont = font(root, FontStyle{}, QStringLiteral("layout"));

        Frame frame;
        if (root.contains(QStringLiteral("frame"))) {
            frame = readFrame(root.value(QStringLiteral("frame")), frameDirectory);
            report->title = root.value(QStringLiteral("frame")).toObject().value(QStringLiteral("params")).toObject()
                                .value(QStringLiteral("title")).toString();
        }
        // A report without the maps' frame names its title itself.
        report->title = string(root, QStringLiteral("title"), QStringLiteral("layout"), report->title);

        readBand(*report, report->header(), root.value(QStringLiteral("header")), QStringLiteral("header"), frame.header);
        readBand(*report, report->footer(), root.value(QStringLiteral("footer")), QStringLiteral("footer"), frame.footer);
        const QJsonValue groups = root.value(QStringLiteral("groups"));
        if (!groups.isUndefined() && !groups.isArray())
            fail(QStringLiteral("groups"), QStringLiteral("'groups' must be an array"));
        for (const QJsonValue &entry : groups.toArray()) {
            const QJsonObject group = entry.toObject();
            const QString groupName = required(group, QStringLiteral("name"), QStringLiteral("group"));
            const QString where = QStringLiteral("group '%1'").arg(groupName);
            checkKeys(group, {"name", "field", "keepTogether", "header", "footer"}, where);
            Group &added = report->addGroup(groupName, required(group, QStringLiteral("field"), where));
            added.keepTogether = boolean(group, QStringLiteral("keepTogether"), false, where);
            readBand(*report, added.header(), group.value(QStringLiteral("header")), where + QStringLiteral(" header"));
            readBand(*report, added.footer(), group.value(QStringLiteral("footer")), where + QStringLiteral(" footer"));
        }
        readBand(*report, report->detail(), root.value(QStringLiteral("detail")), QStringLiteral("detail"));
        readBand(*report, report->summary(), root.value(QStringLiteral("summary")), QStringLiteral("summary"));

        // Totals must reset on a group of this report.
        for (const QString &itemName : report->itemNames()) {
            if (auto *calc = dynamic_cast<CalcItem *>(&report->item(itemName)); calc && !calc->resetGroup.isEmpty()) {
                try {
                    report->group(calc->resetGroup);
                } catch (const ReportError &) {
                    fail(QStringLiteral("item '%1'").arg(itemName), QStringLiteral("no group '%1' to reset on").arg(calc->resetGroup));
                }
            }
        }
        return report;
    }

private:
    QString source_;
};

} // namespace

std::unique_ptr<Report> loadLayout(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("cannot read layout '%1'").arg(path));
    return loadLayoutFromJson(in.readAll(), QFileInfo(path).fileName(), QFileInfo(path).absolutePath());
}

std::unique_ptr<Report> loadLayoutFromJson(const QByteArray &json, const QString &sourceName, const QString &frameDirectory)
{
    const Loader loader(sourceName);
    return loader.read(loader.parse(json, sourceName), frameDirectory);
}

} // namespace kovra::report
