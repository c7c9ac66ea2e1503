// The production map as the screen runs it: the template of the production
// kind, the code lists, the blocks the filters switch on and their
// parameters, the rows, and the report's header. Runs over a small plant of
// its own (company 9400001, August 2041, ids from 9,400,000 up), written as
// the superuser and removed at the end; the login sees the company and two of
// its three production lines.

#include "Database.h"
#include "Dialogs.h"
#include "FieldExits.h"
#include "Guard.h"
#include "ModuleApplication.h"
#include "NumEdit.h"
#include "Query.h"
#include "Report.h"
#include "ReportItem.h"
#include "U_KOVRA.h"
#include "U_RMapa_SIGSIF_PCP063.h"
#include "module_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include "DateEdit.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace kovra;
using sigsif::TF_RMapa_SIGSIF_PCP063;

namespace {

// Must stay equal to the 9400001 written out in kFixture and kRemoveFixture, because neither SQL
// text takes the number from here.
constexpr double kCompany = 9400001;

// Weights are powers of two, so every sum says which rows went into it.
// Products: P1 meat (edible, lines of sales T71), P2 offal (not edible, T72),
// P3 a meat by-product of the pair of P1, P4 a by-product whose pair has no
// direct production, of a category and SIF group of its own.
const char *const kFixture = R"(
INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social, sif) VALUES (9400001, 'PLANTA PRODUCAO TESTE', 9199);
INSERT INTO kovra.usuario_empresa (usuario, codigo_empresa) VALUES ('%1', 9400001);
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES
    (9400501, 'CAT CARNE'), (9400502, 'CAT MIUDO'), (9400503, 'CAT SUB');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES
    (9400601, 9101, 'SIF CARNE'), (9400602, 9102, 'SIF MIUDO'), (9400604, 9104, 'SIF SUB');
INSERT INTO kovra_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
    (9400701, '971', 'LINHA VENDA 971'), (9400702, '972', 'LINHA VENDA 972');
INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo) VALUES
    (9400801, 'MAT 1', 91, 911), (9400802, 'MAT 2', 92, 921), (9400803, 'MAT 3', 91, 911), (9400804, 'MAT 4', 93, 931);
INSERT INTO kovra_pcp.familia (id_familia, codigo_familia, descricao) VALUES
    (9401001, 9111, 'REND BOVINO'), (9401002, 9112, 'REND MIUDOS');
INSERT INTO kovra_pcp.grupo (id_grupo, id_familia, descricao, apuracao_rendimento, codigo_tipo_movimentacao) VALUES
    (9400901, 9401001, 'GRUPO M', 'M', 9191), (9400902, 9401002, 'GRUPO MIUDO', 'A', 9192);
INSERT INTO kovra_ven.produto (sequencial_produto, descricao, codigo_material, sequencial_linha, id_grupo,
                               id_categoria_sif, id_inspecao_federal, comestivel, tipo_classificacao, movimentacao_producao)
VALUES (9401101, 'P1 CARNE', 9400801, 9400701, 9400901, 9400501, 9400601, 1, 'PRO', 'A'),
       (9401102, 'P2 MIUDO', 9400802, 9400702, 9400902, 9400502, 9400602, 0, 'MIU', 'A'),
       (9401103, 'P3 APARA', 9400803, 9400701, 9400901, 9400501, 9400601, 1, 'MIU', 'M'),
       (9401104, 'P4 MUCOSA', 9400804, 9400702, 9400901, 9400503, 9400604, 0, 'SUB', 'M');
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (9401201, 'DESOSSA', 9400001, 'M'), (9401202, 'MIUDOS', 9400001, 'M'), (9401203, 'DE OUTRO USUARIO', 9400001, 'M');
INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario) VALUES (9401201, '%1'), (9401202, '%1');
INSERT INTO kovra_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, sobra_producao) VALUES
    (9401301, 71, 'LOTE 71', 9400001, 0), (9401302, 72, 'LOTE 72 SOBRA', 9400001, 1);
-- Production tables: 401 and 402 of production, 403 of another operation.
INSERT INTO kovra_pcp.tabela_pcp (id_tabela_pcp, descricao, codigo_empresa, id_linha_producao, id_familia, operacao,
                                  origem, data_programacao, data_fechamento) VALUES
    (9401401, 'OP DESOSSA', 9400001, 9401201, 9401001, 'P', 'N', '2041-08-01 05:00', '2041-08-01 18:00'),
    (9401402, 'OP MIUDOS', 9400001, 9401202, 9401002, 'P', 'N', '2041-08-02 05:00', '2041-08-02 18:00'),
    (9401403, 'REPROCESSO', 9400001, 9401201, 9401001, 'R', 'N', '2041-08-01 05:00', '2041-08-01 18:00');
-- Items; the plan of 401 also holds the by-products P3 (70 kg, its pair has
-- direct production) and P4 (2048 kg).
INSERT INTO kovra_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                       quantidade_produzida) VALUES
    (9401501, 9401401, 9401101, 9400001, 1), (9401502, 9401402, 9401102, 9400001, 1),
    (9401503, 9401403, 9401101, 9400001, 1), (9401504, 9401401, 9401104, 9400001, 2048),
    (9401505, 9401401, 9401103, 9400001, 70);
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, especie_movimento, producao, sequencial_produto, id_parametro_lote,
    id_tabela_pcp, id_item_tabela_pcp, id_linha_producao, id_local_producao, data_producao, data_etiqueta, peso,
    cancelado, data_cancelamento, item_pedido_lote_armazenagem) VALUES
    -- meat on line 201: 1 and 2 (a leftover lot) count
    (9401601, 'PRD', 1, 9401101, 9401301, 9401401, 9401501, 9401201, NULL, '2041-08-01 08:00', '2041-08-01 08:05', 1, 0, NULL, NULL),
    (9401602, 'PRD', 1, 9401101, 9401302, 9401401, 9401501, 9401201, NULL, '2041-08-01 09:00', '2041-08-01 09:05', 2, 0, NULL, NULL),
    -- cancelled on the day: out (4)
    (9401603, 'PRD', 1, 9401101, 9401301, 9401401, 9401501, 9401201, NULL, '2041-08-01 08:30', '2041-08-01 08:35', 4, 0, '2041-08-01 10:00', NULL),
    -- cancelled the next day: in (8)
    (9401604, 'PRD', 1, 9401101, 9401301, 9401401, 9401501, 9401201, NULL, '2041-08-01 08:40', '2041-08-01 08:45', 8, 1, '2041-08-02 07:00', NULL),
    -- flagged cancelled on the day with a deboning weighing: in (16); without one: out (32)
    (9401605, 'PRD', 1, 9401101, 9401301, 9401401, 9401501, 9401201, NULL, '2041-08-01 08:50', '2041-08-01 08:55', 16, 1, '2041-08-01 11:00', NULL),
    (9401606, 'PRD', 1, 9401101, 9401301, 9401401, 9401501, 9401201, NULL, '2041-08-01 08:51', '2041-08-01 08:56', 32, 1, '2041-08-01 11:00', NULL),
    -- set aside for storage (64) and of another operation (128): out
    (9401607, 'PRD', 1, 9401101, 9401301, 9401401, 9401501, 9401201, NULL, '2041-08-01 12:00', '2041-08-01 12:00', 64, 0, NULL, 1),
    (9401608, 'PRD', 1, 9401101, 9401301, 9401403, 9401503, 9401201, NULL, '2041-08-01 12:00', '2041-08-01 12:00', 128, 0, NULL, NULL),
    -- offal on line 202, order 402: 256
    (9401609, 'PRD', 1, 9401102, 9401301, 9401402, 9401502, 9401202, NULL, '2041-08-02 10:00', '2041-08-02 10:05', 256, 0, NULL, NULL),
    -- the day after the period: out (512)
    (9401610, 'PRD', 1, 9401101, 9401301, 9401401, 9401501, 9401201, NULL, '2041-08-04 00:00', '2041-08-04 00:00', 512, 0, NULL, NULL);
