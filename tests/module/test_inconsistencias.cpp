/*
 * Runs the accounting inconsistency screen, its printed report and the error dialog against an
 * attached module database. The online accounting procedure is called with error texts, record()
 * then has the package store them, and the tests compare what the grid, the PDF and the dialog
 * make of the rows. The session and the long text are made once in initTestCase and shared;
 * clear() runs after each test and data row, so the expected row counts start from nothing.
 */
#include "Database.h"
#include "Dialogs.h"
#include "Grids.h"
#include "Printing.h"
#include "Query.h"
#include "Report.h"
#include "U_Erro.h"
#include "U_KOVRA.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "module_fixture.h"

#include <QLabel>
#include <QPrintDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kovra;
using forms::TF_ProcessarContabilizacaoInconsistencia;

// The accounting inconsistency report over what the database recorded.
class TestInconsistencias : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AttachedModuleDatabase> session;
    // 273 characters: 260 that begin with "Conta 4711", then a blank and an end marker. The start
    // finds the row, the end tells whether the text is whole.
    QString longText;

    // A failing statement leaves no trace here, so whether it worked has to be read from the rows
    // a test looks at afterwards.
    void exec(const QString &sql)
    {
        data::Query q(module::DataBaseAlias());
        q.setSql(sql);
        try {
            q.execSql();
        } catch (const std::exception &) {
            // the online accounting procedure reports its failure this way
        }
    }

    void record(int errors)
    {
        // record(2) sends NF 1 with the long text and NF 2 with the short one.
        for (int i = 0; i < errors; ++i)
            exec(QStringLiteral("CALL kovra_fis.contabiliza_online(1, 'NF %1', '%2')").arg(i + 1).arg(i == 0 ? longText : QStringLiteral("Centro de custo inválido")));
        // Stores what the calls above reported. The error dialog test leaves this step out and
        // still expects its row in the screen that Translate opens.
        exec(QStringLiteral("BEGIN KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"));
    }

    void clear()
    {
        exec(QStringLiteral("BEGIN KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia; DELETE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO; END;"));
    }

private slots:
    void initTestCase()
    {
        session = std::make_unique<test::AttachedModuleDatabase>();
        longText = QString(260, QLatin1Char('x')).replace(0, 10, QStringLiteral("Conta 4711")) + QStringLiteral(" FIM-DO-TEXTO");
        // Company 1 is also the number passed to contabiliza_online and to NomeEmpresa below; the
        // three belong together.
        exec(QStringLiteral("BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(1); END;"));
    }

    void cleanup() { clear(); }

    void cleanupTestCase()
    {
        session.reset();
    }

    void gridCutsTheDescriptionTheReportPrintsItWhole()
    {
        record(2);
        // Made after the rows are recorded, because nothing below asks the form to load again.
        TF_ProcessarContabilizacaoInconsistencia form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        QAbstractItemModel *model = form.cxGrid1()->model();
        QCOMPARE(model->rowCount(), 2);
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            titles << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                                      QStringLiteral("Espécie"), QStringLiteral("Documento"), QStringLiteral("Descrição")}));
        // No row order is assumed: the long description is found by its first ten characters.
        QString shownLong;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString d = model->index(r, 5).data().toString();
            if (d.startsWith(QStringLiteral("Conta 4711")))
                shownLong = d;
        }
        // Of 273 characters 250 are shown. The end marker starts at character 262 and is cut off.
        QCOMPARE(shownLong.size(), 250);
        QCOMPARE(form.gridFooter()->text(), QStringLiteral("Total:2"));

        // Header texts computed at creation.
        QCOMPARE(form.sEmpresaContabil, module::NomeEmpresa(1));
        // The day is taken from the server, as this machine's date may differ. Rows recorded just
        // now give a period that starts and ends on the same day.
        const QString today = module::DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(form.sPeriodoContabil, today + QStringLiteral(" a ") + today);

        // Printed through the print dialog into a PDF.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        platform::RecordingDialogSeam seam;
        // The dialog is modal and click() waits for it, so the answer has to be set up before the
        // click.
        seam.onModal = [&](QDialog *dialog) { return report::answerPrintDialog(dialog, pdf); };
        form.B_Imprime()->click();
        QCOMPARE(form.Relatorio().deviceType, report::Report::DeviceType::Printer);
        QProcess text;
        // Needs pdftotext on the path; the last "-" sends the text to standard output, where the
        // test reads it.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        // The marker lies past the 250 characters of the grid, so finding it shows that the report
        // does not print the grid's shortened text.
        QVERIFY2(printed.contains(QStringLiteral("FIM-DO-TEXTO")), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("Relação Inconsistências Contabilização")));
        QVERIFY(printed.contains(form.sPeriodoContabil));
        QVERIFY(printed.contains(QStringLiteral("Kovra - Sistemas Corporativos - RB")));
    }

    // With rows the report opens; without, the error dialog tells the failure.
    void errorDialogShowsTheReportOnlyWithRows_data()
    {
        QTest::addColumn<int>("errors");
        QTest::newRow("recorded") << 1;
        QTest::newRow("none") << 0;
    }

    void errorDialogShowsTheReportOnlyWithRows()
    {
        QFETCH(int, errors);
        platform::RecordingDialogSeam seam;
        // -1 means that no report screen was seen, which differs from a screen with 0 rows.
        int rowsSeen = -1;
        seam.onModalWindow = [&](QWidget *window) {
            auto *form = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(window);
            QVERIFY(form);
            rowsSeen = form->cxGrid1()->model()->rowCount();
        };
        module::TF_Erro erro;
        for (int i = 0; i < errors; ++i)
            exec(QStringLiteral("CALL kovra_fis.contabiliza_online(1, 'NF 9', 'Histórico ausente')"));
        // The error is the same in both data rows, so the recorded rows alone decide which dialog
        // opens.
        erro.Translate(nullptr, std::make_exception_ptr(std::runtime_error("CTB_ONLINE: falha na contabilização")));
        // Nothing recorded: the error's own message instead of nothing.
        QCOMPARE(seam.modalDialogs, errors > 0 ? QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")}
                                               : QStringList{QStringLiteral("TF_Erro")});
        if (errors == 0)
            QCOMPARE(erro.memoText(), QStringLiteral("CTB_ONLINE: falha na contabilização"));
        QCOMPARE(rowsSeen, errors > 0 ? errors : -1);
        // The table has to be empty as soon as Translate is done: cleanup() has not run yet at
        // this point.
        data::Query q(module::DataBaseAlias());
        q.setSql(QStringLiteral("SELECT count(*) FROM KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
        q.open();
        QCOMPARE(q.field(0).asInteger(), 0);
    }
};

QTEST_MAIN(TestInconsistencias)
#include "test_inconsistencias.moc"
