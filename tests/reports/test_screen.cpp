/*
 * Drives the report screen through its own widgets and checks what it shows, refuses, queries and
 * prints. The application, the database session and a raw connection are made once, while the form
 * is rebuilt for each test function and data row, so ticks and typed text do not carry over.
 * Actions reach the form by code, keys or mouse. A RecordingDialogSeam on the stack then collects
 * the messages and modal dialogs they cause, and its onModal callback plays the user. Expected
 * values come from the demo month of March 2026, from queries on the raw connection, and from PDFs
 * read back with the external tools pdftotext and pdfinfo.
 */
#include "Database.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "Guard.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "PlantClock.h"
#include "Printing.h"
#include "Query.h"
#include "Report.h"
#include "ReportViewer.h"
#include "SilentAbort.h"
#include "U_KOVRA.h"
#include "U_Preview.h"
#include "U_RMapa_SIGSIF_PCP063.h"
#include "module_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kovra;
using sigsif::TF_RMapa_SIGSIF_PCP063;

namespace {

// A patch of the screen that counts its paintings.
class PaintProbe : public QWidget {
public:
    using QWidget::QWidget;
    // Read directly by the long-statement test, which compares a reading taken before update()
    // with a later one.
    int paints = 0;

protected:
    // Draws nothing and does not call the base class, so the count is its one effect. Qt may merge
    // several update() calls into one paint event, so compare readings with "greater than", not
    // with an exact number.
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

namespace {

// Gets the text by letting pdftotext write to standard output, which is what the final "-" asks
// for; -layout keeps the cells of a printed row on one line. If the tool or the file is missing
// the result is an empty string, so a check that some text is absent means something only next to
// a check that other text is present.
QString pdfText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Reads the count from pdfinfo's "Pages:" line: mid(6) cuts the six characters of that label and
// trimmed() drops the padding, so "Pages:      3" gives 3. Without such a line the result is -1,
// which cannot equal the page count of a preview.
int pdfPages(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Works as pdfPages() does, "Title:" being six characters long too. A document without a title
// gives an empty string.
QString pdfTitle(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Title:")))
            return line.mid(6).trimmed();
    return {};
}

// The cursor the application shows now.
Qt::CursorShape cursorNow()
{
    // overrideCursor() is null when no override is set, and that case is reported as an arrow. An
    // arrow therefore does not prove that the override stack is empty; a test that needs to know
    // asks overrideCursor() itself.
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::ArrowCursor;
}

} // namespace

// The PCP063 screen on the test plant (March 2026), as a user drives it.
class TestScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    std::unique_ptr<test::AttachedModuleDatabase> session;
    // A connection apart from the screen's, so expected values are worked out by plain SQL and not
    // by the code under test.
    std::unique_ptr<test::PgConn> raw;
    // Made in init() and destroyed in cleanup(), so a pointer or reference taken from it is good
    // for one data row at most.
    std::unique_ptr<TF_RMapa_SIGSIF_PCP063> form;

    // These shortcuts look controls up by object name, the same names the data tables list as
    // strings.
    QCheckBox *box(const char *name) { return form->control<QCheckBox>(name); }
    QWidget *widget(const char *name) { return form->control<QWidget>(name); }
    forms::TNumEdit *num(const char *name) { return form->control<forms::TNumEdit>(name); }
    QString label(const char *name) { return form->control<QLabel>(name)->text(); }

    // Leaves a field as the user would: its exit check runs, guarded.
    void leave(const char *name)
    {
        // A refused value makes FieldExits::run() throw SilentAbort. The guard takes that
        // exception here, so the caller goes on to check messages and focus; tests that want to
        // see the exception call FieldExits::run() themselves.
        platform::runGuarded(widget(name), [&] { platform::FieldExits::run(widget(name)); });
        // Lets queued work happen before the caller looks, above all the focus going back to a
        // refused field.
        QCoreApplication::processEvents();
    }

    forms::DateEdit *dateField(const char *name) { return form->control<forms::DateEdit>(name); }

    // Types into a field as a user does: Tab into it (its text selected),
    // the keys, then (unless told) Tab out of it.
    void typeInto(const char *name, const QString &keys, bool tabOut = true)
    {
        // Key events and focus need an active window, so this comes before setFocus(). The Tab
        // reason matters as well: it makes the field select its text, so the keys replace the old
        // value instead of being added to it.
        form->activateWindow();
        QWidget *w = widget(name);
        w->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // An empty string means "clear the field". keyClicks() with no characters would send
        // nothing and leave the old value, whereas Backspace deletes the selected text.
        if (keys.isEmpty())
            QTest::keyClick(w, Qt::Key_Backspace);
        else
            QTest::keyClicks(w, keys);
        // With tabOut false the focus stays in the field, so the caller's next action, such as a
        // mouse click on a button, is what leaves it.
        if (tabOut)
            QTest::keyClick(w, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    void setPeriod(const QDate &from, const QDate &to)
    {
        // Sets the dates from code: no focus moves and no exit check reports anything.
        // endBeforeStart() depends on this to put a reversed period in place before it runs the
        // check itself.
        form->control<forms::DateEdit>("cxDataInicial")->setDate(from);
        form->control<forms::DateEdit>("cxDataFinal")->setDate(to);
    }

private slots:
    // QtTest calls this once, before the other slots. The application object comes first because
    // the exit checks are installed on it, and the session must exist before init() builds a form,
    // since the form fills its company list from the database.
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        platform::FieldExits::install(app.get());
        session = std::make_unique<test::AttachedModuleDatabase>();
        raw = std::make_unique<test::PgConn>();
    }

    void init()
    {
        // Runs before each test function and each data row. Waiting for exposure matters because
        // the later focus, key, mouse and paint checks need a window that is really on screen; if
        // the wait fails, the row is reported as failed and its body is not run.
        form = std::make_unique<TF_RMapa_SIGSIF_PCP063>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // QtTest calls this after a failed row too, so the form is gone before init() builds the next
    // one and before the session closes.
    void cleanup() { form.reset(); }

    void cleanupTestCase()
    {
        // Undone in the reverse order of initTestCase(): the session closes while the application
        // object still exists.
        session.reset();
        app.reset();
    }

    // The period starts as the plant's today, not the machine's: a server
    // kept in UTC is on the next day after 21:00 in São Paulo.
    void theDefaultPeriodIsThePlantsToday()
    {
        // The hour is chosen to tell the two dates apart: 21:56 on 3 January in São Paulo is 00:56
        // on 4 January in UTC. A second screen is built here because the one from init() took its
        // dates before the clock was replaced.
        platform::setPlantClock([] { return QDateTime(QDate(2027, 1, 3), QTime(21, 56)); });
        TF_RMapa_SIGSIF_PCP063 screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // Put back before the comparisons, since a failing QCOMPARE returns from the function at
        // once and would leave the fixed clock to the tests that follow.
        platform::setPlantClock(nullptr);
        QCOMPARE(screen.control<forms::DateEdit>("cxDataInicial")->date(), QDate(2027, 1, 3));
        QCOMPARE(screen.control<forms::DateEdit>("cxDataFinal")->date(), QDate(2027, 1, 3));
    }

    void startsWithItsDefaults()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("PCP063 - Relatório Mapa SIGSIF"));
        QCOMPARE(form->control<forms::DateEdit>("cxDataInicial")->date(), platform::plantToday());
        QCOMPARE(form->control<forms::DateEdit>("cxDataFinal")->date(), platform::plantToday());
        QCOMPARE(num("NumCategoriaProd")->Value(), 99999.0);
        QCOMPARE(label("lbCategoria"), QStringLiteral("< Todas >"));
        QCOMPARE(label("lbGrupoSIF"), QStringLiteral("< Todos >"));
        // The name is passed as the message of QVERIFY2, so a failure says which box was wrong;
        // the line alone would not.
        for (const char *name : {"chkRetEst", "chkComp", "chkTransP", "chkTransTri", "chkRetArm", "chkProdRast",
                                 "ChkEncerrados", "ckImpMapRec", "ckInternacionalMapaVendas"})
            QVERIFY2(box(name)->isChecked(), name);
        for (const char *name : {"chkAbertos", "ckInterMapRec", "ckEstadualMapaVendas", "ckOrdMunicipio", "ckvisualizaSobras"})
            QVERIFY2(!box(name)->isChecked(), name);
        // Every map group starts disabled but the production kind and the listing.
        for (const char *name : {"DBLookLinha", "ckOrdMunicipio", "chkRetEst", "edDestino", "memoLinhaProd", "NumLote",
                                 "MemoGrupoSIFNao", "ckvisualizaSobras"})
            QVERIFY2(!widget(name)->isEnabled(), name);
        // Enabled with no map ticked, so a click can reach them. Tab skips them until their map is
        // chosen, which tabPathFollowsTheMap() checks.
        QVERIFY(widget("cbTipoProd")->isEnabled());
        QVERIFY(widget("NumCategoriaProd")->isEnabled());
        // Every map can be ticked.
        QVERIFY(widget("ckMapaAbate")->isEnabled());
        QVERIFY(widget("ckProdutos")->isEnabled());
        QVERIFY(widget("ckMapaVendas")->isEnabled());
        QVERIFY(widget("ckMapaProducao")->isEnabled());
        QVERIFY(widget("CkMapaRecebimento")->isEnabled());
        QVERIFY(widget("ckMapaEstoque")->isEnabled());
    }

