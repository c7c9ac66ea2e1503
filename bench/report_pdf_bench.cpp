// The engine's PDF output of a large slaughter map (layout, pagination,
// painting, QPrinter) against QPdfWriter drawing the same texts at the same
// places directly. Prints the ratio of the two at the end ("pdf engine /
// direct: value", from CPU time, the steadier on a shared machine); run it with
// QT_QPA_PLATFORM=offscreen where there is no display.

#include "DataPipeline.h"
#include "FontStyle.h"
#include "LayoutLoader.h"
#include "MapLayouts.h"
#include "ModuleLocale.h"
#include "NumberFormat.h"
#include "Report.h"
#include "Printing.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <map>

using namespace kovra;

namespace {

constexpr int kRows = 20000;
constexpr int kDays = 30;

QStringList fields()
{
    return {"DATA",       "SEQUENCIA", "CIDADE",         "SEXO",           "QUANTIDADE",   "PESO_TOTAL",
            "QT_MORTO",   "NUMERO_GTA", "SERIE",         "QUANTIDADE_LOTE", "PESO_TOTAL_LOTE", "QT_MORTO_LOTE",
            "LOTE_REPETIDO"};
}

QList<QVariantList> slaughterRows()
{
    static const QStringList cities{"CHAPECO - SC", "CONCORDIA - SC", "XANXERE - SC", "PATO BRANCO - PR"};
    static const QStringList kinds{"BOVINO FÊMEA", "BOVINO MACHO", "SUINO FÊMEA", "SUINO MACHO"};
    QList<QVariantList> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        const QDate day = QDate(2026, 3, 1).addDays(i * kDays / kRows);
        const int heads = 10 + i % 40;
        const double weight = 1000 + (i % 997) * 3.25;
        const int dead = i % 3;
        // Each lot in one municipality: the lot's columns are its own.
        rows << QVariantList{QDateTime(day, QTime(0, 0)), i + 1, cities[i % cities.size()], kinds[(i / 7) % kinds.size()],
                             heads, weight, dead, 900000 + i, QStringLiteral("A"), heads, weight, dead, QVariant()};
    }
    return rows;
}

QString tempPdf(const char *name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void BM_EnginePdf(benchmark::State &state)
{
    const QList<QVariantList> rows = slaughterRows();
    report::MemoryPipeline pipeline(fields(), rows);
    const auto report = report::loadLayout(sigsif::layoutPath(QStringLiteral("ppRelAbate")));
    report->setPipeline(&pipeline);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(tempPdf("engine.pdf"));
        report::printReport(*report, printer);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

constexpr int kRowsAPage = 65;
constexpr int kDirectPages = (kRows + kRowsAPage - 1) / kRowsAPage;

// The same texts, fonts and places, drawn without the engine: one page
// header, a row of eight texts per lot, a page break every 65 rows.
void BM_DirectPdf(benchmark::State &state)
{
    const QList<QVariantList> rows = slaughterRows();
    const QLocale &locale = platform::moduleLocale();
    const report::NumberFormat weight(QStringLiteral("#,0.000;-#,0.000"));
    report::ensureFontSubstitutions();
    for (auto _ : state) {
        QPdfWriter writer(tempPdf("direct.pdf"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const double mm = writer.resolution() / 25.4;
        QFont title(QStringLiteral("Arial"));
        title.setPointSizeF(12);
        title.setBold(true);
        QFont body(QStringLiteral("Arial"));
        body.setPointSizeF(7);
        QPainter painter(&writer);
        auto text = [&](double x, double y, double w, const QString &s, Qt::Alignment align) {
            painter.drawText(QRectF(x * mm, y * mm, w * mm, 3.4 * mm), int(align | Qt::AlignTop) | Qt::TextDontClip, s);
        };
        int page = 1;
        int onPage = 0;
        auto header = [&] {
            painter.setFont(title);
            text(53.65, 6.35, 150, QStringLiteral("Mapa de Abate"), Qt::AlignRight);
            painter.setFont(body);
            text(6.35, 284, 40, QStringLiteral("QUINTARA Software"), Qt::AlignLeft);
            text(190, 284, 10, QString::number(page), Qt::AlignLeft);
        };
        header();
        for (const QVariantList &row : rows) {
            if (onPage == kRowsAPage) {
                writer.newPage();
                ++page;
                onPage = 0;
                header();
            }
            const double y = 40 + onPage * 3.6;
            text(6.35, y, 12, row[1].toString(), Qt::AlignRight);
            text(20.35, y, 18, row[7].toString(), Qt::AlignRight);
            text(40.35, y, 10, row[8].toString(), Qt::AlignLeft);
            text(53.35, y, 55, row[2].toString(), Qt::AlignLeft);
            text(110.35, y, 26, row[3].toString(), Qt::AlignLeft);
            text(138.35, y, 16, row[4].toString(), Qt::AlignRight);
            text(156.35, y, 22, weight.format(row[5].toDouble(), locale), Qt::AlignRight);
            text(180.35, y, 23, row[6].toString(), Qt::AlignRight);
            ++onPage;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// Interleaved repetitions (--benchmark_enable_random_interleaving=true) and
// their median keep a busy machine's drift out of the ratio.
BENCHMARK(BM_EnginePdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DirectPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reports as usual, and keeps each benchmark's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The median of the repetitions when there are several (the
        // machines are noisy), else the one measurement.
        for (const Run &run : runs) {
            const std::string &name = run.run_name.function_name;
            const Times measured{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = measured;
            else if (run.run_type == Run::RT_Iteration)
                times[name] = measured;
        }
    }
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    std::map<std::string, Times> times;
    std::map<std::string, Times> medians;

    Times time(const std::string &name) const
    {
        if (const auto m = medians.find(name); m != medians.end())
            return m->second;
        const auto t = times.find(name);
        return t == times.end() ? Times{} : t->second;
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // On a shared machine the CPU time is the steadier of the two.
    const auto engine = reporter.time("BM_EnginePdf");
    const auto direct = reporter.time("BM_DirectPdf");
    if (engine.real > 0 && direct.real > 0 && direct.cpu > 0) {
        std::printf("pdf engine / direct: %.2f\n", engine.cpu / direct.cpu);
        std::printf("(CPU time; target pdf engine / direct <= 1.2)\n");
        std::printf("pdf engine / direct, real time: %.2f\n", engine.real / direct.real);
    }
    // The floor of a report's PDF: the plain writer's time for one page.
    if (direct.real > 0)
        std::printf("plain PDF writer: %.2f ms a page\n", direct.real / kDirectPages);
    return 0;
}
