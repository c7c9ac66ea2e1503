#include "LayoutSamples.h"

#include "MapLayouts.h"
#include "Report.h"
#include "TextMeasurer.h"

#include <QHash>
#include <QImage>
#include <QSet>

#include <stdexcept>

namespace kovra::test {

namespace {

constexpr double kTolerance = 0.05; // millimetres

// A weight a map row can reach (kg): ten times the largest lot of the large
// plant, so that totals of a few rows reach tens of millions.
constexpr double kWeight = 9999999.999;

} // namespace

QStringList moduleLayouts()
{
    QStringList out;
    for (const char *name : {"ppRelAbate", "ppRelRecEst", "ppRelRecImp", "ppRelVendEst", "ppRelVendInt", "ppRelMapaProd",
                             "ppRelMapaEst", "ppVerificaProd"})
        out << sigsif::layoutPath(QString::fromLatin1(name));
    out << QStringLiteral(":/kovra/auxiliary/layouts/Relatorio.json");
    return out;
}

QString wideText(int length)
{
    // Words of the widest capitals, as a register in capitals fills its
    // column; a space every eight characters lets it break at words.
    static const QString word = QStringLiteral("WÂMWQMWA ");
    QString out;
    while (out.size() < length)
        out += word;
    out.truncate(length);
    if (out.endsWith(QLatin1Char(' ')))
        out.back() = QLatin1Char('W');
    return out;
}

QVariant widestValue(const QString &reportName, const QString &field)
{
    // Texts: the width of the register column the statement reads.
    static const QHash<QString, int> texts{
        {QStringLiteral("DESCRICAO"), 100},      // kovra_ven.categoria_sif.descricao
        {QStringLiteral("DESC_SIF"), 400},       // kovra_pec.inspecao_federal.descricao
        {QStringLiteral("DESCRICAO_SIF"), 400},  // the same, through the stock work table
        {QStringLiteral("MUNICIPIO"), 60},       // kovra_ven.entidade.cidade
        {QStringLiteral("PAIS"), 60},            // kovra_fis.pais.descricao
        {QStringLiteral("PAIS_DESC"), 60},       // kovra_fis.pais.descricao
        {QStringLiteral("DESC_PROD"), 120},      // kovra_ven.produto.descricao
        {QStringLiteral("DESC_CAT_SIF"), 100},   // kovra_ven.categoria_sif.descricao
        {QStringLiteral("CODIGO_PRODUTO"), 20},  // kovra_ven.produto.codigo_produto
        {QStringLiteral("SERIE"), 5},            // kovra_pec.gta.serie
        {QStringLiteral("ESPECIE"), 10},         // kovra_fis.inconsistencia_contabilizacao.especie
        {QStringLiteral("DOCUMENTO"), 30},       // kovra_fis.inconsistencia_contabilizacao.documento
        {QStringLiteral("DESCRICAO_ERRO"), 250}, // text; the screen's grid shows its first 250 characters
    };
    // Whole numbers: codes and counts.
    static const QHash<QString, qint64> wholes{
        {QStringLiteral("SEQUENCIA"), 99999},       {QStringLiteral("NUMERO_GTA"), 9999999999},
        {QStringLiteral("QT_MORTO"), 99999},        {QStringLiteral("QT_MORTO_LOTE"), 99999},
        {QStringLiteral("QUANTIDADE_LOTE"), 99999}, {QStringLiteral("CODIGO_INSPECAO"), 999999},
        {QStringLiteral("ID_CATEGORIA_SIF"), 99999}, {QStringLiteral("SIF"), 99999},
        {QStringLiteral("CODIGO_EMPRESA"), 9999},   {QStringLiteral("CHAVE"), 9999999999},
    };
    if (field == QLatin1String("CIDADE")) // kovra_fin.cidade.descricao || ' - ' || uf
        return wideText(60) + QStringLiteral(" - MG");
    if (field == QLatin1String("DATA") || field == QLatin1String("DATA_FATURAMENTO")
        || field == QLatin1String("DATA_RECEPCAO"))
        return QDateTime(QDate(2026, 12, 28), QTime(23, 58, 59));
    if (field == QLatin1String("SEXO"))
        return QStringLiteral("BOVINO FÊMEA");
    if (field == QLatin1String("COMESTIVEL"))
        return QStringLiteral("NÃO");
    if (field == QLatin1String("UF"))
        return QStringLiteral("MG");
    if (field == QLatin1String("TIPO_PROCEDENCIA"))
        return QStringLiteral("ESTABELECIMENTO ESTRANGEIRO");
    if (field == QLatin1String("LOTE_REPETIDO"))
        return QStringLiteral("*");
    // The slaughter map counts head; the others weigh.
    if (field == QLatin1String("QUANTIDADE") && reportName == QLatin1String("ppRelAbate"))
        return 99999;
    if (field == QLatin1String("QUANTIDADE") || field == QLatin1String("PESO_TOTAL")
        || field == QLatin1String("PESO_TOTAL_LOTE") || field == QLatin1String("PESO")
        || field == QLatin1String("PESO_SOBRA"))
        return kWeight;
    if (texts.contains(field))
        return wideText(texts.value(field));
    if (wholes.contains(field))
        return wholes.value(field);
    throw std::invalid_argument("no widest value for field " + field.toStdString() + " of " + reportName.toStdString());
}

std::unique_ptr<report::MemoryPipeline> widestRows(const report::Report &report, int groups, int rowsPerGroup)
{
    QStringList fields;
    auto use = [&fields](const QString &field) {
        if (!field.isEmpty() && !fields.contains(field, Qt::CaseInsensitive))
            fields << field;
    };
    for (const auto &group : report.groups())
        use(group->field());
    for (const QString &name : report.itemNames()) {
        const report::ReportItem &item = report.item(name);
        if (const auto *field = dynamic_cast<const report::FieldItem *>(&item))
            use(field->dataField);
        else if (const auto *memo = dynamic_cast<const report::MemoItem *>(&item))
            use(memo->dataField);
        else if (const auto *calc = dynamic_cast<const report::CalcItem *>(&item))
            use(calc->dataField);
    }
    QSet<QString> groupFields;
    for (const auto &group : report.groups())
        groupFields.insert(group->field());
    QList<QVariantList> rows;
    for (int g = 0; g < groups; ++g)
        for (int r = 0; r < rowsPerGroup; ++r) {
            QVariantList row;
            for (const QString &field : fields) {
                QVariant value = widestValue(report.name(), field);
                // A new group at each g: dates a day apart, texts told apart
                // by their last character.
                if (groupFields.contains(field)) {
                    if (value.typeId() == QMetaType::QDateTime)
                        value = value.toDateTime().addDays(g - groups);
                    else
                        value = value.toString().chopped(1) + QString::number(g % 10);
                }
                row << value;
            }
            rows << row;
        }
    return std::make_unique<report::MemoryPipeline>(fields, rows);
}

void fillRunTimeItems(report::Report &report)
{
    QImage logo(80, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    for (const QString &name : report.itemNames()) {
        report::ReportItem &item = report.item(name);
        if (auto *image = dynamic_cast<report::ImageItem *>(&item)) {
            image->setImage(logo);
        } else if (auto *label = dynamic_cast<report::LabelItem *>(&item)) {
            // Run-time labels: the frame's filter values (named as their
            // caption), the labels a run fills ("-", empty), the user's name
            // and the plant's SIF number.
            const QString caption = label->caption();
            if (caption == QStringLiteral("Usuário:"))
                label->setCaption(QStringLiteral("Usuário: ") + wideText(30));
            else if (caption == QLatin1String("SIF: "))
                label->setCaption(QStringLiteral("SIF: 999999"));
            else if (caption.isEmpty() || caption == QLatin1String("-") || caption == name)
                label->setCaption(wideText(200));
        }
    }
}

QStringList pageFaults(const report::Page &page, const QRectF &printable)
{
    report::TextMeasurer measurer;
    struct Painted {
        const report::DisplayElement *element;
        QRectF area;
    };
    std::vector<Painted> painted;
    QStringList faults;
    auto describe = [](const report::DisplayElement &element) {
        const auto *text = std::get_if<report::TextRun>(&element);
        return text ? QStringLiteral("%1 '%2'").arg(report::itemOf(element), text->text.left(24)) : report::itemOf(element);
    };
    auto rect = [](const QRectF &r) {
        return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x(), 0, 'f', 2).arg(r.y(), 0, 'f', 2).arg(r.width(), 0, 'f', 2)
            .arg(r.height(), 0, 'f', 2);
    };
    for (const report::DisplayElement &element : page.elements) {
        const QRectF area = measurer.paintedArea(element);
        if (!printable.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(area))
            faults << QStringLiteral("page %1: %2 crosses the margin %3").arg(page.number).arg(describe(element), rect(area));
        if (const auto *text = std::get_if<report::TextRun>(&element)) {
            const double lineHeight = measurer.lineHeight(text->font);
            if (lineHeight > text->box.height() + kTolerance)
                faults << QStringLiteral("page %1: %2 is %3 mm high in a box of %4 mm")
                              .arg(page.number).arg(describe(element)).arg(lineHeight, 0, 'f', 2)
                              .arg(text->box.height(), 0, 'f', 2);
            if (!text->clipped && area.width() > text->box.width() + kTolerance)
                faults << QStringLiteral("page %1: figure %2 is %3 mm wide in a box of %4 mm")
                              .arg(page.number).arg(describe(element)).arg(area.width(), 0, 'f', 2)
                              .arg(text->box.width(), 0, 'f', 2);
        }
        // Backgrounds and frames (boxes) hold texts by design.
        if (!std::holds_alternative<report::BoxRun>(element))
            painted.push_back({&element, area});
    }
    for (size_t i = 0; i < painted.size(); ++i)
        for (size_t j = i + 1; j < painted.size(); ++j) {
            const Painted &a = painted[i];
            const Painted &b = painted[j];
            // Rules cross rules and pictures at will; a text crosses nothing.
            if (!std::holds_alternative<report::TextRun>(*a.element)
                && !std::holds_alternative<report::TextRun>(*b.element))
                continue;
            const QRectF common = a.area.intersected(b.area);
            if (common.width() > kTolerance && common.height() > kTolerance)
                faults << QStringLiteral("page %1: %2 %3 overlaps %4 %5")
                              .arg(page.number)
                              .arg(describe(*a.element), rect(a.area), describe(*b.element), rect(b.area));
        }
    return faults;
}

} // namespace kovra::test
