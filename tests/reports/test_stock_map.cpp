// The stock map as the screen runs it: the five sources opened without
// output, their rows copied into the session's work table (sales negated,
// dates as days, a missing category as 0), netted per date, category and SIF
// group with a negative net shown as 0, the report's header and sums, the
// empty stock, the slaughter map that comes first, and two sessions that each
// see only their own work rows. Runs over a small plant of its own (company
// 9500001, September 2042, ids from 9,500,000 up), written as the superuser
// and removed at the end.

#include "Database.h"
#include "DateEdit.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "Printing.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "U_KOVRA.h"
#include "SourceRows.h"
#include "U_RMapa_SIGSIF_PCP063.h"
#include "module_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kovra;
using sigsif::TF_RMapa_SIGSIF_PCP063;

namespace {

constexpr double kCompany = 9500001;

// Products: PA (category A, SIF 9501, edible), PB (B, 9502, not edible), PC
// (C, 9503), PX (a category id the register does not hold, SIF 9501).
// What each source finds in 01/09/2042 - 03/09/2042 (each row dated with the
// latest day of its pair in the period):
//   production (weighings): PA 100 on the 1st + 28 on the 2nd -> 02/09 128;
//     PB 50 -> 01/09; PC 10 -> 01/09; PX 8 -> 03/09 (no category)
//   import receiving: PA 5 on 02/09 11:00
//   interstate sales: PA 30 on 02/09; PB 70 on 03/09; PC 25 on 01/09
//   international sales: PA 3 on 02/09
const char *const kFixture = R"(
INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social, sif) VALUES (9500001, 'PLANTA ARMAZEM TESTE', 9599);
INSERT INTO kovra.usuario_empresa (usuario, codigo_empresa) VALUES ('%1', 9500001);
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES
    (9500501, 'CAT EST A'), (9500502, 'CAT EST B'), (9500503, 'CAT EST C');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES
    (9500601, 9501, 'SIF EST A'), (9500602, 9502, 'SIF EST B'), (9500603, 9503, 'SIF EST C');
INSERT INTO kovra_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (9500701, '951', 'LINHA VENDA 951');
INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo) VALUES (9500801, 'MAT E', 95, 951);
INSERT INTO kovra_ven.produto (sequencial_produto, descricao, codigo_material, sequencial_linha,
                               id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9501101, 'PA', 9500801, 9500701, 9500501, 9500601, 1),
    (9501102, 'PB', 9500801, 9500701, 9500502, 9500602, 0),
    (9501103, 'PC', 9500801, 9500701, 9500503, 9500603, 1),
    (9501104, 'PX', 9500801, 9500701, 9500509, 9500601, 1);
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (9501201, 'LINHA ARMAZEM', 9500001, 'M');
INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (9501201, '%1');
INSERT INTO kovra_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, sobra_producao) VALUES
    (9501301, 95, 'LOTE 95', 9500001, 0);
INSERT INTO kovra_pcp.pesagem_produto (id_pesagem_produto, sequencial_produto, id_parametro_lote, id_linha_producao,
                                       data_movimento, data_estorno, peso) VALUES
    (9501801, 9501101, 9501301, 9501201, '2042-09-01 08:00', NULL, 100),
    (9501802, 9501101, 9501301, 9501201, '2042-09-02 08:00', NULL, 28),
    (9501803, 9501102, 9501301, 9501201, '2042-09-01 09:00', NULL, 50),
    (9501804, 9501103, 9501301, 9501201, '2042-09-01 10:00', NULL, 10),
    (9501805, 9501104, 9501301, 9501201, '2042-09-03 07:00', NULL, 8);
-- Import receiving from a supplier abroad, closed.
INSERT INTO kovra_fis.pais (id_pais, descricao) VALUES (9500401, 'PAIS ARMAZEM');
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf, id_pais) VALUES
    (9500301, 'FORNECEDOR EXTERIOR', 'LONGE', 'EX', 9500401),
    (9500302, 'CLIENTE SP', 'PERTO', 'SP', NULL),
    (9500303, 'CLIENTE EXTERIOR', 'LONGE', 'EX', 9500401);
