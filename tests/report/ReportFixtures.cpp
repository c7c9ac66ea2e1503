#include "ReportFixtures.h"

#include "LayoutLoader.h"
#include "MapLayouts.h"
#include "Report.h"

#include <QProcess>

namespace kovra::test {

double slaughterWeight(int dayIndex, int lot)
{
    if (dayIndex == 0 && lot == 0)
        return -12.25;
    return 1000 + lot * 10.5;
}

int slaughterHeads(int lot)
{
    return 10 + lot;
}

int slaughterDead(int lot)
{
    return lot % 3;
}

std::unique_ptr<report::MemoryPipeline> slaughterRows(const std::vector<SlaughterDay> &days)
{
    QList<QVariantList> rows;
    int sequence = 1;
    for (size_t d = 0; d < days.size(); ++d) {
        for (int lot = 0; lot < days[d].lots; ++lot) {
            const int heads = slaughterHeads(lot);
            const double weight = slaughterWeight(int(d), lot);
            const int dead = slaughterDead(lot);
            const QVariantList row{QDateTime(days[d].date, QTime(0, 0)), sequence, QStringLiteral("CHAPECO - SC"),
                                   QStringLiteral("BOVINO MACHO"), heads, weight, dead, 700000 + sequence,
                                   QStringLiteral("A")};
            const bool twice = lot < days[d].listedTwice;
            const QVariant mark = twice ? QVariant(QStringLiteral("*")) : QVariant();
            rows << (QVariantList(row) << heads << weight << dead << mark);
            if (twice) {
                QVariantList again = row;
                again[2] = QStringLiteral("XANXERE - SC");
                rows << (again << 0 << 0.0 << 0 << mark);
            }
            ++sequence;
        }
    }
    return std::make_unique<report::MemoryPipeline>(
        QStringList{"DATA", "SEQUENCIA", "CIDADE", "SEXO", "QUANTIDADE", "PESO_TOTAL", "QT_MORTO", "NUMERO_GTA", "SERIE",
                    "QUANTIDADE_LOTE", "PESO_TOTAL_LOTE", "QT_MORTO_LOTE", "LOTE_REPETIDO"},
        rows);
}

QDateTime fixedPrintTime()
{
    return QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5));
}

std::unique_ptr<report::Report> slaughterReport(report::DataPipeline &pipeline, int *beforePrintRuns)
{
    auto report = report::loadLayout(sigsif::layoutPath(QStringLiteral("ppRelAbate")));
    report->setPipeline(&pipeline);
    report->clock = [] { return fixedPrintTime(); };
    report->item<report::LabelItem>(QStringLiteral("rlblEmpresa")).setCaption(QStringLiteral("01 - FRIGORIFICO MODELO LTDA"));
    report->item<report::LabelItem>(QStringLiteral("rblLinhaProducaoAbate")).setCaption(QStringLiteral("ABATE BOVINOS"));
    report->item<report::LabelItem>(QStringLiteral("rlblPeriodoAbate")).setCaption(QStringLiteral("01/03/2026 à 31/03/2026"));
    report->beforePrint = [beforePrintRuns](report::Report &r) {
        if (beforePrintRuns)
            ++*beforePrintRuns;
        r.item<report::LabelItem>(QStringLiteral("pplNomeUsuarioMPAbate")).setCaption(QStringLiteral("Usuário: KOVRA_APP"));
        r.item<report::LabelItem>(QStringLiteral("ppLabel1")).setCaption(QStringLiteral("SIF: 1234"));
    };
    return report;
}

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString pdfText(const QString &pdfPath)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QString pdfFonts(const QString &pdfPath)
{
    return run(QStringLiteral("pdffonts"), {pdfPath});
}

} // namespace kovra::test