INSERT INTO kovra_pec.pesagem_desossa (id_pesagem_desossa, id_lote_entrada, peso, data_pesagem)
VALUES (9401701, 9401605, 16, '2041-08-01 09:10');
-- Weighings of offal: 0.25 counts, 0.5 reversed on the day, 0.125 reversed
-- later (counts), 2 on a line of another user, 4 without a line.
INSERT INTO kovra_pcp.pesagem_produto (id_pesagem_produto, sequencial_produto, id_parametro_lote, id_linha_producao,
                                       data_movimento, data_estorno, peso) VALUES
    (9401801, 9401102, 9401301, 9401202, '2041-08-02 11:00', NULL, 0.25),
    (9401802, 9401102, 9401301, 9401202, '2041-08-02 11:00', '2041-08-02 11:30', 0.5),
    (9401803, 9401102, 9401301, 9401202, '2041-08-02 11:00', '2041-08-03 06:00', 0.125),
    (9401804, 9401102, 9401301, 9401203, '2041-08-02 11:00', NULL, 2),
    (9401805, 9401102, 9401301, NULL, '2041-08-02 11:00', NULL, 4);
-- Stock entries: P3 unlinked (300: its pair has direct production), P4
-- unlinked (1000) and linked twice to table 401 (24, counted once).
INSERT INTO kovra_mat.conta_corrente_estoque (sequencial_material, codigo_material, codigo_tipo_movimentacao, data_saldo,
                                              quantidade, operacao, codigo_empresa) VALUES
    (9401901, 9400803, 9191, '2041-08-02', 300, 'E', 9400001),
    (9401902, 9400804, 9191, '2041-08-02', 1000, 'E', 9400001),
    (9401903, 9400804, 9191, '2041-08-01', 24, 'E', 9400001);
INSERT INTO kovra_ven.conta_corrente_produto (id_conta_corrente_produto, sequencial_produto, conta_corrente_estoque,
                                              codigo_tipo_movimentacao, id_tabela_pcp, data_saldo) VALUES
    (9402001, 9401104, 9401903, 9191, 9401401, '2041-08-01'), (9402002, 9401104, 9401903, 9191, 9401401, '2041-08-01');
)";

// Deletes children before parents, the reverse of the insert order, so that no row is removed
// while another still refers to it. The range 9400000 to 9409999 also covers rows that single
// tests add, such as product 9401105 and lot entries 9402100 to 9402299. It runs before the insert
// as well as at the end, so the remains of an aborted run cannot collide with the new rows.
const char *const kRemoveFixture = R"(
DELETE FROM kovra_ven.conta_corrente_produto WHERE id_conta_corrente_produto BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_mat.conta_corrente_estoque WHERE sequencial_material BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.pesagem_produto WHERE id_pesagem_produto BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pec.pesagem_desossa WHERE id_pesagem_desossa BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.item_tabela_pcp WHERE id_item_tabela_pcp BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.parametro_lote WHERE id_parametro_lote BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.usuario_linha_producao WHERE id_linha_producao BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.linha_producao WHERE id_linha_producao BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.grupo WHERE id_grupo BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pcp.familia WHERE id_familia BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_mat.material WHERE codigo_material BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_ven.linha WHERE sequencial_linha BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9400000 AND 9409999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9400000 AND 9409999;
DELETE FROM kovra.usuario_empresa WHERE codigo_empresa = 9400001;
DELETE FROM kovra_fis.empresa WHERE codigo_empresa = 9400001;
)";

// The rows of each pair, as "category|SIF group|edible|weight|leftover".
const QString kMeat = QStringLiteral("9400501|9101|SIM|");
// P2's category and SIF group; the flag is NÃO because its comestivel is 0. The tests append
// "weight|leftover" to these prefixes to get a full line as mapRows builds it.
const QString kOffal = QStringLiteral("9400502|9102|NÃO|");
// P4's pair. It has no lot entries and no weighings, so its weight comes from stock entries in the
// automatic map and from the plan in the manual one.
const QString kByProduct = QStringLiteral("9400503|9104|NÃO|");

// The filters of one run; numbers left at 0 and memos empty mean all.
struct Run {
    // The index set in cbTipoProd: 0 is the automatic map, 1 the manual one.
    int kind = 0;
    // Order is an id of tabela_pcp, such as 9401402, and line is the code of a sales line, such as
    // 972. The production lines are given through the memos instead.
    double lot = 0, order = 0, family = 0, group = 0, yieldFamily = 0, line = 0;
    // Memo texts with one code per line: production lines to take, production lines to leave out,
    // and SIF groups to leave out.
    QString include, skipLines, skipSif;
    // The two are different kinds of number: sif is the inspection code, such as 9102, while
    // category is the id of the category, such as 9400503.
    double sif = 0, category = 0;
    // Covers the fixture's production on 1 and 2 August and stops before the lot entry of 512 at
    // 00:00 on 4 August.
    QDate from{2041, 8, 1}, to{2041, 8, 3};
};

} // namespace

// Lets a Run travel through the QVariant columns of the data tables. The macro has to stand at
// global scope and before the first addColumn<Run> or QFETCH, hence its place between the
// anonymous namespace and the class.
Q_DECLARE_METATYPE(Run)