    void companiesAndLines()
    {
        // The combo's item data holds the company codes. Comparing whole lists checks the order
        // too, so the combo must offer exactly the companies the user has permission for, sorted
        // by code.
        auto *companies = form->control<QComboBox>("dbLookEmpresa");
        QStringList codes;
        for (int i = 0; i < companies->count(); ++i)
            codes << companies->itemData(i).toString();
        QStringList visible;
        for (const QStringList &row : raw->rows(QStringLiteral(
                 "SELECT codigo_empresa FROM kovra_fis.empresa WHERE kovra.permissao_empresa(codigo_empresa) = 1 ORDER BY 1")))
            visible << row.first();
        QCOMPARE(codes, visible);
        // The second half of this test switches to index 1, so the plant must give this user at
        // least two companies.
        QVERIFY(companies->count() >= 2);
        QCOMPARE(companies->currentIndex(), 0);
        auto *lines = form->control<QComboBox>("DBLookLinha");
        // The first item is not a line of the plant but "<Todas>" with id 0. That is why the count
        // below is the number of rows in the database plus one: with three lines the combo holds
        // four items.
        QCOMPARE(lines->itemText(0), QStringLiteral("<Todas>"));
        QCOMPARE(lines->itemData(0).toInt(), 0);
        // Only the user's lines of process 'M' of the company.
        const auto expected = raw->rows(QStringLiteral(
            "SELECT count(*) FROM kovra_pcp.linha_producao l JOIN kovra_pcp.usuario_linha_producao u "
            "ON u.id_linha_producao = l.id_linha_producao WHERE u.usuario = current_user "
            "AND l.tipo_processo = 'M' AND l.codigo_empresa = %1").arg(companies->itemData(0).toString()));
        QCOMPARE(lines->count(), expected.first().first().toInt() + 1);

        // Another company reloads the lines, back on "<Todas>".
        lines->setCurrentIndex(lines->count() - 1);
        // The last line was chosen just before, so finding index 0 afterwards shows that the
        // change of company moved the selection.
        companies->setCurrentIndex(1);
        leave("dbLookEmpresa");
        // The query's parameter must carry the new company after the field is left. It is read as
        // a floating value, hence the item data is converted to double before comparing.
        QCOMPARE(form->Q_Linha().paramByName(QStringLiteral("codigo_empresa")).asFloat(), companies->itemData(1).toDouble());
        QCOMPARE(lines->currentIndex(), 0);
        // The combo and the query behind it must agree: the query's current row is the "<Todas>"
        // row as well, not a line of the former company.
        QCOMPARE(form->Q_Linha().fieldByName(QStringLiteral("id_linha_producao")).asInteger(), 0);
    }

