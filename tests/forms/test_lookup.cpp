// The lookup dialogs over a small table of the test connection's own
// (temporary, so nothing of the plant is touched), driven as a user drives
// them: the modal seam shows the dialog, the test types, clicks and answers.

#include "C_PesquisaGlobal.h"
#include "C_PesquisaGlobal2.h"
#include "C_PesquisaGlobal5.h"
#include "C_PesquisaGlobal5Report.h"
#include "C_PesquisaMultiplaSelecao5.h"
#include "Dialogs.h"
#include "LookupModel.h"
#include "LookupStatement.h"
#include "ModuleApplication.h"
#include "Query.h"
#include "U_KOVRA.h"
#include "module_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace kovra;
using namespace kovra::lookup;

namespace {

// Five rows: mixed case, a null description, numbers whose text order
// differs from their numeric order, two months, one inactive row.
const char *const kFixture =
    "CREATE TEMP TABLE lookup_fixture (codigo numeric, descricao varchar(40), cadastro timestamp(0), ativo numeric)|"
    "INSERT INTO lookup_fixture VALUES"
    " (9, 'Bovino Macho', '2026-03-05 00:00', 1),"
    " (10, 'BOVINO FEMEA', '2026-03-15 00:00', 1),"
    " (105, 'suino', '2026-04-05 00:00', 0),"
    " (210, 'MIÚDOS', '2026-04-20 00:00', 1),"
    " (211, NULL, '2026-04-21 00:00', 1)";

// The quoted aliases are both the column titles offered to the user and the names the search and
// sort lines refer to.
const QString kStatement = QStringLiteral(
    "SELECT codigo \"Código\", descricao \"Descrição\", cadastro \"Cadastro\" FROM lookup_fixture");

// Returns one column of the result in list order, as text. A closed query gives an empty list just
// as an empty result does, so a test that must tell them apart asks isActive() itself.
QStringList codes(data::Query &q, int column = 0)
{
    QStringList out;
    if (!q.isActive())
        return out;
    for (int row = 0; row < q.recordCount(); ++row)
        out << data::Field::toString(q.value(row, column));
    return out;
}

// Finds a widget by its object name and type. A missing one ends the whole run with a message, so
// callers use the pointer without checking it.
template <typename T>
T *child(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s in the dialog", name);
    return found;
}

// Fills in the search as a user would, but does not run it: the caller triggers searchAction()
// afterwards. The mode is the object name of a radio button, while column and operator are chosen
// by their visible text.
void setSearch(QWidget *dialog, const QString &column, const QString &operador, const char *mode, const QString &text)
{
    auto *columns = child<QComboBox>(dialog, "ComboBox1");
    columns->setCurrentIndex(columns->findText(column));
    auto *operators = child<QComboBox>(dialog, "ComboBox2");
    operators->setCurrentIndex(operators->findText(operador));
    child<QRadioButton>(dialog, mode)->setChecked(true);
    child<QLineEdit>(dialog, "Word_Search")->setText(text);
}

// Picks a row by its first column's text.
void pickRow(LookupDialog *dialog, const QString &code, QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect)
{
    // The row number found in the query is used directly as the row of the grid's model, so both
    // must list the records in the same order.
    data::Query &q = dialog->Query();
    for (int row = 0; row < q.recordCount(); ++row) {
        if (data::Field::toString(q.value(row, 0)) == code) {
            const QModelIndex index = dialog->model()->index(row, 0);
            // The current cell moves even when the row is only toggled, which lets a test leave
            // the cursor on an unselected row. The Rows flag extends the selection to the whole
            // line.
            dialog->grid()->selectionModel()->setCurrentIndex(index, how | QItemSelectionModel::Rows);
            return;
        }
    }
    qFatal("row %s not in the list", qPrintable(code));
}

} // namespace

// Each test registers its user actions with answer() and then calls Open(), which runs them
// through the modal seam. What the actions see is copied into local variables and compared after
// Open() returns, because a failed check inside a lambda would leave only the lambda.
class TestLookup : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    // The session is created after the application and released before it; the order of these
    // members keeps that true on destruction as well.
    std::unique_ptr<test::AttachedModuleDatabase> session;
    // A new seam for every test row keeps recorded messages and dialogs from leaking into the next
    // one.
    std::unique_ptr<platform::RecordingDialogSeam> seam;
    // Texts of the exceptions given to the application's handler. Tests that expect no failure
    // check that it is empty.
    QStringList errors;

    // The dialog's modal run: shown, driven by `drive`, its result returned.
    void answer(std::function<void(QDialog *)> drive)
    {
        // The function is captured by copy because it runs later, inside Open(). The locals it
        // refers to are still alive then, as Open() is called in the same test function.
        seam->onModal = [drive](QDialog *dialog) {
            dialog->show();
            // Pending events are handled before the actions start, so the dialog is shown and work
            // it queued for its opening is done; the second call below does the same for what the
            // actions queued.
            QCoreApplication::processEvents();
            drive(dialog);
            QCoreApplication::processEvents();
            // KOVRA_LOOKUP_SHOTS=<folder> keeps a picture of each dialog as
            // the test left it, to look at as a user would.
            const QString shots = qEnvironmentVariable("KOVRA_LOOKUP_SHOTS");
            if (!shots.isEmpty()) {
                QString name = QString::fromLatin1(QTest::currentTestFunction());
                if (QTest::currentDataTag())
                    name += QLatin1Char('_') + QString::fromUtf8(QTest::currentDataTag());
                // Each run of characters outside letters, digits and underscore becomes one dash,
                // so the row "contains, upper" of search gives search_contains-upper.png.
                name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")), QStringLiteral("-"));
                dialog->grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
            }
            // The result is whatever OK or Cancel set while the actions ran; a test that presses
            // neither leaves the dialog unaccepted.
            const int result = dialog->result();
            dialog->hide();
            return result;
        };
    }

