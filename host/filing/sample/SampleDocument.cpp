/*
 * Turns a finished sample, its sections with their compared lines and notes, into a CSV text and a
 * landscape PDF. sampleCsv flattens the data into records of ten fields, the first of which tells
 * the record's kind. writeSamplePdf flattens it separately, through reportRows, lays out header,
 * grouped detail, signature block and footer, and has the report engine write the file. Both take
 * their counts from SampleSection and their section names from sectionName, so the two outputs
 * agree on them.
 */
#include "SampleDocument.h"

#include "Csv.h"
#include "DataPipeline.h"
#include "Printing.h"
#include "Report.h"
#include "ReportItem.h"

#include <QColor>

#include <algorithm>
#include <exception>

namespace kovra::host::sample {

// Every text the document prints is the inspection's language, whatever
// the language of the messages: the inspector reads it beside the maps.
namespace text {
// The column and header tables further down point at several of these texts instead of copying
// them, so they have to stay objects that live as long as the program.
const QString title = QStringLiteral("Amostra Trimestral - Mapas SIGSIF");
const QString plant = QStringLiteral("Empresa:");
const QString sif = QStringLiteral("SIF:");
const QString quarter = QStringLiteral("Trimestre:");
const QString days = QStringLiteral("Dias:");
const QString how = QStringLiteral("Escolha:");
const QString emitted = QStringLiteral("Emissão:");
const QString map = QStringLiteral("Mapa");
const QString line = QStringLiteral("Linha");
const QString filed = QStringLiteral("Arquivado");
const QString now = QStringLiteral("Agora (registros)");
const QString result = QStringLiteral("Resultado");
const QString summary = QStringLiteral("Resumo por dia");
const QString dayTitle = QStringLiteral("Dia %1: abate e vendas");
const QString monthTitle = QStringLiteral("Mês %1: produção e estoque");
const QString counts = QStringLiteral("%1 linhas: %2 conferem, %3 diferem");
const QString signatures = QStringLiteral("Conferência da amostra");
const QString inspector = QStringLiteral("Pela inspeção (SIF): nome, assinatura e carimbo");
const QString company = QStringLiteral("Pela empresa: nome, cargo e assinatura");
const QString date = QStringLiteral("Data: ____/____/________");
const QString page = QStringLiteral("Página:");
} // namespace text

// Counted anew from the lines on each call, so differing(), the size less this, cannot drift from
// it.
int SampleSection::agreeing() const
{
    return int(std::count_if(lines.begin(), lines.end(), [](const SampleLine &l) { return l.agrees; }));
}

QString sampleStem(const Quarter &quarter)
{
    // The year is padded to four digits: quarter 1 of 2026 gives amostra-1-2026, and the year 26
    // would give 0026.
    return QStringLiteral("amostra-%1-%2").arg(quarter.number).arg(quarter.year, 4, 10, QLatin1Char('0'));
}

QString sectionName(const SampleSection &section)
{
    // A valid day decides the name, and the month is then not read.
    return section.day.isValid() ? section.day.toString(QStringLiteral("dd/MM/yyyy")) : section.month.toString(QStringLiteral("MM/yyyy"));
}

namespace {

QString sectionTitle(const SampleSection &section)
{
    return section.day.isValid() ? text::dayTitle.arg(sectionName(section)) : text::monthTitle.arg(sectionName(section));
}

QString daysText(const QList<QDate> &days)
{
    QStringList names;
    for (const QDate &day : days)
        names << day.toString(QStringLiteral("dd/MM/yyyy"));
    return names.join(QStringLiteral(", "));
}

} // namespace

QByteArray sampleCsv(const SampleDocumentData &data)
{
    // Each record below fills all ten columns, with empty texts where its kind has no value, so
    // the values stay under their headings.
    QList<QStringList> records{{QStringLiteral("TIPO"), QStringLiteral("SECAO"), QStringLiteral("MAPA"), QStringLiteral("LINHA"),
                                QStringLiteral("ARQUIVADO"), QStringLiteral("AGORA"), QStringLiteral("RESULTADO"),
                                QStringLiteral("LINHAS"), QStringLiteral("CONFEREM"), QStringLiteral("DIFEREM")}};
    // The name goes under MAPA and the value under LINHA; SECAO stays empty because these belong
    // to the whole document.
    const auto heading = [&](const QString &name, const QString &value) {
        records << QStringList{QStringLiteral("amostra"), {}, name, value, {}, {}, {}, {}, {}, {}};
    };
    heading(QStringLiteral("empresa"), data.plant);
    heading(QStringLiteral("sif"), data.sif);
    heading(QStringLiteral("trimestre"), QStringLiteral("%1/%2").arg(data.quarter.number).arg(data.quarter.year));
    heading(QStringLiteral("dias"), daysText(data.days));
    heading(QStringLiteral("escolha"), data.how);
    heading(QStringLiteral("emissao"), data.emitted.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    for (const SampleSection &section : data.sections)
        records << QStringList{QStringLiteral("resumo"), sectionName(section), {}, {}, {}, {}, {},
                               QString::number(section.lines.size()), QString::number(section.agreeing()),
                               QString::number(section.differing())};
    // A second pass, so that the summary records all stand before the first detail. A registro
    // record repeats the map of its line but puts its own text under LINHA.
    for (const SampleSection &section : data.sections) {
        for (const QString &note : section.notes)
            records << QStringList{QStringLiteral("nota"), sectionName(section), {}, note, {}, {}, {}, {}, {}, {}};
        for (const SampleLine &line : section.lines) {
            records << QStringList{QStringLiteral("linha"), sectionName(section), line.map, line.line, line.filed, line.now,
                                   line.result, {}, {}, {}};
            for (const QString &record : line.records)
                records << QStringList{QStringLiteral("registro"), sectionName(section), line.map, record, {}, {}, {}, {}, {}, {}};
        }
    }
    return csv::text(records);
}

namespace {

using report::Band;
using report::FontStyle;
using report::LabelItem;

constexpr double kWidth = 277; // A4 landscape inside 10 mm margins

FontStyle font(double size, bool bold = false)
{
    FontStyle f;
    f.size = size;
    f.bold = bold;
    return f;
}

// The band holds the item; the returned reference lets a caller style it further, as addHeader
// does for the shaded code box.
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

// A rule is a line item of no height. Without x and width it runs across the full width.
void rule(Band &band, const QString &name, double y, double x = 0, double width = kWidth, double weight = 0.4)
{
    auto &line = band.add<report::LineItem>(name);
    line.setGeometry(QRectF(x, y, width, 0));
    line.weight = weight;
}

// heading points at a text constant and is null in kRecord, so only the entries of kColumns may
// have it read.
struct Column {
    const QString *heading;
    const char *field;
    double x;
    double w;
};
// Each column starts 1 mm after the one before it ends (0 + 30 = 30, then 31), and the last ends
// at 224 + 53 = 277, the full width. A new column here also needs its value in every row of
// reportRows.
const Column kColumns[] = {
    {&text::map, "MAPA", 0, 30},
    {&text::line, "LINHA", 31, 98},
    {&text::filed, "ARQUIVADO", 130, 46},
    {&text::now, "AGORA", 177, 46},
    {&text::result, "RESULTADO", 224, 53},
};
// A record's line, under its row, and a note of the section: wider than
// the row's own column.
const Column kRecord{nullptr, "REGISTRO", 36, 187};

class SampleReport : public report::Report {
public:
    // The pipeline is a member and so is built after the base class, which is why it is attached
    // in the body. The rows then live as long as the report that reads them.
    SampleReport(const QStringList &fields, const QList<QVariantList> &rows)
        : report::Report(QStringLiteral("ppAmostra"))
        , pipeline_(fields, rows)
    {
        setPipeline(&pipeline_);
    }

private:
    report::MemoryPipeline pipeline_;
};

// The rows the report reads: the summary's section first, a line per day,
// then each day's lines with their records under them.
QList<QVariantList> reportRows(const SampleDocumentData &data)
{
    // Each row holds eight values in the order of the field list in writeSamplePdf: SECAO, TITULO,
    // the five of kColumns, then REGISTRO. A change of order in one place has to be made in the
    // other.
    QList<QVariantList> rows;
    const QString summaryKey = QStringLiteral("00");
    // The summary borrows MAPA for the section's name and LINHA for its counts.
    for (const SampleSection &section : data.sections)
        rows << QVariantList{summaryKey, text::summary, sectionName(section),
                             text::counts.arg(section.lines.size()).arg(section.agreeing()).arg(section.differing()),
                             QString(), QString(), QString(), QString()};
    for (qsizetype s = 0; s < data.sections.size(); ++s) {
        const SampleSection &section = data.sections.at(s);
        // Keyed by position, not title, so sections stay apart even under equal titles. They start
        // at 01, which leaves 00 to the summary.
        const QString key = QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0'));
        const QString title = sectionTitle(section);
        for (const QString &note : section.notes)
            rows << QVariantList{key, title, QString(), QString(), QString(), QString(), QString(), note};
        for (const SampleLine &line : section.lines) {
            rows << QVariantList{key, title, line.map, line.line, line.filed, line.now, line.result, QString()};
            for (const QString &record : line.records)
                rows << QVariantList{key, title, QString(), QString(), QString(), QString(), QString(), record};
        }
        // Without a row of its own an empty section would have nothing to carry its key and title
        // into the report.
        if (section.notes.isEmpty() && section.lines.isEmpty())
            rows << QVariantList{key, title, QString(), QString(), QString(), QString(), QString(), QStringLiteral("sem linhas")};
    }
    return rows;
}

void addHeader(report::Report &r, const SampleDocumentData &data)
{
    Band &h = r.header();
    label(h, QStringLiteral("lblTitulo"), text::title, QRectF(0, 0, 200, 6), font(12, true));
    auto &code = label(h, QStringLiteral("lblCodigoTela"), QStringLiteral("PCP063"), QRectF(kWidth - 18, 0.5, 18, 4.5), font(8, true),
                       Qt::AlignHCenter);
    code.background = QColor(Qt::lightGray);
    const struct {
        const char *name;
        const QString *caption;
        QString value;
        double x;
        double y;
        double w;
    } fields[] = {
        {"Empresa", &text::plant, data.plant, 0, 8, 110},
        {"Sif", &text::sif, data.sif, 150, 8, 40},
        {"Trimestre", &text::quarter, QStringLiteral("%1/%2").arg(data.quarter.number).arg(data.quarter.year), 0, 12, 40},
        {"Emissao", &text::emitted, data.emitted.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), 150, 12, 60},
        {"Dias", &text::days, daysText(data.days), 0, 16, 245},
        {"Escolha", &text::how, data.how, 0, 20, 245},
    };
    // A caption ends at x + 18 and its value starts at x + 20, so the right-aligned captions keep
    // a 2 mm gap.
    for (const auto &f : fields) {
        const QString name = QString::fromLatin1(f.name);
        label(h, QStringLiteral("lbl%1Caption").arg(name), *f.caption, QRectF(f.x, f.y, 18, 3.8), font(8, true), Qt::AlignRight);
        label(h, QStringLiteral("lbl%1").arg(name), f.value, QRectF(f.x + 20, f.y, f.w, 3.8), font(8));
    }
    rule(h, QStringLiteral("linCabecalho"), 25);
    for (const Column &c : kColumns)
        label(h, QStringLiteral("lblCol%1").arg(QString::fromLatin1(c.field)), *c.heading, QRectF(c.x, 26, c.w, 3.8),
              font(8, true));
    rule(h, QStringLiteral("linColunas"), 30.5, 0, kWidth, 0.3);
    h.setHeight(31.5);
}

void addSections(report::Report &r)
{
    report::Group &g = r.addGroup(QStringLiteral("grpSecao"), QStringLiteral("SECAO"));
    auto &title = g.header().add<report::FieldItem>(QStringLiteral("fldTitulo"));
    title.dataField = QStringLiteral("TITULO");
    title.setGeometry(QRectF(0, 1.5, kWidth, 4.2));
    title.font = font(9, true);
    g.header().setHeight(6.5);
    Band &d = r.detail();
    for (const Column &c : kColumns) {
        auto &field = d.add<report::FieldItem>(QStringLiteral("fld%1").arg(QString::fromLatin1(c.field)));
        field.dataField = QString::fromLatin1(c.field);
        field.setGeometry(QRectF(c.x, 0.3, c.w, 3.4));
        field.font = font(7);
        field.wrap = true;
    }
    // REGISTRO lies at the same height as the columns and spans 36 to 223, across LINHA, ARQUIVADO
    // and AGORA. Nothing overprints because reportRows leaves the columns empty wherever it fills
    // this field.
    auto &record = d.add<report::FieldItem>(QStringLiteral("fldREGISTRO"));
    record.dataField = QString::fromLatin1(kRecord.field);
    record.setGeometry(QRectF(kRecord.x, 0.3, kRecord.w, 3.4));
    record.font = font(6.5);
    record.color = QColor(60, 60, 60);
    record.wrap = true;
    d.setHeight(4);
}

// The closing block the inspector and the plant sign.
void addSignatures(report::Report &r)
{
    Band &s = r.summary();
    label(s, QStringLiteral("lblAssinaturas"), text::signatures, QRectF(0, 4, 120, 4.5), font(9, true));
    const struct {
        const char *name;
        const QString *who;
        double x;
    } blocks[] = {{"Inspecao", &text::inspector, 0}, {"Empresa", &text::company, 145}};
    for (const auto &b : blocks) {
        const QString name = QString::fromLatin1(b.name);
        // The heading ends at 8.5 and the rule sits at 24, which leaves the space between for the
        // signature and stamp. The two blocks take 0 to 125 and 145 to 270.
        rule(s, QStringLiteral("linAssinatura%1").arg(name), 24, b.x, 125, 0.4);
        label(s, QStringLiteral("lblAssinatura%1").arg(name), *b.who, QRectF(b.x, 25, 125, 3.8), font(8));
        label(s, QStringLiteral("lblData%1").arg(name), text::date, QRectF(b.x, 31, 125, 3.8), font(8));
    }
    s.setHeight(36);
}

void addFooter(report::Report &r)
{
    Band &f = r.footer();
    rule(f, QStringLiteral("linRodape"), 0.5);
    label(f, QStringLiteral("lblTituloRodape"), text::title, QRectF(0, 1.5, 120, 3.4), font(7));
    // Caption and number stand side by side at the right edge, at 247 to 261 and 262 to 277.
    label(f, QStringLiteral("lblPaginaCaption"), text::page, QRectF(kWidth - 30, 1.5, 14, 3.4), font(7), Qt::AlignRight);
    auto &page = f.add<report::SystemVariableItem>(QStringLiteral("sysPagina"));
    page.variable = report::SystemVariableItem::Variable::PageNumber;
    page.setGeometry(QRectF(kWidth - 15, 1.5, 15, 3.4));
    f.setHeight(5.5);
}

} // namespace

bool writeSamplePdf(const SampleDocumentData &data, const QString &path, QString *error)
{
    // Building the report and writing it both happen inside the try, so a std::exception from
    // either becomes false with its text in *error.
    try {
        QStringList fields{QStringLiteral("SECAO"), QStringLiteral("TITULO")};
        for (const Column &c : kColumns)
            fields << QString::fromLatin1(c.field);
        fields << QString::fromLatin1(kRecord.field);
        SampleReport r(fields, reportRows(data));
        r.title = text::title;
        r.author = data.plant;
        r.periodFrom = data.quarter.first();
        r.periodTo = data.quarter.last();
        r.deviceType = report::Report::DeviceType::Printer;
        r.page.orientation = report::PageSetup::Orientation::Landscape;
        // Margins of 10 mm leave 297 - 20 = 277 mm of the landscape A4 width, the kWidth that the
        // bands are laid out to.
        r.page.margins = QMarginsF(10, 10, 10, 10);
        // The report's clock is pinned to the time of issue, so a time the engine takes from it
        // matches the Emissão in the header and not the moment of the run.
        const QDateTime emitted = data.emitted;
        r.clock = [emitted] { return emitted; };
        addHeader(r, data);
        addSections(r);
        addSignatures(r);
        addFooter(r);
        report::writePdfFile(r, path);
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace kovra::host::sample
