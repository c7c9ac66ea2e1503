// Two figures of the report engine that users feel:
//  - the time from opening the preview of a 2,000-page report to its first
//    page on screen (pages are produced as they are shown);
//  - the peak memory of producing and printing a 10,000-row report.
// Run with QT_QPA_PLATFORM=offscreen where there is no display. Median of
// several runs; the machines are noisy.

#include "DataPipeline.h"
#include "Dialogs.h"
#include "LayoutLoader.h"
#include "MapLayouts.h"
#include "Printing.h"
#include "Report.h"
#include "ReportViewer.h"
#include "U_Preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace kovra;

namespace {

QStringList fields()
{
    return {"DATA",       "SEQUENCIA", "CIDADE",         "SEXO",           "QUANTIDADE",   "PESO_TOTAL",
            "QT_MORTO",   "NUMERO_GTA", "SERIE",         "QUANTIDADE_LOTE", "PESO_TOTAL_LOTE", "QT_MORTO_LOTE",
            "LOTE_REPETIDO"};
}

QList<QVariantList> slaughterRows(int count)
{
    static const QStringList cities{"CHAPECO - SC", "CONCORDIA - SC", "XANXERE - SC", "PATO BRANCO - PR"};
    static const QStringList kinds{"BOVINO FÊMEA", "BOVINO MACHO", "SUINO FÊMEA", "SUINO MACHO"};
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QDate day = QDate(2026, 3, 1).addDays(i * 30 / count);
        const int heads = 10 + i % 40;
        const double weight = 1000 + (i % 997) * 3.25;
        const int dead = i % 3;
        // Each lot in one municipality: the lot's columns are its own.
        rows << QVariantList{QDateTime(day, QTime(0, 0)), i + 1, cities[i % cities.size()], kinds[(i / 7) % kinds.size()],
                             heads, weight, dead, 900000 + i, QStringLiteral("A"), heads, weight, dead, QVariant()};
    }
    return rows;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Milliseconds from Execute to the first page painted in the viewer.
double firstPageMilliseconds(report::Report &report, int &pagesProduced)
{
    forms::TF_Preview preview;
    platform::RecordingDialogSeam seam;
    double elapsed = 0;
    QElapsedTimer timer;
    seam.onModal = [&](QDialog *dialog) {
        dialog->show();
        while (!preview.Executed || preview.ppViewer1()->absolutePageNo() < 1)
            QCoreApplication::processEvents();
        dialog->grab(); // the page is on screen
        elapsed = double(timer.nsecsElapsed()) / 1e6;
        pagesProduced = preview.ppViewer1()->pageCount() > 0 ? 1 : 0;
        return int(QDialog::Accepted);
    };
    timer.start();
    preview.Execute(report);
    return elapsed;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Measured first, before the large preview raises the process's peak.

    // Peak memory of a 10,000-row report produced and printed to PDF.
    {
        const long before = peakKilobytes();
        report::MemoryPipeline pipeline(fields(), slaughterRows(10000));
        const auto report = report::loadLayout(sigsif::layoutPath(QStringLiteral("ppRelAbate")));
        report->setPipeline(&pipeline);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("map.pdf")));
        report::printReport(*report, printer);
        const long after = peakKilobytes();
        std::printf("10,000-row report to PDF: peak memory %.1f MB (%.1f MB above the process before it)\n",
                    after / 1024.0, (after - before) / 1024.0);
    }
    // About 2,000 pages of the slaughter map.
    {
        report::MemoryPipeline pipeline(fields(), slaughterRows(130000));
        const auto report = report::loadLayout(sigsif::layoutPath(QStringLiteral("ppRelAbate")));
        report->setPipeline(&pipeline);
        std::vector<double> times;
        int produced = 0;
        for (int run = 0; run < 5; ++run)
            times.push_back(firstPageMilliseconds(*report, produced));
        std::sort(times.begin(), times.end());
        std::printf("first page of a 130,000-row (about 2,000-page) preview: median %.1f ms (target 200 ms)\n", times[times.size() / 2]);
    }

    return 0;
}