private slots:
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        app->setExceptionHandler([this](QObject *, std::exception_ptr error) {
            try {
                // An exception_ptr gives access to its exception only by rethrowing it, so this is
                // how the message is reached.
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                errors << QString::fromUtf8(e.what());
            }
        });
        session = std::make_unique<test::AttachedModuleDatabase>();
        // A temporary table is visible only in the session that created it, so the fixture must
        // use the same connection as the dialogs.
        data::Query fixture(module::DataBaseAlias());
        // The bar separates the statements and does not occur inside them. The text is read as
        // UTF-8 because of the accented row.
        for (const QString &statement : QString::fromUtf8(kFixture).split(QLatin1Char('|'))) {
            fixture.setSql(statement);
            fixture.execSql();
        }
    }

    void init()
    {
        // The handler only appends, so errors of an earlier row would otherwise count against this
        // one.
        errors.clear();
        seam = std::make_unique<platform::RecordingDialogSeam>();
    }

    // Dropping the seam also drops the stored actions, which refer to locals of the test that has
    // just ended.
    void cleanup() { seam.reset(); }

    void cleanupTestCase()
    {
        // The database session goes first, while the application it was opened under still exists.
        session.reset();
        app.reset();
    }

    // The search line and its bound value; the text is never statement text.
    void searchLines_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");

        // The text is trimmed, put in the chosen case and wrapped: " bov " becomes BOV and then
        // %BOV%. The column gets the matching UPPER, so both sides compare in one case.
        QTest::newRow("contains, upper") << "U" << "Contendo" << " bov " << "WHERE UPPER(sem_acento(\"Nome\")) LIKE sem_acento(:valor_pesquisa)" << "%BOV%";
        // The value keeps its accent, as miú%. Accents are removed by sem_acento on the server, on
        // both sides of LIKE.
        QTest::newRow("starts, lower") << "L" << "Iniciado" << "MiÚ" << "WHERE LOWER(sem_acento(\"Nome\")) LIKE sem_acento(:valor_pesquisa)" << "miú%";
        QTest::newRow("ends, identical") << "I" << "Finalizado" << "Femea" << "WHERE sem_acento(\"Nome\") LIKE sem_acento(:valor_pesquisa)" << "%Femea";
        // With a plain comparison there are no wildcards and no sem_acento, so in the identical
        // mode the bare column is compared in its own type.
        QTest::newRow("equal") << "I" << "=" << "10" << "WHERE \"Nome\" = :valor_pesquisa" << "10";
        QTest::newRow("less") << "I" << "<" << "10" << "WHERE \"Nome\" < :valor_pesquisa" << "10";
        // The case mode applies to plain comparisons too: the column is wrapped in UPPER and x is
        // sent as X.
        QTest::newRow("not equal") << "U" << "<>" << "x" << "WHERE UPPER(\"Nome\") <> :valor_pesquisa" << "X";
        // The quotes are not doubled, because the text travels as a bound value and is not part of
        // the statement.
        QTest::newRow("quote stays in the value") << "I" << "=" << "a' OR '1'='1" << "WHERE \"Nome\" = :valor_pesquisa" << "a' OR '1'='1";
        QTest::newRow("comment stays in the value") << "I" << "Contendo" << "x'); DROP TABLE t; --"
                                                    << "WHERE sem_acento(\"Nome\") LIKE sem_acento(:valor_pesquisa)" << "%x'); DROP TABLE t; --%";
    }

    void searchLines()
    {
        QFETCH(QString, mode);
        QFETCH(QString, operador);
        QFETCH(QString, text);
        QFETCH(QString, sql);
        QFETCH(QString, value);
        const CaseMode m = mode == QLatin1String("U") ? CaseMode::Upper : mode == QLatin1String("L") ? CaseMode::Lower : CaseMode::Identical;
        const Comparison line = searchLine(QStringLiteral("Nome"), m, operador, text);
        QCOMPARE(line.sql, sql);
        QCOMPARE(line.value, value);
    }

    void columnNamesAreQuotedAndOperatorsFixed()
    {
        // A quote inside the column name is doubled, so a"b becomes "a""b" and stays one
        // identifier.
        QCOMPARE(searchLine(QStringLiteral("a\"b"), CaseMode::Identical, QStringLiteral("="), QString()).sql,
                 QStringLiteral("WHERE \"a\"\"b\" = :valor_pesquisa"));
        // The operator is written into the statement itself, so a text outside the known operators
        // throws instead of being passed on.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 searchLine(QStringLiteral("x"), CaseMode::Upper, QStringLiteral("= 1 OR 1"), QString()));
    }

    // How the grid shows values: codes as typed, fractions and dates as the
    // plant writes them.
    void gridTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        // A whole number held as a double shows neither decimals nor a group separator: 1058.0 is
        // 1058, as a user would type the code.
        QTest::newRow("a code without group separators") << QVariant(1058.0) << "1058";
        QTest::newRow("a fraction with a comma") << QVariant(12.5) << "12,5";
        QTest::newRow("a big fraction without separators") << QVariant(1234.75) << "1234,75";
        QTest::newRow("an integer") << QVariant(qlonglong(70)) << "70";
        // A time of exactly midnight is left out, so a column of plain dates does not show zeros
        // after every day.
        QTest::newRow("a midnight date") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(0, 0))) << "05/03/2026";
        QTest::newRow("a date with time") << QVariant(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9))) << "05/03/2026 07:08:09";
        QTest::newRow("a text") << QVariant(QStringLiteral("SP")) << "SP";
    }

    void gridTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        // The display function is static, so this test needs neither a dialog nor the database.
        QCOMPARE(LookupModel::display(value), shown);
    }

    // TF_PesquisaGlobal's sort, on the caller's statement text.
    void alternatedOrder_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        const QString base = QStringLiteral("SELECT a \"Código\" FROM t WHERE a like :wordsearch");
        // The trailing comment records the direction and is what the next click reads. The where
        // comes back in lower case because the statement is cut apart and put together again.
        QTest::newRow("first click ascends") << base
                                             << "SELECT a \"Código\" FROM t where a like :wordsearch order by \"Código\" ASC /* ORDER ASC */";
        QTest::newRow("second click descends")
            << "SELECT a \"Código\" FROM t where a like :wordsearch order by \"Código\" ASC /* ORDER ASC */"
            << "SELECT a \"Código\" FROM t where a like :wordsearch order by \"Código\" DESC /* ORDER DESC */";
        QTest::newRow("third click ascends again")
            << "SELECT a \"Código\" FROM t where a like :wordsearch order by \"Código\" DESC /* ORDER DESC */"
            << "SELECT a \"Código\" FROM t where a like :wordsearch order by \"Código\" ASC /* ORDER ASC */";
        // The recorded ASC belongs to Nome. A click on Código replaces that order and starts
        // ascending instead of flipping to descending.
        QTest::newRow("another column starts ascending")
            << "SELECT a \"Código\", b \"Nome\" FROM t order by \"Nome\" ASC /* ORDER ASC */"
            << "SELECT a \"Código\", b \"Nome\" FROM t order by \"Código\" ASC /* ORDER ASC */";
        // With no direction recorded there is nothing to flip, so the click removes the order
        // altogether.
        QTest::newRow("a click on the only order without direction drops it")
            << "SELECT a \"Código\" FROM t order by \"Código\"" << "SELECT a \"Código\" FROM t";
    }

    void alternatedOrder()
    {
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        // The lookup:: prefix is needed because this test function has the same name and would
        // hide the one under test.
        QCOMPARE(lookup::alternatedOrder(statement, QStringLiteral("Código")), expected);
    }

    // Searches as the user makes them in TF_PesquisaGlobal5: column, operator,
    // case mode and text; the codes found.
    void search_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");

        const QString d = QStringLiteral("Descrição");
        // The typed text and the descriptions are both compared in upper case, so Bovino Macho and
        // BOVINO FEMEA match. The codes follow the statement's ORDER BY codigo, as numbers.
        QTest::newRow("contains, upper") << d << "Contendo" << "RadioMaiuscula" << "bov" << QStringList{"9", "10"};
        QTest::newRow("contains, lower") << d << "Contendo" << "RadioMinuscula" << "BOV" << QStringList{"9", "10"};
        // Without case folding BOV is found only in BOVINO FEMEA, which is code 10.
        QTest::newRow("contains, identical") << d << "Contendo" << "RadioIdentico" << "BOV" << QStringList{"10"};
        QTest::newRow("starts, accents folded") << d << "Iniciado" << "RadioMaiuscula" << "miú" << QStringList{"210"};
        QTest::newRow("ends") << d << "Finalizado" << "RadioMaiuscula" << "no" << QStringList{"105"};
        // Where the database has unaccent, both sides compare without accents.
        QTest::newRow("accents ignored, upper") << d << "Contendo" << "RadioMaiuscula" << "miudos" << QStringList{"210"};
        QTest::newRow("accents ignored, lower") << d << "Iniciado" << "RadioMinuscula" << "MIUD" << QStringList{"210"};
        QTest::newRow("accents ignored, identical") << d << "Contendo" << "RadioIdentico" << "MIUDOS" << QStringList{"210"};
        QTest::newRow("accents ignored, typed with one") << d << "Contendo" << "RadioMaiuscula" << "suíno" << QStringList{"105"};
        // The pattern is %%, which matches any text but not a null, so 211 is missing.
        QTest::newRow("contains, empty text: not null ones") << d << "Contendo" << "RadioMaiuscula" << ""
                                                             << QStringList{"9", "10", "105", "210"};
        // No description is an empty string, and comparing a null with one is not true, so even
        // 211 is not found.
        QTest::newRow("equal, empty text: none") << d << "=" << "RadioMaiuscula" << "" << QStringList{};
        // LIKE works on the number's text, so 10 and 105 both start with 10 although their values
        // are far apart.
        QTest::newRow("number, upper, starts") << "Código" << "Iniciado" << "RadioMaiuscula" << "10" << QStringList{"10", "105"};
        QTest::newRow("number, contains") << "Código" << "Contendo" << "RadioIdentico" << "1" << QStringList{"10", "105", "210", "211"};
        // Compared as text, no code sorts before 10, not even 9. Finding 9 shows that the values
        // are compared as numbers.
        QTest::newRow("number, less compares numbers") << "Código" << "<" << "RadioIdentico" << "10" << QStringList{"9"};
        // The blanks around the text are trimmed before it is compared with the number.
        QTest::newRow("number, equal") << "Código" << "=" << "RadioIdentico" << " 105 " << QStringList{"105"};
        // The date is matched in the day/month/year form the grid shows, so a fragment such as
        // /03/2026 finds the two rows of March.
        QTest::newRow("date, contains its month") << "Cadastro" << "Contendo" << "RadioMaiuscula" << "/03/2026" << QStringList{"9", "10"};
        // Here the text is read as a day, the fifteenth of April. The row of 5 April falls before
        // it; those of the 20th and 21st stay.
        QTest::newRow("date, from a day") << "Cadastro" << ">=" << "RadioIdentico" << "15/04/2026" << QStringList{"210", "211"};
        // Quotes and SQL words in the text are compared as they stand, and no description contains
        // them, so this row and the next two find nothing.
        QTest::newRow("injection, quote") << d << "=" << "RadioIdentico" << "x' OR '1'='1" << QStringList{};
        QTest::newRow("injection, statement") << d << "Contendo" << "RadioMaiuscula"
                                              << "'); DELETE FROM lookup_fixture; --" << QStringList{};
        QTest::newRow("injection, identifier") << d << "Iniciado" << "RadioIdentico" << "\" OR 1=1 --" << QStringList{};
    }

    void search()
    {
        QFETCH(QString, column);
        QFETCH(QString, operador);
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        // The row's name decides whether unaccent is needed, so a new row that depends on it must
        // start with the same words.
        if (QByteArray(QTest::currentDataTag()).startsWith("accents ignored")) {
            data::Query extension(module::DataBaseAlias());
            extension.setSql(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_extension WHERE extname = 'unaccent'"));
            extension.open();
            // These rows are skipped rather than failed, because the search still works without
            // the extension but then tells accents apart.
            if (extension.value(0, 0).toInt() == 0)
                QSKIP("the database has no unaccent: the search compares accents as they are");
        }
        TF_PesquisaGlobal2 dialog; // leaves a single row to the user
        QStringList result;
        answer([&](QDialog *) {
            setSearch(&dialog, column, operador, mode.toLatin1().constData(), text);
            dialog.searchAction()->trigger();
            result = codes(dialog.Query());
        });
        dialog.Open(kStatement + QStringLiteral(" ORDER BY codigo"), 1, 2, 3, pgWordSearch);
        // Errors are checked first, since their text explains an empty result better than a list
        // comparison would.
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(result, found);
        // Nothing the text said reached the table.
        data::Query count(module::DataBaseAlias());
        count.setSql(QStringLiteral("SELECT count(*) FROM lookup_fixture"));
        count.open();
        QCOMPARE(count.field(0).asInteger(), 5);
    }

    // A comparison the column's type refuses goes to the error dialog; the
    // dialog stays open and the next search works.
    void refusedSearchKeepsTheDialog()
    {
        // The second search shows that a failed statement leaves neither the dialog nor its query
        // unusable.
        TF_PesquisaGlobal5 dialog;
        QStringList after;
        bool stillOpen = false;
        answer([&](QDialog *d) {
            // The column is numeric and abc is not a number, so the database refuses the
            // comparison.
            setSearch(d, QStringLiteral("Código"), QStringLiteral("="), "RadioIdentico", QStringLiteral("abc"));
            dialog.searchAction()->trigger();
            // This has to be read between the two searches: the next one opens the query again and
            // would hide the state after the failure.
            stillOpen = d->isVisible() && !dialog.Query().isActive();
            setSearch(d, QStringLiteral("Código"), QStringLiteral(">"), "RadioIdentico", QStringLiteral("200"));
            dialog.searchAction()->trigger();
            after = codes(dialog.Query());
        });
        dialog.Open(kStatement, 1, 2, 3, pgWordSearch, QStringLiteral("Código"));
        // Exactly one error: the refused search reported itself once and the good one added
        // nothing.
        QCOMPARE(errors.size(), 1);
        QVERIFY(stillOpen);
        QCOMPARE(after, (QStringList{"210", "211"}));
    }

    // One row found: OK pressed by itself in 5, the marking lookup, the
    // multiple selection and TF_PesquisaGlobal (the screen's lookups all take
    // a single match alike), not in 2.
    void oneRowFound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected"); // what Open returned
        QTest::newRow("TF_PesquisaGlobal5") << "5" << "210";
        // This dialog waits for the user even with one row. The actions do not press OK, so Open()
        // returns no value.
        QTest::newRow("TF_PesquisaGlobal2") << "2" << "(null)";
        QTest::newRow("TF_PesquisaMultiplaSelecao5") << "multi" << "210";
        // Without marks this lookup returns every column of the picked row, ATIVO included.
        QTest::newRow("TF_PesquisaGlobal5Report") << "report" << "210|MIÚDOS|1";
        QTest::newRow("TF_PesquisaGlobal") << "global" << "210";
    }

    void oneRowFound()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        // Runs the same search in every dialog. One without ComboBox1 has just a text box, so only
        // the text is set there. MIÚDOS is the single description that contains "mi", so one row
        // is found either way.
        auto search = [](QDialog *d, LookupDialog *l) {
            if (d->findChild<QComboBox *>(QStringLiteral("ComboBox1")))
                setSearch(d, QStringLiteral("Descrição"), QStringLiteral("Iniciado"), "RadioMaiuscula", QStringLiteral("mi"));
            else
                child<QLineEdit>(d, "Word_Search")->setText(QStringLiteral("mi"));
            l->searchAction()->trigger();
        };
        QString got;
        const QString sql = QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\" FROM lookup_fixture");
        if (kind == QLatin1String("5")) {
            TF_PesquisaGlobal5 dialog;
            answer([&](QDialog *d) { search(d, &dialog); });
            const QVariant v = dialog.Open(sql, 1, 2, 3, pgWordSearch, QString());
            // An invalid value is turned into a text of its own, so a table cell can tell "nothing
            // picked" from an empty result.
            got = v.isValid() ? data::Field::toString(v) : QStringLiteral("(null)");
        } else if (kind == QLatin1String("2")) {
            TF_PesquisaGlobal2 dialog;
            answer([&](QDialog *d) { search(d, &dialog); });
            const QVariant v = dialog.Open(sql, 1, 2, 3, pgWordSearch);
            got = v.isValid() ? data::Field::toString(v) : QStringLiteral("(null)");
        } else if (kind == QLatin1String("multi")) {
            TF_PesquisaMultiplaSelecao5 dialog;
            answer([&](QDialog *d) { search(d, &dialog); });
            const auto list = dialog.Open(sql, 1, 2, 3, pgWordSearchMultiplaSelecao, QString());
            // No list at all stands for a cancelled dialog, which differs from a list without
            // entries.
            got = list ? list->join(QLatin1Char('|')) : QStringLiteral("(null)");
        } else if (kind == QLatin1String("report")) {
            TF_PesquisaGlobal5Report dialog;
            dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\", ATIVO FROM lookup_fixture");
            answer([&](QDialog *d) { search(d, &dialog); });
            const auto list = dialog.Open();
            got = list ? list->join(QLatin1Char('|')) : QStringLiteral("(null)");
        } else {
            TF_PesquisaGlobal dialog;
            // This dialog does not write its own search line: the caller's statement brings the
            // condition and its :wordsearch parameter.
            dialog.Query().setSql(QStringList{QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\""),
                                              QStringLiteral("FROM lookup_fixture"),
                                              QStringLiteral("WHERE upper(descricao) like :wordsearch")});
            dialog.WordSearch = true;
            // Columns are counted from 1 here, so Open() returns the code.
            dialog.ResultField = 1;
            answer([&](QDialog *d) {
                child<QRadioButton>(d, "RadioButton2")->setChecked(true);
                search(d, &dialog);
            });
            const QVariant v = dialog.Open();
            got = v.isValid() ? data::Field::toString(v) : QStringLiteral("(null)");
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(got, expected);
    }

    // A ROWID column (any case) is never offered in the column list; the
    // grid hides it, except in the multiple-selection lookup.
    void rowidStaysHidden_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("gridHides");
        QTest::newRow("TF_PesquisaGlobal5") << "5" << true;
        QTest::newRow("TF_PesquisaGlobal2") << "2" << true;
        QTest::newRow("TF_PesquisaMultiplaSelecao5") << "multi" << false;
    }

    void rowidStaysHidden()
    {
        QFETCH(QString, kind);
        QFETCH(bool, gridHides);
        std::unique_ptr<LookupDialog> dialog;
        if (kind == QLatin1String("5"))
            dialog = std::make_unique<TF_PesquisaGlobal5>();
        else if (kind == QLatin1String("2"))
            dialog = std::make_unique<TF_PesquisaGlobal2>();
        else
            dialog = std::make_unique<TF_PesquisaMultiplaSelecao5>();
        QStringList offered;
        QList<bool> hidden;
        QString current;
        answer([&](QDialog *d) {
            auto *columns = child<QComboBox>(d, "ComboBox1");
            // The titles are read before any search, to see what the dialog offers as it opens.
            for (int i = 0; i < columns->count(); ++i)
                offered << columns->itemText(i);
            current = columns->currentText();
            // A search and a sort later, the grid still hides it.
            setSearch(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), "RadioMaiuscula", QStringLiteral("o"));
            dialog->searchAction()->trigger();
            // Emitting the header's signal stands in for a click on the title. Sections count from
            // 0, so 2 is the description.
            emit dialog->grid()->horizontalHeader()->sectionClicked(2);
            for (int i = 0; i < 3; ++i)
                hidden << dialog->grid()->isColumnHidden(i);
        });
        // The alias is written in mixed case on purpose: the column has to be recognised whatever
        // its case.
        const QString sql = QStringLiteral("SELECT codigo \"RowId\", codigo \"Código\", descricao \"Descrição\" FROM lookup_fixture");
        // Each class has its own Open() with different parameters or result, so the base pointer
        // is cast back to the real type.
        if (auto *d5 = qobject_cast<TF_PesquisaGlobal5 *>(dialog.get()))
            d5->Open(sql, 2, 3, 3, pgWordSearch, QString());
        else if (auto *d2 = qobject_cast<TF_PesquisaGlobal2 *>(dialog.get()))
            d2->Open(sql, 2, 3, 3, pgWordSearch);
        else
            qobject_cast<TF_PesquisaMultiplaSelecao5 *>(dialog.get())->Open(sql, 2, 3, 3, pgWordSearchMultiplaSelecao, QString());
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(offered, (QStringList{"Código", "Descrição"}));
        QCOMPARE(current, QStringLiteral("Descrição"));
        // The two ordinary columns stay visible in every dialog; only the first one depends on the
        // kind.
        QCOMPARE(hidden, (QList<bool>{gridHides, false, false}));
    }

    // A title click in TF_PesquisaGlobal5 sorts ascending on that column and
    // keeps the search.
    void sortKeepsTheSearch()
    {
        TF_PesquisaGlobal5 dialog;
        QStringList found;
        QStringList lines;
        answer([&](QDialog *d) {
            setSearch(d, QStringLiteral("Descrição"), QStringLiteral("Contendo"), "RadioMaiuscula", QStringLiteral("o"));
            dialog.searchAction()->trigger();
            emit dialog.grid()->horizontalHeader()->sectionClicked(1);
            emit dialog.grid()->horizontalHeader()->sectionClicked(1); // still ascending
            found = codes(dialog.Query());
            lines = dialog.Query().sql();
        });
        dialog.Open(kStatement, 1, 2, 3, pgWordSearch, QStringLiteral("Código"));
        // The four descriptions with an o, in ascending order: BOVINO FEMEA, Bovino Macho, MIÚDOS,
        // suino. If the second click had reversed the sort, 105 would come first.
        QCOMPARE(found, (QStringList{"10", "9", "210", "105"}));
        // After the first three lines come the search and the order, each under its own marker
        // line. That lets a sort replace the order and leave the search, with its bound value,
        // alone.
        QCOMPARE(lines.mid(3), (QStringList{whereMarker(), "WHERE UPPER(sem_acento(\"Descrição\")) LIKE sem_acento(:valor_pesquisa)",
                                            orderMarker(), "ORDER BY \"Descrição\""}));
    }

    // TF_PesquisaGlobal: successive clicks on one title alternate, the
    // search text stays bound; a sort the database refuses says so and
    // puts the list back.
    void globalSortAlternates()
    {
        TF_PesquisaGlobal dialog;
        dialog.Query().setSql(QStringList{QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\""),
                                          QStringLiteral("FROM lookup_fixture"),
                                          QStringLiteral("WHERE upper(descricao) like :wordsearch")});
        // Tells the dialog that the statement carries the :wordsearch parameter, which it fills
        // from the search box.
        dialog.WordSearch = true;
        dialog.ResultField = 1;
        QList<QStringList> orders;
        answer([&](QDialog *d) {
            child<QLineEdit>(d, "Word_Search")->setText(QStringLiteral("o"));
            dialog.searchAction()->trigger();
            for (int click = 0; click < 3; ++click) {
                emit dialog.grid()->horizontalHeader()->sectionClicked(0);
                // The codes are collected after each click, since the next click reopens the list
                // in the other direction.
                orders << codes(dialog.Query());
            }
            pickRow(&dialog, QStringLiteral("105"));
            dialog.B_OKClick();
        });
        const QVariant picked = dialog.Open();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // This is numeric order: sorted as text, 9 would come last. Code 211 is absent because its
        // null description does not match LIKE.
        const QStringList up{"9", "10", "105", "210"};
        const QStringList down{"210", "105", "10", "9"};
        QCOMPARE(orders, (QList<QStringList>{up, down, up}));
        QCOMPARE(data::Field::toString(picked), QStringLiteral("105"));
        QCOMPARE(data::Field::toString(dialog.GetResults(2)), QStringLiteral("suino"));
        // The statement has two columns, so asking for a third gives an invalid value and not an
        // error.
        QVERIFY(!dialog.GetResults(3).isValid());

        // Cancel: null, and the row of the last pick is kept.
        answer([&](QDialog *) { dialog.B_CancelaClick(); });
        QVERIFY(!dialog.Open().isValid());
        QCOMPARE(data::Field::toString(dialog.GetResults(1)), QStringLiteral("105"));
    }

    void globalSortRefusedPutsTheListBack()
    {
        TF_PesquisaGlobal dialog;
        // "where" inside an alias: the split cuts the statement in the wrong
        // place and the database refuses the result.
        dialog.Query().setSql(QStringList{QStringLiteral("SELECT codigo \"Código\", descricao \"Nowhere\""),
                                          QStringLiteral("FROM lookup_fixture"),
                                          QStringLiteral("WHERE upper(descricao) like :wordsearch")});
        dialog.WordSearch = true;
        QStringList before;
        QStringList after;
        QStringList sqlAfter;
        answer([&](QDialog *d) {
            child<QLineEdit>(d, "Word_Search")->setText(QStringLiteral("bov"));
            dialog.searchAction()->trigger();
            before = codes(dialog.Query());
            // The sort cuts the statement at the "where" inside Nowhere, and the database rejects
            // what is put together from the pieces.
            emit dialog.grid()->horizontalHeader()->sectionClicked(0);
            after = codes(dialog.Query());
            sqlAfter = dialog.Query().sql();
        });
        dialog.Open();
        QCOMPARE(seam->messages.size(), 1);
        // The failure is told in a message box, recorded by the seam, so the exception handler
        // sees nothing.
        QCOMPARE(seam->messages.first().text, QStringLiteral("Erro no filtro!"));
        QVERIFY(errors.isEmpty()); // told in the box, not the error dialog
        QCOMPARE(before, (QStringList{"9", "10"}));
        // The same rows are back, which also means that the search text was bound again after the
        // statement was restored.
        QCOMPARE(after, before);
        // The last line is the caller's own condition, with no order clause left over from the
        // failed sort.
        QCOMPARE(sqlAfter.last(), QStringLiteral("WHERE upper(descricao) like :wordsearch"));
    }

    // Marking lookup: situation boxes, colours, marks and what comes back.
    void markingLookupSituations()
    {
        TF_PesquisaGlobal5Report dialog;
        // The ATIVO column is what the situation boxes filter on and what decides the colour of a
        // row.
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT codigo \"Código\", descricao \"Nome\", ATIVO FROM lookup_fixture ORDER BY codigo");
        QStringList activeOnly;
        QStringList both;
        int visibleColumns = 0;
        QStringList offered;
        QVariant inactiveColour;
        QVariant activeColour;
        int messagesWithNeither = 0;
        answer([&](QDialog *d) {
            // An empty text finds each description that is not null, which leaves out 211 and
            // keeps the other four as candidates.
            setSearch(d, QStringLiteral("Nome"), QStringLiteral("Contendo"), "RadioMaiuscula", QString());
            dialog.searchAction()->trigger();
            // By default only active rows are listed, so 105, with ativo 0, is missing until the
            // second box is checked.
            activeOnly = codes(dialog.Query());
            child<QCheckBox>(d, "chkInativos")->setChecked(true); // searches again
            both = codes(dialog.Query());
            for (int i = 0; i < dialog.model()->columnCount(); ++i)
                visibleColumns += dialog.grid()->isColumnHidden(i) ? 0 : 1;
            auto *columns = child<QComboBox>(d, "ComboBox1");
            for (int i = 0; i < columns->count(); ++i)
                offered << columns->itemText(i);
            // The row is looked up by its code, so the colour check does not depend on where the
            // inactive record stands.
            const int suino = both.indexOf(QStringLiteral("105"));
            inactiveColour = dialog.model()->data(dialog.model()->index(suino, 1), Qt::ForegroundRole);
            activeColour = dialog.model()->data(dialog.model()->index(0, 1), Qt::ForegroundRole);
            child<QCheckBox>(d, "chkAtivos")->setChecked(false);
            child<QCheckBox>(d, "chkInativos")->setChecked(false);
            // Clearing the first box still leaves one situation chosen; clearing the second leaves
            // none and brings the message. Hence one message, not two.
            messagesWithNeither = int(seam->messages.size());
            // The refused choice has not emptied the list: the inactive row can still be picked.
            pickRow(&dialog, QStringLiteral("105"));
            dialog.B_OKClick();
        });
        const auto picked = dialog.Open();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QCOMPARE(activeOnly, (QStringList{"9", "10", "210"}));
        QCOMPARE(both, (QStringList{"9", "10", "105", "210"}));
        QCOMPARE(visibleColumns, 2);
        QCOMPARE(offered, (QStringList{"Código", "Nome"}));
        QCOMPARE(inactiveColour.value<QColor>(), QColor(Qt::red));
        QCOMPARE(activeColour.value<QColor>(), QColor(Qt::black));
        QCOMPARE(messagesWithNeither, 1);
        QCOMPARE(seam->messages.first().text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        QVERIFY(picked);
        // The result has the whole row, including the ATIVO value of a column the grid does not
        // show.
        QCOMPARE(*picked, (QStringList{"105", "suino", "0"}));
        // The settings were for that call only.
        QVERIFY(dialog.parametrosPesquisa.Sql.isEmpty());
        QVERIFY(!dialog.Query().isActive());
    }

    // A sort or a search reopens the list: the columns stay as they were
    // set, hidden ones hidden and every width kept (the marking lookup
    // used to show its ATIVO column after a title click).
    void columnsKeptAfterAReopen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("marking lookup") << "report";
        QTest::newRow("single pick") << "5";
        QTest::newRow("multiple selection") << "multiple";
    }

    void columnsKeptAfterAReopen()
    {
        QFETCH(QString, kind);
        const QString sql = QStringLiteral("SELECT codigo \"Código\", descricao \"Nome\", ATIVO FROM lookup_fixture");
        std::unique_ptr<LookupDialog> dialog;
        if (kind == QLatin1String("report"))
            dialog = std::make_unique<TF_PesquisaGlobal5Report>();
        else if (kind == QLatin1String("5"))
            dialog = std::make_unique<TF_PesquisaGlobal5>();
        else
            dialog = std::make_unique<TF_PesquisaMultiplaSelecao5>();
        struct Column {
            bool hidden;
            int width;
            // The defaulted comparison is what lets two lists of columns be compared with == at
            // the end.
            bool operator==(const Column &) const = default;
        };
        auto columns = [&] {
            QList<Column> out;
            for (int i = 0; i < dialog->model()->columnCount(); ++i)
                out << Column{dialog->grid()->isColumnHidden(i), dialog->grid()->columnWidth(i)};
            return out;
        };
        QList<Column> set;
        QList<Column> afterSort;
        QList<Column> afterSearch;
        answer([&](QDialog *d) {
            QCoreApplication::processEvents(); // the marking lookup's first search
            QHeaderView *header = dialog->grid()->horizontalHeader();
            // Widths can be set by hand only where the header is interactive. Elsewhere the dialog
            // manages the columns itself and must already have hidden the third one, as the check
            // on it below requires.
            if (header->sectionResizeMode(0) == QHeaderView::Interactive) {
                dialog->grid()->setColumnHidden(2, true); // as a caller hides a column
                // An unusual width, so a column reset to a default size would show up as a
                // difference.
                header->resizeSection(0, 123);
            }
            // The reference is taken after the manual changes; each reopening below must reproduce
            // it.
            set = columns();
            // The sort reopens the list, and the columns are compared at once, before the search
            // reopens it a second time.
            emit header->sectionClicked(1);
            afterSort = columns();
            setSearch(d, QStringLiteral("Nome"), QStringLiteral("Contendo"), "RadioMaiuscula", QStringLiteral("o"));
            dialog->searchAction()->trigger();
            afterSearch = columns();
        });
        if (auto *report = qobject_cast<TF_PesquisaGlobal5Report *>(dialog.get())) {
            report->parametrosPesquisa.Sql = sql;
            report->Open();
        } else if (auto *five = qobject_cast<TF_PesquisaGlobal5 *>(dialog.get())) {
            five->Open(sql, 1, 2, 3, pgWordSearch, QString());
        } else {
            qobject_cast<TF_PesquisaMultiplaSelecao5 *>(dialog.get())
                ->Open(sql, 1, 2, 3, pgWordSearchMultiplaSelecao, QString());
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        // Also shows that the actions ran and saw all three columns, since comparing empty lists
        // would prove nothing.
        QCOMPARE(set.size(), 3);
        QVERIFY(set.at(2).hidden); // ATIVO
        QVERIFY(afterSort == set);
        QVERIFY(afterSearch == set);
    }

    void markingLookupMarks_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all") << "all" << "9|10|105|210";
        // OK without a mark gives an empty list, which means "nothing chosen" and not "cancelled".
        QTest::newRow("none: an empty list") << "none" << "";
        // Row 3, counted from 0, is code 210. With that one marked, inverting leaves the other
        // three.
        QTest::newRow("invert after one mark") << "invert" << "9|10|105";
        QTest::newRow("double click marks and picks") << "double" << "105";
        // Rows were marked, but cancelling returns no list rather than the marks.
        QTest::newRow("cancel: no list") << "cancel" << "(none)";
    }

    void markingLookupMarks()
    {
        QFETCH(QString, action);
        QFETCH(QString, expected);
        TF_PesquisaGlobal5Report dialog;
        // The first column holds the marks, 0 meaning unmarked. The result lists only the codes of
        // the marked rows, not whole rows as without marks.
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT 0 SEL, codigo \"Código\", descricao \"Nome\" FROM lookup_fixture ORDER BY codigo");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        bool markColumnShown = false;
        answer([&](QDialog *d) {
            // Read while the dialog is on screen, because isVisible() is false for every child
            // once the dialog is hidden.
            markColumnShown = !dialog.grid()->isColumnHidden(0)
                && child<QWidget>(d, "pnlMultiplasSelecao")->isVisible();
            if (action == QLatin1String("all")) {
                child<QToolButton>(d, "b_SelecionarTodos")->click();
            } else if (action == QLatin1String("none")) {
                child<QToolButton>(d, "b_SelecionarTodos")->click();
                child<QToolButton>(d, "b_DesmarcarTodos")->click();
            } else if (action == QLatin1String("invert")) {
                // Sets the check state through the model, the same path a click on the box takes.
                dialog.model()->setData(dialog.model()->index(3, 0), Qt::Checked, Qt::CheckStateRole);
                child<QToolButton>(d, "b_InverterSelecao")->click();
            } else if (action == QLatin1String("double")) {
                // A double click marks the row and accepts by itself, so the actions return
                // without pressing OK.
                emit dialog.grid()->doubleClicked(dialog.model()->index(2, 1));
                return;
            } else {
                child<QToolButton>(d, "b_SelecionarTodos")->click();
                dialog.B_CancelaClick();
                return;
            }
            dialog.B_OKClick();
        });
        const auto picked = dialog.Open();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY(markColumnShown);
        QCOMPARE(picked ? picked->join(QLatin1Char('|')) : QStringLiteral("(none)"), expected);
        // The option applies to one call: a caller that wants marks again has to set it again.
        QVERIFY(!dialog.parametrosPesquisa.utilizaMultiplasSelecao);
    }

    // A statement the database refuses: no list, nothing passed on, the
    // settings reset.
    void markingLookupFailureIsSwallowed()
    {
        TF_PesquisaGlobal5Report dialog;
        dialog.parametrosPesquisa.Sql = QStringLiteral("SELECT nothing FROM no_such_table");
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
        // The failed statement gives the same answer as a cancelled dialog, with no exception for
        // the caller to handle.
        QVERIFY(!dialog.Open());
        // The query fails before the dialog is run, so the user does not see an empty window.
        QVERIFY(seam->modalDialogs.isEmpty());
        QVERIFY(!dialog.parametrosPesquisa.utilizaMultiplasSelecao);
    }

    void multipleSelection_data()
    {
        QTest::addColumn<QStringList>("clicked"); // Ctrl+clicks, in this order
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("expected");
        // The clicks are out of order on purpose: the result follows the list, not the order of
        // selection.
        QTest::newRow("three rows in list order") << QStringList{"210", "9", "105"} << false << "9|105|210";
        QTest::newRow("one row") << QStringList{"10"} << false << "10";
        // Ctrl+click unselects 105 and leaves the cursor there: the one row
        // still selected is the pick (the cursor's row used to be).
        QTest::newRow("one row, the cursor on one unselected") << QStringList{"10", "105", "~105"} << false << "10";
        QTest::newRow("none: an empty list") << QStringList{} << false << "";
        // No search has run here, so 211 with its null description is in the list and is picked as
        // well.
        QTest::newRow("select all") << QStringList{} << true << "9|10|105|210|211";
    }

    void multipleSelection()
    {
        QFETCH(QStringList, clicked);
        QFETCH(bool, selectAll);
        QFETCH(QString, expected);
        TF_PesquisaMultiplaSelecao5 dialog;
        answer([&](QDialog *d) {
            // A leading ~ means that the row is clicked again to unselect it; the sign is removed
            // before the code is looked up.
            for (const QString &code : clicked)
                pickRow(&dialog, QString(code).remove(QLatin1Char('~')),
                        code.startsWith(QLatin1Char('~')) ? QItemSelectionModel::Toggle : QItemSelectionModel::Select);
            if (selectAll)
                child<QToolButton>(d, "B_SelecionarTudo")->click();
            child<QToolButton>(d, "B_OK")->click();
        });
        // The fixed order makes the joined text predictable, as the picks come back in list order.
        const auto picked = dialog.Open(kStatement + QStringLiteral(" ORDER BY codigo"), 1, 2, 3,
                                        pgWordSearchMultiplaSelecao, QString());
        // Checked before the list is used, since a cancelled dialog would leave nothing to
        // dereference.
        QVERIFY(picked);
        QCOMPARE(picked->join(QLatin1Char('|')), expected);
        QVERIFY(!dialog.Query().isActive());
    }

    void multipleSelectionCancel()
    {
        TF_PesquisaMultiplaSelecao5 dialog;
        answer([&](QDialog *d) {
            // Everything is selected before cancelling, to show that a selection alone does not
            // count as a result.
            child<QToolButton>(d, "B_SelecionarTudo")->click();
            child<QToolButton>(d, "B_Cancela")->click();
        });
        QVERIFY(!dialog.Open(kStatement, 1, 2, 3, pgWordSearchMultiplaSelecao, QString()));
    }

    // The keys: F3 searches, Enter in the search box searches then moves to
    // the grid, Enter in the grid is OK, Esc cancels from anywhere.
    void keys()
    {
        TF_PesquisaGlobal5 five;
        bool searchEnabledEmpty = true;
        bool searchEnabledTyped = false;
        bool gridFocusedAfterEnter = false;
        QString found;
        answer([&](QDialog *d) {
            // Focus works only in an active window, and both the typing and the focus check below
            // depend on it.
            d->activateWindow();
            auto *text = child<QLineEdit>(d, "Word_Search");
            text->clear();
            // With an empty box the search button is disabled; typing has to enable it before
            // Enter can search.
            searchEnabledEmpty = child<QToolButton>(d, "B_Localiza")->isEnabled();
            text->setFocus();
            // Two descriptions contain "ov", so no single match is accepted by itself and the
            // focus can move to the grid.
            QTest::keyClicks(text, QStringLiteral("ov"));
            searchEnabledTyped = child<QToolButton>(d, "B_Localiza")->isEnabled();
            QTest::keyClick(text, Qt::Key_Return);
            gridFocusedAfterEnter = five.grid()->hasFocus();
            pickRow(&five, QStringLiteral("10"));
            // Nothing calls the OK handler here: the value checked below shows that Enter in the
            // grid accepted the row.
            QTest::keyClick(five.grid(), Qt::Key_Return);
        });
        const QVariant v = five.Open(kStatement + QStringLiteral(" ORDER BY codigo"), 1, 2, 3, pgWordSearch, QString());
        QVERIFY(!searchEnabledEmpty);
        QVERIFY(searchEnabledTyped);
        QVERIFY(gridFocusedAfterEnter);
        QCOMPARE(data::Field::toString(v), QStringLiteral("10"));

        // Esc from the search box cancels TF_PesquisaGlobal5 ...
        answer([&](QDialog *d) {
            d->activateWindow();
            QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Escape);
        });
        // The same dialog is opened a second time, so the row picked before must not come back as
        // its answer.
        QVERIFY(!five.Open(kStatement, 1, 2, 3, pgWordSearch, QString()).isValid());
        QCOMPARE(five.result(), int(QDialog::Rejected));

        // ... and TF_PesquisaGlobal, from the search box where it opens as
        // from the grid.
        TF_PesquisaGlobal global;
        global.Query().setSql(QStringList{QStringLiteral("SELECT codigo \"Código\", descricao \"Descrição\" FROM lookup_fixture"),
                                          QStringLiteral("WHERE upper(descricao) like :wordsearch ORDER BY codigo")});
        global.WordSearch = true;
        for (const bool fromGrid : {false, true}) {
            // Starts as true so that the check fails if the actions do not run at all.
            bool visibleAfterEsc = true;
            answer([&](QDialog *d) {
                d->activateWindow();
                // The cast gives both branches one common type, which the conditional operator
                // needs.
                QWidget *target = fromGrid ? static_cast<QWidget *>(global.grid()) : child<QLineEdit>(d, "Word_Search");
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Escape);
                // Visibility is read inside the actions because answer() hides the dialog
                // afterwards in any case, and the check would then prove nothing.
                visibleAfterEsc = d->isVisible();
            });
            QVERIFY(!global.Open().isValid());
            QVERIFY2(!visibleAfterEsc, fromGrid ? "grid" : "search box");
            QCOMPARE(global.result(), int(QDialog::Rejected));
        }
    }
};

// Creates the widget application before any test function runs, which the dialogs need.
QTEST_MAIN(TestLookup)
#include "test_lookup.moc"
