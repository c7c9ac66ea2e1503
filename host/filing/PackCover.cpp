/*
 * Builds the pack's cover PDF from files already on disk. writePackCover reads the summary CSV,
 * has mapFigures total the CSV of each map that printed, adds the plant's details and the due-date
 * count, and hands one CoverData to writeCover. From there coverReport lays out a landscape page:
 * header, one detail line per map, two bar charts and a footer. Two tables tie the parts together:
 * kMaps gives a map's number, title and CSV columns, and kColumns gives the detail line's fields,
 * whose order lineRows must match. Failures come back as false with a text in *error.
 */
#include "PackCover.h"
#include "SystemErrors.h"

#include "PackFiles.h"
#include "PlantClock.h"

#include "Csv.h"
#include "DataPipeline.h"
#include "Database.h"
#include "Printing.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "TextMeasurer.h"

#include <QCoreApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>

namespace kovra::host {

namespace {

// Every text the cover prints, in the pack's language.
namespace text {
const QString title = QStringLiteral("Pacote do Mês - Mapas SIGSIF");
const QString screenCode = QStringLiteral("PCP063");
const QString plant = QStringLiteral("Empresa:");
const QString sif = QStringLiteral("SIF:");
const QString period = QStringLiteral("Período:");
const QString due = QStringLiteral("Prazo de entrega:");
const QString emitted = QStringLiteral("Emissão:");
const QString periodValue = QStringLiteral("%1 a %2");
const QString daysLeftOne = QStringLiteral("%1 (falta 1 dia útil)");
// Filled by two chained arg calls, the date first and the count second; the formatted date holds
// no percent sign that the second call could mistake for a place marker.
const QString daysLeftMany = QStringLiteral("%1 (faltam %2 dias úteis)");
const QString dueToday = QStringLiteral("%1 (vence hoje)");
const QString overdue = QStringLiteral("%1 (prazo vencido)");
const QString noDue = QStringLiteral("não definido");
const QString number = QStringLiteral("Nº");
const QString map = QStringLiteral("Mapa");
const QString outcome = QStringLiteral("Resultado");
const QString rows = QStringLiteral("Linhas");
const QString head = QStringLiteral("Cabeças");
const QString kg = QStringLiteral("Peso (kg)");
const QString leftOut = QStringLiteral("Fora do mapa");
const QString remark = QStringLiteral("Observação");
const QString headChart = QStringLiteral("Cabeças abatidas por dia");
const QString kgChart = QStringLiteral("Quilos produzidos por dia (peso das carcaças abatidas)");
const QString kgChartTonnes = QStringLiteral("Toneladas produzidas por dia (peso das carcaças abatidas)");
const QString chartSource = QStringLiteral("Fonte: Mapa de Abate - total %1");
const QString noMovement = QStringLiteral("Sem movimento de abate no período");
const QString noFigures = QStringLiteral("Sem movimento de abate: Mapa de Abate - %1");
const QString page = QStringLiteral("Página:");
const QString kgUnit = QStringLiteral("%1 kg");
const QString headUnit = QStringLiteral("%1 cabeças");
const QString noValueLabels = QStringLiteral("(os valores de cada dia estão no CSV do mapa)");
} // namespace text

// The maps in the pack's order, with their titles and the CSV columns their
// report totals add: the slaughter map counts a lot once (its *_LOTE
// columns), the stock map nets its sources in PESO.
struct MapTotals {
    const char *name;
    // Held as UTF-8 for its accents, so it is read with fromUtf8; the name and the column names go
    // through Latin-1 conversions and must stay plain ASCII.
    const char *title;
    const char *head; // null: no head of cattle
    const char *kg;   // null: no weight
    const char *day;  // null: no day of its own per row
};
// A map's position here is the number printed on the cover: abate is 01 and listagem 08. Inserting
// or moving an entry renumbers those after it.
constexpr MapTotals kMaps[] = {
    {"abate", "Mapa de Abate", "QUANTIDADE_LOTE", "PESO_TOTAL_LOTE", "DATA"},
    {"recebimento-interestadual", "Mapa de Recebimento Interestadual", nullptr, "QUANTIDADE", nullptr},
    {"recebimento-importacao", "Mapa de Recebimento de Importação", nullptr, "QUANTIDADE", nullptr},
    {"vendas-interestaduais", "Mapa de Vendas Interestadual", nullptr, "QUANTIDADE", nullptr},
    {"vendas-internacionais", "Mapa de Vendas Internacional", nullptr, "QUANTIDADE", nullptr},
    {"producao", "Mapa de Produção", nullptr, "QUANTIDADE", nullptr},
    {"estoque", "Mapa de Estoque", nullptr, "PESO", nullptr},
    {"listagem", "Listagem de Produtos", nullptr, nullptr, nullptr},
};

// The pointer is into the constant table, so it never expires. Null means an unknown name:
// mapFigures treats that as an error, while lineRows and mapTitle fall back to the name itself.
const MapTotals *mapTotals(const QString &name)
{
    for (const MapTotals &m : kMaps)
        if (name == QLatin1String(m.name))
            return &m;
    return nullptr;
}

// Counts from 1; an unknown name gives 0, which the cover prints as 00.
int mapNumberOf(const QString &name)
{
    int number = 0;
    for (const MapTotals &m : kMaps) {
        ++number;
        if (name == QLatin1String(m.name))
            return number;
    }
    return 0;
}

// Fixed to Brazilian Portuguese whatever the machine's locale, so 12345.6 kg prints as 12.345,600.
// Built on first use and shared afterwards.
const QLocale &plantLocale()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString kgText(double kg) { return plantLocale().toString(kg, 'f', 3); }
QString headText(double head) { return plantLocale().toString(head, 'f', 0); }

// A CSV number: a dot, nothing else; empty is none.
bool csvNumber(const QString &field, double *value)
{
    // An empty field adds nothing to a total and does not fail the map.
    if (field.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    *value = field.toDouble(&ok);
    return ok && std::isfinite(*value);
}

} // namespace

// Finds the map's columns by header name, then adds the rows up one at a time. The figures are
// reset first and filled as rows pass, so after a false return they may hold part of the file and
// must not be used.
bool mapFigures(const QString &map, const QByteArray &csv, MapFigures *figures, QString *error)
{
    *figures = MapFigures();
    const MapTotals *totals = mapTotals(map);
    if (!totals) {
        *error = QCoreApplication::translate("PackCover", "nenhum mapa se chama %1").arg(map);
        return false;
    }
    QList<QStringList> records;
    if (!kovra::csv::read(csv, &records, error))
        return false;
    if (records.isEmpty()) {
        *error = QCoreApplication::translate("PackCover", "não há linha de cabeçalho");
        return false;
    }
    // Takes the header off the list, leaving data rows alone in records.
    const QStringList header = records.takeFirst();
    // Gives -1 both for a column the map does not use and for one the CSV lacks; just the second
    // sets *error. When several are lacking, the message names the last one looked up.
    auto column = [&](const char *name) -> qsizetype {
        if (!name)
            return -1;
        const qsizetype at = header.indexOf(QString::fromLatin1(name));
        if (at < 0)
            *error = QCoreApplication::translate("PackCover", "não há coluna %1").arg(QString::fromLatin1(name));
        return at;
    };
    const qsizetype head = column(totals->head);
    const qsizetype kg = column(totals->kg);
    const qsizetype day = column(totals->day);
    // An index of -1 is a failure only where the table names a column, so the name is tested
    // beside it. Past this point a negative index simply means the map has no such figure.
    if ((totals->head && head < 0) || (totals->kg && kg < 0) || (totals->day && day < 0))
        return false;
    figures->hasHead = head >= 0;
    figures->hasKg = kg >= 0;
    for (const QStringList &record : records) {
        // The indexes come from the header, so a row of another length must be turned away before
        // it is indexed. The number reported counts the header as row 1: with no row accepted yet,
        // rows is 0 and the message says row 2.
        if (record.size() != header.size()) {
            *error = QStringLiteral("row %1 has %2 fields, the header %3").arg(figures->rows + 2).arg(record.size()).arg(header.size());
            return false;
        }
        double heads = 0;
        double kilos = 0;
        if ((head >= 0 && !csvNumber(record[head], &heads)) || (kg >= 0 && !csvNumber(record[kg], &kilos))) {
            *error = QStringLiteral("row %1 has a figure that is no number").arg(figures->rows + 2);
            return false;
        }
        figures->head += heads;
        figures->kg += kilos;
        if (day >= 0) {
            // The first ten characters are the date, so a value such as 2026-03-05T00:00:00 counts
            // under 2026-03-05.
            const QDate date = QDate::fromString(record[day].left(10), Qt::ISODate);
            if (!date.isValid()) {
                *error = QStringLiteral("row %1 has no date in %2").arg(figures->rows + 2).arg(header[day]);
                return false;
            }
            // A day seen for the first time starts at zero in the map, so several rows of one day
            // add up.
            if (head >= 0)
                figures->headByDay[date] += heads;
            if (kg >= 0)
                figures->kgByDay[date] += kilos;
        }
        // Counted last, so that the messages above still see the number of rows before this one.
        ++figures->rows;
    }
    return true;
}

// Walks the calendar one day at a time from tomorrow. From Thursday 2026-03-05 to Tuesday
// 2026-03-10, with no holiday between, it counts Friday, Monday and Tuesday: 3. An invalid date
// also gives 0, so 0 alone does not mean the deadline has come.
int businessDaysLeft(const DueRule &rule, const QDate &today, const QDate &due)
{
    if (!today.isValid() || !due.isValid())
        return 0;
    int days = 0;
    for (QDate d = today.addDays(1); d <= due; d = d.addDays(1))
        if (d.dayOfWeek() <= 5 && !rule.isHoliday(d))
            ++days;
    return days;
}

QDateTime plantClock(const QString &timeZone)
{
    return platform::plantNow(timeZone);
}

namespace {

using report::Band;
using report::FontStyle;
using report::LabelItem;

// Depends on the margins coverReport sets: 297 mm less 10 on each side. The rules, the charts and
// the right-hand items are placed from it.
constexpr double kWidth = 277;     // A4 landscape inside 10 mm margins
// A field starts 0.4 mm down and is 3.8 high, ending at 4.2, so 0.2 mm stays free below it.
constexpr double kLineHeight = 4.4; // one map's line

FontStyle font(double size, bool bold = false, bool italic = false)
{
    FontStyle f;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    return f;
}

// Returns the new item so that a caller can go on to set what is not a parameter here, such as the
// grey background of the screen code or the colour of a weekend's day number.
LabelItem &label(Band &band, const QString &name, const QString &caption, const QRectF &box, const FontStyle &f,
                 Qt::Alignment align = Qt::AlignLeft)
{
    auto &item = band.add<LabelItem>(name);
    item.setGeometry(box);
    item.setCaption(caption);
    item.font = f;
    item.alignment = align;
    return item;
}

void rule(Band &band, const QString &name, double y, double weight = 0.5)
{
    auto &line = band.add<report::LineItem>(name);
    line.setGeometry(QRectF(0, y, kWidth, 0));
    line.weight = weight;
}

// The columns of a map's line: heading, field, left edge, width, alignment.
struct Column {
    const QString *heading;
    const char *field;
    double x;
    double w;
    Qt::Alignment align;
};
// The order is a contract: coverReport names the fields from it and lineRows supplies values by
// position. The remark must stay last, since addLines and lineRows find it by the last index. Its
// right edge, 202 + 75, is exactly kWidth.
const Column kColumns[] = {
    {&text::number, "NUMERO", 0, 8, Qt::AlignLeft},
    {&text::map, "MAPA", 9, 62, Qt::AlignLeft},
    {&text::outcome, "RESULTADO", 72, 28, Qt::AlignLeft},
    {&text::rows, "LINHAS", 101, 18, Qt::AlignRight},
    {&text::head, "CABECAS", 120, 22, Qt::AlignRight},
    {&text::kg, "PESO", 143, 32, Qt::AlignRight},
    {&text::leftOut, "FORA", 176, 22, Qt::AlignRight},
    {&text::remark, "OBSERVACAO", 202, 75, Qt::AlignLeft},
};

QString dueText(const CoverData &data)
{
    if (!data.due.isValid())
        return text::noDue;
    const QString date = data.due.toString(QStringLiteral("dd/MM/yyyy"));
    const QDate today = data.emitted.date();
    // Tested before the count, because businessDaysLeft is 0 after the due date as well as on it.
    if (today > data.due)
        return text::overdue.arg(date);
    // Zero days can also come before the due date, when just weekend days or holidays remain: on a
    // Saturday with a Sunday deadline the bare date is printed, neither due today nor overdue.
    if (data.businessDaysLeft == 0)
        return today == data.due ? text::dueToday.arg(date) : date;
    return data.businessDaysLeft == 1 ? text::daysLeftOne.arg(date) : text::daysLeftMany.arg(date).arg(data.businessDaysLeft);
}

void addHeader(report::Report &r, const CoverData &data)
{
    Band &h = r.header();
    label(h, QStringLiteral("lblTitulo"), text::title, QRectF(0, 0, 200, 6), font(12, true));
    auto &code = label(h, QStringLiteral("lblCodigoTela"), text::screenCode, QRectF(kWidth - 18, 0.5, 18, 4.5), font(8, true),
                       Qt::AlignHCenter);
    code.background = QColor(Qt::lightGray);
    const FontStyle caption = font(8, true);
    const FontStyle value = font(8);
    const struct {
        const char *name;
        const QString *caption;
        QString value;
        double x;
        double y;
    } fields[] = {
        {"Empresa", &text::plant, data.plant, 0, 8},
        {"Periodo", &text::period, text::periodValue.arg(data.from.toString(QStringLiteral("dd/MM/yyyy")),
                                                         data.to.toString(QStringLiteral("dd/MM/yyyy"))), 0, 12.5},
        {"Emissao", &text::emitted, data.emitted.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), 0, 17},
        {"Sif", &text::sif, data.sif, 150, 8},
        {"Prazo", &text::due, dueText(data), 150, 12.5},
    };
    // Each field is a right-aligned 28 mm caption with its value 2 mm further on. A value box ends
    // 125 mm from the field's left edge, so the left group stops at 125, short of the right one at
    // 150, and that one stops at 275 of 277.
    for (const auto &f : fields) {
        const QString name = QString::fromLatin1(f.name);
        label(h, QStringLiteral("lbl%1Caption").arg(name), *f.caption, QRectF(f.x, f.y, 28, 3.8), caption, Qt::AlignRight);
        label(h, QStringLiteral("lbl%1").arg(name), f.value, QRectF(f.x + 30, f.y, 95, 3.8), value);
    }
    rule(h, QStringLiteral("linCabecalho"), 22.5);
    // Headings take the same left edge, width and alignment as the detail fields in addLines,
    // which keeps them above their figures.
    for (const Column &c : kColumns)
        label(h, QStringLiteral("lblCol%1").arg(QString::fromLatin1(c.field)), *c.heading, QRectF(c.x, 23.5, c.w, 3.8),
              font(8, true), c.align);
    rule(h, QStringLiteral("linColunas"), 28, 0.3);
    h.setHeight(29);
}

// Shared by the field that draws the remark and by lineRows, which measures it; a different font
// in either place would make the cut text too long or too short.
FontStyle remarkFont()
{
    return font(7);
}

void addLines(report::Report &r)
{
    Band &d = r.detail();
    for (const Column &c : kColumns) {
        auto &field = d.add<report::FieldItem>(QStringLiteral("fld%1").arg(QString::fromLatin1(c.field)));
        field.dataField = QString::fromLatin1(c.field);
        field.setGeometry(QRectF(c.x, 0.4, c.w, 3.8));
        // The last column is recognised by its address in the table, not by its field name.
        field.font = &c == &kColumns[std::size(kColumns) - 1] ? remarkFont() : font(8);
        field.alignment = c.align;
    }
    d.setHeight(kLineHeight);
}

// The screen's message in the width of its column, cut at a word's end
// with an ellipsis when longer (the summary keeps it whole).
QString elided(const QString &message, const FontStyle &f, double width, report::TextMeasurer &measurer)
{
    // Line breaks and runs of blanks become single blanks, so the message stays on the one line
    // its field has.
    const QString text = message.simplified();
    if (measurer.width(text, f) <= width)
        return text;
    const QString ellipsis = QStringLiteral("…");
    // Room for the ellipsis is taken off first, so the cut text and the ellipsis together still
    // fit the column.
    QString cut = measurer.fitted(text, f, width - measurer.width(ellipsis, f));
    // Steps back to the last blank when the cut falls inside a word: if "saldo neg" is what fits
    // of "saldo negativo", "saldo" remains. When the next character is a blank the last word is
    // whole and stays, and a single long word, having no blank, is cut where it stands.
    if (const qsizetype blank = cut.lastIndexOf(QLatin1Char(' ')); blank > 0 && blank < text.size() && text[cut.size()] != QLatin1Char(' '))
        cut.truncate(blank);
    return cut.trimmed() + ellipsis;
}

QList<QVariantList> lineRows(const CoverData &data)
{
    report::TextMeasurer measurer;
    const Column &remark = kColumns[std::size(kColumns) - 1];
    QList<QVariantList> rows;
    for (const CoverLine &line : data.lines) {
        const MapTotals *totals = mapTotals(line.map);
        const MapFigures &f = line.figures;
        // A map that did not print still has a MapFigures full of zeros; its cells are left blank
        // so that they are not read as real totals.
        const bool figures = line.printed;
        // Values follow the order of kColumns, one for each column. The number is padded to two
        // digits, so 1 becomes 01.
        rows << QVariantList{QStringLiteral("%1").arg(mapNumberOf(line.map), 2, 10, QLatin1Char('0')),
                             totals ? QString::fromUtf8(totals->title) : line.map,
                             line.outcome,
                             figures ? QString::number(f.rows) : QString(),
                             figures && f.hasHead ? headText(f.head) : QString(),
                             figures && f.hasKg ? kgText(f.kg) : QString(),
                             line.leftOut,
                             elided(line.message, remarkFont(), remark.w - 0.5, measurer)};
    }
    return rows;
}

// The day labels' and value labels' font.
const FontStyle kSmall = font(6);

struct Series {
    // Keeps the item names of the two charts apart, since both draw the same days in one band.
    QString prefix; // of the items' names
    QString title;
    QColor color;
    QMap<QDate, double> values;
    bool weight = false; // kg, else head of cattle
};

// One bar chart, day by day from `from` to `to`, its top at y in the band.
// The value above each bar is printed when every one fits its day's column
// (the weight in tonnes when kilos do not fit), else none is.
void addChart(Band &band, const Series &series, const QDate &from, const QDate &to, double y, double height,
              const QString &emptyNote, report::TextMeasurer &measurer)
{
    // Both end days count: 1 to 31 March is 30 days apart, so 31 columns of about 8.9 mm. The
    // minimum of 1 keeps the division below sound when the dates are reversed.
    const qint64 days = std::max<qint64>(1, from.daysTo(to) + 1);
    const double column = kWidth / double(days);
    // The 6.5 mm above hold the title and the 4.5 mm below the baseline hold the day numbers. The
    // first chart, at y 2 and 56 high, plots between 8.5 and 53.5.
    const double plotTop = y + 6.5;
    const double baseline = y + height - 4.5;
    const double valueHeight = 3;
    double max = 0;
    double total = 0;
    for (double v : series.values) {
        max = std::max(max, v);
        total += v;
    }

    // The text that is measured is also the text that is drawn. 12345.6 kg gives 12.346 in kilos
    // and 12,3 in tonnes; head of cattle ignore the tonnes flag.
    auto valueText = [&](double v, bool tonnes) {
        if (!series.weight)
            return headText(v);
        return tonnes ? plantLocale().toString(v / 1000, 'f', 1) : plantLocale().toString(v, 'f', 0);
    };
    auto fits = [&](bool tonnes) {
        for (double v : series.values)
            if (v > 0 && measurer.width(valueText(v, tonnes), kSmall) > column - 0.6)
                return false;
        return true;
    };
    // Kilos are tried first, then tonnes for the weight chart alone. The double assignment sets
    // tonnes only when they fit, so a chart without value labels keeps its title in kilos.
    bool tonnes = false;
    bool values = fits(false);
    if (!values && series.weight)
        values = tonnes = fits(true);

    const QString title = series.weight && tonnes ? text::kgChartTonnes : series.title;
    label(band, series.prefix + QStringLiteral("Titulo"), title, QRectF(0, y, 120, 4), font(9, true));
    // The total stays in kilos even when the bars are labelled in tonnes, the same form as in the
    // map's line above.
    const QString source = max > 0 ? text::chartSource.arg(series.weight ? text::kgUnit.arg(kgText(total))
                                                                         : text::headUnit.arg(headText(total)))
                                   : QString();
    label(band, series.prefix + QStringLiteral("Fonte"),
          values || max <= 0 ? source : source + QLatin1Char(' ') + text::noValueLabels, QRectF(122, y + 0.5, kWidth - 122, 3.4),
          font(7, false, true), Qt::AlignRight);

    auto &axis = band.add<report::LineItem>(series.prefix + QStringLiteral("Eixo"));
    axis.setGeometry(QRectF(0, baseline, kWidth, 0));
    axis.weight = 0.5;

    // Day numbers, every day when they fit, else every n-th.
    double widest = 0;
    // Measures the numbers 1 to 31 whatever the period, so the spacing does not depend on which
    // days it holds.
    for (int d = 1; d <= 31; ++d)
        widest = std::max(widest, measurer.width(QString::number(d), kSmall));
    // With numbers 2.4 mm wide, 3.2 mm are needed for each: a 31-day month has room for every day,
    // while a 365-day period has columns of 0.76 mm and prints every fifth.
    const int step = std::max(1, int(std::ceil((widest + 0.8) / column)));
    const double dayWidth = std::max(column, widest + 0.8);
    // Leaves the height of a value label above the tallest bar. In the first chart that gives 41.7
    // mm to the largest day, so with a maximum of 500 head a day of 250 is 20.85 mm high.
    const double barTopLimit = plotTop + valueHeight + 0.3;
    const double scale = max > 0 ? (baseline - barTopLimit) / max : 0;
    int index = 0;
    // The index moves on with the day, even past the continue below, because it alone decides
    // where each column stands.
    for (QDate day = from; day <= to; day = day.addDays(1), ++index) {
        const double x = index * column;
        const QString key = series.prefix + day.toString(QStringLiteral("yyyyMMdd"));
        if (index % step == 0) {
            auto &dayLabel = label(band, key + QStringLiteral("Dia"), QString::number(day.day()),
                                   QRectF(x + column / 2 - dayWidth / 2, baseline + 0.6, dayWidth, 3), kSmall,
                                   Qt::AlignHCenter);
            // The weekend in grey: the plant's slow days stand out.
            if (day.dayOfWeek() >= 6)
                dayLabel.color = QColor(0x80, 0x80, 0x80);
        }
        // A day without rows reads as 0 and gets no bar; its number is already drawn above, so the
        // axis keeps its gaps.
        const double v = series.values.value(day);
        if (v <= 0)
            continue;
        // A very small day still gets a visible 0.3 mm bar.
        const double barHeight = std::max(0.3, v * scale);
        auto &bar = band.add<report::ShapeItem>(key + QStringLiteral("Barra"));
        const double barWidth = column * 0.62;
        bar.setGeometry(QRectF(x + (column - barWidth) / 2, baseline - barHeight, barWidth, barHeight));
        bar.fill = series.color;
        bar.pen = QColor();
        if (values)
            label(band, key + QStringLiteral("Valor"), valueText(v, tonnes),
                  QRectF(x, baseline - barHeight - valueHeight - 0.2, column, valueHeight), kSmall, Qt::AlignHCenter);
    }
    if (max <= 0)
        label(band, series.prefix + QStringLiteral("SemMovimento"), emptyNote,
              QRectF(0, plotTop + (baseline - plotTop) / 2 - 2.5, kWidth, 5), font(10, false, true), Qt::AlignHCenter)
            .color = QColor(0x60, 0x60, 0x60);
}

void addCharts(report::Report &r, const CoverData &data)
{
    const CoverLine *slaughter = nullptr;
    for (const CoverLine &line : data.lines)
        if (line.map == QLatin1String("abate"))
            slaughter = &line;
    const bool printed = slaughter && slaughter->printed;
    // The note is shown by addChart only when the series has nothing above zero. It tells apart a
    // pack with no slaughter line (a dash), a map that printed but had no movement, and a map that
    // did not print, for which the outcome is quoted.
    const QString note = !slaughter ? text::noFigures.arg(QStringLiteral("-"))
                         : printed ? text::noMovement
                                   : text::noFigures.arg(slaughter->outcome);
    Band &s = r.summary();
    report::TextMeasurer measurer;
    const double height = 56;
    // An unprinted map gives an empty series, which is what makes addChart write the note in place
    // of bars.
    const Series head{QStringLiteral("cab"), text::headChart, QColor(0x3b, 0x6e, 0xa5),
                      printed ? slaughter->figures.headByDay : QMap<QDate, double>(), false};
    const Series kg{QStringLiteral("kg"), text::kgChart, QColor(0x4f, 0x8a, 0x3c),
                    printed ? slaughter->figures.kgByDay : QMap<QDate, double>(), true};
    addChart(s, head, data.from, data.to, 2, height, note, measurer);
    addChart(s, kg, data.from, data.to, 4 + height, height, note, measurer);
    // The second chart starts at 60 and is 56 high, so the band ends at 116 together with it.
    s.setHeight(4 + 2 * height);
}

void addFooter(report::Report &r)
{
    Band &f = r.footer();
    rule(f, QStringLiteral("linRodape"), 0.5);
    label(f, QStringLiteral("lblEmissaoRodapeCaption"), text::emitted, QRectF(0, 1.5, 13, 3.4), font(7));
    auto &stamp = f.add<report::SystemVariableItem>(QStringLiteral("sysEmissao"));
    stamp.variable = report::SystemVariableItem::Variable::PrintDateTime;
    // This pattern writes the minutes as nn and the month as mm, unlike the Qt pattern used for
    // the same stamp in the header.
    stamp.displayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    stamp.setGeometry(QRectF(13, 1.5, 40, 3.4));
    label(f, QStringLiteral("lblPaginaCaption"), text::page, QRectF(kWidth - 30, 1.5, 14, 3.4), font(7),
          Qt::AlignRight);
    auto &page = f.add<report::SystemVariableItem>(QStringLiteral("sysPagina"));
    page.variable = report::SystemVariableItem::Variable::PageNumber;
    page.setGeometry(QRectF(kWidth - 15, 1.5, 15, 3.4));
    f.setHeight(5.5);
}

// The rows of the map lines live as long as the report that reads them.
class CoverReport : public report::Report {
public:
    CoverReport(const QStringList &fields, const QList<QVariantList> &rows)
        : report::Report(QStringLiteral("ppCapa"))
        , pipeline_(fields, rows)
    {
        // Done in the body because the base class is constructed before pipeline_; by now the
        // member exists and its address can be handed over.
        setPipeline(&pipeline_);
    }

private:
    report::MemoryPipeline pipeline_;
};

} // namespace

// Only builds the report; nothing is written here. Field names and rows come from the same column
// table, so the names line up with the values lineRows gives.
std::shared_ptr<report::Report> coverReport(const CoverData &data)
{
    QStringList fields;
    for (const Column &c : kColumns)
        fields << QString::fromLatin1(c.field);
    auto r = std::make_shared<CoverReport>(fields, lineRows(data));
    r->title = text::title;
    r->author = data.plant;
    r->periodFrom = data.from;
    r->periodTo = data.to;
    r->deviceType = report::Report::DeviceType::Printer;
    r->page.orientation = report::PageSetup::Orientation::Landscape;
    r->page.margins = QMarginsF(10, 10, 10, 10);
    const QDateTime emitted = data.emitted;
    // Captures a copy of the emission time, not the caller's data, which may be gone when the
    // report is paginated. With a fixed clock the report's own time agrees with the one in the
    // header.
    r->clock = [emitted] { return emitted; };
    addHeader(*r, data);
    addLines(*r);
    addCharts(*r, data);
    addFooter(*r);
    return r;
}

// Building the report is inside the try as well, so an exception from the layout or from the
// writer becomes a message and false.
bool writeCover(const CoverData &data, const QString &path, QString *error)
{
    try {
        const auto r = coverReport(data);
        report::writePdfFile(*r, path);
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

QString mapTitle(const QString &map)
{
    const MapTotals *totals = mapTotals(map);
    return totals ? QString::fromUtf8(totals->title) : map;
}

// The fallbacks are set first: with no database, or no row for the company, the caller is left
// with the code as the name and an empty inspection number.
void readPlant(data::Database *database, double company, QString *plant, QString *sif)
{
    *plant = QString::number(company, 'f', 0);
    sif->clear();
    if (!database)
        return;
    data::Query q(database->alias());
    q.setSql(QStringLiteral("SELECT e.razao_social, e.sif FROM KOVRA_FIS.EMPRESA e WHERE e.codigo_empresa = :codigo_empresa"));
    q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(company);
    q.open();
    if (!q.eof()) {
        const QString name = q.fieldByName(QStringLiteral("razao_social")).asString().trimmed();
        if (!name.isEmpty())
            *plant = name;
        // A null is left as empty text; read as a number it could be printed as if it were a real
        // one.
        if (!q.fieldByName(QStringLiteral("sif")).isNull()) {
            // Whole numbers are written in full, because QString::number alone keeps six
            // significant digits and would turn 1234567 into 1.23457e+06.
            const double number = q.fieldByName(QStringLiteral("sif")).asFloat();
            *sif = std::trunc(number) == number ? QString::number(number, 'f', 0) : QString::number(number);
        }
    }
    q.close();
}

// Collects everything before drawing: a CSV that cannot be read, or a summary without a company
// and period, stops the work before the PDF is begun.
bool writePackCover(const CoverInput &input, const QString &path, QString *error)
{
    QList<QStringList> records;
    if (!kovra::csv::read(input.summary, &records, error) || records.isEmpty()) {
        // Keeps the reader's own reason when there is one. A summary that reads well but has no
        // records leaves none, so this text is used; *error should therefore arrive empty.
        if (error->isEmpty())
            *error = QCoreApplication::translate("PackCover", "o resumo está vazio");
        return false;
    }
    const QStringList header = records.takeFirst();
    // A missing column or a short record yields empty text instead of failing here; an absent date
    // or company is then caught by the check after the loop.
    const auto at = [&](const QStringList &record, const char *name) {
        const qsizetype i = header.indexOf(QString::fromLatin1(name));
        return i >= 0 && i < record.size() ? record[i] : QString();
    };
    CoverData data;
    bool company = false;
    double code = 0;
    try {
        for (const QStringList &record : records) {
            CoverLine line;
            line.map = at(record, "mapa");
            line.outcome = at(record, "resultado");
            line.message = at(record, "mensagem");
            line.leftOut = at(record, "fora_do_mapa");
            // The period, due date and company are set again by each record, so those of the last
            // one stand.
            data.from = QDate::fromString(at(record, "inicio"), QStringLiteral("dd/MM/yyyy"));
            data.to = QDate::fromString(at(record, "fim"), QStringLiteral("dd/MM/yyyy"));
            data.due = QDate::fromString(at(record, "prazo"), QStringLiteral("dd/MM/yyyy"));
            code = at(record, "empresa").toDouble(&company);
            // The map printed when the summary lists its files: its CSV is
            // among them, beside the summary.
            for (const QString &file : at(record, "arquivos").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // Names are separated by blanks, so a file name cannot contain one. The PDFs in
                // the list are passed over, as are names plainName does not accept, before the
                // name is joined to the folder.
                if (!file.endsWith(QStringLiteral(".csv")) || !packfiles::plainName(file))
                    continue;
                QFile csv(QDir(input.folder).filePath(file));
                if (!csv.open(QIODevice::ReadOnly)) {
                    *error = QCoreApplication::translate("PackCover", "não foi possível ler %1: %2").arg(file, platform::inUserLanguage(csv.errorString()));
                    return false;
                }
                QString why;
                if (!mapFigures(line.map, csv.readAll(), &line.figures, &why)) {
                    *error = QCoreApplication::translate("PackCover", "não foi possível ler %1: %2").arg(file, why);
                    return false;
                }
                // Set after the figures have been read, since lineRows and addCharts take it as
                // leave to show them.
                line.printed = true;
            }
            data.lines << line;
        }
        // Also stops a summary that has just its header. The due date is not required: without
        // one, dueText prints that it is not defined.
        if (!data.from.isValid() || !data.to.isValid() || !company) {
            *error = QCoreApplication::translate("PackCover", "o resumo não nomeia uma empresa e um período");
            return false;
        }
        // Inside the try because the query may throw; it waits until the company code is known to
        // be a number.
        readPlant(input.database, code, &data.plant, &data.sif);
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    // The clock is read once, so the header, the footer and the day count use the same moment even
    // if midnight passes while the cover is made.
    data.emitted = plantClock(input.timeZone);
    data.businessDaysLeft = businessDaysLeft(input.rule, data.emitted.date(), data.due);
    return writeCover(data, path, error);
}

} // namespace kovra::host