    void rules_data()
    {
        // Actions: "+name" ticks, "-name" unticks, from code, as the cascade
        // of handlers does.
        QTest::addColumn<QStringList>("actions");
        // The four lists are the state expected after the last action. They are partial: a control
        // left out is not checked, so an empty list means "nothing to check here" and not "none".
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QStringList>("unticked");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("slaughter enables its group")
            << QStringList{"+ckMapaAbate"} << QStringList{"ckMapaAbate"} << QStringList{}
            << QStringList{"DBLookLinha", "ckOrdMunicipio"} << QStringList{};
        // Slaughter is ticked first so that the row also shows it being unticked by production,
        // and its line combo disabled along with it.
        QTest::newRow("production enables its group")
            << QStringList{"+ckMapaAbate", "+ckMapaProducao"} << QStringList{"ckMapaProducao"} << QStringList{"ckMapaAbate"}
            << QStringList{"memoLinhaProd", "NumLote", "NumLinha", "MemoLinhaProdNao", "MemoGrupoSIFNao", "ckvisualizaSobras",
                           "b_Lote", "b_LinhaProducao", "b_grupoSifNao"}
            << QStringList{"DBLookLinha"};
        // The imports kind starts ticked, so it is unticked first; otherwise the row would pass
        // without the rule ever choosing a kind.
        QTest::newRow("receiving chooses imports when no kind")
            << QStringList{"-ckImpMapRec", "+CkMapaRecebimento"} << QStringList{"ckImpMapRec"} << QStringList{"ckInterMapRec"}
            << QStringList{"chkRetEst", "ckInterMapRec"} << QStringList{};
        QTest::newRow("one map at a time, cascade disables")
            << QStringList{"+ckMapaAbate", "+CkMapaRecebimento"} << QStringList{"CkMapaRecebimento"} << QStringList{"ckMapaAbate"}
            << QStringList{"chkComp"} << QStringList{"DBLookLinha", "ckOrdMunicipio"};
        QTest::newRow("one kind at a time")
            << QStringList{"+CkMapaRecebimento", "+ckInterMapRec"} << QStringList{"ckInterMapRec"} << QStringList{"ckImpMapRec"}
            << QStringList{} << QStringList{};
        // The listing is ticked first to show that stock mode clears it. Both receiving kinds and
        // both sales kinds end up ticked together, which outside stock mode they would not.
        QTest::newRow("stock mode ticks its sources")
            << QStringList{"+ckProdutos", "+ckMapaEstoque"}
            << QStringList{"CkMapaRecebimento", "ckInterMapRec", "ckImpMapRec", "ckMapaVendas", "ckEstadualMapaVendas",
                           "ckInternacionalMapaVendas", "ckMapaProducao"}
            << QStringList{"ckProdutos", "ckMapaAbate"} << QStringList{"memoLinhaProd", "edDestino", "chkAbertos"} << QStringList{};
        // Of the maps ticked beforehand, slaughter survives stock mode and keeps its group
        // enabled, unlike the listing in the row above.
        QTest::newRow("stock mode keeps slaughter")
            << QStringList{"+ckMapaAbate", "+ckMapaEstoque"} << QStringList{"ckMapaAbate", "ckMapaProducao"} << QStringList{}
            << QStringList{"DBLookLinha"} << QStringList{};
        // Stock mode has already ticked this kind, and setting a ticked box again sends no signal.
        // Unticking it first makes the second tick a real change, which must leave the other kind
        // alone.
        QTest::newRow("kinds do not exclude in stock mode")
            << QStringList{"+ckMapaEstoque", "-ckInterMapRec", "+ckInterMapRec"} << QStringList{"ckInterMapRec", "ckImpMapRec"}
            << QStringList{} << QStringList{} << QStringList{};
        // Leaving also clears the imports and international kinds, though both are ticked when the
        // screen opens: the starting state is not restored.
        QTest::newRow("leaving stock mode unticks and disables")
            << QStringList{"+ckMapaEstoque", "-ckMapaEstoque"} << QStringList{}
            << QStringList{"CkMapaRecebimento", "ckMapaVendas", "ckMapaProducao", "ckInterMapRec", "ckImpMapRec",
                           "ckEstadualMapaVendas", "ckInternacionalMapaVendas"}
            << QStringList{} << QStringList{"chkRetEst", "edDestino", "NumLote"};
        // One tick of the listing leaves stock mode and stays (the stock
        // box's rule used to untick it again: no map at all).
        QTest::newRow("listing leaves stock mode")
            << QStringList{"+ckMapaEstoque", "+ckProdutos"} << QStringList{"ckProdutos"}
            << QStringList{"ckMapaEstoque", "CkMapaRecebimento", "ckMapaVendas", "ckMapaProducao"}
            << QStringList{} << QStringList{"chkRetEst"};
        QTest::newRow("listing unticks the other maps")
            << QStringList{"+ckMapaAbate", "+ckProdutos"} << QStringList{"ckProdutos"} << QStringList{"ckMapaAbate"}
            << QStringList{} << QStringList{"DBLookLinha"};
        QTest::newRow("sales enables its group")
            << QStringList{"+ckMapaVendas"} << QStringList{"ckMapaVendas", "ckInternacionalMapaVendas"} << QStringList{}
            << QStringList{"edDestino", "b_Destino", "ckEstadualMapaVendas", "ckInternacionalMapaVendas"} << QStringList{};
        // The kind stays ticked when its map is unticked by itself, in contrast to leaving stock
        // mode; what goes is the use of the group, so the destination is disabled.
        QTest::newRow("unticking unticks nothing")
            << QStringList{"+ckMapaVendas", "-ckMapaVendas"} << QStringList{"ckInternacionalMapaVendas"}
            << QStringList{"ckMapaVendas"} << QStringList{} << QStringList{"edDestino"};
    }

    void rules()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, ticked);
        QFETCH(QStringList, unticked);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        // The actions run in the listed order, and the order is part of the case. "+ckMapaAbate"
        // becomes the name "ckMapaAbate" and true; the leading sign is cut by mid(1). setChecked()
        // also works on a disabled box, which a click would not.
        for (const QString &action : actions)
            form->findChild<QCheckBox *>(action.mid(1))->setChecked(action.startsWith(QLatin1Char('+')));
        for (const QString &name : ticked)
            QVERIFY2(form->findChild<QCheckBox *>(name)->isChecked(), qPrintable(name));
        for (const QString &name : unticked)
            QVERIFY2(!form->findChild<QCheckBox *>(name)->isChecked(), qPrintable(name));
        for (const QString &name : enabled)
            QVERIFY2(form->findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!form->findChild<QWidget *>(name)->isEnabled(), qPrintable(name));
    }

    void salesKindClearsTheDestination()
    {
        // International is ticked from the start, so ticking the map has no kind to choose and the
        // destination typed next is not disturbed by it.
        box("ckMapaVendas")->setChecked(true);
        auto *destino = form->control<QLineEdit>("edDestino");
        destino->setText(QStringLiteral("SP"));
        form->control<QLabel>("lbDestino")->setText(QStringLiteral("SAO PAULO"));
        box("ckMapaVendas")->setChecked(false);
        box("ckMapaVendas")->setChecked(true); // a kind is already ticked: nothing changes
        QCOMPARE(destino->text(), QStringLiteral("SP"));
        // A destination is a state code under one kind and a country id under the other, so a
        // change of kind drops the old value with its label. It goes even here, where "SP" would
        // have been a valid state.
        box("ckEstadualMapaVendas")->setChecked(true);
        QCOMPARE(destino->text(), QString());
        QCOMPARE(label("lbDestino"), QStringLiteral("< Todos >"));
        QVERIFY(!box("ckInternacionalMapaVendas")->isChecked());
    }

