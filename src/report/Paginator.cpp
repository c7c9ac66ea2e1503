#include "Paginator.h"

#include "DataPipeline.h"
#include "ModuleLocale.h"
#include "NumberFormat.h"
#include "Report.h"
#include "TextMeasurer.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>

namespace kovra::report {

namespace {

constexpr double kEpsilon = 1e-6;

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A value printed as a number or a date: never cut, never wrapped.
bool isFigure(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return true;
    case QMetaType::QString: {
        // Printed as a number only through a format (see valueText).
        bool ok = false;
        if (!format.isEmpty())
            value.toString().toDouble(&ok);
        return ok;
    }
    default:
        return isNumber(value);
    }
}

// A text as printed: a register text is one line, and a control character
// in it (a carriage return, a tab, a form feed, a NUL) has no glyph, so it
// is printed as a space.
QString printedText(const QString &text)
{
    const auto control = [](QChar c) { return c.category() == QChar::Other_Control; };
    if (std::none_of(text.begin(), text.end(), control))
        return text;
    QString shown = text;
    std::replace_if(shown.begin(), shown.end(), control, QLatin1Char(' '));
    return shown;
}

bool isWholeNumber(const QVariant &value)
{
    return isNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

// An item resolved for one generation: its field position, compiled format
// and running total, so the row loop does no look-ups by name.
struct CompiledItem {
    const ReportItem *item = nullptr;
    int slot = -1;        // position in the row snapshot
    int accumulator = -1; // calc items
    int shiftedBy = -1;   // position in the band of the item it moves with
    std::optional<NumberFormat> number;
    QString numberError;
};

struct CompiledBand {
    const Band *band = nullptr;
    std::vector<CompiledItem> items;
};

struct Accumulator {
    CalcItem::Function function = CalcItem::Function::Sum;
    int slot = -1;
    int resetLevel = -1; // -1: the whole report
    double sum = 0;
    qint64 count = 0;
};

// A band printed once, waiting for its place on a page: elements relative
// to the band's top.
struct Instance {
    BandKind kind = BandKind::Detail;
    int serial = 0; // pairs a group header with its footer
    bool keepTogether = false;
    bool decided = false;
    double height = 0;
    std::vector<DisplayElement> elements;
};

using Row = std::vector<QVariant>;

} // namespace

struct Paginator::Impl {
    Report &report;
    DataPipeline *pipeline;
    int generation;
    QLocale locale = platform::moduleLocale();
    QDateTime printedAt;
    QRectF printable;
    QSizeF pageSize;
    TextMeasurer measurer;

    std::vector<int> pipelineIndexOfSlot;
    CompiledBand header, detail, summary, footer;
    std::vector<CompiledBand> groupHeaders, groupFooters;
    std::vector<int> groupSlots;
    std::vector<bool> keepTogether;
    std::vector<Accumulator> accumulators;

    bool started = false;
    bool exhausted = false;
    bool finished = false;
    bool hadRows = false;
    Row current, last;
    std::vector<int> openSerials;
    int serialCounter = 0;
    std::deque<Instance> queue;
    std::vector<Page> pages;
    int released = 0; // pages before this one were released

    explicit Impl(Report &r)
        : report(r)
        , pipeline(r.pipeline())
        , generation(r.beginGeneration())
        , printedAt(r.clock ? r.clock() : printClockNow())
        , printable(r.page.printableRect())
        , pageSize(r.page.pageSize())
    {
        compile();
    }

    // Compilation -----------------------------------------------------------

    int slotOf(const QString &field)
    {
        if (!pipeline)
            throw ReportError(QStringLiteral("report '%1' has no data pipeline for field '%2'").arg(report.name(), field));
        const int index = pipeline->fieldIndex(field);
        if (index < 0)
            throw ReportError(QStringLiteral("report '%1': the pipeline has no field '%2'").arg(report.name(), field));
        for (size_t s = 0; s < pipelineIndexOfSlot.size(); ++s)
            if (pipelineIndexOfSlot[s] == index)
                return int(s);
        pipelineIndexOfSlot.push_back(index);
        return int(pipelineIndexOfSlot.size() - 1);
    }

    int groupLevel(const QString &groupName) const
    {
        const auto &groups = report.groups();
        for (size_t g = 0; g < groups.size(); ++g)
            if (groups[g]->name() == groupName)
                return int(g);
        throw ReportError(QStringLiteral("report '%1': no group '%2' to reset a total").arg(report.name(), groupName));
    }

