// The filters of the PCP063 screen file what the clerk chose: a filter
// changes only when the clerk changes it, a date is the one typed, a code or
// a box that selects nothing stops the run with a word, never a map of
// something else.

#include "DateEdit.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "Printing.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "ReportViewer.h"
#include "U_Preview.h"
#include "U_RMapa_SIGSIF_PCP063.h"
#include "module_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kovra;
using sigsif::TF_RMapa_SIGSIF_PCP063;

namespace {

QString pdfText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

QStringList textsOf(const platform::RecordingDialogSeam &seam)
{
    QStringList texts;
    for (const auto &m : seam.messages)
        texts << m.text;
    return texts;
}

constexpr int kBovineLine = 11; // "ABATE DE BOVINOS", company 1

} // namespace

class TestScreenFilters : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<TF_RMapa_SIGSIF_PCP063> form;
    QStringList errors;

    QCheckBox *box(const char *name) { return form->control<QCheckBox>(name); }
    QWidget *widget(const char *name) { return form->control<QWidget>(name); }
    forms::DateEdit *dateField(const char *name) { return form->control<forms::DateEdit>(name); }
    QComboBox *lines() { return form->control<QComboBox>("DBLookLinha"); }

    // Tab into a field (its text selected), as the keyboard gets there.
    void tabInto(const char *name)
    {
        widget(name)->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(widget(name)->hasFocus());
    }

    void typeInto(const char *name, const QString &keys)
    {
        tabInto(name);
        QTest::keyClicks(widget(name), keys);
    }

    void tabOut(const char *name)
    {
        QTest::keyClick(widget(name), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // The line picked in its list, with the focus in it.
    void pickLine(int id)
    {
        tabInto("DBLookLinha");
        const int index = lines()->findData(id);
        QVERIFY(index > 0);
        lines()->setCurrentIndex(index);
    }

    int chosenLine() { return lines()->currentData().toInt(); }

    // Answers a preview as the clerk looking at it and closing it, and a
    // print dialog with a PDF file.
    void answerWindows(platform::RecordingDialogSeam &seam, const QString &pdf, int *previewPages)
    {
        seam.onModal = [pdf, previewPages](QDialog *dialog) {
            if (auto *preview = qobject_cast<forms::TF_Preview *>(dialog)) {
                preview->show();
                preview->activateWindow();
                while (!preview->Executed)
                    QCoreApplication::processEvents();
                *previewPages = preview->ppViewer1()->pageCount();
                return int(QDialog::Accepted);
            }
            return report::answerPrintDialog(dialog, pdf);
        };
    }

    // The screen active again after a window of its own closed.
    void backToTheScreen()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        platform::FieldExits::install(app.get());
        app->setExceptionHandler([this](QObject *, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                errors << QString::fromUtf8(e.what());
            }
        });
        session = std::make_unique<test::AttachedModuleDatabase>();
    }

    void init()
    {
        errors.clear();
        form = std::make_unique<TF_RMapa_SIGSIF_PCP063>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
        form.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }

    void cleanupTestCase()
    {
        session.reset();
        app.reset();
    }

    // The slaughter map of one production line, previewed, then previewed
    // again or printed: the second map is of the same line, with the focus
    // where the clerk left it (the combo used to jump back to "<Todas>" and
    // the second map was the whole plant's).
    void slaughterLineKeptAfterAPreview_data()
    {
        QTest::addColumn<bool>("print");
        QTest::newRow("preview, then preview") << false;
        QTest::newRow("preview, then print") << true;
    }

    void slaughterLineKeptAfterAPreview()
    {
        QFETCH(bool, print);
        const auto press = [](QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); };
        platform::RecordingDialogSeam seam;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("abate.pdf"));
        int firstPages = 0;
        int secondPages = 0;
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 1));
        dateField("cxDataFinal")->setDate(QDate(2026, 3, 31));
        QTest::mouseClick(box("ckMapaAbate"), Qt::LeftButton);
        pickLine(kBovineLine);

        answerWindows(seam, pdf, &firstPages);
        press(form->B_Visualiza());
        QCOMPARE(seam.modalDialogs.size(), 1);
        backToTheScreen();
        QCOMPARE(chosenLine(), kBovineLine);
        QVERIFY2(widget("DBLookLinha")->hasFocus(),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));

        answerWindows(seam, pdf, &secondPages);
        if (print)
            press(form->B_Imprime());
        else
            press(form->B_Visualiza());
        QCOMPARE(seam.modalDialogs.size(), 2);
        backToTheScreen();
        QCOMPARE(chosenLine(), kBovineLine);
        QVERIFY(widget("DBLookLinha")->hasFocus());
        QCOMPARE(form->Q_RelMapaAbate().paramByName(QStringLiteral("id_linha_producao")).asFloat(), double(kBovineLine));
        QCOMPARE(form->ppRelAbate().item<report::LabelItem>(QStringLiteral("rblLinhaProducaoAbate")).caption(),
                 QStringLiteral("ABATE DE BOVINOS"));
        form->Q_RelMapaAbate().first();
        for (; !form->Q_RelMapaAbate().eof(); form->Q_RelMapaAbate().next())
            QVERIFY(form->Q_RelMapaAbate().fieldByName(QStringLiteral("SEXO")).asString().startsWith(QStringLiteral("BOVINO")));
        if (print) {
            const QString text = pdfText(pdf);
            QVERIFY(text.contains(QStringLiteral("ABATE DE BOVINOS")));
            QVERIFY(!text.contains(QStringLiteral("SUINO")));
        } else {
            QCOMPARE(secondPages, firstPages);
        }
        QVERIFY(textsOf(seam).isEmpty());
    }

    // The print dialog proposes a name of the company and of the filter in
    // force: two companies, or the map of one line and of the whole plant,
    // never get the same proposal.
    void printProposesTheCompanyAndTheFilter_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("name");
        QTest::newRow("company 1, all lines") << 1 << 0 << "Mapa de Abate - 01 %1 01-03-2026 a 31-03-2026.pdf";
        QTest::newRow("company 1, one line")
            << 1 << kBovineLine << "Mapa de Abate - 01 %1 - ABATE DE BOVINOS 01-03-2026 a 31-03-2026.pdf";
        QTest::newRow("company 2, one line")
            << 2 << 21 << "Mapa de Abate - 02 %1 - ABATE DE SUÍNOS 01-03-2026 a 31-03-2026.pdf";
    }

    void printProposesTheCompanyAndTheFilter()
    {
        QFETCH(int, company);
        QFETCH(int, line);
        QFETCH(QString, name);
        platform::RecordingDialogSeam seam;
        QString proposed;
        seam.onModal = [&](QDialog *dialog) {
            if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
                proposed = field->text();
            return int(QDialog::Rejected);
        };
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 1));
        dateField("cxDataFinal")->setDate(QDate(2026, 3, 31));
        auto *companies = form->control<QComboBox>("dbLookEmpresa");
        tabInto("dbLookEmpresa");
        companies->setCurrentIndex(companies->findData(company));
        tabOut("dbLookEmpresa");
        QTest::mouseClick(box("ckMapaAbate"), Qt::LeftButton);
        if (line != 0)
            pickLine(line);
        QTest::mouseClick(form->B_Imprime(), Qt::LeftButton);
        QCOMPARE(seam.modalDialogs.size(), 1);
        // The plant's name as the company list shows it, without its code.
        const QString plant = companies->currentText().section(QStringLiteral(" - "), 1).trimmed();
        QCOMPARE(QFileInfo(proposed).fileName(), name.arg(plant));
    }

    // The line list is reloaded only when the company really changed, and
    // keeps the line chosen when the new list still holds it.
    void linesFollowTheCompanyOnly()
    {
        platform::RecordingDialogSeam seam;
        QTest::mouseClick(box("ckMapaAbate"), Qt::LeftButton);
        pickLine(kBovineLine);
        auto *company = form->control<QComboBox>("dbLookEmpresa");
        // The company's list opened and closed, then left, as it was.
        tabInto("dbLookEmpresa");
        company->showPopup();
        QCoreApplication::processEvents();
        company->hidePopup();
        QCoreApplication::processEvents();
        tabOut("dbLookEmpresa");
        QCOMPARE(chosenLine(), kBovineLine);
        // Another company: its own lines, from "<Todas>".
        const int other = company->findData(2);
        QVERIFY(other > 0);
        tabInto("dbLookEmpresa");
        company->setCurrentIndex(other);
        tabOut("dbLookEmpresa");
        QCOMPARE(chosenLine(), 0);
        QVERIFY(lines()->findData(kBovineLine) < 0);
        QVERIFY(lines()->findData(21) > 0);
        QVERIFY(textsOf(seam).isEmpty());
    }

    // Eight digits typed into a date field after a click or Tab, wherever
    // the cursor stands, are that date; a short run typed inside the date
    // still goes over it in place.
    void dateTypedWhereTheCursorStands_data()
    {
        QTest::addColumn<int>("cursor"); // -1: the field entered with Tab, all selected
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Tab, then the digits") << -1 << "31012027" << "31/01/2027";
        QTest::newRow("cursor at the start") << 0 << "31012027" << "31/01/2027";
        QTest::newRow("cursor at the month") << 3 << "31012027" << "31/01/2027";
        QTest::newRow("cursor at the year") << 6 << "31012027" << "31/01/2027";
        QTest::newRow("cursor inside the year") << 8 << "31012027" << "31/01/2027";
        QTest::newRow("cursor at the end") << 10 << "31012027" << "31/01/2027";
        QTest::newRow("at the year, with slashes") << 6 << "31/01/2027" << "31/01/2027";
        QTest::newRow("the month alone, in place") << 3 << "04" << "01/04/2027";
        QTest::newRow("the day alone, in place") << 0 << "15" << "15/01/2027";
        QTest::newRow("the year alone, in place") << 6 << "2026" << "01/01/2026";
    }

    void dateTypedWhereTheCursorStands()
    {
        QFETCH(int, cursor);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        platform::RecordingDialogSeam seam;
        forms::DateEdit *end = dateField("cxDataFinal");
        dateField("cxDataInicial")->setDate(QDate(2025, 12, 1));
        end->setDate(QDate(2027, 1, 1));
        tabInto("cxDataFinal");
        if (cursor >= 0) {
            // A click into the field that has the focus puts the cursor there.
            QPoint at(-1, end->height() / 2);
            for (int x = 0; x < end->width() && at.x() < 0; ++x)
                if (end->cursorPositionAt(QPoint(x, at.y())) == cursor)
                    at.setX(x);
            QVERIFY(at.x() >= 0);
            QTest::mouseClick(end, Qt::LeftButton, Qt::NoModifier, at);
            QCOMPARE(end->cursorPosition(), cursor);
            QVERIFY(!end->hasSelectedText());
        }
        QTest::keyClicks(end, keys);
        tabOut("cxDataFinal");
        QCOMPARE(end->text(), shown);
        QCOMPARE(end->date(), QDate::fromString(shown, QStringLiteral("dd/MM/yyyy")));
        QVERIFY2(seam.messages.isEmpty(), qPrintable(textsOf(seam).join(QLatin1Char('|'))));
    }

    // A date more than a year beyond today or before 2000 is asked about
    // before the run; "No" runs nothing and sends the clerk to the date.
    void unusualDateAskedBeforeTheRun_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<bool>("runs");
        QTest::addColumn<QString>("focus");
        const QDate today = QDate::currentDate();
        QTest::newRow("the year 3101, no") << QDate(2027, 1, 1) << QDate(3101, 1, 1) << false
                                          << "Data Final 01/01/3101 fora do período usual. Continuar?" << false
                                          << "cxDataFinal";
        QTest::newRow("the year 3101, yes") << QDate(2027, 1, 1) << QDate(3101, 1, 1) << true
                                           << "Data Final 01/01/3101 fora do período usual. Continuar?" << true << "";
        QTest::newRow("before 2000, no") << QDate(1999, 12, 31) << QDate(2000, 1, 31) << false
                                        << "Data Inicial 31/12/1999 fora do período usual. Continuar?" << false
                                        << "cxDataInicial";
        QTest::newRow("the first day of 2000") << QDate(2000, 1, 1) << QDate(2000, 1, 31) << false << "" << true << "";
        QTest::newRow("a year from today") << today << today.addYears(1) << false << "" << true << "";
        QTest::newRow("a year and a day from today")
            << today << today.addYears(1).addDays(1) << false
            << QStringLiteral("Data Final %1 fora do período usual. Continuar?")
                   .arg(today.addYears(1).addDays(1).toString(QStringLiteral("dd/MM/yyyy")))
            << false << "cxDataFinal";
    }

    void unusualDateAskedBeforeTheRun()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(bool, runs);
        QFETCH(QString, focus);
        platform::RecordingDialogSeam seam;
        seam.confirmAnswer = answer;
        QTest::mouseClick(box("ckMapaAbate"), Qt::LeftButton);
        dateField("cxDataInicial")->setDate(from);
        dateField("cxDataFinal")->setDate(to);
        QTest::mouseClick(form->B_Visualiza(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QStringList shown = textsOf(seam);
        QStringList questions;
        for (const auto &m : seam.messages)
            if (m.kind == platform::MessageKind::Confirmation)
                questions << m.text;
        QCOMPARE(questions, question.isEmpty() ? QStringList{} : QStringList{question});
        // Run: the map went out or said it found nothing.
        const bool ran = !seam.modalDialogs.isEmpty()
            || shown.contains(QStringLiteral("Mapa de Abate - Nenhuma informação encontrada!"));
        QCOMPARE(ran, runs);
        if (!focus.isEmpty()) {
            QVERIFY(widget(focus.toLatin1().constData())->hasFocus());
            QVERIFY(dateField(focus.toLatin1().constData())->hasSelectedText());
        }
    }

    // A program driving the screen gives its dates on purpose: no question.
    void unusualDateTakenAsGivenWhenUnattended()
    {
        platform::RecordingDialogSeam seam;
        form->setProperty("unattended", true);
        QTest::mouseClick(box("ckMapaAbate"), Qt::LeftButton);
        dateField("cxDataInicial")->setDate(QDate(1999, 1, 1));
        dateField("cxDataFinal")->setDate(QDate(1999, 1, 31));
        form->B_Visualiza()->click();
        QCOMPARE(textsOf(seam), QStringList{QStringLiteral("Mapa de Abate - Nenhuma informação encontrada!")});
    }

    // A text that is no date is named on leaving its field, and the focus
    // goes back to it; a click that left it goes no further (the run used
    // to say "Data Inicial ou Data Final Inválida!" without saying which).
    void invalidDateNamedOnLeavingItsField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("byTheButton");
        QTest::addColumn<QString>("message");
        QTest::newRow("no 31 February, start, Tab") << "cxDataInicial" << "31022026" << false
                                                    << "Data Inicial Inválida: 31022026";
        QTest::newRow("no 31 February, end, Tab") << "cxDataFinal" << "31022026" << false
                                                  << "Data Final Inválida: 31022026";
        QTest::newRow("typed halfway, end, button") << "cxDataFinal" << "3103" << true << "Data Final Inválida: 3103";
        QTest::newRow("no month 13, start, button") << "cxDataInicial" << "01132026" << true
                                                    << "Data Inicial Inválida: 01132026";
    }

    void invalidDateNamedOnLeavingItsField()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(bool, byTheButton);
        QFETCH(QString, message);
        const QByteArray name = field.toLatin1();
        platform::RecordingDialogSeam seam;
        QTest::mouseClick(box("ckMapaAbate"), Qt::LeftButton);
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 1));
        dateField("cxDataFinal")->setDate(QDate(2026, 3, 31));
        typeInto(name.constData(), keys);
        if (byTheButton)
            QTest::mouseClick(form->B_Visualiza(), Qt::LeftButton);
        else
            tabOut(name.constData());
        QCoreApplication::processEvents();
        QCOMPARE(textsOf(seam), QStringList{message});
        QCOMPARE(seam.messages.value(0).kind, platform::MessageKind::Error);
        QVERIFY(seam.modalDialogs.isEmpty());
        QVERIFY(widget(name.constData())->hasFocus());
        QCOMPARE(dateField(name.constData())->text(), keys); // as typed, to mend
    }

    // An end date before the start is said once, whether the end date is
    // left with Tab or by a click on a tool bar button.
    void reversedPeriodSaidOnce_data()
    {
        QTest::addColumn<QString>("button"); // empty: Tab
        QTest::newRow("Tab") << "";
        QTest::newRow("Visualiza") << "B_Visualiza";
        QTest::newRow("Imprime") << "B_Imprime";
    }

    void reversedPeriodSaidOnce()
    {
        QFETCH(QString, button);
        platform::RecordingDialogSeam seam;
        QTest::mouseClick(box("ckMapaAbate"), Qt::LeftButton);
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 20));
        typeInto("cxDataFinal", QStringLiteral("10032026"));
        if (button.isEmpty())
            tabOut("cxDataFinal");
        else
            QTest::mouseClick(form->findChild<QToolButton *>(button), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(textsOf(seam), QStringList{QStringLiteral("Data Final menor que a Data Inicial! ")});
        QVERIFY(seam.modalDialogs.isEmpty());
        QVERIFY(widget("cxDataInicial")->hasFocus());
    }

    // A code that is not found is reported and the run stops there, the
    // focus on the code (the map used to run anyway with a filter that
    // selects nothing).
    void unknownCodeStopsTheRun_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("category") << QStringList{"CkMapaRecebimento"} << "NumCategoria" << "120"
                                  << "Categoria SIF não encontrada!";
        QTest::newRow("SIF group") << QStringList{"ckMapaProducao"} << "NumSIF" << "999" << "O Grupo SIF não foi encontrado!";
        QTest::newRow("state") << QStringList{"ckMapaVendas", "ckEstadualMapaVendas"} << "edDestino" << "ZZ"
                               << "Estado não encontrado!";
        QTest::newRow("country") << QStringList{"ckMapaVendas"} << "edDestino" << "99999" << "País não encontrado!";
    }

    void unknownCodeStopsTheRun()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, field);
        QFETCH(QString, code);
        QFETCH(QString, message);
        const QByteArray name = field.toLatin1();
        platform::RecordingDialogSeam seam;
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 1));
        dateField("cxDataFinal")->setDate(QDate(2026, 3, 31));
        for (const QString &tick : ticks)
            if (!form->findChild<QCheckBox *>(tick)->isChecked())
                QTest::mouseClick(form->findChild<QCheckBox *>(tick), Qt::LeftButton);
        typeInto(name.constData(), code);
        QTest::mouseClick(form->B_Visualiza(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(textsOf(seam), QStringList{message});
        QVERIFY(seam.modalDialogs.isEmpty());
        QVERIFY(widget(name.constData())->hasFocus());
        // Told once more at the next try, and still nothing runs.
        QTest::mouseClick(form->B_Imprime(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(textsOf(seam), (QStringList{message, message}));
        QVERIFY(seam.modalDialogs.isEmpty());
    }

    // Letters typed into a code field that holds 0 are refused and leave
    // the value selected: the code typed after them replaces it.
    void refusedKeysKeepTheCodeSelected_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed");
        QTest::newRow("category") << "NumCategoria" << "abc1x2" << "12";
        QTest::newRow("SIF group") << "NumSIF" << "x7" << "7";
        QTest::newRow("listing category") << "NumCategoriaProd" << "q5" << "5";
    }

    void refusedKeysKeepTheCodeSelected()
    {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        const QByteArray name = field.toLatin1();
        platform::RecordingDialogSeam seam;
        auto *edit = form->control<forms::TNumEdit>(name.constData());
        edit->setValue(0);
        typeInto(name.constData(), keys);
        QCOMPARE(edit->text(), typed);
        QVERIFY(seam.beeps > 0);
        // A second click, left of the 0, puts the cursor in front of it: the
        // code typed there is still the code (it used to read 120).
        edit->setValue(0);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(3, edit->height() / 2));
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), 0);
        QTest::keyClicks(edit, keys);
        QCOMPARE(edit->text(), typed);
    }

    // Boxes that select nothing stop the run with a word.
    void nothingTickedStopsTheRun_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QStringList>("unticks");
        QTest::addColumn<QString>("message");
        QTest::newRow("receiving, no situation")
            << QStringList{"CkMapaRecebimento"} << QStringList{"ChkEncerrados"}
            << "Favor Selecionar a Situação, Abertos ou Encerrados!";
        QTest::newRow("receiving, no type")
            << QStringList{"CkMapaRecebimento"}
            << QStringList{"chkRetEst", "chkComp", "chkTransP", "chkTransTri", "chkRetArm", "chkProdRast"}
            << "Favor Selecionar ao menos um Tipo de Recebimento!";
        QTest::newRow("sales, no kind") << QStringList{"ckMapaVendas"} << QStringList{"ckInternacionalMapaVendas"}
                                        << "Favor Selecionar o Relatório, Interestadual ou Internacional!";
        QTest::newRow("out of stock mode, sales with its kind unticked")
            << QStringList{"ckMapaEstoque", "ckMapaEstoque", "ckMapaVendas"} << QStringList{"ckInternacionalMapaVendas"}
            << "Favor Selecionar o Relatório, Interestadual ou Internacional!";
    }

    void nothingTickedStopsTheRun()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, unticks);
        QFETCH(QString, message);
        platform::RecordingDialogSeam seam;
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 1));
        dateField("cxDataFinal")->setDate(QDate(2026, 3, 31));
        for (const QString &name : ticks)
            QTest::mouseClick(form->findChild<QCheckBox *>(name), Qt::LeftButton);
        for (const QString &name : unticks) {
            auto *b = form->findChild<QCheckBox *>(name);
            if (b->isChecked())
                QTest::mouseClick(b, Qt::LeftButton);
            QVERIFY2(!b->isChecked(), qPrintable(name));
        }
        QTest::mouseClick(form->B_Visualiza(), Qt::LeftButton);
        QCOMPARE(textsOf(seam), QStringList{message});
        QCOMPARE(seam.messages.value(0).kind, platform::MessageKind::Error);
        QVERIFY(seam.modalDialogs.isEmpty());
    }
};

QTEST_MAIN(TestScreenFilters)
#include "test_screen_filters.moc"
