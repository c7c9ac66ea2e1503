// The receiving maps driven from the PCP063 screen on the test plant (March
// 2026): what the boxes bind, the reports' headers and check boxes, the empty
// messages and the passage of stock mode.

#include "Dialogs.h"
#include "FieldExits.h"
#include "ModuleApplication.h"
#include "Printing.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "U_KOVRA.h"
#include "U_RMapa_SIGSIF_PCP063.h"
#include "module_fixture.h"

#include <QCheckBox>
#include "DateEdit.h"
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kovra;
using sigsif::TF_RMapa_SIGSIF_PCP063;

namespace {

// Runs the pdftotext tool and reads its standard output; the final "-" sends the text there
// instead of to a file, and -layout keeps the columns in place. If the tool can't start, the
// result is an empty string, which fails the tests' contains checks.
QString pdfText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The two arrays are paired by index: box chkComp at index 3 drives parameter COMP_P at index 3. A
// new type needs an entry at the same place in both, and the loop bound of 6 in
// parametersFollowTheBoxes raised.
const char *const kTypeBoxes[] = {"chkTransP", "chkRetEst", "chkTransTri", "chkComp", "chkRetArm", "chkProdRast"};
const char *const kTypeParams[] = {"TRANSF_P", "RETORNO_E", "TRANSF_T", "COMP_P", "RETORNO_A", "PROD_R"};

} // namespace

// The application and the database session are built once and shared by the tests, while the form
// is rebuilt for each one, so ticks and dates never carry over. Members are destroyed in reverse
// order, so a form still alive goes before the session and the application.
class TestReceivingScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<TF_RMapa_SIGSIF_PCP063> form;

    QCheckBox *box(const char *name) { return form->control<QCheckBox>(name); }

    void setPeriod(const QDate &from, const QDate &to)
    {
        form->control<forms::DateEdit>("cxDataInicial")->setDate(from);
        form->control<forms::DateEdit>("cxDataFinal")->setDate(to);
    }

    // Prints the map into a PDF and returns its text.
    QString print(const QString &pdf)
    {
        // The seam has to exist before the click, because the print dialog opens during it; the
        // callback answers that dialog with the PDF path. The seam ends with this method, so
        // messages raised while printing are not available to the caller.
        platform::RecordingDialogSeam seam;
        seam.onModal = [&](QDialog *dialog) { return report::answerPrintDialog(dialog, pdf); };
        form->B_Imprime()->click();
        return pdfText(pdf);
    }