    void compileFormat(CompiledItem &compiled, const QString &format)
    {
        if (format.isEmpty())
            return;
        try {
            compiled.number.emplace(format);
        } catch (const std::invalid_argument &e) {
            compiled.numberError = QString::fromUtf8(e.what());
        }
    }

    CompiledBand compileBand(const Band &band)
    {
        CompiledBand out;
        out.band = &band;
        for (const auto &owned : band.items()) {
            const ReportItem *item = owned.get();
            CompiledItem compiled;
            compiled.item = item;
            switch (item->kind()) {
            case ItemKind::Field: {
                const auto *field = static_cast<const FieldItem *>(item);
                compiled.slot = slotOf(field->dataField);
                compileFormat(compiled, field->displayFormat);
                break;
            }
            case ItemKind::Memo: {
                const auto *memo = static_cast<const MemoItem *>(item);
                if (!memo->dataField.isEmpty())
                    compiled.slot = slotOf(memo->dataField);
                break;
            }
            case ItemKind::Calc: {
                const auto *calc = static_cast<const CalcItem *>(item);
                Accumulator accumulator;
                accumulator.function = calc->function;
                if (calc->function == CalcItem::Function::Sum || !calc->dataField.isEmpty())
                    accumulator.slot = slotOf(calc->dataField);
                accumulator.resetLevel = calc->resetGroup.isEmpty() ? -1 : groupLevel(calc->resetGroup);
                compiled.accumulator = int(accumulators.size());
                accumulators.push_back(accumulator);
                compileFormat(compiled, calc->displayFormat);
                break;
            }
            default:
                break;
            }
            out.items.push_back(std::move(compiled));
        }
        // Items that move with a stretching item of the same band.
        for (auto &compiled : out.items) {
            const QString &anchor = compiled.item->shiftWith();
            if (anchor.isEmpty())
                continue;
            for (size_t i = 0; i < out.items.size(); ++i)
                if (out.items[i].item->name() == anchor)
                    compiled.shiftedBy = int(i);
            if (compiled.shiftedBy < 0)
                throw ReportError(QStringLiteral("report '%1': item '%2' moves with '%3', which is not in its band")
                                      .arg(report.name(), compiled.item->name(), anchor));
        }
        return out;
    }

    void compile()
    {
        for (const auto &group : report.groups()) {
            groupSlots.push_back(slotOf(group->field()));
            keepTogether.push_back(group->keepTogether);
        }
        header = compileBand(report.header());
        footer = compileBand(report.footer());
        for (const auto &group : report.groups()) {
            groupHeaders.push_back(compileBand(group->header()));
            groupFooters.push_back(compileBand(group->footer()));
        }
        detail = compileBand(report.detail());
        summary = compileBand(report.summary());
        openSerials.assign(report.groups().size(), 0);
        current.resize(pipelineIndexOfSlot.size());
        last.resize(pipelineIndexOfSlot.size());
    }

    // Texts -----------------------------------------------------------------

    QString numberText(const CompiledItem &compiled, double value) const
    {
        if (compiled.number)
            return compiled.number->format(value, locale);
        if (!compiled.numberError.isEmpty())
            throw ReportError(QStringLiteral("report '%1', item '%2': %3")
                                  .arg(report.name(), compiled.item->name(), compiled.numberError));
        return floatToStr(value, locale);
    }

    QString valueText(const CompiledItem &compiled, const QVariant &value, const QString &format) const
    {
        if (!value.isValid() || value.isNull())
            return {};
        switch (value.typeId()) {
        case QMetaType::QDate: {
            const QDateTime at(value.toDate(), QTime(0, 0));
            return format.isEmpty() ? dateTimeToStr(at) : formatDateTime(format, at);
        }
        case QMetaType::QDateTime:
            return format.isEmpty() ? dateTimeToStr(value.toDateTime()) : formatDateTime(format, value.toDateTime());
        case QMetaType::QString: {
            if (format.isEmpty())
                return printedText(value.toString());
            bool ok = false;
            const double number = value.toString().toDouble(&ok);
            return ok ? numberText(compiled, number) : printedText(value.toString());
        }
        default:
            break;
        }
        if (isNumber(value)) {
            if (format.isEmpty() && isWholeNumber(value))
                return QString::number(value.toLongLong());
            return numberText(compiled, value.toDouble());
        }
        return value.toString();
    }

