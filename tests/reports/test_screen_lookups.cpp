// The filter lookups of the PCP063 screen on the test plant: every button
// opens its dialog over its statement, writes the pick into its field and
// runs the field's check; a cancel changes nothing.

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "C_PesquisaMultiplaSelecao5.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "Guard.h"
#include "LookupModel.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "Query.h"
#include "SharedLookups.h"
#include "U_RMapa_SIGSIF_PCP063.h"
#include "module_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace kovra;
using sigsif::TF_RMapa_SIGSIF_PCP063;

// A screen lookup opens a modal dialog, so a case first stores an answer in seam->onModal, by
// answerWith() or with its own lambda, and then calls press(). The answer runs inside that click,
// drives the dialog and returns the result the screen acts on. What it saw is left in listed and
// titles, and exceptions that reach the application's handler land in errors. Expected codes and
// descriptions are read from the database through raw. The form and the seam are new for every
// case, while the session and the shared dialogs last the whole run.
class TestScreenLookups : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> raw;
    // Keeps the names of the modal dialogs and the messages of one case. Cases compare these lists
    // whole, so an extra dialog or message fails them too.
    std::unique_ptr<platform::RecordingDialogSeam> seam;
    std::unique_ptr<TF_RMapa_SIGSIF_PCP063> form;
    QStringList errors;
    // What the last dialog listed: its rows' values in the code column.
    QStringList listed;
    // The titles of the dialogs answered.
    QStringList titles;

    // Looks a child up by its object name. findChild gives null for an unknown name and the
    // callers use the pointer at once, so the name must exist on the form.
    QWidget *widget(const QString &name) { return form->findChild<QWidget *>(name); }
    QString text(const QString &name)
    {
        // Memos are not line edits, so they are tried first; a name that is not a memo must belong
        // to a QLineEdit.
        if (auto *memo = form->findChild<QPlainTextEdit *>(name))
            return memo->toPlainText();
        return form->findChild<QLineEdit *>(name)->text();
    }
    QString label(const QString &name) { return form->findChild<QLabel *>(name)->text(); }
    QString company() { return form->currentCompany().toString(); }
    // Fills a statement of the data tables: %C becomes the form's current company and %1 the code.
    // With company 1 and code 2, "numero_lote = %1 AND codigo_empresa = %C" becomes "numero_lote =
    // 2 AND codigo_empresa = 1". The statement is taken by value because replace() changes it in
    // place.
    QString sql(QString statement, const QString &code = {})
    {
        return statement.replace(QStringLiteral("%C"), company()).replace(QStringLiteral("%1"), code);
    }

    // The dialog's answer: the rows whose code column holds one of `codes`
    // picked (none: cancel).
    void answerWith(int codeColumn, const QStringList &codes)
    {
        // Stored now and run later, inside press(), so the column and the codes are captured by
        // value. It stays in force for further presses until another answer is set or cleanup()
        // drops the seam.
        seam->onModal = [this, codeColumn, codes](QDialog *dialog) {
            auto *lookup = qobject_cast<lookup::LookupDialog *>(dialog);
            // The dialog is shown and its events are run before the rows are read, so work it does
            // on being shown is already reflected in them.
            dialog->show();
            QCoreApplication::processEvents();
            titles << dialog->windowTitle();
            data::Query &q = lookup->Query();
            // The list is emptied here and not in init(), so it describes the last dialog
            // answered. A case whose dialog never opened must not read it.
            listed.clear();
            for (int row = 0; row < q.recordCount(); ++row)
                listed << data::Field::toString(q.value(row, codeColumn));
            // No codes means the clerk cancels. The rows are listed by then, so a cancelling case
            // can still check what was offered.
            if (codes.isEmpty()) {
                lookup->B_CancelaClick();
            } else {
                // The multiple-selection dialog needs each row added to the ones already picked;
                // in the others a new pick replaces the last. The Rows flag widens the index in
                // column 0 to the whole row.
                const bool multiple = qobject_cast<lookup::TF_PesquisaMultiplaSelecao5 *>(dialog);
                for (const QString &code : codes) {
                    // listed was filled in query order, so a position in it serves as the model's
                    // row. With a repeated code the first row is taken.
                    const int row = int(listed.indexOf(code));
                    // qFatal ends the whole run, since a code the dialog does not list cannot be
                    // picked and the checks after it would mean nothing.
                    if (row < 0)
                        qFatal("%s not listed", qPrintable(code));
                    lookup->grid()->selectionModel()->setCurrentIndex(
                        lookup->model()->index(row, 0),
                        (multiple ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect)
                            | QItemSelectionModel::Rows);
                }
                lookup->B_OKClick();
            }
            QCoreApplication::processEvents();
            // KOVRA_LOOKUP_SHOTS=<folder> keeps a picture of each dialog and
            // of the screen after it, to look at as a user would.
            const QString shots = qEnvironmentVariable("KOVRA_LOOKUP_SHOTS");
            if (!shots.isEmpty()) {
                QString name = QString::fromLatin1(QTest::currentTestFunction());
                // The tag is null in a case without a data table, and then the function's name
                // stands alone.
                if (QTest::currentDataTag())
                    name += QLatin1Char('_') + QString::fromUtf8(QTest::currentDataTag());
                // Each run of other characters becomes one dash, so the row "b_Destino, a state"
                // is saved as screen_pickLandsInTheField_b_Destino-a-state.png. A case that opens
                // two dialogs under one name keeps the later picture.
                name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("-"));
                dialog->grab().save(shots + QStringLiteral("/screen_") + name + QStringLiteral(".png"));
                // The screen writes the pick only after this answer has returned, so its picture
                // is queued and taken when press() runs the events after the click. With the form
                // as context, the call is dropped if the form goes first.
                QMetaObject::invokeMethod(form.get(), [this, shots, name] {
                    form->grab().save(shots + QStringLiteral("/screen_") + name + QStringLiteral("_after.png"));
                }, Qt::QueuedConnection);
            }
            // This is the result the OK or Cancel click above left, and the screen decides by it
            // whether to write the pick. The shared dialogs outlive the call, so the window shown
            // above is hidden again.
            const int result = dialog->result();
            dialog->hide();
            return result;
        };
    }

    // Ticks in the order given, which matters because one box can change others: ckMapaVendas
    // unticks the production map. It never unticks a box itself.
    void tick(const QStringList &boxes)
    {
        for (const QString &name : boxes)
            form->findChild<QCheckBox *>(name)->setChecked(true);
    }

    // click() does nothing on a disabled button, so the map of the button's group has to be ticked
    // first. The dialog is opened and answered within click(); the events run afterwards deliver
    // what was queued meanwhile.
    void press(const QString &button)
    {
        form->findChild<QToolButton *>(button)->click();
        QCoreApplication::processEvents();
    }