INSERT INTO kovra_ven.recepcao_produto
    (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9500801, 9500001, 9500301, 'C', '2042-09-02 11:00:00', '2042-09-02 12:00:00');
INSERT INTO kovra_ven.item_recepcao_produto
    (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9501901, 9500801, 9501101, 9500901, 5);
-- Sales, billed.
INSERT INTO kovra_fin.cliente (codigo_cliente, id_entidade, uf) VALUES (9500051, 9500302, 'SP'), (9500053, 9500303, 'EX');
INSERT INTO kovra_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao) VALUES
    (9500061, 'VENDA', 'V'), (9500063, 'EXPORTACAO', 'E');
INSERT INTO kovra_ven.ordem_venda (id_ordem_venda, pais_destino) VALUES (9500071, 9500401);
INSERT INTO kovra_ven.invoice (id_invoice, id_ordem_venda) VALUES (9500081, 9500071);
INSERT INTO kovra_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                              situacao, origem, data_faturamento) VALUES
    (9500101, 9500001, 9500051, 9500061, 'F', NULL, '2042-09-02'),
    (9500102, 9500001, 9500051, 9500061, 'F', NULL, '2042-09-03'),
    (9500103, 9500001, 9500051, 9500061, 'F', NULL, '2042-09-01'),
    (9500104, 9500001, 9500053, 9500063, 'F', NULL, '2042-09-02');
INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso) VALUES
    (9501101, 9500101, 9501101, 30), (9501102, 9500102, 9501102, 70), (9501103, 9500103, 9501103, 25),
    (9501104, 9500104, 9501101, 3);
INSERT INTO kovra_ven.container (id_container, sequencial_pedido, id_invoice, numero_container) VALUES
    (9500201, 9500104, 9500081, 'E1');
)";

const char *const kRemoveFixture = R"(
DELETE FROM kovra_ven.container WHERE id_container BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.pedido WHERE sequencial_pedido BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.invoice WHERE id_invoice BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.ordem_venda WHERE id_ordem_venda BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.categoria_pedido WHERE sequencial_categoria_pedido BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_fin.cliente WHERE codigo_cliente BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.item_recepcao_produto WHERE id_item_recepcao_produto BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.recepcao_produto WHERE id_recepcao_produto BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_fis.pais WHERE id_pais BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_pcp.pesagem_produto WHERE id_pesagem_produto BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_pcp.parametro_lote WHERE id_parametro_lote BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_pcp.usuario_linha_producao WHERE id_linha_producao BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_pcp.linha_producao WHERE id_linha_producao BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_mat.material WHERE codigo_material BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.linha WHERE sequencial_linha BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9500000 AND 9509999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9500000 AND 9509999;
DELETE FROM kovra.usuario_empresa WHERE codigo_empresa = 9500001;
DELETE FROM kovra_fis.empresa WHERE codigo_empresa = 9500001;
)";