class TestProductionMap : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ModuleApplication> app;
    // The login's side of the test: the screen works through this session, while the admin
    // connection below only writes and removes the fixture's rows.
    std::unique_ptr<test::AttachedModuleDatabase> session;
    std::unique_ptr<test::PgConn> admin;
    // Made anew by init and destroyed by cleanup around every test function and data row. The
    // helpers below use it unchecked, so they can be called only in between.
    std::unique_ptr<TF_RMapa_SIGSIF_PCP063> form;

    forms::TNumEdit *num(const char *name) { return form->control<forms::TNumEdit>(name); }
    QPlainTextEdit *memo(const char *name) { return form->control<QPlainTextEdit>(name); }

    // Fills the screen and runs the map with the preview dismissed; returns
    // the messages shown.
    QList<platform::MessageRequest> run(const Run &r)
    {
        // The company is picked by the code stored as item data, not by its text. findData gives
        // -1 when the login does not see the company, which would leave nothing selected.
        auto *company = form->control<QComboBox>("dbLookEmpresa");
        company->setCurrentIndex(company->findData(kCompany));
        form->control<forms::DateEdit>("cxDataInicial")->setDate(r.from);
        form->control<forms::DateEdit>("cxDataFinal")->setDate(r.to);
        form->control<QCheckBox>("ckMapaProducao")->setChecked(true);
        form->control<QComboBox>("cbTipoProd")->setCurrentIndex(r.kind);
        // Each filter is written, those at 0 or empty too, so a second run on the same form starts
        // clean. A test that sets one of these controls by hand must pass the same value in the
        // Run, or it is reset here.
        num("NumLote")->setValue(r.lot);
        num("NumOrdem")->setValue(r.order);
        num("NumFamilia")->setValue(r.family);
        num("NumGrupo")->setValue(r.group);
        num("NumFamiliaREND")->setValue(r.yieldFamily);
        num("NumLinha")->setValue(r.line);
        num("NumSIF")->setValue(r.sif);
        num("NumCategoria")->setValue(r.category);
        memo("memoLinhaProd")->setPlainText(r.include);
        memo("MemoLinhaProdNao")->setPlainText(r.skipLines);
        memo("MemoGrupoSIFNao")->setPlainText(r.skipSif);
        // Without an onModal callback the seam rejects the preview, so the click returns instead
        // of waiting for a user. It also collects the message boxes that come up on the way.
        platform::RecordingDialogSeam seam;
        // The click does the whole job before it returns. The query stays open afterwards, and
        // that is what mapRows, caption and visible rely on.
        form->B_Visualiza()->click();
        return seam.messages;
    }

    // Turns the map query that the last run left open into one line per row, such as
    // "9400501|9101|SIM|27|2". The rows keep the query's order, so an expected list has to be in
    // that order too. A NULL number reads as an empty text.
    QStringList mapRows()
    {
        data::Query &q = form->Q_RelMapaProd();
        QStringList out;
        // A run that was refused or never happened leaves the query closed; it counts as no rows
        // instead of being read.
        if (!q.isActive())
            return out;
        for (q.first(); !q.eof(); q.next())
            out << QStringList{q.fieldByName(QStringLiteral("ID_CATEGORIA_SIF")).asString(),
                               q.fieldByName(QStringLiteral("CODIGO_INSPECAO")).asString(),
                               q.fieldByName(QStringLiteral("COMESTIVEL")).asString(),
                               q.fieldByName(QStringLiteral("QUANTIDADE")).asString(),
                               q.fieldByName(QStringLiteral("PESO_SOBRA")).asString()}
                       .join(QLatin1Char('|'));
        return out;
    }

    // Reads a label of the report, not of the screen. The texts are filled in by the run, so it
    // has to come first.
    QString caption(const char *name)
    {
        return form->ppRelMapaProd().item<report::LabelItem>(QString::fromLatin1(name)).caption();
    }
    bool visible(const char *name)
    {
        return form->ppRelMapaProd().item(QString::fromLatin1(name)).isVisible();
    }