private slots:
    // Runs once before all cases. The application comes first and the shared lookups last, after
    // the database session; cleanupTestCase() takes them down in the opposite order.
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        platform::FieldExits::install(app.get());
        // An exception_ptr can be read only by rethrowing it. The text is kept instead of shown,
        // so a case can require that there was no error, or name the one it expects.
        app->setExceptionHandler([this](QObject *, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                errors << QString::fromUtf8(e.what());
            }
        });
        session = std::make_unique<test::AttachedModuleDatabase>();
        raw = std::make_unique<test::PgConn>();
        lookup::createSharedLookups();
    }

    // Runs before every data row as well as before every plain case. The seam is made before the
    // form, so it is in place for the form's whole life. The shared dialogs are not made anew, so
    // a search text left in one can still be there in a later case.
    void init()
    {
        errors.clear();
        titles.clear();
        seam = std::make_unique<platform::RecordingDialogSeam>();
        form = std::make_unique<TF_RMapa_SIGSIF_PCP063>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // Runs after a failed case too. The form goes before the seam it was opened under.
    void cleanup()
    {
        form.reset();
        seam.reset();
    }

    // The shared dialogs are released while the session and the application still exist.
    void cleanupTestCase()
    {
        lookup::releaseSharedLookups();
        session.reset();
        app.reset();
    }

    // The common filters' buttons from the start; a group's with its map.
    void buttonsFollowTheirGroups()
    {
        // Nothing is ticked yet, so these two must not depend on any map.
        QVERIFY(widget(QStringLiteral("b_Categoria"))->isEnabled());
        QVERIFY(widget(QStringLiteral("b_GrupoSif"))->isEnabled());
        // The nine buttons that follow ckMapaProducao. They are checked off, on and off again,
        // while b_Destino goes the other way with the sales map.
        const QStringList production{"b_LinhaProducao", "b_Lote", "b_Familia", "b_familiaRend", "b_Grupo",
                                     "b_Linha", "b_Ordem", "b_LinhaProducaoNao", "b_grupoSifNao"};
        for (const QString &name : production + QStringList{"b_Destino"})
            QVERIFY2(!widget(name)->isEnabled(), qPrintable(name));
        tick({"ckMapaProducao"});
        for (const QString &name : production)
            QVERIFY2(widget(name)->isEnabled(), qPrintable(name));
        tick({"ckMapaVendas"}); // unticks production
        QVERIFY(widget(QStringLiteral("b_Destino"))->isEnabled());
        for (const QString &name : production)
            QVERIFY2(!widget(name)->isEnabled(), qPrintable(name));
    }

    // Each button: the dialog lists its statement's rows, the pick lands in
    // the field and the field's check fills its label.
    void pickLandsInTheField_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("dialog");
        // The query column that holds the code, counted from 0: in these rows 1 for
        // F_PesquisaGlobal and 0 for the other dialogs.
        QTest::addColumn<int>("codeColumn");
        QTest::addColumn<QString>("listSql");  // the codes the dialog must list
        // The code to choose. Left empty, it is read from the database when the case runs, and
        // fieldText with it.
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("labelName");
        // %1 takes the pick. It stands in quotes where the code is text, as with uf and
        // codigo_linha.
        QTest::addColumn<QString>("labelSql");
        QTest::addColumn<QString>("title");

        // The listed codes must match the statement exactly, so its condition is part of the
        // check: a dialog that offered a row without a description would fail.
        QTest::newRow("b_Categoria") << "b_Categoria" << QStringList{} << "F_PesquisaGlobal" << 1
            << "SELECT id_categoria_sif FROM kovra_ven.v_categoria_sif WHERE descricao IS NOT NULL"
            << "2" << "NumCategoria" << "2" << "lbCategoria"
            << "SELECT descricao FROM kovra_ven.v_categoria_sif WHERE id_categoria_sif = %1"
            << "Pesquisa de Categoria SIF";
        QTest::newRow("b_GrupoSif") << "b_GrupoSif" << QStringList{} << "F_PesquisaGlobal" << 1
            << "SELECT codigo_inspecao FROM kovra_pec.inspecao_federal WHERE descricao IS NOT NULL"
            << "5" << "NumSIF" << "5" << "lbGrupoSIF"
            << "SELECT descricao FROM kovra_pec.inspecao_federal WHERE codigo_inspecao = %1"
            << "Pesquisa de Grupo SIF";
        // With ckMapaVendas alone the button lists countries, as the next row shows; ticking
        // ckEstadualMapaVendas after it turns the same button and field to states.
        QTest::newRow("b_Destino, a state") << "b_Destino" << QStringList{"ckMapaVendas", "ckEstadualMapaVendas"}
            << "F_PesquisaGlobal" << 1 << "SELECT uf FROM kovra_mat.estado WHERE nome IS NOT NULL"
            << "SP" << "edDestino" << "SP" << "lbDestino" << "SELECT nome FROM kovra_mat.estado WHERE uf = '%1'"
            << "Pesquisa de Estado (Venda Interestadual)";
        // The field's text is compared character by character, so 1600 shown with a thousands
        // separator or decimals would fail.
        QTest::newRow("b_Destino, a country as a whole number") << "b_Destino" << QStringList{"ckMapaVendas"}
            << "F_PesquisaGlobal" << 1 << "SELECT id_pais FROM kovra_fis.pais WHERE descricao IS NOT NULL"
            << "1600" << "edDestino" << "1600" << "lbDestino" << "SELECT descricao FROM kovra_fis.pais WHERE id_pais = %1"
            << "Pesquisa de País (Venda Internacional)";
        QTest::newRow("b_Familia") << "b_Familia" << QStringList{"ckMapaProducao"} << "F_PesquisaGlobal5" << 0
            << "SELECT codigo_familia FROM kovra_mat.familia" << "3" << "NumFamilia" << "3" << "lbFamilia"
            << "SELECT nome FROM kovra_mat.familia WHERE codigo_familia = %1"
            << "Pesquisa de Família";
        // Family 4 is put into NumFamilia by the case itself before the button is pressed. The
        // label statement names the family as well, so group 3 is described as the group 3 of that
        // family. DISTINCT means each code may be listed only once.
        QTest::newRow("b_Grupo, the family's groups") << "b_Grupo" << QStringList{"ckMapaProducao"} << "F_PesquisaGlobal5" << 0
            << "SELECT DISTINCT codigo_grupo FROM kovra_mat.grupo WHERE codigo_familia = 4" << "3" << "NumGrupo" << "3"
            << "lbGrupo" << "SELECT nome FROM kovra_mat.grupo WHERE codigo_familia = 4 AND codigo_grupo = %1"
            << "Pesquisa de Grupo";
        QTest::newRow("b_Linha") << "b_Linha" << QStringList{"ckMapaProducao"} << "F_PesquisaGlobal5" << 0
            << "SELECT codigo_linha FROM kovra_ven.linha" << "30" << "NumLinha" << "30" << "lbLinha"
            << "SELECT descricao FROM kovra_ven.linha WHERE codigo_linha = '%1'"
            << "Pesquisa de Linha";
        // Lots are kept per company, so both the list and the description are limited to the
        // form's current company through %C.
        QTest::newRow("b_Lote") << "b_Lote" << QStringList{"ckMapaProducao"} << "F_PesquisaGlobal5" << 0
            << "SELECT numero_lote FROM kovra_pcp.parametro_lote WHERE codigo_empresa = %C" << "2" << "NumLote" << "2" << "lbLote"
            << "SELECT descricao FROM kovra_pcp.parametro_lote WHERE numero_lote = %1 AND codigo_empresa = %C"
            << "Pesquisa de Lote";
        // Pick and field text are empty because the order's number is not fixed here: the case
        // fills both with the lowest id_tabela_pcp it finds.
        QTest::newRow("b_Ordem") << "b_Ordem" << QStringList{"ckMapaProducao"} << "F_PesquisaGlobal5" << 0
            << "SELECT id_tabela_pcp FROM kovra_pcp.tabela_pcp"
            << "" << "NumOrdem" << "" << "lbOrdem" << "SELECT descricao FROM kovra_pcp.tabela_pcp WHERE id_tabela_pcp = %1"
            << "Pesquisa de Ordem de Produção";
        // The one button here with the F_PesquisaGlobal5Report dialog. Inactive families and those
        // without a description must be missing from its list.
        QTest::newRow("b_familiaRend, active families") << "b_familiaRend" << QStringList{"ckMapaProducao"}
            << "F_PesquisaGlobal5Report" << 0 << "SELECT codigo_familia FROM kovra_pcp.familia WHERE ativo = 1 AND descricao IS NOT NULL"
            << "200" << "NumFamiliaREND" << "200" << "lbFamiliaRend"
            << "SELECT descricao FROM kovra_pcp.familia WHERE codigo_familia = %1"
            << "Pesquisa de Família Rendimento";
    }

    void pickLandsInTheField()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, ticks);
        QFETCH(QString, dialog);
        QFETCH(int, codeColumn);
        QFETCH(QString, listSql);
        QFETCH(QString, pick);
        QFETCH(QString, field);
        QFETCH(QString, fieldText);
        QFETCH(QString, labelName);
        QFETCH(QString, labelSql);
        QFETCH(QString, title);
        tick(ticks);
        // b_Grupo refuses to open without a family, as refusedLookups() checks. Setting the value
        // from code does not leave the field, so the field's exit check is run by hand. The 4 must
        // agree with the family in the row's statements.
        if (button == QLatin1String("b_Grupo")) {
            form->findChild<forms::TNumEdit *>(QStringLiteral("NumFamilia"))->setValue(4);
            platform::runGuarded(form.get(), [&] { platform::FieldExits::run(widget(QStringLiteral("NumFamilia"))); });
        }
        if (pick.isEmpty()) // a production order of the test plant
            pick = fieldText = raw->scalar(QStringLiteral("SELECT min(id_tabela_pcp)::text FROM kovra_pcp.tabela_pcp"));
        // The answer has to be in place before the press, because the dialog opens and closes
        // within the click.
        answerWith(codeColumn, {pick});
        press(button);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(seam->modalDialogs, QStringList{dialog});
        QStringList expected;
        for (const QStringList &row : raw->rows(sql(listSql)))
            expected << row.first();
        QStringList got = listed;
        // Both sides are sorted as text, so the order of the list is not judged here, but missing,
        // extra or repeated codes are. destinationsInNameOrder() looks at the order.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
        QCOMPARE(text(field), fieldText);
        const QString description = raw->scalar(sql(labelSql, pick));
        // Without this, a code with no description would let an empty label pass the next
        // comparison.
        QVERIFY(!description.isEmpty());
        QCOMPARE(label(labelName), description);
        // A message here would mean that the field's check, or the lookup itself, objected to a
        // code the dialog had offered.
        QVERIFY(seam->messages.isEmpty());
        // The shared dialogs say which list they show.
        QCOMPARE(titles, QStringList{title});
    }

    // Cancel leaves the field and its label as they were.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("labelName");
        QTest::newRow("b_Categoria") << "b_Categoria" << QStringList{} << "NumCategoria" << "lbCategoria";
        QTest::newRow("b_GrupoSif") << "b_GrupoSif" << QStringList{} << "NumSIF" << "lbGrupoSIF";
        QTest::newRow("b_Destino") << "b_Destino" << QStringList{"ckMapaVendas"} << "edDestino" << "lbDestino";
        QTest::newRow("b_Familia") << "b_Familia" << QStringList{"ckMapaProducao"} << "NumFamilia" << "lbFamilia";
        QTest::newRow("b_Linha") << "b_Linha" << QStringList{"ckMapaProducao"} << "NumLinha" << "lbLinha";
        QTest::newRow("b_Lote") << "b_Lote" << QStringList{"ckMapaProducao"} << "NumLote" << "lbLote";
        QTest::newRow("b_Ordem") << "b_Ordem" << QStringList{"ckMapaProducao"} << "NumOrdem" << "lbOrdem";
        QTest::newRow("b_familiaRend") << "b_familiaRend" << QStringList{"ckMapaProducao"} << "NumFamiliaREND" << "lbFamiliaRend";
        // The two leave-out memos are paired with lbLinhaProducao, which their cancel must not
        // touch. b_LinhaProducao has no row here because its cancel does change that label;
        // memosAppendThePicks() covers it.
        QTest::newRow("b_LinhaProducaoNao") << "b_LinhaProducaoNao" << QStringList{"ckMapaProducao"} << "MemoLinhaProdNao" << "lbLinhaProducao";
        QTest::newRow("b_grupoSifNao") << "b_grupoSifNao" << QStringList{"ckMapaProducao"} << "MemoGrupoSIFNao" << "lbLinhaProducao";
    }

    void cancelChangesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, ticks);
        QFETCH(QString, field);
        QFETCH(QString, labelName);
        tick(ticks);
        // Read after the ticks, so that a change made by ticking a map is not blamed on the
        // cancel.
        const QString fieldBefore = text(field);
        const QString labelBefore = label(labelName);
        // Nothing is picked and listed is not looked at, so the code column is of no account.
        answerWith(0, {});
        press(button);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // Shows that the dialog really opened; a button that did nothing would leave the field and
        // label alone as well.
        QCOMPARE(seam->modalDialogs.size(), 1);
        QCOMPARE(text(field), fieldBefore);
        QCOMPARE(label(labelName), labelBefore);
    }

    // The memos: the picks are appended as lines; the include-lines label
    // is emptied after a pick and shows "<Todos>" after a cancel.
    void memosAppendThePicks_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("listSql");
        QTest::addColumn<int>("picks");
        // What lbLinhaProducao reads after the pick, whichever memo was filled: empty for the
        // include memo, unchanged for the two leave-out memos.
        QTest::addColumn<QString>("labelAfter");
        // The lines of the current company that are assigned to the database user. The ORDER BY
        // counts, since the case compares the list unsorted.
        const QString lines = QStringLiteral(
            "SELECT l.id_linha_producao FROM kovra_pcp.linha_producao l "
            "JOIN kovra_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao "
            "WHERE u.usuario = current_user AND l.codigo_empresa = %C ORDER BY l.descricao");
        QTest::newRow("b_LinhaProducao") << "b_LinhaProducao" << "memoLinhaProd" << lines << 2 << "";
        QTest::newRow("b_LinhaProducaoNao") << "b_LinhaProducaoNao" << "MemoLinhaProdNao" << lines << 2 << "< Todas >";
        QTest::newRow("b_grupoSifNao") << "b_grupoSifNao" << "MemoGrupoSIFNao"
            << "SELECT codigo_inspecao FROM kovra_pec.inspecao_federal ORDER BY codigo_inspecao" << 3 << "< Todas >";
    }

    void memosAppendThePicks()
    {
        QFETCH(QString, button);
        QFETCH(QString, memo);
        QFETCH(QString, listSql);
        QFETCH(int, picks);
        QFETCH(QString, labelAfter);
        tick({"ckMapaProducao"});
        auto *field = form->findChild<QPlainTextEdit *>(memo);
        // A line already in the memo tells appending from replacing: it must still come first
        // afterwards.
        field->setPlainText(QStringLiteral("999"));
        QStringList all;
        for (const QStringList &row : raw->rows(sql(listSql)))
            all << row.first();
        QVERIFY(all.size() >= picks);
        // Picked from the end backwards; they come back in list order.
        QStringList chosen;
        // Takes the last rows and keeps them in list order. From A, B, C, D with two picks, chosen
        // is C, D and the rows are clicked as D, C; the memo must then read 999, C, D.
        for (int i = 0; i < picks; ++i)
            chosen.prepend(all.at(all.size() - 1 - i));
        QStringList clicked = chosen;
        std::reverse(clicked.begin(), clicked.end());
        answerWith(0, clicked);
        press(button);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(seam->modalDialogs, QStringList{"F_PesquisaMultiplaSelecao5"});
        // Compared in order, unlike the sorted lists of pickLandsInTheField().
        QCOMPARE(listed, all);
        QCOMPARE(field->toPlainText(), (QStringList{"999"} + chosen).join(QLatin1Char('\n')));
        QCOMPARE(label(QStringLiteral("lbLinhaProducao")), labelAfter);

        if (button == QLatin1String("b_LinhaProducao")) {
            answerWith(0, {});
            press(button);
            QCOMPARE(label(QStringLiteral("lbLinhaProducao")), QStringLiteral("<Todos>"));
            QCOMPARE(field->toPlainText(), (QStringList{"999"} + chosen).join(QLatin1Char('\n')));
        }
    }

    // An error while the multiple-selection dialog is up reaches the error
    // dialog; the dialog made for the call is released all the same.
    void multipleSelectionReleasedOnError()
    {
        tick({"ckMapaProducao"});
        auto *memo = form->findChild<QPlainTextEdit *>(QStringLiteral("MemoGrupoSIFNao"));
        memo->setPlainText(QStringLiteral("7"));
        // A QPointer turns null when its object is destroyed, which lets the case see that the
        // dialog is gone without touching freed memory.
        QPointer<QDialog> seen;
        // The return type is written out because the body only throws and would otherwise give
        // void.
        seam->onModal = [&seen](QDialog *dialog) -> int {
            seen = dialog;
            throw std::runtime_error("connection lost");
        };
        press(QStringLiteral("b_grupoSifNao"));
        // The error must arrive once and must not escape from the click, or the lines below would
        // never run.
        QCOMPARE(errors, QStringList{"connection lost"});
        QCOMPARE(seam->modalDialogs, QStringList{"F_PesquisaMultiplaSelecao5"});
        QVERIFY(seen.isNull());
        // The failed lookup leaves the memo as it was.
        QCOMPARE(memo->toPlainText(), QStringLiteral("7"));
    }

    // b_Grupo without a family and b_Destino without one sales kind: the
    // message, no dialog.
    void refusedLookups_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("message");
        // The message ends in a space and is compared as it stands.
        QTest::newRow("b_Grupo, family 0") << "b_Grupo" << QStringList{"ckMapaProducao"} << "É necessário informar a família! ";
        QTest::newRow("b_Destino, both kinds") << "b_Destino" << QStringList{"ckMapaEstoque"}
                                               << "Para Pesquisar o Destino, Escolha Imprimir Interestadual ou Internacional!";
    }

    void refusedLookups()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, ticks);
        QFETCH(QString, message);
        tick(ticks);
        // No dialog should open. If one did, this answer would cancel it and its name would show
        // in modalDialogs.
        answerWith(0, {});
        press(button);
        QVERIFY(seam->modalDialogs.isEmpty());
        QCOMPARE(seam->messages.size(), 1);
        QCOMPARE(seam->messages.first().text, message);
        QVERIFY(errors.isEmpty());
    }

    void destinationWithNeitherKind()
    {
        tick({"ckMapaVendas"});
        // Unticking the international box after the sales map leaves neither kind chosen. This
        // case checks the title of the message; its text is checked in refusedLookups().
        form->findChild<QCheckBox *>(QStringLiteral("ckInternacionalMapaVendas"))->setChecked(false);
        answerWith(0, {});
        press(QStringLiteral("b_Destino"));
        QVERIFY(seam->modalDialogs.isEmpty());
        QCOMPARE(seam->messages.size(), 1);
        QCOMPARE(seam->messages.first().title, form->windowTitle());
    }

    // F3 opens a field's lookup where the screen gives it one.
    void f3OpensTheLookup_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("NumLote") << "NumLote" << "F_PesquisaGlobal5";
        QTest::newRow("NumFamilia") << "NumFamilia" << "F_PesquisaGlobal5";
        QTest::newRow("NumFamiliaREND") << "NumFamiliaREND" << "F_PesquisaGlobal5Report";
        QTest::newRow("NumLinha") << "NumLinha" << "F_PesquisaGlobal5";
        QTest::newRow("NumOrdem") << "NumOrdem" << "F_PesquisaGlobal5";
        QTest::newRow("memoLinhaProd") << "memoLinhaProd" << "F_PesquisaMultiplaSelecao5";
        QTest::newRow("MemoGrupoSIFNao") << "MemoGrupoSIFNao" << "F_PesquisaMultiplaSelecao5";
        QTest::newRow("MemoLinhaProdNao") << "MemoLinhaProdNao" << "F_PesquisaMultiplaSelecao5";
        // The common filters too: every lookup button has its key.
        QTest::newRow("NumSIF") << "NumSIF" << "F_PesquisaGlobal";
        QTest::newRow("NumCategoria") << "NumCategoria" << "F_PesquisaGlobal";
        // An empty dialog name makes the case press F4 and expect that nothing opens.
        QTest::newRow("a key other than F3") << "NumLote" << "";
    }

    void f3OpensTheLookup()
    {
        QFETCH(QString, field);
        QFETCH(QString, dialog);
        tick({"ckMapaProducao"});
        answerWith(0, {});
        form->activateWindow();
        // The field has the focus and the events of that change are done before the key is sent,
        // as when a clerk is working in it.
        widget(field)->setFocus();
        QCoreApplication::processEvents();
        // The key goes out with Shift held here and plain in f3AppendsToItsOwnMemo(), so the
        // lookup has to open both ways.
        QTest::keyClick(widget(field), dialog.isEmpty() ? Qt::Key_F4 : Qt::Key_F3, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(seam->modalDialogs, dialog.isEmpty() ? QStringList{} : QStringList{dialog});
    }

    // F3 in a memo appends the picks to that memo, as its button does: a
    // line to leave out never becomes a line to include.
    void f3AppendsToItsOwnMemo_data()
    {
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("listSql");
        const QString lines = QStringLiteral(
            "SELECT l.id_linha_producao FROM kovra_pcp.linha_producao l "
            "JOIN kovra_pcp.usuario_linha_producao u ON u.id_linha_producao = l.id_linha_producao "
            "WHERE u.usuario = current_user AND l.codigo_empresa = %C ORDER BY l.descricao");
        QTest::newRow("memoLinhaProd") << "memoLinhaProd" << lines;
        QTest::newRow("MemoLinhaProdNao") << "MemoLinhaProdNao" << lines;
        QTest::newRow("MemoGrupoSIFNao") << "MemoGrupoSIFNao"
                                         << "SELECT codigo_inspecao FROM kovra_pec.inspecao_federal ORDER BY 1";
    }

    void f3AppendsToItsOwnMemo()
    {
        QFETCH(QString, memo);
        QFETCH(QString, listSql);
        tick({"ckMapaProducao"});
        // The first code of the list, read from the database so that the case does not depend on
        // fixed line numbers.
        const QString pick = raw->rows(sql(listSql)).first().first();
        answerWith(0, {pick});
        form->activateWindow();
        widget(memo)->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(widget(memo), Qt::Key_F3);
        QCoreApplication::processEvents();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // All three memos are read each time: the one with the focus holds just the pick, the
        // other two stay empty. The form is new, so none had any text before.
        for (const char *name : {"memoLinhaProd", "MemoLinhaProdNao", "MemoGrupoSIFNao"})
            QCOMPARE(text(QString::fromLatin1(name)), memo == QLatin1String(name) ? pick : QString());
    }

    // Every lookup button says which key opens it; the key does so.
    void buttonsNameTheirKey()
    {
        tick({"ckMapaProducao"});
        const QList<QToolButton *> buttons = form->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^b_")));
        // The nine production buttons, b_Destino, b_Categoria and b_GrupoSif. A new lookup button
        // has to raise this count, and its tool tip must name F3.
        QCOMPARE(buttons.size(), 12);
        for (QToolButton *button : buttons)
            QVERIFY2(button->toolTip().contains(QStringLiteral("F3")), qPrintable(button->objectName()));
        // edDestino is tried here because f3OpensTheLookup() ticks the production map, under which
        // the destination lookup is off.
        tick({"ckMapaVendas", "ckEstadualMapaVendas"});
        answerWith(0, {});
        form->activateWindow();
        widget(QStringLiteral("edDestino"))->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(widget(QStringLiteral("edDestino")), Qt::Key_F3);
        QCOMPARE(seam->modalDialogs, QStringList{"F_PesquisaGlobal"});
    }


    // The shared dialogs serve one list after another: what the clerk set for
    // one list (a search mode, a search text) must not empty the next one.
    // Each case opens the first lookup, leaves something in it, cancels, then
    // opens the second and searches as it opens.
    void nothingCarriesToTheNextList_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QStringList>("ticks");
        // Each pair opens the same shared dialog twice, F_PesquisaGlobal in the first two rows and
        // F_PesquisaGlobal5 in the last two; otherwise nothing could carry over.
        QTest::newRow("search mode, category then SIF group") << "b_Categoria" << "b_GrupoSif" << QStringList{};
        QTest::newRow("search mode, SIF group then country") << "b_GrupoSif" << "b_Destino" << QStringList{"ckMapaVendas"};
        QTest::newRow("search text, family then line") << "b_Familia" << "b_Linha" << QStringList{"ckMapaProducao"};
        QTest::newRow("search text, line then lot") << "b_Linha" << "b_Lote" << QStringList{"ckMapaProducao"};
    }

    void nothingCarriesToTheNextList()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QStringList, ticks);
        tick(ticks);
        const QString nothing = QStringLiteral("ZZZ-NENHUM");
        seam->onModal = [&](QDialog *dialog) {
            dialog->show();
            // Not every dialog need have the search modes, so the radio button is set only where
            // it is found. The search text is left in all of them.
            if (auto *ends = dialog->findChild<QRadioButton *>(QStringLiteral("RadioButton3")))
                ends->setChecked(true); // "Finalizado por"
            dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(nothing);
            dialog->hide();
            return int(QDialog::Rejected);
        };
        press(first);
        // The row count, the text and the note start at values that fail the checks below, so a
        // second dialog that never opened cannot pass. containsMode starts true because a dialog
        // without that radio button has no mode to carry over.
        int rows = -1;
        QString textShown = QStringLiteral("(not shown)");
        bool noteShown = true;
        bool containsMode = true;
        seam->onModal = [&](QDialog *dialog) {
            auto *lookup = qobject_cast<lookup::LookupDialog *>(dialog);
            dialog->show();
            QCoreApplication::processEvents();
            textShown = dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"))->text();
            if (auto *contains = dialog->findChild<QRadioButton *>(QStringLiteral("RadioButton1")))
                containsMode = contains->isChecked(); // "Conteúdo"
            // Enter in the search box, as a clerk does at once.
            lookup->PopupMenu2()->actions().first()->trigger();
            // Counted after the search. More than one row shows that neither the old text nor the
            // old mode still narrows the list.
            rows = lookup->Query().recordCount();
            noteShown = lookup->searchNote()->isVisible();
            dialog->hide();
            return int(QDialog::Rejected);
        };
        press(second);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(textShown, QString());
        QVERIFY(containsMode);
        QVERIFY(rows > 1);
        QVERIFY(!noteShown);
    }

    // A list opens again with the text typed in it the last time.
    void searchTextStaysWithItsList()
    {
        tick({"ckMapaProducao"});
        // Captured by reference, so one handler types nothing into the line list and then "sui"
        // into the family list.
        QString typed;
        seam->onModal = [&](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(typed);
            return int(QDialog::Rejected);
        };
        // The shared dialogs live across cases, and nothingCarriesToTheNextList() leaves a text in
        // this very list, so it is emptied before the check.
        press(QStringLiteral("b_Linha")); // whatever an earlier case left there
        typed = QStringLiteral("sui");
        press(QStringLiteral("b_Familia"));
        QString shown;
        // From here the handler only reads. Both lists share one dialog, so an empty text for
        // lines followed by "sui" for families shows that the text is kept per list.
        seam->onModal = [&](QDialog *dialog) {
            shown = dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"))->text();
            return int(QDialog::Rejected);
        };
        press(QStringLiteral("b_Linha"));
        QCOMPARE(shown, QString());
        press(QStringLiteral("b_Familia"));
        QCOMPARE(shown, QStringLiteral("sui"));
    }

    // A search that finds nothing says so under the grid, in both styles of
    // dialog; the next search that finds rows takes the note away.
    void nothingFoundIsSaid_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("ticks");
        QTest::newRow("b_Categoria") << "b_Categoria" << QStringList{};
        QTest::newRow("b_Familia") << "b_Familia" << QStringList{"ckMapaProducao"};
    }

    void nothingFoundIsSaid()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, ticks);
        tick(ticks);
        // Both flags start opposite to what is expected, so the case fails if the dialog is never
        // answered.
        bool noteAfterNothing = false;
        QString note;
        bool noteAfterRows = true;
        seam->onModal = [&](QDialog *dialog) {
            auto *lookup = qobject_cast<lookup::LookupDialog *>(dialog);
            // isVisible() is true only while the window itself is shown, so without this the note
            // would always count as hidden.
            dialog->show();
            auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"));
            text->setText(QStringLiteral("ZZZ-NENHUM"));
            lookup->searchAction()->setEnabled(true);
            lookup->B_LocalizaClick();
            noteAfterNothing = lookup->searchNote()->isVisible();
            note = lookup->searchNote()->text();
            // An empty text finds the rows again, and that second search has to take the note away
            // in the same dialog.
            text->clear();
            lookup->B_LocalizaClick();
            noteAfterRows = lookup->searchNote()->isVisible();
            dialog->hide();
            return int(QDialog::Rejected);
        };
        press(button);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(noteAfterNothing);
        QCOMPARE(note, QStringLiteral("Nenhum registro encontrado."));
        QVERIFY(!noteAfterRows);
    }

    // The country list reads in the order of the names, as the state list.
    void destinationsInNameOrder_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("orderSql");
        QTest::newRow("countries") << QStringList{"ckMapaVendas"}
            << "SELECT id_pais FROM kovra_fis.pais WHERE descricao IS NOT NULL ORDER BY descricao";
        QTest::newRow("states") << QStringList{"ckMapaVendas", "ckEstadualMapaVendas"}
            << "SELECT uf FROM kovra_mat.estado WHERE nome IS NOT NULL ORDER BY nome";
    }

    void destinationsInNameOrder()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QString, orderSql);
        tick(ticks);
        // Cancelled, but the column matters this time: listed is what the case compares, and
        // F_PesquisaGlobal has the code in column 1.
        answerWith(1, {});
        press(QStringLiteral("b_Destino"));
        QStringList expected;
        for (const QStringList &row : raw->rows(orderSql))
            expected << row.first();
        // A list of one row would be in order whatever the dialog did.
        QVERIFY(expected.size() > 1);
        // Not sorted first, because the order itself is under test. The database orders the
        // expected side, so accented names follow its rules and not those of a string sort here.
        QCOMPARE(listed, expected);
    }

    // The production lines' lookup titles its columns for the user; the
    // search still names the statement's columns.
    void productionLinesHaveCaptions()
    {
        tick({"ckMapaProducao"});
        QStringList headings;
        QStringList offered;
        seam->onModal = [&](QDialog *dialog) {
            auto *lookup = qobject_cast<lookup::LookupDialog *>(dialog);
            // The headings come from the model and the choices from the search box's column list;
            // both have to show the captions.
            for (int i = 0; i < lookup->model()->columnCount(); ++i)
                headings << lookup->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            auto *columns = dialog->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
            for (int i = 0; i < columns->count(); ++i)
                offered << columns->itemText(i);
            // A search by the titled column still runs on the statement.
            columns->setCurrentIndex(1);
            dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"))->setText(QStringLiteral("a"));
            // The second entry, "Descrição", is a caption and no column of the statement, so the
            // search works only if it is turned back into the real column. A database error from
            // it would show up in errors.
            lookup->searchAction()->trigger();
            return int(QDialog::Rejected);
        };
        press(QStringLiteral("b_LinhaProducao"));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(headings, (QStringList{"Código", "Descrição"}));
        QCOMPARE(offered, (QStringList{"Código", "Descrição"}));
    }
};

// Qt Test runs the private slots in the order they are declared, and each case once per row of its
// _data slot. The class is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestScreenLookups)
#include "test_screen_lookups.moc"