QString pdfText(const QString &pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Rows of an open query, fields joined by '|'.
QStringList rowsOf(data::Query &q)
{
    QStringList out;
    for (q.first(); !q.eof(); q.next()) {
        QStringList fields;
        for (int i = 0; i < q.fieldCount(); ++i)
            fields << q.field(i).asString();
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// What the session's own connection sees of the work table.
QStringList workRows(const QString &sql)
{
    data::Query q(module::DataBaseAlias());
    q.setSql(sql);
    q.open();
    return rowsOf(q);
}

} // namespace

class TestStockMap : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> admin;
    std::unique_ptr<TF_RMapa_SIGSIF_PCP063> form;

    QCheckBox *box(const char *name) { return form->control<QCheckBox>(name); }

    void fill(double company, QDate from, QDate to)
    {
        auto *companies = form->control<QComboBox>("dbLookEmpresa");
        companies->setCurrentIndex(companies->findData(company));
        QCOMPARE(companies->currentData().toDouble(), company);
        form->control<forms::DateEdit>("cxDataInicial")->setDate(from);
        form->control<forms::DateEdit>("cxDataFinal")->setDate(to);
        box("ckMapaEstoque")->setChecked(true);
    }

    // Runs the stock mode over the fixture's period; the preview is
    // dismissed and recorded.
    QList<platform::MessageRequest> run(platform::RecordingDialogSeam &seam)
    {
        fill(kCompany, QDate(2042, 9, 1), QDate(2042, 9, 3));
        form->B_Visualiza()->click();
        return seam.messages;
    }

    // A fresh screen, as each map of a filing pack gets one.
    void reopen()
    {
        form = std::make_unique<TF_RMapa_SIGSIF_PCP063>();
        // The fixture's records lie in the 2040s, far from a clerk's period:
        // taken as given, as a program driving the screen gives its dates.
        form->setProperty("unattended", true);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    QStringList workTable()
    {
        return workRows(QStringLiteral(
            "SELECT to_char(data, 'YYYY-MM-DD HH24:MI:SS'), id_categoria_sif, codigo_inspecao, comestivel, peso "
            "FROM kovra_ven.mapa_sif_pcp063_tmp ORDER BY data, id_categoria_sif, peso"));
    }

    QString caption(const char *name)
    {
        return form->ppRelMapaEst().item<report::LabelItem>(QString::fromLatin1(name)).caption();
    }

private slots:
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        platform::FieldExits::install(app.get());
        session = std::make_unique<test::AttachedModuleDatabase>();
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        const QString login = test::PgConn().scalar(QStringLiteral("SELECT current_user"));
        admin->exec(QString::fromUtf8(kRemoveFixture));
        admin->exec(QString::fromUtf8(kFixture).arg(login));
    }

    void init()
    {
        form = std::make_unique<TF_RMapa_SIGSIF_PCP063>();
        // The fixture's records lie in the 2040s, far from a clerk's period:
        // taken as given, as a program driving the screen gives its dates.
        form->setProperty("unattended", true);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void cleanupTestCase()
    {
        if (admin)
            admin->exec(QString::fromUtf8(kRemoveFixture));
        session.reset();
        app.reset();
    }

    // Every source row once in the work table: dates as days, sales
    // negative, the category the register does not hold as 0.
    void workTableHoldsEverySourceRow()
    {
        platform::RecordingDialogSeam seam;
        run(seam);
        QCOMPARE(workRows(QStringLiteral(
                     "SELECT to_char(data, 'YYYY-MM-DD HH24:MI:SS'), id_categoria_sif, codigo_inspecao, comestivel, peso "
                     "FROM kovra_ven.mapa_sif_pcp063_tmp ORDER BY data, id_categoria_sif, peso")),
                 (QStringList{
                     // production PB and PC, sales PC
                     QStringLiteral("2042-09-01 00:00:00|9500502|9502|NÃO|50"),
                     QStringLiteral("2042-09-01 00:00:00|9500503|9503|SIM|-25"),
                     QStringLiteral("2042-09-01 00:00:00|9500503|9503|SIM|10"),
                     // PA: interstate and international sales, receiving
                     // (received at 11:00), production
                     QStringLiteral("2042-09-02 00:00:00|9500501|9501|SIM|-30"),
                     QStringLiteral("2042-09-02 00:00:00|9500501|9501|SIM|-3"),
                     QStringLiteral("2042-09-02 00:00:00|9500501|9501|SIM|5"),
                     QStringLiteral("2042-09-02 00:00:00|9500501|9501|SIM|128"),
                     // PX without a category; PB's sale
                     QStringLiteral("2042-09-03 00:00:00|0|9501|SIM|8"),
                     QStringLiteral("2042-09-03 00:00:00|9500502|9502|NÃO|-70"),
                 }));
    }

    // Netted per date, category and SIF group: production plus receiving
    // less sales on one date; more sold than made shows 0; a pair whose
    // latest dates differ shows on each date with its own sign; the row
    // without a category groups under 0. Then the header and the sums.
    void stockRowsAndReport()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("estoque.pdf"));
        platform::RecordingDialogSeam seam;
        seam.onModal = [&](QDialog *dialog) { return report::answerPrintDialog(dialog, pdf); };
        fill(kCompany, QDate(2042, 9, 1), QDate(2042, 9, 3));
        form->B_Imprime()->click();
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(seam.modalDialogs.size(), 1);
        QCOMPARE(form->property("outputReport").toString(), QStringLiteral("ppRelMapaEst"));
        // The sources were opened and left without output of their own.
        for (data::Query *source : {&form->Q_RelMapaProd(), &form->Q_RelMapaRecEst(), &form->Q_RelMapaRecImp(),
                                    &form->Q_RelMapaVendEst(), &form->Q_RelMapaVendInt()})
            QVERIFY2(source->isActive(), qPrintable(source->objectName()));

        QCOMPARE(rowsOf(form->Q_RelMapaEst()),
                 (QStringList{
                     QStringLiteral("01/09/2042|9500502|CAT EST B|9502|SIF EST B|NÃO|50"),
                     QStringLiteral("01/09/2042|9500503|CAT EST C|9503|SIF EST C|SIM|0"),
                     QStringLiteral("02/09/2042|9500501|CAT EST A|9501|SIF EST A|SIM|100"),
                     QStringLiteral("03/09/2042|0||9501|SIF EST A|SIM|8"),
                     QStringLiteral("03/09/2042|9500502|CAT EST B|9502|SIF EST B|NÃO|0"),
                 }));

        QCOMPARE(caption("pplDescEmpresaMapaEst"), form->control<QComboBox>("dbLookEmpresa")->currentText());
        QCOMPARE(caption("pplDescPeriodoMapaEst"), QStringLiteral("01/09/2042 à 03/09/2042"));
        QCOMPARE(caption("pplGrupoSifMapaEst"), QStringLiteral("< Todos >"));
        QCOMPARE(caption("ppCategoriaMapaEst"), QStringLiteral("< Todas >"));

        // Day sums 50, 100 and 8; the report's 158; a line per row with
        // the fixed destination type.
        const QString text = pdfText(pdf);
        for (const char *expected : {"Mapa de Estoque", "Data Movimento:", "01/09/2042", "02/09/2042", "03/09/2042",
                                     "Tipo Destino", "SIF: 9599", "TOTAL", "158,000", "100,000", "50,000", "8,000"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(text.count(QStringLiteral("ESTOQUE")), 5);
    }

    // The demo month holds more source rows than one insert statement
    // takes: every row of every source still arrives once, with its sign.
    void everyRowOfALargerRun()
    {
        platform::RecordingDialogSeam seam;
        fill(1, QDate(2026, 3, 1), QDate(2026, 3, 31));
        form->B_Visualiza()->click();
        QCOMPARE(form->property("outputReport").toString(), QStringLiteral("ppRelMapaEst"));
        int rows = 0;
        double net = 0;
        struct Source {
            data::Query *query;
            double sign;
        };
        for (const Source &source : {Source{&form->Q_RelMapaProd(), 1}, Source{&form->Q_RelMapaRecEst(), 1},
                                     Source{&form->Q_RelMapaRecImp(), 1}, Source{&form->Q_RelMapaVendEst(), -1},
                                     Source{&form->Q_RelMapaVendInt(), -1}}) {
            data::Query &q = *source.query;
            rows += q.recordCount();
            for (q.first(); !q.eof(); q.next())
                net += source.sign * q.fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
        }
        QVERIFY2(rows > 250, qPrintable(QString::number(rows))); // more than one statement of 250 rows
        const QStringList work = workRows(QStringLiteral(
            "SELECT count(*), round(sum(peso), 3) FROM kovra_ven.mapa_sif_pcp063_tmp"));
        QCOMPARE(work, QStringList{QStringLiteral("%1|%2").arg(rows).arg(QString::number(net, 'f', 3))});
    }

    // Sources without rows: no source warning, only the stock map's, and
    // the click ends there (no output, the listing not considered).
    void emptyStockEndsTheRun()
    {
        platform::RecordingDialogSeam seam;
        fill(kCompany, QDate(2042, 10, 1), QDate(2042, 10, 31));
        box("ckProdutos")->setChecked(false);
        form->B_Visualiza()->click();
        QCOMPARE(seam.messages.size(), 1);
        QCOMPARE(seam.messages.first().text, QStringLiteral("Mapa de Estoque - Nenhuma informação encontrada!"));
        QCOMPARE(seam.messages.first().kind, platform::MessageKind::Warning);
        QVERIFY(seam.modalDialogs.isEmpty());
        QVERIFY(form->property("outputReport").toString().isEmpty());
        QVERIFY(form->Q_RelMapaEst().isActive());
        QCOMPARE(form->Q_RelMapaEst().recordCount(), 0);
        // The rows of the earlier run are gone: this run emptied the table.
        QCOMPARE(workRows(QStringLiteral("SELECT count(*) FROM kovra_ven.mapa_sif_pcp063_tmp")), QStringList{QStringLiteral("0")});
    }

    // With the slaughter map ticked too: slaughter rows are output and end
    // the click before the stock map; without them the slaughter warning
    // comes first and the stock map follows.
    void slaughterBeforeStock_data()
    {
        QTest::addColumn<double>("company");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("messages");
        // The demo plant slaughters in March 2026.
        QTest::newRow("slaughter rows") << 1.0 << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QStringLiteral("ppRelAbate")
                                        << QStringList{};
        QTest::newRow("no slaughter rows")
            << kCompany << QDate(2042, 9, 1) << QDate(2042, 9, 3) << QStringLiteral("ppRelMapaEst")
            << QStringList{QStringLiteral("Mapa de Abate - Nenhuma informação encontrada!")};
    }

    void slaughterBeforeStock()
    {
        QFETCH(double, company);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, output);
        QFETCH(QStringList, messages);
        platform::RecordingDialogSeam seam;
        fill(company, from, to);
        box("ckMapaAbate")->setChecked(true);
        QVERIFY(box("ckMapaEstoque")->isChecked());
        form->B_Visualiza()->click();
        QStringList shown;
        for (const auto &m : seam.messages)
            shown << m.text;
        QCOMPARE(shown, messages);
        QCOMPARE(seam.modalDialogs.size(), 1);
        QCOMPARE(form->property("outputReport").toString(), output);
        QCOMPARE(form->Q_RelMapaEst().isActive(), output == QLatin1String("ppRelMapaEst"));
    }

    // In a filing pack the stock map takes its five sources' rows from the
    // maps that ran just before it with the same values, the source without
    // rows (interstate receiving) included, instead of running them again:
    // rows changed after those maps ran do not reach it, while the screen's
    // own stock click (no pack) reads them anew.
    void packTakesTheMapsRows()
    {
        platform::RecordingDialogSeam seam;
        run(seam);
        const QStringList before = workTable();
        QCOMPARE(before.size(), 9);

        const QList<QStringList> maps{
            {QStringLiteral("ckMapaProducao")},
            {QStringLiteral("CkMapaRecebimento"), QStringLiteral("ckInterMapRec")},
            {QStringLiteral("CkMapaRecebimento"), QStringLiteral("ckImpMapRec")},
            {QStringLiteral("ckMapaVendas"), QStringLiteral("ckEstadualMapaVendas")},
            {QStringLiteral("ckMapaVendas"), QStringLiteral("ckInternacionalMapaVendas")},
        };
        qApp->setProperty(sigsif::kSourceReuseProperty, true);
        const int reusedBefore = sigsif::sourcerows::reuseCount();
        for (const QStringList &boxes : maps) {
            reopen();
            auto *companies = form->control<QComboBox>("dbLookEmpresa");
            companies->setCurrentIndex(companies->findData(kCompany));
            form->control<forms::DateEdit>("cxDataInicial")->setDate(QDate(2042, 9, 1));
            form->control<forms::DateEdit>("cxDataFinal")->setDate(QDate(2042, 9, 3));
            for (const QString &name : boxes)
                if (!box(name.toLatin1().constData())->isChecked())
                    box(name.toLatin1().constData())->click();
            platform::RecordingDialogSeam mapSeam;
            form->B_Visualiza()->click();
        }
        // After the maps: more production of PA, the import receiving gone.
        admin->exec(QStringLiteral("UPDATE kovra_pcp.pesagem_produto SET peso = 1000 WHERE id_pesagem_produto = 9501801;"
                                   "UPDATE kovra_ven.item_recepcao_produto SET id_recepcao_produto = NULL "
                                   "WHERE id_item_recepcao_produto = 9501901"));
        struct Restore {
            test::PgConn *admin;
            ~Restore()
            {
                admin->exec(QStringLiteral("UPDATE kovra_pcp.pesagem_produto SET peso = 100 WHERE id_pesagem_produto = 9501801;"
                                           "UPDATE kovra_ven.item_recepcao_produto SET id_recepcao_produto = 9500801 "
                                           "WHERE id_item_recepcao_produto = 9501901"));
            }
        } restore{admin.get()};

        reopen();
        platform::RecordingDialogSeam packSeam;
        run(packSeam);
        QCOMPARE(sigsif::sourcerows::reuseCount() - reusedBefore, 5);
        QCOMPARE(workTable(), before);
        QCOMPARE(form->property("outputReport").toString(), QStringLiteral("ppRelMapaEst"));

        // Outside a pack nothing kept is taken: the click reads the change.
        qApp->setProperty(sigsif::kSourceReuseProperty, false);
        reopen();
        platform::RecordingDialogSeam clickSeam;
        run(clickSeam);
        QCOMPARE(sigsif::sourcerows::reuseCount() - reusedBefore, 5);
        const QStringList after = workTable();
        QVERIFY(after.contains(QStringLiteral("2042-09-02 00:00:00|9500501|9501|SIM|1028")));
        QVERIFY(!after.contains(QStringLiteral("2042-09-02 00:00:00|9500501|9501|SIM|5")));
    }

    // Two sessions at once: another connection of the same login holds
    // work rows of its own while this session runs the stock map; neither
    // sees nor removes the other's rows.
    void sessionsKeepTheirOwnRows()
    {
        test::PgConn other;
        other.exec(QStringLiteral("INSERT INTO kovra_ven.mapa_sif_pcp063_tmp "
                                  "(data, id_categoria_sif, descricao, codigo_inspecao, descricao_sif, comestivel, peso) "
                                  "VALUES ('2042-09-02', 9500501, 'OUTRA SESSAO', 9501, 'SIF OUTRA', 'SIM', 1000)"));
        platform::RecordingDialogSeam seam;
        run(seam);
        QVERIFY(seam.messages.isEmpty());
        QCOMPARE(form->property("outputReport").toString(), QStringLiteral("ppRelMapaEst"));
        // This session: its own nine rows, PA's net untouched by the 1000.
        QStringList pa;
        for (const QString &row : rowsOf(form->Q_RelMapaEst()))
            if (row.contains(QStringLiteral("|9500501|")))
                pa << row;
        QCOMPARE(pa, QStringList{QStringLiteral("02/09/2042|9500501|CAT EST A|9501|SIF EST A|SIM|100")});
        QCOMPARE(workRows(QStringLiteral("SELECT count(*), count(DISTINCT session_id) FROM kovra_ven.mapa_sif_pcp063_tmp")),
                 QStringList{QStringLiteral("9|1")});
        // The other session: its one row survived this session's delete,
        // and it sees nothing of this session's rows.
        QCOMPARE(other.rows(QStringLiteral("SELECT descricao, peso FROM kovra_ven.mapa_sif_pcp063_tmp")),
                 (QList<QStringList>{{QStringLiteral("OUTRA SESSAO"), QStringLiteral("1000")}}));
        // And its own run of the stock statement nets only that row.
        other.exec(QStringLiteral("DELETE FROM kovra_ven.mapa_sif_pcp063_tmp"));
        QCOMPARE(workRows(QStringLiteral("SELECT count(*) FROM kovra_ven.mapa_sif_pcp063_tmp")), QStringList{QStringLiteral("9")});
    }
};

QTEST_MAIN(TestStockMap)
#include "test_stock_map.moc"