    QString systemText(const SystemVariableItem &item, int pageNumber) const
    {
        using V = SystemVariableItem::Variable;
        if (item.variable == V::PageNumber)
            return QString::number(pageNumber);
        if (!item.displayFormat.isEmpty())
            return formatDateTime(item.displayFormat, printedAt);
        switch (item.variable) {
        case V::PrintDate: return printedAt.date().toString(platform::shortDateFormat());
        case V::PrintTime: return printedAt.time().toString(QStringLiteral("hh:mm:ss"));
        default: return printedAt.toString(platform::shortDateFormat() + QStringLiteral(" hh:mm:ss"));
        }
    }

    double accumulatorValue(const Accumulator &a) const
    {
        return a.function == CalcItem::Function::Count ? double(a.count) : a.sum;
    }

    // Bands -----------------------------------------------------------------

    Instance build(const CompiledBand &band, const Row &row, int pageNumber)
    {
        Instance out;
        out.kind = band.band->kind();
        if (!band.band->isVisible())
            return out;
        const double left = printable.left();
        const size_t count = band.items.size();
        // Memos and wrapping fields first: their growth moves the items that
        // follow them, and the band's height.
        std::vector<double> growth(count, 0);
        // Copies, not references into the measurer's cache: wrapping the
        // band's next memo may grow the cache and move what it holds.
        std::vector<std::optional<TextMeasurer::Wrapped>> wrapped(count);
        for (size_t i = 0; i < count; ++i) {
            const CompiledItem &compiled = band.items[i];
            if (!compiled.item->isVisible())
                continue;
            bool grows = false;
            if (compiled.item->kind() == ItemKind::Memo) {
                const auto &memo = static_cast<const MemoItem &>(*compiled.item);
                const QString text = compiled.slot >= 0 ? valueText(compiled, row[compiled.slot], {}) : memo.text();
                wrapped[i] = measurer.wrap(text, memo.font, memo.geometry().width());
                grows = memo.stretch;
            } else if (compiled.item->kind() == ItemKind::Field) {
                const auto &field = static_cast<const FieldItem &>(*compiled.item);
                const QVariant &value = row[compiled.slot];
                if (!field.wrap || isFigure(value, field.displayFormat))
                    continue;
                wrapped[i] = measurer.wrap(valueText(compiled, value, field.displayFormat), field.font,
                                           field.geometry().width());
                grows = true;
            } else {
                continue;
            }
            if (grows)
                growth[i] = std::max(0.0, wrapped[i]->lines.size() * wrapped[i]->lineHeight - compiled.item->geometry().height());
        }
        double extra = 0;
        for (size_t i = 0; i < count; ++i) {
            const CompiledItem &compiled = band.items[i];
            const ReportItem &item = *compiled.item;
            if (!item.isVisible())
                continue;
            const double shift = compiled.shiftedBy >= 0 ? growth[compiled.shiftedBy] : 0;
            const QRectF box = item.geometry().translated(left, shift);
            extra = std::max(extra, shift + growth[i]);
            switch (item.kind()) {
            case ItemKind::Label:
                addText(out, static_cast<const TextItem &>(item), box, static_cast<const LabelItem &>(item).caption(), true);
                break;
            case ItemKind::Field: {
                const auto &field = static_cast<const FieldItem &>(item);
                if (wrapped[i]) {
                    addLines(out, field, box, *wrapped[i], true);
                    break;
                }
                const QVariant &value = row[compiled.slot];
                addText(out, field, box, valueText(compiled, value, field.displayFormat),
                        !isFigure(value, field.displayFormat));
                break;
            }
            case ItemKind::Calc:
                addText(out, static_cast<const TextItem &>(item), box,
                        numberText(compiled, accumulatorValue(accumulators[compiled.accumulator])), false);
                break;
            case ItemKind::SystemVariable:
                addText(out, static_cast<const TextItem &>(item), box,
                        systemText(static_cast<const SystemVariableItem &>(item), pageNumber), false);
                break;
            case ItemKind::Memo: {
                const auto &memo = static_cast<const MemoItem &>(item);
                addLines(out, memo, box, *wrapped[i], memo.stretch);
                break;
            }
            case ItemKind::Image: {
                const auto &image = static_cast<const ImageItem &>(item);
                if (!image.image().isNull())
                    out.elements.emplace_back(ImageRun{item.name(), box, image.image(), image.keepAspectRatio});
                break;
            }
            case ItemKind::Line:
                out.elements.emplace_back(lineRun(static_cast<const LineItem &>(item), box));
                break;
            case ItemKind::Shape: {
                const auto &shape = static_cast<const ShapeItem &>(item);
                out.elements.emplace_back(BoxRun{item.name(), box, shape.fill, shape.pen, shape.penWidth});
                break;
            }
            case ItemKind::CheckBox:
                out.elements.emplace_back(CheckRun{item.name(), box, static_cast<const CheckBoxItem &>(item).isChecked()});
                break;
            }
        }
        out.height = band.band->height() + extra;
        return out;
    }

