#include "Dialogs.h"
#include "Printing.h"
#include "Report.h"
#include "ReportFixtures.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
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
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("^\\s+1\\.180\\s+47.177,750\\s+39\\s*$"),
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(first));
        QVERIFY2(second.contains(QRegularExpression(QStringLiteral("^\\s+735\\s+34.567,500\\s+30\\s*$"),
                                                    QRegularExpression::MultilineOption)),
                 qPrintable(second));
        QVERIFY(second.contains(QRegularExpression(QStringLiteral("TOTAL\\s+1\\.915\\s+81.745,250\\s+69"))));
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

    void proposedFileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("expected");
        const QDate first(2026, 12, 1);
        const QDate last(2026, 12, 31);
        QTest::newRow("title and period") << QStringLiteral("Mapa de Abate") << first << last
                                          << QStringLiteral("Mapa de Abate 01-12-2026 a 31-12-2026.pdf");
        QTest::newRow("a slash of the title") << QStringLiteral("Inconsistências Categoria/Grupo SIF") << first << last
                                              << QStringLiteral("Inconsistências Categoria-Grupo SIF 01-12-2026 a 31-12-2026.pdf");
        QTest::newRow("what Windows refuses")
            << QStringLiteral("a<b>c:d\"e\\f|g?h*i") << first << first
            << QStringLiteral("a-b-c-d-e-f-g-h-i 01-12-2026 a 01-12-2026.pdf");
        QTest::newRow("line breaks and tabs") << QStringLiteral("Mapa\nde\tVendas") << first << last
                                              << QStringLiteral("Mapa de Vendas 01-12-2026 a 31-12-2026.pdf");
        QTest::newRow("trailing dots") << QStringLiteral("Mapa...") << QDate() << QDate()
                                       << QStringLiteral("Mapa.pdf");
        QTest::newRow("no whole period") << QStringLiteral("Mapa de Abate") << first << QDate()
                                         << QStringLiteral("Mapa de Abate.pdf");
        QTest::newRow("no title") << QString() << first << last
                                  << QStringLiteral("Relatório 01-12-2026 a 31-12-2026.pdf");
        QTest::newRow("a title of dots") << QStringLiteral(" ... ") << QDate() << QDate() << QStringLiteral("Relatório.pdf");
    }

    void proposedFileName()
    {
        QFETCH(QString, title);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, expected);
        QCOMPARE(report::proposedFileName(title, from, to), expected);
    }

    // The plant and the filters in force go into the name, so two companies
    // or a filtered and an unfiltered map of one period never get the same
    // proposal.
    void proposedFileNameWithDetails_data()
    {
        QTest::addColumn<QStringList>("details");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << "Mapa de Abate 01-12-2026 a 31-12-2026.pdf";
        QTest::newRow("the company") << QStringList{"01 Frigorífico Modelo"}
                                     << "Mapa de Abate - 01 Frigorífico Modelo 01-12-2026 a 31-12-2026.pdf";
        QTest::newRow("another company") << QStringList{"02 Frigorífico Sul"}
                                         << "Mapa de Abate - 02 Frigorífico Sul 01-12-2026 a 31-12-2026.pdf";
        QTest::newRow("the company and a line")
            << QStringList{"01 Frigorífico Modelo", "ABATE DE BOVINOS"}
            << "Mapa de Abate - 01 Frigorífico Modelo - ABATE DE BOVINOS 01-12-2026 a 31-12-2026.pdf";
        QTest::newRow("blank details left out") << QStringList{" ", "Grupo SIF 7", ""}
                                                << "Mapa de Abate - Grupo SIF 7 01-12-2026 a 31-12-2026.pdf";
        QTest::newRow("a slash of a filter") << QStringList{"MIÚDOS/SUBPRODUTOS"}
                                             << "Mapa de Abate - MIÚDOS-SUBPRODUTOS 01-12-2026 a 31-12-2026.pdf";
        QTest::newRow("long details cut") << QStringList{QString(300, QLatin1Char('x'))}
                                          << "Mapa de Abate - " + QString(120, QLatin1Char('x'))
                                                 + " 01-12-2026 a 31-12-2026.pdf";
    }

    void proposedFileNameWithDetails()
    {
        QFETCH(QStringList, details);
        QFETCH(QString, expected);
        QCOMPARE(report::proposedFileName(QStringLiteral("Mapa de Abate"), QDate(2026, 12, 1), QDate(2026, 12, 31),
                                          details),
                 expected);
    }

    // The file field shows the proposal from its start, the folder first,
    // and is wide enough for the whole path (it used to show only the end:
    // "...a de Abate 01-01-2027 a 31-01-2027.pdf").
    void printDialogShowsTheFolder()
    {
        const auto rows = test::slaughterRows({{kFirstDay, 3}});
        const auto report = test::slaughterReport(*rows);
        report->periodFrom = kFirstDay;
        report->periodTo = kSecondDay;
        report->fileNameDetails = {QStringLiteral("01 Frigorífico Modelo"), QStringLiteral("ABATE DE BOVINOS")};
        platform::RecordingDialogSeam seam;
        QString proposed;
        int cursor = -1;
        int shownWidth = 0;
        int needed = 0;
        seam.onModal = [&](QDialog *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            auto *field = print ? print->findChild<QLineEdit *>(QStringLiteral("filename")) : nullptr;
            if (!field)
                return int(QDialog::Rejected);
            print->show();
            QCoreApplication::processEvents();
            proposed = field->text();
            cursor = field->cursorPosition();
            shownWidth = field->width();
            needed = field->fontMetrics().horizontalAdvance(proposed);
            print->hide();
            return int(QDialog::Rejected);
        };
        QVERIFY(!report::printReport(*report));
        QCOMPARE(proposed, report::proposedFilePath(*report));
        QVERIFY(proposed.endsWith(QStringLiteral("Mapa de Abate - 01 Frigorífico Modelo - ABATE DE BOVINOS "
                                                 "01-03-2026 a 02-03-2026.pdf")));
        QCOMPARE(cursor, 0);
        QVERIFY2(shownWidth >= needed, qPrintable(QStringLiteral("%1 < %2").arg(shownWidth).arg(needed)));
    }

    // The print dialog proposes the title and period in the documents
    // folder (the home folder while there is none), leaves the default
    // destination alone, and a user who only picks "Print to File (PDF)"
    // gets that file.
    void printDialogProposesTheFile()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        struct Restore {
            QByteArray home, config;
            ~Restore()
            {
                qputenv("HOME", home);
                qputenv("XDG_CONFIG_HOME", config);
            }
        } restore{oldHome, oldConfig};

        const auto rows = test::slaughterRows({{kFirstDay, 3}});
        const auto report = test::slaughterReport(*rows);
        report->periodFrom = kFirstDay;
        report->periodTo = kSecondDay;
        const QString name = QStringLiteral("Mapa de Abate 01-03-2026 a 02-03-2026.pdf");

        platform::RecordingDialogSeam seam;
        QString proposed;
        QString presetTarget = QStringLiteral("(not asked)");
        seam.onModal = [&](QDialog *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            if (!print)
                return int(QDialog::Rejected);
            presetTarget = print->printer()->outputFileName();
            print->show(); // as exec() would: the dialog fills its lists
            for (QLineEdit *field : print->findChildren<QLineEdit *>())
                if (field->text().endsWith(QStringLiteral(".pdf")))
                    proposed = field->text();
            print->hide();
            return int(QDialog::Rejected);
        };
        QVERIFY(!report::printReport(*report));
        QCOMPARE(proposed, QDir(home.path()).filePath(name));
        QCOMPARE(presetTarget, QString());

        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        const QString inDocuments = QDir(home.filePath(QStringLiteral("Documents"))).filePath(name);
        QVERIFY(!report::printReport(*report));
        QCOMPARE(proposed, inDocuments);
        QCOMPARE(presetTarget, QString());

        // The user picks the file entry of the printer list and accepts.
        seam.onModal = [&](QDialog *dialog) {
            auto *print = qobject_cast<QPrintDialog *>(dialog);
            auto *printers = print ? print->findChild<QComboBox *>(QStringLiteral("printers")) : nullptr;
            if (!printers)
                return int(QDialog::Rejected);
            print->show();
            printers->setCurrentIndex(printers->count() - 1);
            print->accept();
            return print->result();
        };
        QVERIFY(report::printReport(*report));
        QVERIFY2(test::pdfText(inDocuments).contains(QStringLiteral("Mapa de Abate")), qPrintable(inDocuments));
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
