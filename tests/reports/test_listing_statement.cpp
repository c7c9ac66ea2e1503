// The product listing's two templates, read from their source files and run
// as the screen runs them, over products of their own (ids from 9,300,000
// up, written as the superuser and removed at the end).

#include "Database.h"
#include "Query.h"
#include "U_KOVRA.h"
#include "module_fixture.h"
#include "test_files.h"

#include <QTest>

#include <memory>

using namespace kovra;

namespace {

// KOVRA_SQL_DIR has to be a string literal set by the build, since it is joined with the slash at
// compile time. The template comes back as separate lines, the form run() hands to setSql.
QStringList statementLines(const QString &name)
{
    return test::fileLines(QStringLiteral(KOVRA_SQL_DIR "/") + name + QStringLiteral(".sql"));
}

// Category 9300001 is in the view; 9300099 is not. Inspection codes 9300011
// and 9300012; product P4 points to an inspection record that does not exist.
const char kFixture[] = R"SQL(
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9300001, 'CATEGORIA TESTE');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES
  (9300101, 9300011, 'INSPECAO UM'), (9300102, 9300012, 'INSPECAO DOIS');
INSERT INTO kovra_mat.material (codigo_material, descricao, tipo_material, situacao) VALUES
  (9300201, 'M1', 'P', 'D'), (9300202, 'M2', 'P', 'D'), (9300203, 'M3', 'P', 'D'), (9300204, 'M4', 'P', 'D'),
  (9300205, 'M5', 'P', 'D'), (9300206, 'M6', 'P', 'D'), (9300207, 'M7', 'P', 'B'), (9300208, 'M8', 'M', 'D');
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, id_categoria_sif,
                               id_inspecao_federal, comestivel) VALUES
  (9300301, 'T01', 'ZZT A COM INSPECAO', 9300201, 9300001, 9300101, 1),
  (9300302, 'T02', 'ZZT B OUTRA INSPECAO', 9300202, 9300001, 9300102, 0),
  (9300303, 'T03', 'ZZT C SEM INSPECAO', 9300203, 9300001, NULL, 1),
  (9300304, 'T04', 'ZZT D INSPECAO INEXISTENTE', 9300204, 9300001, 9300999, 1),
  (9300305, '9991', 'ZZT E CODIGO 9991', 9300205, 9300001, NULL, 1),
  (9300306, 'T06', 'ZZT F CATEGORIA FORA DA VISAO', 9300206, 9300099, 9300101, 1),
  (9300307, 'T07', 'ZZT G MATERIAL BLOQUEADO', 9300207, 9300001, 9300101, 1),
  (9300308, 'T08', 'ZZT H NAO E PRODUTO', 9300208, 9300001, 9300101, 1);
)SQL";

// The ranges also take in the two loose ids, category 9300099 and inspection 9300999, should rows
// with them ever turn up. Products go first because they point to the other three tables.
const char kRemoveFixture[] = R"SQL(
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9300000 AND 9300999;
DELETE FROM kovra_mat.material WHERE codigo_material BETWEEN 9300000 AND 9300999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9300000 AND 9300999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9300000 AND 9300999;
)SQL";

} // namespace

// One data-driven test: listing_data gives the inputs and the expected rows, run() opens the
// matching template with them and listing() compares. run() names its database by alias alone, so
// session is attached first and held for the whole run; admin is a separate connection that writes
// and removes the fixture.
class TestListingStatement : public QObject {
    Q_OBJECT

    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> admin;

    // The fixture's rows as "code|SIF group|SIF description|edible", in the
    // statement's order.
    QStringList run(bool blankSif, double sif, double category)
    {
        data::Query q(module::DataBaseAlias());
        // The blank-SIF choice is a choice of template, not a parameter: the total one also brings
        // products without an inspection record, the other leaves them out.
        q.setSql(statementLines(blankSif ? QStringLiteral("Q_MAPA_VerificaProdTotal")
                                         : QStringLiteral("Q_MAPA_VerificaProdSint")));
        q.prepare();
        // Both templates take the same two parameters; 0 stands for no limit, as the cases with
        // 0.0 below expect.
        q.paramByName(QStringLiteral("CODIGO_INSP")).setAsFloat(sif);
        q.paramByName(QStringLiteral("CODIGO_CATEGORIA")).setAsFloat(category);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            // With category 0 the statement may also return other products the database holds. The
            // fixture's descriptions start with ZZT, so the rest is skipped, and the kept rows
            // stay in the statement's order.
            if (!q.fieldByName(QStringLiteral("DESC_PROD")).asString().startsWith(QStringLiteral("ZZT")))
                continue;
            rows << QStringList{q.fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString(),
                                q.fieldByName(QStringLiteral("CODIGO_INSPECAO")).asString(),
                                q.fieldByName(QStringLiteral("DESC_INSP_SIF")).asString(),
                                q.fieldByName(QStringLiteral("COMESTIVEL")).asString()}
                        .join(QLatin1Char('|'));
        }
        return rows;
    }

private slots:
    void initTestCase()
    {
        session = std::make_unique<test::AttachedModuleDatabase>();
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        // Rows left by a run that stopped half way carry the same ids, so they are removed before
        // the insert.
        admin->exec(QString::fromUtf8(kRemoveFixture));
        admin->exec(QString::fromUtf8(kFixture));
    }

    void cleanupTestCase()
    {
        if (admin)
            admin->exec(QString::fromUtf8(kRemoveFixture));
        session.reset();
    }

    void listing_data()
    {
        QTest::addColumn<bool>("blankSif");
        QTest::addColumn<double>("sif");
        QTest::addColumn<double>("category");
        QTest::addColumn<QStringList>("rows");
        const QString a = QStringLiteral("T01|9300011|INSPECAO UM|SIM");
        const QString b = QStringLiteral("T02|9300012|INSPECAO DOIS|NÃO");
        const QString c = QStringLiteral("T03|||SIM");
        // T04 points to inspection id 9300999, which has no record: the group column then shows
        // that id itself and the description is empty. T03 points to nothing, so both columns are
        // empty.
        const QString d = QStringLiteral("T04|9300999||SIM");
        QTest::newRow("with an inspection record only") << false << 0.0 << 9300001.0 << QStringList{a, b};
        QTest::newRow("one SIF group") << false << 9300011.0 << 9300001.0 << QStringList{a};
        // T05 has no inspection record either, just like T03; its code 9991 is what keeps it out.
        QTest::newRow("blank SIF added, never code 9991") << true << 0.0 << 9300001.0 << QStringList{a, b, c, d};
        QTest::newRow("the SIF group spares the blank rows") << true << 9300011.0 << 9300001.0 << QStringList{a, c, d};
        // T06 has a good inspection record but category 9300099, so it stays out even without a
        // category limit.
        QTest::newRow("all categories: none missing from the view") << false << 0.0 << 0.0 << QStringList{a, b};
        QTest::newRow("all categories with blank SIF") << true << 0.0 << 0.0 << QStringList{a, b, c, d};
        QTest::newRow("another category") << true << 0.0 << 99999.0 << QStringList{};
    }

    void listing()
    {
        QFETCH(bool, blankSif);
        QFETCH(double, sif);
        QFETCH(double, category);
        QFETCH(QStringList, rows);
        QCOMPARE(run(blankSif, sif, category), rows);
    }
};

QTEST_MAIN(TestListingStatement)
#include "test_listing_statement.moc"
