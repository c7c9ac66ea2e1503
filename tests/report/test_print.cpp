#include "Dialogs.h"
#include "Printing.h"
#include "Report.h"
#include "ReportFixtures.h"

#include <QDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kovra;
using test::SlaughterDay;

namespace {

const QDate kFirstDay(2026, 3, 1);
const QDate kSecondDay(2026, 3, 2);

} // namespace

class TestPrint : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    // The print dialog answered with a file name: that PDF, with the pages
    // the display lists hold.
    void printDialogAnsweredWithAPdf()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 40}, {kSecondDay, 30}});
        int runs = 0;
        const auto report = test::slaughterReport(*rows, &runs);
        report->item(QStringLiteral("rblLinhaProducaoAbate")).setVisible(false);
        const QString path = dir.filePath(QStringLiteral("abate.pdf"));
        platform::RecordingDialogSeam seam;
        bool fileOptionOffered = false;
        seam.onModal = [&](QDialog *dialog) {
            if (auto *print = qobject_cast<QPrintDialog *>(dialog))
                fileOptionOffered = print->testOption(QAbstractPrintDialog::PrintToFile);
            return report::answerPrintDialog(dialog, path);
        };

        QVERIFY(report::printReport(*report));
        QCOMPARE(seam.modalDialogs, QStringList{QString::fromLatin1(report::kPrintDialogName)});
        QVERIFY(fileOptionOffered);
        QCOMPARE(runs, 1);
        QVERIFY(QFileInfo(path).size() > 0);

        const QStringList pages = test::pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 2);
        const QString &first = pages[0];
        const QString &second = pages[1];
        QVERIFY2(first.contains(QStringLiteral("Mapa de Abate")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("01 - FRIGORIFICO MODELO LTDA")));
        QVERIFY(first.contains(QStringLiteral("SIF: 1234")));
        QVERIFY(first.contains(QStringLiteral("PCP063")));
        QVERIFY(first.contains(QStringLiteral("Usuário: KOVRA_APP")));
        QVERIFY(first.contains(QRegularExpression(QStringLiteral("Data Abate:\\s+01/03/2026"))));
        QVERIFY(!first.contains(QStringLiteral("02/03/2026")));
        QVERIFY(first.contains(QStringLiteral("-12,250")));
        QVERIFY(first.contains(QStringLiteral("1.010,500")));
        QVERIFY(first.contains(QRegularExpression(QStringLiteral("Emissão:\\s+10/03/2026 14:30:05"))));
        QVERIFY(first.contains(QRegularExpression(QStringLiteral("Página:\\s+1\\s*$"), QRegularExpression::MultilineOption)));
        QVERIFY(!first.contains(QStringLiteral("TOTAL")));
        QVERIFY(!first.contains(QStringLiteral("ABATE BOVINOS")));
        QVERIFY(first.contains(QStringLiteral("Linha de Produção:")));

        QVERIFY(second.contains(QRegularExpression(QStringLiteral("Data Abate:\\s+02/03/2026"))));
        QVERIFY(second.contains(QRegularExpression(QStringLiteral("Página:\\s+2\\s*$"), QRegularExpression::MultilineOption)));
        QVERIFY(second.contains(QStringLiteral("TOTAL")));
        QVERIFY(second.contains(QStringLiteral("Mortos no")));
        // Each day's sums (heads, weight, dead) under its lots, the
        // report's under "TOTAL".
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("^\\s+1180\\s+47.177,750\\s+39\\s*$"),
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(first));
        QVERIFY2(second.contains(QRegularExpression(QStringLiteral("^\\s+735\\s+34.567,500\\s+30\\s*$"),
                                                    QRegularExpression::MultilineOption)),
                 qPrintable(second));
        QVERIFY(second.contains(QRegularExpression(QStringLiteral("TOTAL\\s+1915\\s+81.745,250\\s+69"))));
    }

    void fontsAreEmbedded()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 3}});
        const auto report = test::slaughterReport(*rows);
        const QString path = dir.filePath(QStringLiteral("fonts.pdf"));
        platform::RecordingDialogSeam seam;
        seam.onModal = [&](QDialog *dialog) { return report::answerPrintDialog(dialog, path); };
        QVERIFY(report::printReport(*report));
        const QStringList fonts = test::pdfFonts(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY2(!fonts.isEmpty(), qPrintable(test::pdfFonts(path)));
        bool bold = false;
        for (const QString &line : fonts) {
            // name type encoding emb sub uni object ID
            const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QVERIFY2(line.contains(QStringLiteral("LiberationSans")), qPrintable(line));
            QVERIFY2(columns.size() > 4 && columns.at(columns.size() - 5) == QLatin1String("yes"), qPrintable(line));
            bold = bold || line.contains(QStringLiteral("LiberationSans-Bold"));
        }
        QVERIFY(bold);
    }

    void cancelledDialogPrintsNothing()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 3}});
        int runs = 0;
        const auto report = test::slaughterReport(*rows, &runs);
        platform::RecordingDialogSeam seam; // rejects unseen
        QVERIFY(!report::printReport(*report));
        QCOMPARE(seam.modalDialogs.size(), 1);
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestPrint)
#include "test_print.moc"