    static void addFrame(Instance &out, const TextItem &item, const QRectF &box)
    {
        if (item.background.isValid() || item.border)
            out.elements.emplace_back(BoxRun{item.name(), box, item.background,
                                             item.border ? QColor(Qt::black) : QColor(), 0.75});
    }

    // A clipped text keeps the characters that fit its box; a figure is
    // kept whole.
    void addText(Instance &out, const TextItem &item, const QRectF &box, const QString &given, bool clipped)
    {
        addFrame(out, item, box);
        const QString text = printedText(given);
        // Blanks paint nothing (a format's empty section is a space).
        if (text.trimmed().isEmpty())
            return;
        const QString &shown = clipped ? measurer.fitted(text, item.font, box.width()) : text;
        if (!shown.isEmpty())
            out.elements.emplace_back(TextRun{item.name(), box, shown, item.font, item.alignment, item.color, clipped});
    }

    // Wrapped text, a line under the other; growing, the box follows the
    // lines, else the lines that do not fit its height are left out.
    static void addLines(Instance &out, const TextItem &item, const QRectF &box, const TextMeasurer::Wrapped &text,
                         bool grows)
    {
        const double height = grows ? std::max(box.height(), text.lines.size() * text.lineHeight) : box.height();
        addFrame(out, item, QRectF(box.topLeft(), QSizeF(box.width(), height)));
        for (qsizetype line = 0; line < text.lines.size(); ++line) {
            const double top = box.top() + line * text.lineHeight;
            if (!grows && top + text.lineHeight > box.bottom() + kEpsilon)
                break;
            if (!text.lines[line].isEmpty())
                out.elements.emplace_back(TextRun{item.name(), QRectF(box.left(), top, box.width(), text.lineHeight),
                                                  text.lines[line], item.font, item.alignment, item.color, true});
        }
    }

    static LineRun lineRun(const LineItem &item, const QRectF &box)
    {
        QLineF line;
        switch (item.position) {
        case LineItem::Position::Top: line = QLineF(box.topLeft(), box.topRight()); break;
        case LineItem::Position::Bottom: line = QLineF(box.bottomLeft(), box.bottomRight()); break;
        case LineItem::Position::Left: line = QLineF(box.topLeft(), box.bottomLeft()); break;
        case LineItem::Position::Right: line = QLineF(box.topRight(), box.bottomRight()); break;
        }
        return LineRun{item.name(), line, item.weight, item.color};
    }

    // Rows ------------------------------------------------------------------

    void checkGeneration() const
    {
        if (report.generation() != generation)
            throw ReportError(QStringLiteral("report '%1' was generated again; this generation can no longer read its rows")
                                  .arg(report.name()));
    }

    void readRow(Row &row) const
    {
        for (size_t s = 0; s < pipelineIndexOfSlot.size(); ++s)
            row[s] = pipeline->value(pipelineIndexOfSlot[s]);
    }

    void accumulate(const Row &row)
    {
        for (Accumulator &a : accumulators) {
            const QVariant value = a.slot >= 0 ? row[a.slot] : QVariant();
            if (a.slot >= 0 && (!value.isValid() || value.isNull()))
                continue;
            ++a.count;
            if (a.function == CalcItem::Function::Sum) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                if (ok)
                    a.sum += number;
            }
        }
    }

    void closeGroups(int fromLevel)
    {
        for (int level = int(groupFooters.size()) - 1; level >= fromLevel; --level) {
            Instance footerInstance = build(groupFooters[level], last, 0);
            footerInstance.serial = openSerials[level];
            queue.push_back(std::move(footerInstance));
        }
    }

    void openGroups(int fromLevel)
    {
        for (Accumulator &a : accumulators)
            if (a.resetLevel >= fromLevel) {
                a.sum = 0;
                a.count = 0;
            }
        for (int level = fromLevel; level < int(groupHeaders.size()); ++level) {
            openSerials[level] = ++serialCounter;
            Instance headerInstance = build(groupHeaders[level], current, 0);
            headerInstance.serial = openSerials[level];
            headerInstance.keepTogether = keepTogether[level];
            queue.push_back(std::move(headerInstance));
        }
    }

