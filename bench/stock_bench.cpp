// The stock map as the screen runs it (stock mode: the five sources opened
// without output, their rows copied into the work table, the stock statement
// opened; the finished report is not generated), against the sum of the five
// source statements alone, each closed and opened again with the very
// parameters the run bound. Both are measured alternately in one run; the
// ratio of the medians is printed.
//
//   stock_bench --conninfo C --company N --from dd/MM/yyyy --to dd/MM/yyyy [--runs 5]

#include "BenchSupport.h"
#include "Database.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "HostHandle.h"
#include "ModuleApplication.h"
#include "Query.h"
#include "U_KOVRA.h"
#include "U_RMapa_SIGSIF_PCP063.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kovra;

using bench::median;

namespace {

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("conninfo"), QStringLiteral("libpq connection string"), QStringLiteral("C")});
    parser.addOption({QStringLiteral("company"), QStringLiteral("company code"), QStringLiteral("N"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("from"), QStringLiteral("first day"), QStringLiteral("dd/MM/yyyy")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("last day"), QStringLiteral("dd/MM/yyyy")});
    parser.addOption({QStringLiteral("runs"), QStringLiteral("measured runs of each"), QStringLiteral("N"), QStringLiteral("5")});
    parser.process(qapp);
    const QDate from = QDate::fromString(parser.value(QStringLiteral("from")), QStringLiteral("dd/MM/yyyy"));
    const QDate to = QDate::fromString(parser.value(QStringLiteral("to")), QStringLiteral("dd/MM/yyyy"));
    const int runs = std::max(1, parser.value(QStringLiteral("runs")).toInt());
    if (!parser.isSet(QStringLiteral("conninfo")) || !from.isValid() || !to.isValid()) {
        std::fprintf(stderr, "stock_bench: --conninfo, --from and --to are required\n");
        return 2;
    }

    platform::ModuleApplication app;
    platform::FieldExits::install(&app);
    data::HostHandle *host = data::HostHandle::open(parser.value(QStringLiteral("conninfo")));
    int status = 0;
    {
        data::Database database(module::DataBaseAlias());
        database.attach(host);
        // Messages are recorded, the preview is answered unseen: no page is
        // made.
        platform::RecordingDialogSeam seam;
        sigsif::TF_RMapa_SIGSIF_PCP063 form;
        form.show();
        QCoreApplication::processEvents();
        auto *companies = form.control<QComboBox>("dbLookEmpresa");
        companies->setCurrentIndex(companies->findData(parser.value(QStringLiteral("company")).toDouble()));
        form.control<forms::DateEdit>("cxDataInicial")->setDate(from);
        form.control<forms::DateEdit>("cxDataFinal")->setDate(to);
        form.control<QCheckBox>("ckMapaEstoque")->setChecked(true);

        auto stockRun = [&] {
            seam.messages.clear();
            form.B_Visualiza()->click();
        };
        data::Query *sources[] = {&form.Q_RelMapaRecEst(), &form.Q_RelMapaRecImp(), &form.Q_RelMapaVendEst(),
                                  &form.Q_RelMapaVendInt(), &form.Q_RelMapaProd()};
        auto sourcesAlone = [&] {
            for (data::Query *q : sources) {
                q->close();
                q->open();
            }
        };

        for (const auto &m : seam.messages)
            std::fprintf(stderr, "stock_bench: the screen says: %s\n", qPrintable(m.text));
        stockRun(); // warms the server's cache and binds the sources
        if (form.property("outputReport").toString() != QLatin1String("ppRelMapaEst")) {
            std::fprintf(stderr, "stock_bench: the stock map was not produced\n");
            for (const auto &m : seam.messages)
                std::fprintf(stderr, "  %s\n", qPrintable(m.text));
            status = 1;
        } else {
            int sourceRows = 0;
            for (data::Query *q : sources)
                sourceRows += q->recordCount();
            std::vector<double> stock, alone;
            for (int i = 0; i < runs; ++i) {
                stock.push_back(millisecondsOf(stockRun));
                alone.push_back(millisecondsOf(sourcesAlone));
            }
            const double s = median(stock);
            const double a = median(alone);
            std::printf("stock map %s to %s, company %s: %d source rows, %d stock rows\n",
                        qPrintable(from.toString(QStringLiteral("dd/MM/yyyy"))),
                        qPrintable(to.toString(QStringLiteral("dd/MM/yyyy"))),
                        qPrintable(parser.value(QStringLiteral("company"))), sourceRows,
                        form.Q_RelMapaEst().recordCount());
            std::printf("  stock mode (5 sources + stock step): %9.1f ms (median of %d)\n", s, runs);
            std::printf("  the 5 source statements alone:       %9.1f ms\n", a);
            std::printf("stock / sources: %.2f\n(target stock / sources <= 1.2)\n", s / a);
        }
    }
    data::HostHandle::close(host);
    return status;
}