    void orderByMunicipalityRewritesTheLastLines()
    {
        // Takes the last two lines of the statement, the comment that heads the clause and the
        // clause itself. It reads the SQL anew at each call, so it shows the text as it stands
        // after the latest tick.
        auto tail = [&] { return form->Q_RelMapaAbate().sql().mid(form->Q_RelMapaAbate().sql().size() - 2); };
        // Measured before any tick. The same size after three changes, and a single heading in the
        // text, show that the clause is replaced in place and not added again.
        const int lines = form->Q_RelMapaAbate().sql().size();
        box("ckOrdMunicipio")->setChecked(true);
        QCOMPARE(tail(), (QStringList{QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY DATA,cidade,sequencia,sexo")}));
        box("ckOrdMunicipio")->setChecked(false);
        box("ckOrdMunicipio")->setChecked(true);
        QCOMPARE(form->Q_RelMapaAbate().sql().size(), lines);
        QCOMPARE(form->Q_RelMapaAbate().sql().join(QLatin1Char('\n')).count(QStringLiteral("Clausula ORDER BY")), 1);
        // Unticking writes a different clause instead of removing it: the sequence then comes
        // before the city, where the ticked box puts the city first.
        box("ckOrdMunicipio")->setChecked(false);
        QCOMPARE(tail().last(), QStringLiteral("ORDER BY DATA,sequencia,cidade,sexo"));
    }

    void codeChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");   // text typed; "@sql" takes a value from the plant
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<QString>("expectedLabel"); // "@sql" compares with the plant
        QTest::addColumn<QString>("message");
        QTest::newRow("SIF group 0") << "NumSIF" << "0" << "lbGrupoSIF" << "<Todos>" << "";
        // The lowest code in the table is asked of the plant, so this row needs some record to
        // exist but no particular code. The label is then compared with the description of that
        // same record.
        QTest::newRow("SIF group found") << "NumSIF" << "@SELECT min(codigo_inspecao) FROM kovra_pec.inspecao_federal"
                                         << "lbGrupoSIF" << "@SELECT descricao FROM kovra_pec.inspecao_federal WHERE codigo_inspecao = (SELECT min(codigo_inspecao) FROM kovra_pec.inspecao_federal)" << "";
        QTest::newRow("SIF group unknown") << "NumSIF" << "987654" << "lbGrupoSIF" << "< Todos >" << "O Grupo SIF não foi encontrado!";
        QTest::newRow("category 0") << "NumCategoria" << "0" << "lbCategoria" << "<Todos>" << "";
        QTest::newRow("category unknown") << "NumCategoria" << "987654" << "lbCategoria" << "< Todas >" << "Categoria SIF não encontrada!";
        // Orders and lines that are not found are passed over in silence, while an unknown group
        // or category is told to the user. The empty message column is what separates the two.
        QTest::newRow("order unknown keeps label") << "NumOrdem" << "987654" << "lbOrdem" << "< Todas >" << "";
        QTest::newRow("yield family 0") << "NumFamiliaREND" << "0" << "lbFamiliaRend" << "<Todas>" << "";
        // The one row with an empty value: the field is expected to hold "0" afterwards, which the
        // last comparison of codeChecks() allows for.
        QTest::newRow("line empty") << "NumLinha" << "" << "lbLinha" << "<Todas>" << "";
        QTest::newRow("line unknown") << "NumLinha" << "987654" << "lbLinha" << "< Todas >" << "";
        QTest::newRow("line found") << "NumLinha" << "@SELECT min(codigo_linha) FROM kovra_ven.linha"
                                    << "lbLinha" << "@SELECT descricao FROM kovra_ven.linha WHERE codigo_linha = (SELECT min(codigo_linha) FROM kovra_ven.linha)" << "";
    }

    void codeChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, labelName);
        QFETCH(QString, expectedLabel);
        QFETCH(QString, message);
        // The "@" is only a mark for this function and is cut before the rest goes to the plant as
        // SQL. Both columns are resolved here, before the field is touched.
        if (value.startsWith(QLatin1Char('@')))
            value = raw->scalar(value.mid(1));
        if (expectedLabel.startsWith(QLatin1Char('@')))
            expectedLabel = raw->scalar(expectedLabel.mid(1));
        // Must exist before the exit check runs, as it is what records the message.
        platform::RecordingDialogSeam seam;
        auto *edit = form->findChild<forms::TNumEdit *>(field);
        // Some of these fields belong to a map group and start disabled. A disabled field cannot
        // take the focus, so the focus check below would fail for the wrong reason.
        edit->setEnabled(true);
        edit->setText(value);
        // Run without the guard, so the exception itself can be checked. A check that has nothing
        // to say must return normally; an exception in that branch fails the row.
        if (message.isEmpty())
            platform::FieldExits::run(edit);
        else // told, the event that left the field goes no further
            QVERIFY_THROWS_EXCEPTION(platform::SilentAbort, platform::FieldExits::run(edit));
        QCOMPARE(form->findChild<QLabel *>(labelName)->text(), expectedLabel);
        if (message.isEmpty()) {
            QVERIFY(seam.messages.isEmpty());
        } else {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages.first().text, message);
            QCOMPARE(seam.messages.first().kind, platform::MessageKind::Information);
            QCOMPARE(seam.messages.first().title, form->windowTitle()); // titled with the screen
        }
        // The focus is handed back through the event loop, so it is looked at only after the
        // events have run.
        QCoreApplication::processEvents();
        if (!message.isEmpty())
            QVERIFY(edit->hasFocus()); // the focus went back
        // A refused code is left in the field for the user to mend. The exception is the empty
        // line number, which turns into "0"; the condition is read as "empty and NumLinha", then
        // the choice.
        QCOMPARE(edit->text(), value.isEmpty() && field == QLatin1String("NumLinha") ? QStringLiteral("0") : value);
    }

    void groupNeedsAFamily()
    {
        platform::RecordingDialogSeam seam;
        // The text is set from code and no family is given, so the exit check below is the first
        // to see the group.
        num("NumGrupo")->setText(QStringLiteral("3"));
        QVERIFY_THROWS_EXCEPTION(platform::SilentAbort, platform::FieldExits::run(num("NumGrupo")));
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text, QStringLiteral("É necessário informar a família! "));
        QCOMPARE(seam.messages.first().kind, platform::MessageKind::Warning);
    }

    void listingCategoryNeverBothersTheUser()
    {
        platform::RecordingDialogSeam seam;
        // The value tested is the 99999 the screen starts with. Leaving the field untouched must
        // give no message, no exception and no change, or each user passing through it would be
        // stopped.
        platform::FieldExits::run(num("NumCategoriaProd"));
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(num("NumCategoriaProd")->Value(), 99999.0);
    }

    void destinationNeedsOneKind()
    {
        platform::RecordingDialogSeam seam;
        // Stock mode ticks both sales kinds, so the check cannot tell whether the text is a state
        // or a country.
        box("ckMapaEstoque")->setChecked(true); // both kinds ticked
        form->control<QLineEdit>("edDestino")->setText(QStringLiteral("SP"));
        // No exception is expected here: this refusal gives its message and clears the field but
        // lets the event go on, unlike the refusals that throw SilentAbort.
        platform::FieldExits::run(widget("edDestino"));
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text,
                 QStringLiteral("Para Selecionar o Destino, Escolha Imprimir Interestadual ou Internacional!"));
        // Refused, so cleared with its label: what runs is what the header
        // says (the map used to run filtered by SP under "< Todos >").
        QCOMPARE(form->control<QLineEdit>("edDestino")->text(), QString());
        QCOMPARE(label("lbDestino"), QStringLiteral("< Todos >"));
    }

    // The destination's check, by kind: a state code for the interstate map,
    // a country id for the international one. Letters can never be a country
    // id: they are simply not found, never an error of the database.
    void destinationChecks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expectedLabel");
        QTest::addColumn<QString>("message");
        // The interstate rows look the text up as a state code, so "35" is just a code that no
        // state has and gets the same message as "ZZ".
        QTest::newRow("state found") << "ckEstadualMapaVendas" << "SP" << "SÃO PAULO" << "";
        QTest::newRow("state unknown") << "ckEstadualMapaVendas" << "ZZ" << "< Todos >" << "Estado não encontrado!";
        QTest::newRow("state as digits") << "ckEstadualMapaVendas" << "35" << "< Todos >" << "Estado não encontrado!";
        QTest::newRow("country found") << "ckInternacionalMapaVendas" << "1600" << "CHINA" << "";
        // The country id is compared as a number: "01600" finds 1600, and the field still shows
        // the zeros that were typed.
        QTest::newRow("country with leading zeros") << "ckInternacionalMapaVendas" << "01600" << "CHINA" << "";
        QTest::newRow("country unknown") << "ckInternacionalMapaVendas" << "987654" << "< Todos >" << "País não encontrado!";
        QTest::newRow("country as letters") << "ckInternacionalMapaVendas" << "SP" << "< Todos >" << "País não encontrado!";
        // The text must be a number as a whole. Taking the leading digits would look up country 16
        // and could show a name the user did not ask for.
        QTest::newRow("country as mixed text") << "ckInternacionalMapaVendas" << "16A" << "< Todos >" << "País não encontrado!";
        // An empty destination is a valid choice and stands for no filter: the label is reset and
        // nothing is said.
        QTest::newRow("empty") << "ckInternacionalMapaVendas" << "" << "< Todos >" << "";
    }

    void destinationChecks()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, expectedLabel);
        QFETCH(QString, message);
        box("ckMapaVendas")->setChecked(true);
        // International is ticked already, so for those rows this changes nothing. For the
        // interstate rows it clears the destination and its label, which is why both are filled in
        // afterwards.
        form->findChild<QCheckBox *>(kind)->setChecked(true);
        // A text no row expects, so the comparison below shows that the exit check wrote the label
        // and did not just leave an earlier one standing.
        form->control<QLabel>("lbDestino")->setText(QStringLiteral("ANTERIOR"));
        auto *destino = form->control<QLineEdit>("edDestino");
        destino->setText(text);
        platform::RecordingDialogSeam seam;
        leave("edDestino"); // an error would reach the error window and show here
        QCOMPARE(label("lbDestino"), expectedLabel);
        QStringList shown;
        for (const auto &m : seam.messages)
            shown << m.text;
        // The whole list is compared, so a second message fails the row as surely as a missing
        // one.
        QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{message});
        QVERIFY(seam.modalDialogs.isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(seam.messages.first().kind, platform::MessageKind::Information);
            QVERIFY(destino->hasFocus());
        }
        QCOMPARE(destino->text(), text); // the code stays
    }

    void endBeforeStart()
    {
        platform::RecordingDialogSeam seam;
        // The end is one day before the start, the smallest reversal there is.
        setPeriod(QDate(2026, 3, 10), QDate(2026, 3, 9));
        // Told, the event that left the field goes no further.
        QVERIFY_THROWS_EXCEPTION(platform::SilentAbort, platform::FieldExits::run(widget("cxDataFinal")));
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text, QStringLiteral("Data Final menor que a Data Inicial! "));
        QCOMPARE(seam.messages.first().kind, platform::MessageKind::Error);
        QCoreApplication::processEvents();
        // The focus goes to the start date, although the end date is the field being left.
        QVERIFY(widget("cxDataInicial")->hasFocus());
    }

    void typingDates_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message"); // on leaving the field; empty: none
        // Eight digits are read day first: "01122026" is 1 December 2026, not 12 January. The
        // slashes appear on their own once the date is whole.
        QTest::newRow("digits only") << "01122026" << "01/12/2026" << QDate(2026, 12, 1) << "";
        QTest::newRow("with slashes") << "01/12/2026" << "01/12/2026" << QDate(2026, 12, 1) << "";
        QTest::newRow("end of February") << "28022027" << "28/02/2027" << QDate(2027, 2, 28) << "";
        // Never replaced by the date it held before: kept as typed, no date,
        // and named on leaving the field, the focus back in it.
        QTest::newRow("half typed") << "0112" << "0112" << QDate() << "Data Inicial Inválida: 0112";
        QTest::newRow("no such day") << "31022026" << "31022026" << QDate() << "Data Inicial Inválida: 31022026";
        // The letter is dropped as it is typed, so "1x2" leaves "12", and the message quotes what
        // the field shows and not the keys pressed.
        QTest::newRow("letters are not taken") << "1x2" << "12" << QDate() << "Data Inicial Inválida: 12";
        QTest::newRow("blank") << "" << "" << QDate() << "";
    }

    void typingDates()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        platform::RecordingDialogSeam seam;
        // A valid date is put in first so that a field falling back to its former value would be
        // caught: rows with an incomplete entry expect a null date, not 5 March.
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 5));
        // The Tab at the end leaves the field for real, so the exit check is started by the focus
        // change and not by a direct call.
        typeInto("cxDataInicial", keys);
        QCoreApplication::processEvents();
        if (message.isEmpty()) {
            QVERIFY(seam.messages.isEmpty());
            QVERIFY(!widget("cxDataInicial")->hasFocus()); // it was left
        } else {
            QCOMPARE(seam.messages.size(), 1);
            QCOMPARE(seam.messages.first().text, message);
            QVERIFY(widget("cxDataInicial")->hasFocus()); // back to mend it
        }
        QCOMPARE(dateField("cxDataInicial")->text(), shown);
        // Two null dates compare equal, so QDate() in the table means "holds no date".
        QCOMPARE(dateField("cxDataInicial")->date(), date);
    }

    // What the run says of the dates, whatever the order they were typed in.
    void periodAtTheRun_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        // Leaving a blank date is allowed and gives no message, so the run is the first to object
        // to it.
        QTest::newRow("blank start") << "" << "31032026" << "Data Inicial ou Data Final Inválida!";
        QTest::newRow("blank end") << "01032026" << "" << "Data Inicial ou Data Final Inválida!";
        // A date typed halfway is named by the field it is in, when the
        // click leaves it.
        QTest::newRow("half-typed start") << "3103" << "31032026" << "Data Inicial Inválida: 3103";
        // The end typed first, the start moved past it afterwards: no exit
        // check stops it, the run does.
        QTest::newRow("start moved past the end") << "15042026" << "31032026" << "Data Final menor que a Data Inicial! ";
    }

    void periodAtTheRun()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        box("ckMapaAbate")->setChecked(true);
        // The start needs a valid date before the end is typed, because leaving the end field
        // compares the two. With 1 March in place, 31 March passes and the check stays silent.
        dateField("cxDataInicial")->setDate(QDate(2026, 3, 1));
        platform::RecordingDialogSeam seam;
        typeInto("cxDataFinal", end);
        // No Tab here: the focus must still be in the start date when the button is pressed, so
        // the click is what triggers its exit check.
        typeInto("cxDataInicial", start, false);
        QVERIFY(seam.messages.isEmpty());
        // Straight from the start date to the button.
        QTest::mouseClick(form->B_Visualiza(), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Exactly one message is expected. For the half-typed start the exit check speaks when the
        // click leaves the field, and the run must not add its own complaint about the same date.
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text, message);
        QCOMPARE(seam.messages.first().kind, platform::MessageKind::Error);
        // The start date gets the focus in each of these rows, even when the end is the blank one.
        QVERIFY(widget("cxDataInicial")->hasFocus());
        QVERIFY(seam.modalDialogs.isEmpty());
        // An inactive query shows that the run stopped before asking the database anything.
        QVERIFY(!form->Q_RelMapaAbate().isActive());
    }

    void runChecks_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no map") << QStringList{} << QStringList{"Favor Selecionar um Mapa, para geração do relatório!"};
        // The order of the two actions matters: ticking the map with no kind chosen would tick
        // imports by itself, so the kind is removed afterwards.
        QTest::newRow("receiving without kind") << QStringList{"+CkMapaRecebimento", "-ckImpMapRec"}
                                                << QStringList{"Favor Selecionar o Relatório, Interestadual ou Importações!"};
        // One run reports the missing items together, one message each and in this order, instead
        // of stopping at the first. The interstate kind of receiving stays ticked and so is not
        // mentioned.
        QTest::newRow("stock incomplete: every missing item")
            << QStringList{"+ckMapaEstoque", "-ckMapaVendas", "-ckImpMapRec", "-ckEstadualMapaVendas", "-ckInternacionalMapaVendas"}
            << QStringList{"É Necessário Selecionar o Mapa de Vendas! ", "É Necessário Selecionar Recebimentos Importações! ",
                           "É Necessário Selecionar Vendas Interestadual! ", "É Necessário Selecionar Vendas Internacional! "};
    }

    void runChecks()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, messages);
        for (const QString &action : ticks)
            form->findChild<QCheckBox *>(action.mid(1))->setChecked(action.startsWith(QLatin1Char('+')));
        platform::RecordingDialogSeam seam;
        // click() presses the button without moving the focus, so no date field is left and what
        // is recorded comes from the run's own checks.
        form->B_Visualiza()->click();
        QStringList shown;
        for (const auto &m : seam.messages)
            shown << m.text;
        QCOMPARE(shown, messages);
        QVERIFY(seam.modalDialogs.isEmpty()); // nothing opened
        QVERIFY(!form->Q_RelMapaAbate().isActive());
        // A refused run must not leave this flag set.
        QVERIFY(!form->BotaoClicado);
    }

    void slaughterMapWithoutRows()
    {
        platform::RecordingDialogSeam seam;
        // A day long before the demo data: the period is valid, so the run gets past its checks
        // and ends on an empty result.
        setPeriod(QDate(2001, 1, 1), QDate(2001, 1, 1));
        box("ckMapaAbate")->setChecked(true);
        form->B_Visualiza()->click();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text, QStringLiteral("Mapa de Abate - Nenhuma informação encontrada!"));
        QCOMPARE(seam.messages.first().kind, platform::MessageKind::Warning);
        QVERIFY(seam.modalDialogs.isEmpty());
    }

    // Either sales map on the demo month: previewed, then printed with the
    // same pages; the header names the filters, the total is the rows' sum.
    void salesMapPreviewAndPrint_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("column");
        QTest::newRow("interstate") << "ckEstadualMapaVendas" << "Mapa de Vendas Interestadual" << "UF Destino";
        QTest::newRow("international") << "ckInternacionalMapaVendas" << "Mapa de Vendas Internacional" << "Pais Destino";
    }

    void salesMapPreviewAndPrint()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, column);
        // The demo month, which must hold sales of both kinds for the total below to be above
        // zero.
        setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        box("ckMapaVendas")->setChecked(true);
        form->findChild<QCheckBox *>(kind)->setChecked(true);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
        platform::RecordingDialogSeam seam;
        int previewPages = 0;
        // Answers each modal dialog in the user's place. A preview is shown for real and the rest
        // is taken to be the print dialog, which is answered so that the output goes to the PDF
        // file.
        seam.onModal = [&](QDialog *dialog) {
            if (auto *preview = qobject_cast<forms::TF_Preview *>(dialog)) {
                preview->show();
                // The pages are made by the event loop, so events are pumped until the preview
                // reports that it has finished; a page count taken earlier could be short.
                while (!preview->Executed)
                    QCoreApplication::processEvents();
                previewPages = preview->ppViewer1()->pageCount();
                return int(QDialog::Accepted);
            }
            return report::answerPrintDialog(dialog, pdf);
        };
        form->B_Visualiza()->click();
        // The preview must open one dialog and the print one more. These counts also show that
        // both clicks reached the callback, so the two page numbers compared below come from
        // different runs.
        QCOMPARE(seam.modalDialogs.size(), 1);
        QVERIFY(seam.messages.isEmpty());
        QVERIFY(previewPages > 0);
        form->B_Imprime()->click();
        QCOMPARE(seam.modalDialogs.size(), 2);
        QCOMPARE(pdfPages(pdf), previewPages);
        const bool interstate = kind == QLatin1String("ckEstadualMapaVendas");
        // The query is still open after printing, so its rows are the ones the report was made
        // from.
        data::Query &q = interstate ? form->Q_RelMapaVendEst() : form->Q_RelMapaVendInt();
        QCOMPARE(form->property("outputReport").toString(),
                 interstate ? QStringLiteral("ppRelVendEst") : QStringLiteral("ppRelVendInt"));
        // The sum is made here from the rows and then looked for in the PDF in Brazilian form with
        // three decimals: 1234.5 would be "1.234,500".
        double total = 0;
        // Rewinds first, because the report has already moved through the same rows.
        for (q.first(); !q.eof(); q.next())
            total += q.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
        // Without this, an empty result would sum to zero and could still match a zero printed
        // somewhere on the page.
        QVERIFY(total > 0);
        const QString text = pdfText(pdf);
        for (const QString &expected : {title, column, QStringLiteral("Destino:"), QStringLiteral("< Todos >"),
                                        QStringLiteral("01/03/2026 à 31/03/2026"), QStringLiteral("TOTAL"),
                                        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(total, 'f', 3)})
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }

    // The destination reaches the run as typed: in stock mode both kinds are
    // ticked and the field's check refuses to choose, so a state code filters
    // the interstate map and, being no country id, selects no country in the
    // international map, without an error.
    void oneDestinationForBothSalesMaps()
    {
        setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        box("ckMapaEstoque")->setChecked(true);
        // Set from code, so the exit check that would clear it in stock mode does not run and the
        // text reaches both queries.
        form->control<QLineEdit>("edDestino")->setText(QStringLiteral("SP"));
        platform::RecordingDialogSeam seam;
        form->B_Visualiza()->click();
        QVERIFY(seam.messages.isEmpty());
        // Only the stock map is output.
        QCOMPARE(seam.modalDialogs.size(), 1);
        QCOMPARE(form->property("outputReport").toString(), QStringLiteral("ppRelMapaEst"));
        data::Query &est = form->Q_RelMapaVendEst();
        QVERIFY(est.isActive());
        // Needed before the loop, which would pass without comparing anything if there were no
        // rows.
        QVERIFY(est.recordCount() > 0);
        for (est.first(); !est.eof(); est.next())
            QCOMPARE(est.fieldByName(QStringLiteral("UF")).asString(), QStringLiteral("SP"));
        // Being active with no rows tells a query that ran and found nothing from one that failed
        // or was not run.
        QVERIFY(form->Q_RelMapaVendInt().isActive());
        QCOMPARE(form->Q_RelMapaVendInt().recordCount(), 0);
    }

    void salesMapsWithoutRows()
    {
        platform::RecordingDialogSeam seam;
        setPeriod(QDate(2001, 1, 1), QDate(2001, 1, 1));
        box("ckMapaVendas")->setChecked(true);
        box("ckEstadualMapaVendas")->setChecked(true);
        form->B_Visualiza()->click();
        // Ticking this kind unticks the interstate one, so the second run covers the international
        // map alone.
        box("ckInternacionalMapaVendas")->setChecked(true);
        form->B_Visualiza()->click();
        QStringList shown;
        for (const auto &m : seam.messages)
            shown << m.text;
        // One message per run, in the order of the clicks. The wording differs from the titles
        // printed on the two reports.
        QCOMPARE(shown, (QStringList{QStringLiteral("Mapa de Vendas Estaduais - Nenhuma informação encontrada!"),
                                     QStringLiteral("Mapa de Vendas Internacionais - Nenhuma informação encontrada!")}));
        QVERIFY(seam.modalDialogs.isEmpty());
    }

    void slaughterMapPreviewAndPrintTheSamePages()
    {
        setPeriod(QDate(2026, 3, 1), QDate(2026, 3, 31));
        box("ckMapaAbate")->setChecked(true);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("abate.pdf"));
        platform::RecordingDialogSeam seam;
        int previewPages = 0;
        // The hourglass while pages are made, not while the user looks.
        QList<Qt::CursorShape> makingPages;
        QList<Qt::CursorShape> userTurn;
        // The screen's own handler is copied and called from the new one, so the report is
        // prepared as usual while the cursor is noted. The new handler refers to local variables
        // and stays on the report after this function, so the report must not run again before
        // cleanup().
        const auto beforePrint = form->ppRelAbate().beforePrint;
        form->ppRelAbate().beforePrint = [&](report::Report &r) {
            makingPages << cursorNow();
            beforePrint(r);
        };
        seam.onModal = [&](QDialog *dialog) {
            // Noted as soon as a dialog opens, before any page is made for it: this is the cursor
            // the user would meet.
            userTurn << cursorNow();
            if (auto *preview = qobject_cast<forms::TF_Preview *>(dialog)) {
                preview->show();
                while (!preview->Executed)
                    QCoreApplication::processEvents();
                previewPages = preview->ppViewer1()->pageCount();
                return int(QDialog::Accepted);
            }
            return report::answerPrintDialog(dialog, pdf);
        };
        form->B_Visualiza()->click();
        QCOMPARE(seam.modalDialogs.size(), 1);
        QVERIFY(previewPages > 0);
        form->B_Imprime()->click();
        QCOMPARE(seam.modalDialogs.size(), 2);
        QCOMPARE(pdfPages(pdf), previewPages);
        QCOMPARE(pdfTitle(pdf), QStringLiteral("Mapa de Abate"));
        // The loop below checks nothing when the list is empty, so this makes sure the handler was
        // called at all.
        QVERIFY(!makingPages.isEmpty());
        for (Qt::CursorShape shape : makingPages)
            QCOMPARE(shape, Qt::WaitCursor);
        // Two entries, one for the preview and one for the print dialog.
        QCOMPARE(userTurn, (QList<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor}));
        // cursorNow() cannot tell "no override" from an arrow override, so the stack itself is
        // asked: one hourglass left on it would stay over the whole application.
        QVERIFY(!QGuiApplication::overrideCursor()); // all taken off after the run
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Mapa de Abate")));
        QVERIFY(text.contains(QStringLiteral("Usuário: ") + module::UsuarioAtual()));
        QVERIFY(text.contains(QStringLiteral("01/03/2026 à 31/03/2026")));
        QVERIFY(text.contains(QStringLiteral("<Todas>")));
        QVERIFY(text.contains(QStringLiteral("TOTAL")));
        // The print came last, so the report is left set for the printer and not for the preview.
        QCOMPARE(form->ppRelAbate().deviceType, report::Report::DeviceType::Printer);
    }

    // The listing's report box follows "SIF em Branco" at every run; the
    // headers show the listing's own filters as plain numbers.
    void productListingMirrorsBlankSif()
    {
        box("ckProdutos")->setChecked(true);
        QTemporaryDir dir;
        platform::RecordingDialogSeam seam;
        int printed = 0;
        // Counts the print dialogs and numbers the files by that count, so the second run writes
        // listagem2.pdf and does not overwrite the first. The same count later shows that a run
        // printed nothing.
        seam.onModal = [&](QDialog *dialog) {
            ++printed;
            return report::answerPrintDialog(dialog, dir.filePath(QStringLiteral("listagem%1.pdf").arg(printed)));
        };
        num("NumCategoriaProd")->setValue(0);
        box("ckSifBr")->setChecked(true);
        form->B_Imprime()->click();
        QCOMPARE(printed, 1);
        // Held by reference and read again after the second run, so the later check sees the state
        // that run gave the item.
        auto &check = form->ppVerificaProd().item<report::CheckBoxItem>(QStringLiteral("ckSIFBrRel"));
        QVERIFY(check.isChecked());
        const int withBlank = form->Q_MAPA_VerificaProd().recordCount();
        box("ckSifBr")->setChecked(false);
        form->B_Imprime()->click();
        QCOMPARE(printed, 2);
        QVERIFY(!check.isChecked());
        // Leaving blanks out can shorten the listing but not lengthen it. Equality is allowed, as
        // the plant may hold no product with a blank group.
        QVERIFY(form->Q_MAPA_VerificaProd().recordCount() <= withBlank);
        const QString text = pdfText(dir.filePath(QStringLiteral("listagem2.pdf")));
        QVERIFY(text.contains(QStringLiteral("Listagem de Produtos - Inconsistências no Cadastro Categoria/Grupo SIF")));
        QVERIFY(text.contains(QStringLiteral("Grupo SIF em Branco")));
        QVERIFY(!text.contains(QStringLiteral("Página")));
        // An empty listing warns and prints nothing.
        num("NumCategoriaProd")->setValue(987654);
        form->B_Imprime()->click();
        // Still two: the empty listing did not get as far as the print dialog.
        QCOMPARE(printed, 2);
        QCOMPARE(seam.messages.last().text, QStringLiteral("Listagem de Produtos - Nenhuma informação encontrada!"));
    }

    // The listing's filters and the production kind stay enabled (a click
    // reaches them) but Tab passes them by until their map is ticked: the
    // keyboard path holds what the chosen map uses.
    void tabPathFollowsTheMap_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QStringList>("inPath");
        QTest::addColumn<QStringList>("outOfPath");
        // The three filters of the listing, which come and go on the Tab path together.
        const QStringList listing{"NumCategoriaProd", "NumSIFProd", "ckSifBr"};
        QTest::newRow("nothing ticked") << QStringList{} << QStringList{} << listing + QStringList{"cbTipoProd"};
        QTest::newRow("product listing") << QStringList{"ckProdutos"} << listing << QStringList{"cbTipoProd"};
        QTest::newRow("production map") << QStringList{"ckMapaProducao"} << QStringList{"cbTipoProd"} << listing;
        QTest::newRow("stock map") << QStringList{"ckMapaEstoque"} << QStringList{"cbTipoProd"} << listing;
        // The listing is ticked first to show that its filters leave the path again when another
        // map takes its place.
        QTest::newRow("listing, then production") << QStringList{"ckProdutos", "ckMapaProducao"}
                                                  << QStringList{"cbTipoProd"} << listing;
        QTest::newRow("production, then slaughter") << QStringList{"ckMapaProducao", "ckMapaAbate"} << QStringList{}
                                                    << listing + QStringList{"cbTipoProd"};
    }

    void tabPathFollowsTheMap()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, inPath);
        QFETCH(QStringList, outOfPath);
        // Ticked in the listed order, as choosing one map unticks another and the last one decides
        // the path.
        for (const QString &name : ticks)
            box(name.toLatin1().constData())->setChecked(true);
        form->activateWindow();
        // The walk starts at the company combo and is complete when Tab comes back to it.
        QWidget *start = widget("dbLookEmpresa");
        start->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QStringList path;
        // The limit ends the walk if the focus is caught in a loop that does not pass the starting
        // control.
        for (int i = 0; i < 200; ++i) {
            // Tab is sent to whatever has the focus now, as a keyboard would do, and the widget
            // that receives it next is noted by name.
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, Qt::Key_Tab);
            QWidget *next = QApplication::focusWidget();
            if (next == start)
                break;
            path << next->objectName();
        }
        // Shows that the walk went somewhere. An empty path would satisfy the checks that a
        // control is not on it.
        QVERIFY(path.contains(QStringLiteral("B_Visualiza")) || path.contains(QStringLiteral("cxDataInicial")));
        for (const QString &name : inPath)
            QVERIFY2(path.contains(name), qPrintable(name + QStringLiteral(" not on the Tab path: ") + path.join(QLatin1Char(' '))));
        for (const QString &name : outOfPath) {
            QVERIFY2(!path.contains(name), qPrintable(name + QStringLiteral(" on the Tab path")));
            QWidget *control = widget(name.toLatin1().constData());
            QVERIFY2(control->isEnabled(), qPrintable(name));
            // Still within reach of the mouse.
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
            QCoreApplication::processEvents();
            // Clicking a combo opens its list, which takes over the input. It is closed before the
            // focus is checked and before the next control is clicked.
            if (auto *popup = QApplication::activePopupWidget())
                popup->close();
            QVERIFY2(control->hasFocus(), qPrintable(name));
        }
    }

    // A long statement of the screen: the hourglass and a status line naming
    // the map while it runs, the window painting on, the user's clicks
    // dropped (the guard's rule for a click during a run), and what the
    // window's events ask of the database meanwhile waits for the statement
    // instead of breaking it. Afterwards nothing of it is left.
    void longStatementShowsItsWork_data()
    {
        // The object name given to the query selects the text of the status line. A name without a
        // map of its own gets the general text, as the last row shows.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("status");
        QTest::newRow("production map") << "Q_RelMapaProd" << "Gerando Mapa de Produção…";
        QTest::newRow("slaughter map") << "Q_RelMapaAbate" << "Gerando Mapa de Abate…";
        QTest::newRow("stock map") << "Q_RelMapaEst" << "Gerando Mapa de Estoque…";
        QTest::newRow("another statement") << "Q_Linha2" << "Consultando o banco de dados…";
    }

    void longStatementShowsItsWork()
    {
        QFETCH(QString, query);
        QFETCH(QString, status);
        // Owned by the form, which deletes it in cleanup().
        auto *probe = new PaintProbe(form.get());
        probe->setGeometry(0, 0, 20, 20);
        probe->show();
        QCoreApplication::processEvents();
        auto *statusLine = form->findChild<QLabel *>(QStringLiteral("lbStatus"));
        QVERIFY(statusLine && !statusLine->isVisible());
        int presses = 0;
        // Listens to pressed and not to clicked, so even half a click that got through would be
        // counted.
        connect(form->B_Visualiza(), &QAbstractButton::pressed, this, [&] { ++presses; });

        data::Query slow(module::DataBaseAlias(), form.get());
        slow.setObjectName(query);
        // The statement holds the server for 0.6 seconds. The timers below fire at 150 and 350 ms,
        // so both fall inside it, with room left for the repaint between them.
        slow.setSql(QStringList{QStringLiteral("SELECT pg_sleep(0.6) AS pausa, 1 AS um")});
        QString shown;
        bool statusVisible = false;
        // The starting values make a timer that did not fire fail the test: -1 is not the
        // hourglass, and -1 is not greater than -1.
        int cursor = -1;
        int paintsBefore = -1;
        int paintsAfter = -1;
        QString nested;
        // This can run only if open() keeps handling events while it waits. It notes the state and
        // then asks for a repaint and clicks the button; nothing is checked here, as a failed
        // check would leave just the lambda.
        QTimer::singleShot(150, this, [&] {
            shown = statusLine->text();
            statusVisible = statusLine->isVisible();
            cursor = QGuiApplication::overrideCursor() ? int(QGuiApplication::overrideCursor()->shape()) : -1;
            paintsBefore = probe->paints;
            // update() only queues a painting. The second timer looks 200 ms later to see whether
            // it was carried out while the statement was still running.
            probe->update();
            QTest::mouseClick(form->B_Visualiza(), Qt::LeftButton);
        });
        // Opens a second query in the middle of the first, as a window event might. Both must come
        // out whole: the first is checked for 1 and this one for 2.
        QTimer::singleShot(350, this, [&] {
            paintsAfter = probe->paints;
            data::Query other(module::DataBaseAlias());
            other.setSql(QStringList{QStringLiteral("SELECT 2 AS dois")});
            other.open();
            nested = other.fieldByName(QStringLiteral("dois")).asString();
        });
        slow.open();
        QCOMPARE(slow.fieldByName(QStringLiteral("um")).asString(), QStringLiteral("1"));
        QCOMPARE(shown, status);
        QVERIFY(statusVisible);
        QCOMPARE(cursor, int(Qt::WaitCursor));
        QVERIFY2(paintsAfter > paintsBefore, "the screen did not paint during the statement");
        // The click is dropped, not kept for later: after the statement has ended the button has
        // still not been pressed.
        QCOMPARE(presses, 0);
        QCOMPARE(nested, QStringLiteral("2"));
        QVERIFY(!statusLine->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
        // The input after the statement reaches the screen again.
        QTest::mouseClick(form->findChild<QCheckBox *>(QStringLiteral("ckProdutos")), Qt::LeftButton);
        QVERIFY(form->findChild<QCheckBox *>(QStringLiteral("ckProdutos"))->isChecked());
    }
};

// Builds the QApplication that the widgets need and runs the private slots. The include below it
// is required because a class with Q_OBJECT is defined in a .cpp file, so its generated code has
// to be compiled here.
QTEST_MAIN(TestScreen)
#include "test_screen.moc"