private slots:
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        platform::FieldExits::install(app.get());
        session = std::make_unique<test::AttachedModuleDatabase>();
    }

    // Qt Test calls this before each test function and again for each data row, so every row
    // starts from the screen's default ticks.
    void init()
    {
        form = std::make_unique<TF_RMapa_SIGSIF_PCP063>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void receivingGroupIsReachable()
    {
        QVERIFY(box("CkMapaRecebimento")->isEnabled());
        // The boxes of the group stay disabled until CkMapaRecebimento is ticked, and click() does
        // nothing on a disabled box. The tests therefore click the group box first.
        QVERIFY(!box("chkComp")->isEnabled());
        box("CkMapaRecebimento")->click();
        for (const char *name : {"chkRetEst", "chkComp", "chkTransP", "chkTransTri", "chkRetArm", "chkProdRast",
                                 "chkAbertos", "ChkEncerrados", "ckInterMapRec", "ckImpMapRec"})
            QVERIFY2(box(name)->isEnabled(), name);
        // The import map is the default choice, and ticking the interstate map unticks it. Stock
        // mode is different: there both are ticked together.
        QVERIFY(box("ckImpMapRec")->isChecked());
        box("ckInterMapRec")->click();
        QVERIFY(!box("ckImpMapRec")->isChecked());
    }

    // Boxes to untick and tick after choosing the interstate map; the
    // situation flags and the "no filter" flags expected.
    void parametersFollowTheBoxes_data()
    {
        QTest::addColumn<QStringList>("untick");
        QTest::addColumn<QStringList>("tick");
        QTest::addColumn<QList<double>>("situation"); // abertos, encerrados, Todos1
        QTest::addColumn<double>("todos2");
        QTest::newRow("defaults") << QStringList{} << QStringList{} << QList<double>{0, 1, 1} << 0.0;
        QTest::newRow("both situations") << QStringList{} << QStringList{"chkAbertos"} << QList<double>{1, 1, 0} << 0.0;
        QTest::newRow("only open") << QStringList{"ChkEncerrados"} << QStringList{"chkAbertos"} << QList<double>{1, 0, 1}
                                   << 0.0;
        QTest::newRow("one type off") << QStringList{"chkComp"} << QStringList{} << QList<double>{0, 1, 1} << 1.0;
        // No situation or no type ticked selects nothing: the run refuses it
        // before binding anything (test_screen_filters).
    }

    void parametersFollowTheBoxes()
    {
        QFETCH(QStringList, untick);
        QFETCH(QStringList, tick);
        QFETCH(QList<double>, situation);
        QFETCH(double, todos2);
        platform::RecordingDialogSeam seam;
        // A single day without rows makes the run end in a warning instead of a report, yet the
        // parameters bound for it can still be read from the query afterwards.
        setPeriod(QDate(2001, 1, 1), QDate(2001, 1, 1));
        box("CkMapaRecebimento")->click();
        box("ckInterMapRec")->click();
        // Both lists are applied with click(), which toggles. A name is right only if it fits the
        // default state: ChkEncerrados starts ticked, so it belongs in untick, and chkAbertos
        // starts unticked, so it belongs in tick.
        for (const QString &name : untick)
            box(qPrintable(name))->click();
        for (const QString &name : tick)
            box(qPrintable(name))->click();
        form->B_Visualiza()->click();
        // No rows: the interstate warning only (the import map is not ticked).
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text,
                 QStringLiteral("Mapa de Recebimentos Estaduais - Nenhuma informação encontrada!"));
        QVERIFY(seam.modalDialogs.isEmpty());
        data::Query &q = form->Q_RelMapaRecEst();
        auto value = [&](const char *name) { return q.paramByName(QString::fromLatin1(name)).value().toDouble(); };
        QCOMPARE(value("abertos"), situation.at(0));
        QCOMPARE(value("encerrados"), situation.at(1));
        QCOMPARE(value("Todos1"), situation.at(2));
        QCOMPARE(value("Todos2"), todos2);
        // The expected value comes from the box itself. In the "one type off" row chkComp is
        // unticked, so COMP_P must be 0.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(value(kTypeParams[i]), box(kTypeBoxes[i])->isChecked() ? 1.0 : 0.0);
    }

    void importWithoutRowsWarnsOnce()
    {
        platform::RecordingDialogSeam seam;
        setPeriod(QDate(2001, 1, 1), QDate(2001, 1, 1));
        // Ticking the group is enough here, since the import map is already chosen by default.
        box("CkMapaRecebimento")->click();
        form->B_Visualiza()->click();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text,
                 QStringLiteral("Mapa de Recebimentos Importação - Nenhuma informação encontrada!"));
        QCOMPARE(seam.messages.first().kind, platform::MessageKind::Warning);
    }

    void interstateReportMirrorsTheScreen()
    {
        setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        box("CkMapaRecebimento")->click();
        box("ckInterMapRec")->click();
        // Each click departs from a default: chkComp goes off and chkAbertos comes on beside
        // ChkEncerrados. The report's own check boxes must then show products off and both
        // situations on.
        box("chkComp")->click();
        box("chkAbertos")->click();
        // The directory is deleted with its PDF when the test ends; print() has already extracted
        // the text by then.
        QTemporaryDir dir;
        const QString text = print(dir.filePath(QStringLiteral("rec.pdf")));
        QCOMPARE(form->property("outputReport").toString(), QStringLiteral("ppRelRecEst"));
        QVERIFY(form->Q_RelMapaRecEst().recordCount() > 0);
        report::Report &r = form->ppRelRecEst();
        QVERIFY(!r.item<report::CheckBoxItem>(QStringLiteral("myCkCompProdutosEst")).isChecked());
        QVERIFY(r.item<report::CheckBoxItem>(QStringLiteral("myCkAbertosEst")).isChecked());
        QVERIFY(r.item<report::CheckBoxItem>(QStringLiteral("myCkEncerradosEst")).isChecked());
        QVERIFY(r.item<report::CheckBoxItem>(QStringLiteral("myckTransfProdEst")).isChecked());
        for (const char *expected :
             {"Mapa de Recebimento de Produtos e Matéria-Prima Interestadual", "01/03/2026 à 31/03/2026", "Tipo:",
              "Situação:", "Transferência Triangular", "Retorno de Armazenagem", "Encerrados", "Tipo de Procedência",
              "SIF Origem", "Município", "Peso (Kg)", "ESTABELECIMENTO", "TOTAL", "< Todos >", "< Todas >"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(text.contains(QStringLiteral("Usuário: ") + module::UsuarioAtual()));
        // ESTRANGEIRO belongs to the import map's heading, so its absence shows that the
        // interstate layout was printed. The import test checks the reverse with Município.
        QVERIFY(!text.contains(QStringLiteral("ESTRANGEIRO")));
    }

    void importReportPrints()
    {
        setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        box("CkMapaRecebimento")->click();
        QTemporaryDir dir;
        const QString text = print(dir.filePath(QStringLiteral("imp.pdf")));
        QCOMPARE(form->property("outputReport").toString(), QStringLiteral("ppRelRecImp"));
        // No situation box is touched in this test, so the report must show the default: closed
        // only.
        QVERIFY(!form->ppRelRecImp().item<report::CheckBoxItem>(QStringLiteral("ckAbertosImp")).isChecked());
        QVERIFY(form->ppRelRecImp().item<report::CheckBoxItem>(QStringLiteral("CkEncerradosImp")).isChecked());
        for (const char *expected : {"Mapa de Recebimento de Produtos e Matéria-Prima Importação", "Pais",
                                     "ESTABELECIMENTO ESTRANGEIRO", "TOTAL"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains(QStringLiteral("Município")));
    }

    // In stock mode both receiving queries are opened and left open for the
    // stock map, with no output and no warning of their own.
    void stockModeOpensWithoutOutput()
    {
        platform::RecordingDialogSeam seam;
        setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        // The test enables the stock box directly instead of reaching it through the screen.
        // setChecked() emits toggled but not clicked, so the ticks checked next can't depend on a
        // clicked handler of this box.
        box("ckMapaEstoque")->setEnabled(true);
        box("ckMapaEstoque")->setChecked(true);
        QVERIFY(box("ckInterMapRec")->isChecked() && box("ckImpMapRec")->isChecked());
        form->B_Visualiza()->click();
        QVERIFY(form->Q_RelMapaRecEst().isActive());
        QVERIFY(form->Q_RelMapaRecEst().recordCount() > 0);
        QVERIFY(form->Q_RelMapaRecImp().isActive());
        QVERIFY(form->Q_RelMapaRecImp().recordCount() > 0);
        const QString output = form->property("outputReport").toString();
        QVERIFY(output != QStringLiteral("ppRelRecEst") && output != QStringLiteral("ppRelRecImp"));
        // Other messages are allowed, so their number isn't checked. The prefix is common to the
        // interstate and import warnings and rules out both.
        for (const platform::MessageRequest &message : seam.messages)
            QVERIFY2(!message.text.startsWith(QStringLiteral("Mapa de Recebimentos")), qPrintable(message.text));
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp file needs
// its meta-object code compiled in the same unit.
QTEST_MAIN(TestReceivingScreen)
#include "test_receiving_screen.moc"