    // Reads one row (or notes the end) and queues the bands it prints.
    void fillOne()
    {
        if (!started) {
            started = true;
            checkGeneration();
            if (pipeline)
                pipeline->first();
        }
        if (pipeline)
            checkGeneration();
        if (!pipeline || pipeline->eof()) {
            if (hadRows)
                closeGroups(0);
            queue.push_back(build(summary, last, 0));
            exhausted = true;
            return;
        }
        readRow(current);
        int level = int(groupSlots.size());
        if (!hadRows) {
            level = 0;
        } else {
            for (size_t g = 0; g < groupSlots.size(); ++g)
                if (current[groupSlots[g]] != last[groupSlots[g]]) {
                    level = int(g);
                    break;
                }
            closeGroups(level);
        }
        openGroups(level);
        accumulate(current);
        queue.push_back(build(detail, current, 0));
        std::swap(last, current);
        hadRows = true;
        pipeline->next();
    }

    // The height of the group whose header leads the queue, up to its
    // footer; infinity once it exceeds `limit`.
    double groupHeight(double limit)
    {
        const int serial = queue.front().serial;
        double total = 0;
        size_t i = 0;
        for (;;) {
            for (; i < queue.size(); ++i) {
                const Instance &instance = queue[i];
                total += instance.height;
                if (total > limit + kEpsilon)
                    return std::numeric_limits<double>::infinity();
                if (instance.kind == BandKind::GroupFooter && instance.serial == serial)
                    return total;
            }
            if (exhausted)
                return total;
            fillOne();
        }
    }

    // Pages -----------------------------------------------------------------

    static void place(Page &page, Instance &instance, double top)
    {
        for (DisplayElement &element : instance.elements) {
            std::visit(
                [top](auto &e) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, LineRun>)
                        e.line.translate(0, top);
                    else
                        e.box.translate(0, top);
                },
                element);
            page.elements.push_back(std::move(element));
        }
    }

    void producePage()
    {
        Page page;
        page.number = int(pages.size()) + 1;
        page.size = pageSize;
        Instance top = build(header, last, page.number);
        Instance bottom = build(footer, last, page.number);
        const double limit = printable.bottom() - bottom.height;
        double cursor = printable.top();
        place(page, top, cursor);
        cursor += top.height;
        const double capacity = limit - cursor;
        bool hasBody = false;
        for (;;) {
            if (queue.empty()) {
                if (exhausted) {
                    finished = true;
                    break;
                }
                fillOne();
                continue;
            }
            if (queue.front().keepTogether && !queue.front().decided) {
                const double needed = groupHeight(capacity);
                queue.front().decided = true;
                // Moved whole to the next page, unless no page could hold it.
                if (hasBody && needed <= capacity + kEpsilon && cursor + needed > limit + kEpsilon)
                    break;
            }
            Instance &next = queue.front();
            if (hasBody && cursor + next.height > limit + kEpsilon)
                break;
            place(page, next, cursor);
            cursor += next.height;
            hasBody = hasBody || next.height > 0;
            queue.pop_front();
        }
        if (queue.empty() && exhausted)
            finished = true;
        place(page, bottom, limit);
        pages.push_back(std::move(page));
    }
};

Paginator::Paginator(Report &report)
    : d(std::make_unique<Impl>(report))
{
}

Paginator::~Paginator() = default;

const Page *Paginator::page(int index)
{
    if (index < 0)
        return nullptr;
    if (index < d->released)
        throw ReportError(QStringLiteral("report '%1': page %2 was released after it was printed")
                              .arg(d->report.name()).arg(index + 1));
    while (int(d->pages.size()) <= index && !d->finished)
        d->producePage();
    return index < int(d->pages.size()) ? &d->pages[index] : nullptr;
}

void Paginator::releasePagesBefore(int index)
{
    for (int i = d->released; i < std::min(index, int(d->pages.size())); ++i)
        std::vector<DisplayElement>().swap(d->pages[i].elements);
    d->released = std::max(d->released, std::min(index, int(d->pages.size())));
}

int Paginator::pageCount()
{
    while (!d->finished)
        d->producePage();
    return int(d->pages.size());
}

int Paginator::producedPageCount() const
{
    return int(d->pages.size());
}

bool Paginator::isFinished() const
{
    return d->finished;
}

} // namespace kovra::report