private slots:
    // Prepares what all tests share, in order: the application object, the exit checks of the
    // fields, the login's session, and last the plant's rows, which need the login's name.
    void initTestCase()
    {
        app = std::make_unique<platform::ModuleApplication>();
        platform::FieldExits::install(app.get());
        session = std::make_unique<test::AttachedModuleDatabase>();
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        // Asked of the server through the login's own connection, so the rights written below
        // belong to whichever user runs the tests.
        const QString login = test::PgConn().scalar(QStringLiteral("SELECT current_user"));
        admin->exec(QString::fromUtf8(kRemoveFixture));
        admin->exec(QString::fromUtf8(kFixture).arg(login));
    }

    void init()
    {
        // A new screen for each data row, so neither filters nor captions carry over from the row
        // before.
        form = std::make_unique<TF_RMapa_SIGSIF_PCP063>();
        // The fixture's records lie in the 2040s, far from a clerk's period:
        // taken as given, as a program driving the screen gives its dates.
        form->setProperty("unattended", true);
        form->show();
        // Waits until the window is really on screen. A failure here makes Qt Test skip the test
        // function instead of running it on a form that is not ready.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The form goes after each test and thus before cleanupTestCase closes the session it works
    // with.
    void cleanup() { form.reset(); }

    void cleanupTestCase()
    {
        // Null when initTestCase ended before the connection was made; then there is nothing to
        // remove either.
        if (admin)
            admin->exec(QString::fromUtf8(kRemoveFixture));
        session.reset();
        app.reset();
    }

    // The templates as kept: every block name with both markers, the "+ 0"
    // joins, and the parameters the run binds.
    void templatesKeepTheirMarkers()
    {
        // Both templates have to hold the same nine blocks, since the screen switches them by name
        // whichever map is chosen.
        for (const char *name : {"Q_MapaProdAuto", "Q_MapaProdManual"}) {
            const QString text = sigsif::mapStatement(QString::fromLatin1(name)).join(QLatin1Char('\n'));
            for (const char *block : {"NRO_LOTE", "TABELA", "GRUPO", "FAMILIA", "FAMILIA_REND", "LINHA", "LINHA_PRODUCAO",
                                      "LINHA_PRODUCAO_NAO", "INSP_CODIGO_NAO"}) {
                const QString b = QString::fromLatin1(block);
                QCOMPARE(text.count(QStringLiteral("/*") + b + QStringLiteral("(I)*/")),
                         text.count(QStringLiteral("/*") + b + QStringLiteral("(F)*/")));
                // Equal counts would also hold for a block that is missing altogether, 0 and 0, so
                // at least one opening marker is required.
                QVERIFY2(text.contains(QStringLiteral("/*") + b + QStringLiteral("(I)*/")), block);
            }
            // Adding 0 leaves the result of the join as it is, so the row tests could not notice
            // its loss; only this look at the text can.
            QVERIFY(text.contains(QStringLiteral("op.id_tabela_pcp = le.id_tabela_pcp + 0")));
        }
        // Checked in the automatic template alone, and letter for letter: here the 0 is joined
        // without blanks.
        QVERIFY(sigsif::mapStatement(QStringLiteral("Q_MapaProdAuto")).join(QLatin1Char('\n'))
                    .contains(QStringLiteral("CC.CODIGO_MATERIAL+0")));
    }

    // Each row sets one filter, or a few that belong together, and gives the whole map expected. A
    // pair that loses its direct production does not just vanish: its by-products may now be
    // listed, which is how the meat row turns from 27 into P3's stock entry of 300.
    void rows_data()
    {
        QTest::addColumn<Run>("filters");
        QTest::addColumn<QStringList>("expected");
        // Meat 1 + 2 + 8 + 16 (leftover 2); offal 256 + 0.25 + 0.125; the
        // by-product 1000 + 24 from stock (the linked entry once), or 2048
        // from the plan; P3's 300 and 70 never, its pair has production.
        const QString meat = kMeat + QStringLiteral("27|2");
        // 256 from the lot entry plus the weighings 0.25 and 0.125. The weighings of 0.5 (reversed
        // on the day), 2 (another user's line) and 4 (no line) stay out and would each show in the
        // sum.
        const QString offal = kOffal + QStringLiteral("256.375|0");
        // The by-product is 1000 + 24 = 1024. The entry of 24 has two links to table 9401401, so
        // counting it per link would give 1048.
        QTest::newRow("automatic") << Run{} << QStringList{meat, offal, kByProduct + QStringLiteral("1024|0")};
        Run manual;
        manual.kind = 1;
        // Only the source of the by-product changes with the kind: the plan's item of 2048 instead
        // of the stock entries. Meat and offal are the same in both maps.
        QTest::newRow("manual") << manual << QStringList{meat, offal, kByProduct + QStringLiteral("2048|0")};
        // Lot 72 alone: the meat pair has production (the leftover lot), so
        // P3's stock entry still stays out.
        Run lot;
        // Of the meat entries only the one of weight 2 is in lot 72, a leftover lot, hence "2|2".
        // The offal is all in lot 71 and drops out, while the by-product has no lot to be limited
        // by.
        lot.lot = 72;
        QTest::newRow("lot") << lot << QStringList{kMeat + QStringLiteral("2|2"), kByProduct + QStringLiteral("1024|0")};
        // Order 402: the offal lot entry; weighings have no order condition.
        Run order;
        // The meat entries belong to table 9401401, so with this order the meat pair has no direct
        // production and P3's 300 takes its place. The linked stock entry of 24 belongs to that
        // table too and still counts.
        order.order = 9401402;
        QTest::newRow("order") << order
                               << QStringList{kMeat + QStringLiteral("300|0"), kOffal + QStringLiteral("256.375|0"),
                                              kByProduct + QStringLiteral("1024|0")};
        Run family;
        // The material family of P2. P1 is of family 91 and drops out, so P3's 300 appears,
        // although P3 is of family 91 itself: this filter does not limit the complementary rows.
        family.family = 92;
        QTest::newRow("family") << family
                                << QStringList{kMeat + QStringLiteral("300|0"), offal, kByProduct + QStringLiteral("1024|0")};
        Run group;
        // The group is given with the family it lies in, so both blocks are on at once. The offal
        // vanishes without a substitute, because no by-product shares its pair.
        group.family = 91;
        group.group = 911;
        QTest::newRow("group") << group << QStringList{meat, kByProduct + QStringLiteral("1024|0")};
        // The lot entries take the yield family of their table, the
        // weighings that of their product's group: both are REND MIUDOS here.
        Run yield;
        // Table 9401402 and P2's product group both have this yield family, so the offal keeps its
        // full 256.375. The meat table has 9111 and drops out, which lets the 300 in.
        yield.yieldFamily = 9112;
        QTest::newRow("yield family") << yield
                                      << QStringList{kMeat + QStringLiteral("300|0"), kOffal + QStringLiteral("256.375|0"),
                                                     kByProduct + QStringLiteral("1024|0")};
        // Sales line 972 also limits the complementary rows (P3 is of 971).
        Run line;
        line.line = 972;
        QTest::newRow("line code") << line << QStringList{offal, kByProduct + QStringLiteral("1024|0")};
        Run include;
        include.include = QStringLiteral("\n  9401202 \n\n");
        QTest::newRow("include list") << include
                                      << QStringList{kMeat + QStringLiteral("300|0"), offal, kByProduct + QStringLiteral("1000|0")};
        // Only lines that are not numbers: the include list lets nothing
        // through where it stands (the linked stock entry included).
        Run nothing;
        // The filter stays on with an empty list rather than being dropped, so the lot entries and
        // the weighings give nothing. What remains are the two unlinked stock entries, 300 and
        // 1000.
        nothing.include = QStringLiteral("abc\nx1");
        QTest::newRow("include list of bad lines")
            << nothing << QStringList{kMeat + QStringLiteral("300|0"), kByProduct + QStringLiteral("1000|0")};
        Run skip;
        skip.skipLines = QStringLiteral("9401201");
        skip.skipSif = QStringLiteral("9104");
        QTest::newRow("leave out") << skip << QStringList{kMeat + QStringLiteral("300|0"), offal};
        Run sif;
        // Unlike the lot or the family, the SIF group also limits the complementary rows: the
        // by-product of 9104 is gone, and no 300 appears for the meat.
        sif.sif = 9102;
        QTest::newRow("SIF group") << sif << QStringList{offal};
        Run category;
        // Leaves the by-product's pair alone with its full 1024, so the category picks rows and
        // does not change their sums.
        category.category = 9400503;
        QTest::newRow("category") << category << QStringList{kByProduct + QStringLiteral("1024|0")};
    }

    void rows()
    {
        QFETCH(Run, filters);
        QFETCH(QStringList, expected);
        // The messages are not looked at here, although the row with bad include lines causes
        // warnings; listsAndCaptions and listLinesThatAreNoCode check those.
        run(filters);
        QCOMPARE(mapRows(), expected);
    }

    // Meat lot entries of a day of their own (10 August), "hh:mm|weight|lot"
    // each, entries of one moment grouped together: the totals are the exact
    // decimal sums whatever the weights' scale and size, empty where no
    // entry has a weight.
    void weightsOfAnyScaleAndSize_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("expected");
        // 1.25 + 0.125 + 2.001 = 3.376, of which the 1.25 of lot 72 is leftover. Two entries share
        // 08:00, so a sum that took one entry per moment would come out too small.
        QTest::newRow("three decimals") << QStringList{"08:00|1.25|72", "08:00|0.125|71", "09:00|2.001|71"}
                                        << kMeat + QStringLiteral("3.376|1.25");
        // The smallest weight, 0.0001, has to survive in both columns: 1.0625 + 0.5 + 0.0001 =
        // 1.5626 in all and 0.5 + 0.0001 = 0.5001 of lot 72.
        QTest::newRow("four decimals") << QStringList{"08:00|1.0625|71", "08:00|0.5|72", "09:00|0.0001|72"}
                                       << kMeat + QStringLiteral("1.5626|0.5001");
        // The thousandths cancel out to whole numbers: 3000000 + 0.001 + 1999999.999 = 5000000 and
        // 0.001 + 1999999.999 = 2000000. They must come out without decimals and without an
        // exponent.
        QTest::newRow("two million and more") << QStringList{"08:00|3000000|71", "08:00|0.001|72", "09:00|1999999.999|72"}
                                              << kMeat + QStringLiteral("5000000|2000000");
        // -2.5 + 3 - 2500000.5 = -2500000, and the -2.5 of lot 72 is the leftover. A negative
        // total is shown as it is, not raised to 0.
        QTest::newRow("negative weights") << QStringList{"08:00|-2.5|72", "09:00|3|71", "09:00|-2500000.5|71"}
                                          << kMeat + QStringLiteral("-2500000|-2.5");
        // A leftover lot without weight adds nothing to the leftovers; any
        // other lot adds its 0.
        QTest::newRow("an entry without weight") << QStringList{"08:00|NULL|72", "08:00|2|71"} << kMeat + QStringLiteral("2|0");
        // The row is still listed, because the entries exist. Both sums are NULL and read as empty
        // texts, which is not the same as 0.
        QTest::newRow("no entry with a weight") << QStringList{"08:00|NULL|72", "09:00|NULL|72"} << kMeat + QStringLiteral("|");
    }

    // Writes the entries as the superuser, runs the map for their day alone and removes them
    // again. No other production, weighing or stock entry lies on 10 August, so one row is
    // expected.
    void weightsOfAnyScaleAndSize()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, expected);
        // A range of ids of its own, so the delete cannot touch the fixture's lot entries. It runs
        // first as well, in case an earlier run was cut off.
        const QString remove = QStringLiteral("DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 9402100 AND 9402199");
        admin->exec(remove);
        int id = 9402100;
        for (const QString &e : entries) {
            const QStringList f = e.split(QLatin1Char('|'));
            // The weight goes into the statement without quotes, so the text NULL of a data row
            // becomes an SQL NULL. The last arg call fills %3 and %4 together, and %3 appears
            // twice: production and label get the same moment.
            admin->exec(QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, especie_movimento, producao,"
                                       " sequencial_produto, id_parametro_lote, id_tabela_pcp, id_item_tabela_pcp,"
                                       " id_linha_producao, data_producao, data_etiqueta, peso, cancelado)"
                                       " VALUES (%1, 'PRD', 1, 9401101, %2, 9401401, 9401501, 9401201,"
                                       " '2041-08-10 %3', '2041-08-10 %3', %4, 0)")
                            .arg(++id)
                            .arg(f[2] == QLatin1String("72") ? 9401302 : 9401301)
                            .arg(f[0], f[1]));
        }
        Run r;
        r.from = r.to = QDate(2041, 8, 10);
        run(r);
        // The rows are copied and the entries deleted before the comparison, because a failing
        // QCOMPARE returns at once and would leave them in the table.
        const QStringList rows = mapRows();
        admin->exec(remove);
        QCOMPARE(rows, QStringList{expected});
    }

    // Lot entries of a day of their own (12 August), "hh:mm:ss|label|product|
    // weight" each (label a day and time or NULL; product 1 is P1, edible, 5
    // is P5, not edible, of the same pair). Rows come out as "edible|weight|
    // label day": each moment's earliest label day, the latest of them over
    // the moments of the row; a pair whose products differ in the edible
    // flag splits by the flag each moment takes (any edible entry makes it
    // edible). Labels a day off their production day and entries that share a
    // moment are what the map must read moment by moment.
    void labelDayAndEdibleSplit_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("expected");
        // Both moments have a label of the 12th, so the latest of them is the 12th; the weights
        // are 1 + 2 = 3.
        QTest::newRow("labels on the day") << QStringList{"08:00:00|2041-08-12 08:05|1|1", "09:00:00|2041-08-12 09:05|1|2"}
                                           << QStringList{"SIM|3|2041-08-12"};
        // At 23:59:59 the only label is of the 13th, so that moment gives the 13th, which is later
        // than the 12th of 08:00.
        QTest::newRow("a label of the next day alone at its moment")
            << QStringList{"08:00:00|2041-08-12 08:05|1|1", "23:59:59|2041-08-13 00:05|1|2"}
            << QStringList{"SIM|3|2041-08-13"};
        // The same late label now shares its moment with one of the 12th. The moment takes the
        // earlier of the two, so no moment gives the 13th any more, and the weight is 1 + 2 + 4 =
        // 7.
        QTest::newRow("a label of the next day sharing its moment with one of the day")
            << QStringList{"08:00:00|2041-08-12 08:05|1|1", "23:59:59|2041-08-13 00:05|1|2", "23:59:59|2041-08-12 23:59|1|4"}
            << QStringList{"SIM|7|2041-08-12"};
        // Here the shared moment is not the last one of the day. 20:00 gives the 12th as the
        // earlier of its two labels and 21:00 gives the 12th too.
        QTest::newRow("a label of the next day sharing an earlier moment with one of the day")
            << QStringList{"20:00:00|2041-08-13 00:05|1|1", "20:00:00|2041-08-12 20:05|1|2", "21:00:00|2041-08-12 21:05|1|4"}
            << QStringList{"SIM|7|2041-08-12"};
        // 10:00 gives the 11th and 09:00 the 12th. The result is the latest day of all moments,
        // not the day of the latest moment, hence the 12th.
        QTest::newRow("a label of the day before at the latest moment")
            << QStringList{"09:00:00|2041-08-12 09:05|1|1", "10:00:00|2041-08-12 10:05|1|2", "10:00:00|2041-08-11 23:00|1|4"}
            << QStringList{"SIM|7|2041-08-12"};
        // 09:00 gives the 11th and 10:00 the 10th; the later day wins although its moment is the
        // earlier one.
        QTest::newRow("labels of the day before only")
            << QStringList{"09:00:00|2041-08-11 09:05|1|1", "10:00:00|2041-08-10 10:05|1|2"}
            << QStringList{"SIM|3|2041-08-11"};
        // 08:00 and 09:00 give the 13th. 10:00 gives only the 12th, because of its fourth entry,
        // and that does not pull the result back. The weight is 1 + 2 + 4 + 8 = 15.
        QTest::newRow("three labels of the next day")
            << QStringList{"08:00:00|2041-08-13 08:05|1|1", "09:00:00|2041-08-13 09:05|1|2", "10:00:00|2041-08-13 10:05|1|4",
                           "10:00:00|2041-08-12 10:05|1|8"}
            << QStringList{"SIM|15|2041-08-13"};
        QTest::newRow("entries without a label") << QStringList{"08:00:00|NULL|1|1", "09:00:00|NULL|1|2"}
                                                 << QStringList{"SIM|3|"};
        // A missing label does not count as the earliest of its moment: the 12th stands, and the
        // entry's weight is still added.
        QTest::newRow("an entry without a label beside one of the day")
            << QStringList{"08:00:00|NULL|1|1", "08:00:00|2041-08-12 08:05|1|2"} << QStringList{"SIM|3|2041-08-12"};
        // At 08:00 an edible and a not edible product share the moment, so both weights, 1 + 2 =
        // 3, go to SIM. At 09:00 product 5 is alone and gives NÃO with 4 and its own label day,
        // the 13th.
        QTest::newRow("products that differ in the edible flag")
            << QStringList{"08:00:00|2041-08-12 08:05|1|1", "08:00:00|2041-08-12 08:05|5|2", "09:00:00|2041-08-13 09:05|5|4"}
            << QStringList{"NÃO|4|2041-08-13", "SIM|3|2041-08-12"};
        // Without an edible entry at either moment there is no split, and the single row is NÃO.
        QTest::newRow("a product not edible alone")
            << QStringList{"08:00:00|2041-08-12 08:05|5|1", "09:00:00|2041-08-12 09:05|5|2"} << QStringList{"NÃO|3|2041-08-12"};
    }

    void labelDayAndEdibleSplit()
    {
        QFETCH(QStringList, entries);
        QFETCH(QStringList, expected);
        // Both deletes go in one call, the lot entries first because they refer to the product.
        const QString remove = QStringLiteral("DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 9402200 AND 9402299;"
                                              "DELETE FROM kovra_ven.produto WHERE sequencial_produto = 9401105");
        // Also clears what the row before may have left: a comparison inside the loop over the
        // kinds can end the test ahead of the delete below. P5 must not stay on, or rows meant to
        // run without it would no longer do so.
        admin->exec(remove);
        // P5 only where an entry needs it: with it, the meat pair's products
        // differ in the edible flag.
        if (entries.join(QLatin1Char('\n')).contains(QLatin1String("|5|")))
            admin->exec(QStringLiteral("INSERT INTO kovra_ven.produto (sequencial_produto, descricao, codigo_material, sequencial_linha,"
                                       " id_grupo, id_categoria_sif, id_inspecao_federal, comestivel, tipo_classificacao,"
                                       " movimentacao_producao) VALUES (9401105, 'P5 CARNE NAO COMESTIVEL', 9400801,"
                                       " 9400701, 9400901, 9400501, 9400601, 0, 'PRO', 'A')"));
        int id = 9402200;
        for (const QString &e : entries) {
            const QStringList f = e.split(QLatin1Char('|'));
            // A day and time needs quotes in the statement, while NULL must stand bare to be the
            // SQL NULL and not a text.
            const QString label = f[1] == QLatin1String("NULL") ? f[1] : QLatin1Char('\'') + f[1] + QLatin1Char('\'');
            admin->exec(QStringLiteral("INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, especie_movimento, producao,"
                                       " sequencial_produto, id_parametro_lote, id_tabela_pcp, id_item_tabela_pcp,"
                                       " id_linha_producao, data_producao, data_etiqueta, peso, cancelado)"
                                       " VALUES (%1, 'PRD', 1, %2, 9401301, 9401401, 9401501, 9401201,"
                                       " '2041-08-12 %3', %4, %5, 0)")
                            .arg(++id)
                            .arg(f[2] == QLatin1String("5") ? 9401105 : 9401101)
                            .arg(f[0], label, f[3]));
        }
        Run r;
        r.from = r.to = QDate(2041, 8, 12);
        QStringList rows;
        // The same entries go through the automatic map and then the manual one, on one form; the
        // result of the first is kept to be compared with the second.
        for (const int kind : {0, 1}) {
            r.kind = kind;
            run(r);
            data::Query &q = form->Q_RelMapaProd();
            QStringList kindRows;
            for (q.first(); q.isActive() && !q.eof(); q.next()) {
                // Only the day is compared, so the time of the label is dropped. A NULL label
                // gives an empty text, as in "SIM|3|".
                const data::Field label = q.fieldByName(QStringLiteral("Data_etiqueta"));
                kindRows << QStringList{q.fieldByName(QStringLiteral("COMESTIVEL")).asString(),
                                        q.fieldByName(QStringLiteral("QUANTIDADE")).asString(),
                                        label.isNull() ? QString() : label.asDate().toString(Qt::ISODate)}
                                .join(QLatin1Char('|'));
            }
            // Sorted so that the order in which the query delivers the two flags does not matter.
            // The expected lists are in sorted order too, NÃO before SIM.
            kindRows.sort();
            if (kind == 0)
                rows = kindRows;
            else
                QCOMPARE(kindRows, rows); // both templates alike
        }
        // The entries and P5 go before the final comparison, which returns at once when it fails.
        admin->exec(remove);
        QCOMPARE(rows, expected);
    }

    // Each block is on exactly when its filter is set, and a block that is
    // off leaves no parameter behind.
    void blocksFollowTheirFilters_data()
    {
        // Columns: the filters, the blocks that must be on and the parameters that must exist.
        // Blocks and parameters not named in a row are required to be off and absent.
        QTest::addColumn<Run>("filters");
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QStringList>("params");
        QTest::newRow("none") << Run{} << QStringList{} << QStringList{};
        Run all;
        all.lot = 71;
        all.order = 9401401;
        all.family = 91;
        all.group = 911;
        all.yieldFamily = 9111;
        all.line = 971;
        // The three lists turn on a block each but bring no parameter, so nine blocks stand
        // against six parameters: their codes are put into kovra.clausula_in instead. The values
        // need not exist in the plant, as only the statement is looked at.
        all.include = QStringLiteral("9401201");
        all.skipLines = QStringLiteral("1");
        all.skipSif = QStringLiteral("1");
        QTest::newRow("all") << all
                             << QStringList{"NRO_LOTE", "TABELA", "GRUPO", "FAMILIA", "FAMILIA_REND", "LINHA",
                                            "LINHA_PRODUCAO", "LINHA_PRODUCAO_NAO", "INSP_CODIGO_NAO"}
                             << QStringList{"P_NUMERO_LOTE", "ID_TABELA_PCP", "CODIGO_GRUPO", "CODIGO_FAMILIA",
                                            "CODIGO_FAMILIA_REND", "CODIGO_LINHA"};
        Run lot;
        lot.lot = 71;
        QTest::newRow("lot") << lot << QStringList{"NRO_LOTE"} << QStringList{"P_NUMERO_LOTE"};
        Run blanks;
        // A list of nothing but blanks and line breaks counts as not set, so its block stays off.
        blanks.skipSif = QStringLiteral("  \n\n ");
        QTest::newRow("blank list") << blanks << QStringList{} << QStringList{};
    }

    void blocksFollowTheirFilters()
    {
        QFETCH(Run, filters);
        QFETCH(QStringList, on);
        QFETCH(QStringList, params);
        run(filters);
        // The text as the run left it, with the markers still in place; it is the one record of
        // which blocks were switched on.
        const QString text = form->Q_RelMapaProd().sqlText();
        for (const char *block : {"NRO_LOTE", "TABELA", "GRUPO", "FAMILIA", "FAMILIA_REND", "LINHA", "LINHA_PRODUCAO",
                                  "LINHA_PRODUCAO_NAO", "INSP_CODIGO_NAO"}) {
            const QString b = QString::fromLatin1(block);
            // A block in force keeps its (I) marker, while one that is off carries (R) instead.
            // Exactly one of the two must be found, so a block missing from the text fails as well
            // as one that is on in one place and off in another.
            const bool active = text.contains(QStringLiteral("/*") + b + QStringLiteral("(I)*/"));
            const bool inactive = text.contains(QStringLiteral("/*") + b + QStringLiteral("(R)"));
            QVERIFY2(active != inactive, block);
            QCOMPARE(active, on.contains(b));
        }
        for (const char *param : {"P_NUMERO_LOTE", "ID_TABELA_PCP", "CODIGO_GRUPO", "CODIGO_FAMILIA",
                                  "CODIGO_FAMILIA_REND", "CODIGO_LINHA"}) {
            // findParam gives null for a name the statement does not use, so a parameter left over
            // from a block that is off is noticed. One that exists must have a value.
            data::Param *p = form->Q_RelMapaProd().findParam(QString::fromLatin1(param));
            QCOMPARE(p != nullptr, params.contains(QString::fromLatin1(param)));
            if (p)
                QVERIFY(p->isBound());
        }
        // The sales line's code is a text in the database, so the number 971 must arrive as "971",
        // without decimals.
        if (params.contains(QStringLiteral("CODIGO_LINHA")))
            QCOMPARE(form->Q_RelMapaProd().paramByName(QStringLiteral("CODIGO_LINHA")).asString(), QStringLiteral("971"));
    }

    // Lines read one by one: blanks ignored, blanks around a number
    // accepted, a bad line warned about, left out of the list and kept in
    // the header.
    void listsAndCaptions()
    {
        // One bad line among good ones and blank ones, and a second list with a good code only, so
        // exactly one warning is due.
        Run r;
        r.include = QStringLiteral("9401201\n\n  9401202  \nabc\n");
        r.skipSif = QStringLiteral("9104");
        const auto messages = run(r);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QStringLiteral("Campo Inválido: abc"));
        QCOMPARE(messages.first().kind, platform::MessageKind::Warning);
        QVERIFY(form->vUtilizaFiltroLinhaProd);
        QVERIFY(form->vUtilizaFiltroGrupoSIFNao);
        QVERIFY(!form->vUtilizaFiltroLinhaProdNao);
        test::PgConn other; // the login's other connection sees none of these rows
        QCOMPARE(other.scalar(QStringLiteral("SELECT count(*) FROM kovra.clausula_in")), QStringLiteral("0"));
        // Runs on the module's own connection, the one that wrote the codes and the only one here
        // that sees them.
        data::Query list(module::DataBaseAlias());
        list.setSql(QStringLiteral("SELECT chave, numero FROM kovra.clausula_in ORDER BY chave, numero"));
        list.open();
        QStringList keys;
        for (list.first(); !list.eof(); list.next())
            keys << list.field(0).asString() + QLatin1Char(':') + list.field(1).asString();
        // Each list has its number: 1 for the production lines to take and 2 for the SIF groups to
        // leave out, so one table serves them all. "abc" was not stored.
        QCOMPARE(keys, (QStringList{"1:9401201", "1:9401202", "2:9104"}));
        // Known codes are printed with their names, and the bad line stays in the header as typed,
        // so the reader sees what the user entered.
        QCOMPARE(caption("ppLinhaProducao"), QStringLiteral("9401201 - DESOSSA, 9401202 - MIUDOS, abc"));
        QCOMPARE(caption("ppGrupoN2"), QStringLiteral("9104 - SIF SUB"));
        QCOMPARE(caption("ppLinhaN2"), QString());
        QCOMPARE(caption("ppProducaoAuto"), QStringLiteral("Automática"));
        // The box belongs to both leave-out lists: the SIF list alone shows it, together with the
        // caption of the lines, whose text is empty.
        QVERIFY(visible("ppShape1") && visible("ppNaoListar") && visible("ppLinhaN2"));
    }

    // A list line is a code only when it is a whole number written with
    // digits; anything else is warned about like a word, never an error
    // window, and each list keeps its good lines.
    void listLinesThatAreNoCode_data()
    {
        QTest::addColumn<QString>("line");
        // Some would pass a plain conversion to a floating-point number, such as 1e3, nan and 1.5;
        // others look like digits with separators. The sixteen nines are digits throughout and
        // still no code, so the size counts as well as the spelling.
        for (const char *line : {"1e300", "nan", "inf", "-inf", "1e3", "1,5", "1.5", "1.000", "0x10",
                                 "9999999999999999", "12 34", "--1"})
            QTest::newRow(line) << QString::fromLatin1(line);
    }

    void listLinesThatAreNoCode()
    {
        QFETCH(QString, line);
        Run r;
        // The bad line stands after the good one here and before it in the next list, so a reader
        // that stopped at the first bad line would lose a code.
        r.include = QStringLiteral("9401201\n") + line;
        // A leading plus sign is accepted: "+9401202" is stored as 9401202.
        r.skipLines = line + QStringLiteral("\n+9401202");
        r.skipSif = line;
        const auto messages = run(r);
        // One warning per list, because the same line is wrong in all three.
        QCOMPARE(messages.size(), 3);
        for (const auto &message : messages) {
            QCOMPARE(message.text, QStringLiteral("Campo Inválido: ") + line);
            QCOMPARE(message.kind, platform::MessageKind::Warning);
        }
        data::Query list(module::DataBaseAlias());
        list.setSql(QStringLiteral("SELECT chave, numero FROM kovra.clausula_in ORDER BY chave, numero"));
        list.open();
        QStringList keys;
        for (list.first(); !list.eof(); list.next())
            keys << list.field(0).asString() + QLatin1Char(':') + list.field(1).asString();
        // List 3 is that of the production lines to leave out. List 2 has no entry, since its only
        // line was bad.
        QCOMPARE(keys, (QStringList{"1:9401201", "3:9401202"}));
        QCOMPARE(caption("ppLinhaProducao"), QStringLiteral("9401201 - DESOSSA, ") + line);
        // The filter stays on although its list came out empty: what the user typed decides, not
        // what could be read from it.
        QVERIFY(form->vUtilizaFiltroGrupoSIFNao);
    }


    // Each filter of the map under its own caption: the sales line under
    // "Linha:" with its description, the production lines under "Linha de
    // Produção:" and the leave-out lists in their box, with their names (a
    // code the company does not have keeps its bare code); a list whose
    // names do not fit its line prints its codes alone rather than cut.
    void headerNamesEachFilter_data()
    {
        QTest::addColumn<double>("salesLine");
        QTest::addColumn<QString>("include");
        QTest::addColumn<QString>("skipLines");
        QTest::addColumn<QString>("skipSif");
        QTest::addColumn<QString>("salesCaption");
        QTest::addColumn<QString>("linesCaption");
        QTest::addColumn<QString>("skipLinesCaption");
        QTest::addColumn<QString>("skipSifCaption");
        // The two captions spell "all" differently: "<Todas>" under the sales line and "< Todas >"
        // under the production lines. The comparison is exact, so the blanks matter.
        QTest::newRow("sales line") << 971.0 << QString() << QString() << QString() << "971 - LINHA VENDA 971"
                                    << "< Todas >" << "" << "";
        QTest::newRow("production lines") << 0.0 << QStringLiteral("9401201\n 9401202 ") << QString() << QString()
                                          << "<Todas>" << "9401201 - DESOSSA, 9401202 - MIUDOS" << "" << "";
        QTest::newRow("both") << 971.0 << QStringLiteral("9401202") << QString() << QString() << "971 - LINHA VENDA 971"
                              << "9401202 - MIUDOS" << "" << "";
        QTest::newRow("a line no company of the plant has") << 0.0 << QStringLiteral("9401299") << QString()
                                                            << QString() << "<Todas>" << "9401299" << "" << "";
        // Without any name to print the codes are joined by a bare comma, while a list with names
        // is joined by a comma and a blank.
        QTest::newRow("lines no company of the plant has") << 0.0 << QStringLiteral("9401298\n9401299") << QString()
                                                           << QString() << "<Todas>" << "9401298,9401299" << "" << "";
        QTest::newRow("leave-out lists") << 0.0 << QString() << QStringLiteral("9401202") << QStringLiteral("9104")
                                         << "<Todas>" << "< Todas >" << "9401202 - MIUDOS" << "9104 - SIF SUB";
        // Twelve lines made of two codes repeated six times. The duplicates stay in the caption,
        // which makes it too long with names.
        const QString many = QStringLiteral("9401201\n9401202\n").repeated(6);
        QStringList codes;
        for (int i = 0; i < 6; ++i)
            codes << QStringLiteral("9401201") << QStringLiteral("9401202");
        // The same two codes fit with their names under "Linha de Produção:" in an earlier row but
        // not in the leave-out box: each label is measured by its own width.
        QTest::newRow("too long for names") << 0.0 << many << QStringLiteral("9401201\n9401202")
                                            << QString() << "<Todas>" << codes.join(QLatin1Char(','))
                                            << "9401201,9401202" << "";
    }

    void headerNamesEachFilter()
    {
        QFETCH(double, salesLine);
        QFETCH(QString, include);
        QFETCH(QString, skipLines);
        QFETCH(QString, skipSif);
        QFETCH(QString, salesCaption);
        QFETCH(QString, linesCaption);
        QFETCH(QString, skipLinesCaption);
        QFETCH(QString, skipSifCaption);
        form->control<QCheckBox>("ckMapaProducao")->setChecked(true);
        num("NumLinha")->setValue(salesLine);
        // The line's check fills its label as leaving the field does.
        platform::runGuarded(form.get(), [&] { platform::FieldExits::run(num("NumLinha")); });
        Run r;
        // Repeated from the field set above, because run writes every filter and would put the
        // sales line back to 0.
        r.line = salesLine;
        r.include = include;
        r.skipLines = skipLines;
        r.skipSif = skipSif;
        run(r);
        QCOMPARE(caption("ppLinhaVendaProducao"), salesCaption);
        QCOMPARE(caption("ppLinhaProducao"), linesCaption);
        QCOMPARE(caption("ppLinhaN2"), skipLinesCaption);
        QCOMPARE(caption("ppGrupoN2"), skipSifCaption);
    }

    // The report's header and leftover items after the screen.
    void reportVisibility_data()
    {
        // Columns: whether leftovers are asked for, the lines to leave out, and whether the
        // leave-out box must show. The two settings are independent, and the last row has both.
        QTest::addColumn<bool>("leftovers");
        QTest::addColumn<QString>("skipLines");
        QTest::addColumn<bool>("box");
        QTest::newRow("plain") << false << QString() << false;
        QTest::newRow("leftovers") << true << QString() << false;
        QTest::newRow("blank leave-out list") << false << QStringLiteral(" \n ") << false;
        QTest::newRow("leave-out lines") << true << QStringLiteral("9401201") << true;
    }

    void reportVisibility()
    {
        QFETCH(bool, leftovers);
        QFETCH(QString, skipLines);
        QFETCH(bool, box);
        form->control<QCheckBox>("ckMapaProducao")->setChecked(true);
        // run does not touch this check box, so the choice made here holds through the run.
        form->control<QCheckBox>("ckvisualizaSobras")->setChecked(leftovers);
        Run r;
        r.kind = 1;
        r.skipLines = skipLines;
        run(r);
        for (const char *name : {"lblSobra", "ppDBSobra", "ppDBCalcSobra2"})
            QCOMPARE(visible(name), leftovers);
        // The ordinary total stays visible with and without the leftover items.
        QVERIFY(visible("ppDBCalc14"));
        // The report has a check box of its own, which must follow the one on the screen.
        QCOMPARE(form->ppRelMapaProd().item<report::CheckBoxItem>(QStringLiteral("ckVisualisarSobrasProducao")).isChecked(),
                 leftovers);
        // The frame, its title and the captions for SIF groups and lines appear as one, even when
        // only the lines have a list.
        for (const char *name : {"ppShape1", "ppNaoListar", "ppGrupoN1", "ppGrupoN2", "ppLinhaN1", "ppLinhaN2"})
            QCOMPARE(visible(name), box);
        QCOMPARE(caption("ppLinhaProducao"), QStringLiteral("< Todas >"));
        QCOMPARE(caption("ppProducaoAuto"), QStringLiteral("Manual"));
        // Comes from the default period of Run, so changing those dates means changing this text.
        QCOMPARE(caption("pplDescPeriodoProducao"), QStringLiteral("01/08/2041 à 03/08/2041"));
    }

    // A code the statement cannot take is refused before anything opens.
    void negativeCodesAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        // The first std::pair fixes the element type for the bare braces after it. The captions
        // hold accents and are read as UTF-8; the field names are plain and serve as row names
        // too.
        for (const auto &[field, caption] : {std::pair{"NumLote", "Lote"}, {"NumOrdem", "Ordem Produção"},
                                             {"NumGrupo", "Grupo"}, {"NumFamilia", "Família"},
                                             {"NumFamiliaREND", "Família Rendimento"}, {"NumLinha", "Linha"}})
            QTest::newRow(field) << QString::fromLatin1(field) << QString::fromUtf8(caption);
    }

    void negativeCodesAreRefused()
    {
        // Does not go through run, which would overwrite the field under test with 0 before the
        // click. Company and map are therefore chosen here by hand.
        QFETCH(QString, field);
        QFETCH(QString, caption);
        // Closed beforehand, so the inactive query at the end says something about this click.
        form->Q_RelMapaProd().close();
        Run r;
        form->control<forms::TNumEdit>(field.toLatin1().constData())->setValue(-3);
        form->control<QCheckBox>("ckMapaProducao")->setChecked(true);
        auto *company = form->control<QComboBox>("dbLookEmpresa");
        company->setCurrentIndex(company->findData(kCompany));
        platform::RecordingDialogSeam seam;
        form->B_Visualiza()->click();
        QCOMPARE(seam.messages.size(), 1);
        // The message opens with the caption of the field at fault, so the user can tell which of
        // the six codes is meant.
        QVERIFY2(seam.messages.first().text.startsWith(caption + QStringLiteral(": ")), qPrintable(seam.messages.first().text));
        // Refused before the preview as well: no dialog was opened besides the message.
        QVERIFY(seam.modalDialogs.isEmpty());
        QVERIFY(!form->Q_RelMapaProd().isActive());
    }

    // A line code "00" is 0: all lines, the block stays off.
    void lineCodeOfZeros()
    {
        num("NumLinha")->setText(QStringLiteral("00"));
        Run r;
        r.line = num("NumLinha")->Value();
        QCOMPARE(r.line, 0.0);
        run(r);
        QVERIFY(form->Q_RelMapaProd().sqlText().contains(QStringLiteral("/*LINHA(R)")));
        // The same three rows as the automatic map without filters: meat, offal and by-product.
        QCOMPARE(mapRows().size(), 3);
    }

    void noRows()
    {
        Run r;
        // The filter limits the complementary rows too, so nothing at all is left, and the user
        // gets one message naming the map.
        r.sif = 9999; // no SIF group of that code
        const auto messages = run(r);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QStringLiteral("Mapa de Produção - Nenhuma informação encontrada!"));
    }
};

// Runs the test functions in the order they are declared. They share the plant's rows, so a test
// that adds some has to remove them before the next one starts.
QTEST_MAIN(TestProductionMap)
#include "test_production_map.moc"
