// What a verify says of a changed pack beyond its rows: the register's
// records that changed, named as a clerk knows them, and the corrections
// (the rows and the records behind them) written outside the pack, and a
// pack whose records do not add up to its rows refused. On
// tables of records, and on whole packs of a small plant of its own dated
// March 2045 (far from the demo month) whose records the cases edit after
// filing and put back. The fixture is written as the superuser with ids from
// 9,700,000 up and removed at the end.

#include "Csv.h"
#include "PackCorrections.h"
#include "RecordWords.h"
#include "RegisterChanges.h"
#include "test_db.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kovra;
using host::registers::RecordChange;
using host::registers::RegisterLayout;

namespace {

// Rows that refer to others go before the rows they refer to: reception items before receptions,
// order items before orders, weighings and pens before lots. It runs before the fixture is
// inserted, to clear what a broken-off run left behind, and again at the end. A new fixture row
// needs an id between 9700000 and 9799999, and a new table a line here, or the row outlives the
// test; postal codes go by their text prefix 97000-.
const char *const kRemove = R"(
DELETE FROM kovra_ven.item_recepcao_produto WHERE id_item_recepcao_produto BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_ven.recepcao_produto WHERE id_recepcao_produto BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_ven.pedido WHERE sequencial_pedido BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_ven.categoria_pedido WHERE sequencial_categoria_pedido BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_fin.cliente WHERE codigo_cliente BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_mat.material WHERE codigo_material BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_ven.linha WHERE sequencial_linha BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.gta WHERE id_gta BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.lote_abate_curral WHERE id_lote_abate_curral BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.lote_abate WHERE id_lote_abate BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.recebimento_gado WHERE id_recebimento_gado BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_fin.cep WHERE cep LIKE '97000-%';
DELETE FROM kovra_fin.cidade WHERE id_cidade BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pec.especie_gado WHERE id_especie_gado BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_pcp.linha_producao WHERE id_linha_producao BETWEEN 9700000 AND 9799999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9700000 AND 9799999;
)";

// Lot 9701001 (sequence 1, 05/03/2045): two weighings, two pens, a permit.
// Lot 9701002 (sequence 2, same day): one weighing, one pen.
// Order 9703001, billed 10/03/2045 10:00 to a customer in SP: items 9703101
// (40.5 kg) and 9703102 (9.5 kg) of product C301, one interstate sales row.
// Reception 9702001 the same day, 60 kg of C301: the day's stock nets 10.
const char *const kFixture = R"(
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf) VALUES (9700101, 'ASSESSOR COR', 'GAMA', 'PR');
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (9700011, 'ABATE COR', 1, 'M');
INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (9700001, 'BOI COR', 'M');
INSERT INTO kovra_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao) VALUES
    (9700001, 9700001, 'CLASSE COR');
INSERT INTO kovra_fin.cidade (id_cidade, descricao, uf) VALUES (9700001, 'GAMA COR', 'PR');
INSERT INTO kovra_fin.cep (cep, codigo_cidade) VALUES ('97000-001', 9700001);
INSERT INTO kovra_pec.propriedade_rural (id_propriedade_rural, nome, cep) VALUES (9700001, 'FAZENDA GAMA', '97000-001');
INSERT INTO kovra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade_acessor) VALUES
    (9701001, 1, 9700011, 9700101), (9701002, 1, 9700011, 9700101);
INSERT INTO kovra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) VALUES
    (9701001, 9701001, 9700001), (9701002, 9701002, 9700001);
INSERT INTO kovra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia) VALUES
    (9701001, 9701001, timestamp '2045-03-05', 1), (9701002, 9701002, timestamp '2045-03-05', 2);
INSERT INTO kovra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, quantidade, quantidade_morto, quantidade_emergencia) VALUES
    (9701001, 9701001, 2, 0, 0), (9701002, 9701001, 1, 1, 0), (9701003, 9701002, 1, 0, 0);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2, data_pesagem) VALUES
    (9701001, 9701001, 9700001, 120.125, 118.5, timestamp '2045-03-05 06:01:00'),
    (9701002, 9701001, 9700001, 800, 815.9, timestamp '2045-03-05 06:02:00'),
    (9701003, 9701002, 9700001, 100, 100, timestamp '2045-03-05 07:00:00');
INSERT INTO kovra_pec.gta (id_gta, id_lote_abate, numero_gta, serie, quantidade) VALUES (9701001, 9701001, 770001, 'C', 3);
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9700401, 'CAT COR');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES (9700501, 9701, 'INSP COR');
INSERT INTO kovra_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (9700601, '97', 'LINHA COR');
INSERT INTO kovra_mat.material (codigo_material, descricao, tipo_material, situacao) VALUES (9700701, 'MAT COR', 'P', 'D');
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
                               id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9700301, 'C301', 'PRODUTO COR', 9700701, 9700601, 9700401, 9700501, 1);
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf) VALUES (9700104, 'CLIENTE COR', 'CAMPINAS', 'SP');
INSERT INTO kovra_fin.cliente (codigo_cliente, id_entidade, uf) VALUES (9700104, 9700104, 'SP');
INSERT INTO kovra_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao) VALUES (9700201, 'VENDA COR', 'V');
INSERT INTO kovra_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido, situacao, origem,
                              data_faturamento) VALUES
    (9703001, 1, 9700104, 9700201, 'F', NULL, '2045-03-10 10:00:00');
INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso) VALUES
    (9703101, 9703001, 9700301, 40.5), (9703102, 9703001, 9700301, 9.5);
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9702001, 1, 9700101, 'C', '2045-03-10 09:00:00', '2045-03-10 09:30:00');
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9702101, 9702001, 9700301, 9702101, 60);
)";

// The cases on tables count on the slaughter map being the first layout, with the date, sequence,
// city, permit number and series as the keys of a row. Another layout put before it would change
// what the cases below compare.
const RegisterLayout &slaughter()
{
    return host::registers::registerLayouts().first();
}

// The order matters: record() fills the columns by position, said() reads the table at 5 and the
// id at 6, and the register cases edit cells by number, such as 11 for CABECAS, 13 for PESO_KG and
// 14 for CONTA_NO_TOTAL. A column put in between shifts them all.
const QStringList kHeader{"DATA", "SEQUENCIA", "CIDADE", "NUMERO_GTA", "SERIE", "TABELA", "ID", "LOTE", "PEDIDO", "PESAGEM",
                          "DATA_REGISTRO", "CABECAS", "MORTOS", "PESO_KG", "CONTA_NO_TOTAL"};

// Makes one register line in the order of kHeader. Date, permit and moment are fixed, so two lines
// differ just by what the caller passes; the last argument says whether the line counts in the
// total, S unless given.
QStringList record(const QString &seq, const QString &city, const QString &table, const QString &id, const QString &head,
                   const QString &dead, const QString &kg, const QString &counted = QStringLiteral("S"))
{
    // The lot follows from the sequence padded to two digits: sequence 1 becomes 01 and the lot
    // 9701001, sequence 2 the lot 9701002, as in the fixture. The padding does not shorten, so a
    // sequence of three digits would give a longer lot number.
    return {"2045-03-05", seq, city, "770001", "C", table, id, "97010" + seq.rightJustified(2, '0'), "", "",
            "2045-03-05 06:01:00", head, dead, kg, counted};
}

// A register of two lots, the first on two rows (GAMA counts it).
QList<QStringList> registerRows()
{
    // The header stands at index 0, so the record numbers in the cases are also indexes into this
    // list: 1 is the weighing under GAMA, 3 the permit, 5 the weighing of the second lot. Weighing
    // 9701001 appears under GAMA and again under DELTA with N, which makes the city part of what
    // tells two records apart.
    return {kHeader,
            record("1", "GAMA", "carcaca_pesagem", "9701001", "0", "0", "238.625"),
            record("1", "GAMA", "lote_abate_curral", "9701001", "2", "0", "0"),
            record("1", "GAMA", "gta", "9701001", "0", "0", "0"),
            record("1", "DELTA", "carcaca_pesagem", "9701001", "0", "0", "238.625", "N"),
            record("2", "GAMA", "carcaca_pesagem", "9701003", "0", "0", "200")};
}

// A change as the tests compare it: kind, table, id, city, and each figure.
QString said(const RecordChange &c)
{
    // The three kinds are spelt out as words so that a failed comparison can be read, with altered
    // as what is left when a change is neither an addition nor a removal.
    const QString kind = c.kind == RecordChange::Added ? "added" : c.kind == RecordChange::Removed ? "removed" : "altered";
    // The table and the id come from the register line, the city from the third key of the map
    // row. value() gives an empty string past the end, so a short line fails the comparison
    // instead of ending the run.
    QStringList parts{kind, c.record.value(5), c.record.value(6), c.row.value(2)};
    // Figures are whole millionths: 238.625 kg reads 238625000. Figures that did not change are
    // not expected here, so a removed permit, whose figures are all zero, ends after its city.
    for (const RecordChange::Figure &f : c.figures)
        parts << QStringLiteral("%1 %2>%3").arg(f.column).arg(f.filed).arg(f.now);
    // Filled when the counted mark itself changed, as in N>S. It is apart from the figures, since
    // a record can start to count in the total while its weight stays the same.
    if (!c.countedFiled.isEmpty())
        parts << c.countedFiled + ">" + c.countedNow;
    return parts.join(' ');
}

// Gives the tool's standard output, or nothing when it cannot start, takes over a minute or ends
// with another code than 0. The callers look for texts in the result, so a missing tool makes them
// fail instead of passing unnoticed.
QByteArray runTool(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Every file under a folder with its digest: what a verify must leave as it was.
QStringList folderState(const QString &dir)
{
    // Two states are equal when the same paths exist with the same contents; times and permissions
    // are not looked at. Hidden entries count too, so a temporary file left behind shows up.
    QStringList state;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray digest;
        // A folder, or a file that cannot be opened, keeps an empty digest but still gets its
        // line, so a folder that appears or goes is noticed as well.
        if (it.fileInfo().isFile() && f.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
        state << path + ' ' + digest;
    }
    // The iterator promises no order, so without sorting the same folder could read as two
    // different states.
    state.sort();
    return state;
}

} // namespace

// The slots on records, numbers, registers, gzip and rows call the library directly; those on
// whole packs run the host program on the pack initTestCase filed. These share one database
// fixture and one pack folder, so a case that edits either has to put it back before the next
// starts, or later cases see changes that are not theirs.
class TestPackCorrections : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PgConn> admin;
    // Holds the pack, its copy without registers, the link to it and the corrections. These lie
    // beside the pack and not in it, because the host refuses a target inside the pack's folder.
    // The whole folder goes when the test object does.
    QTemporaryDir scratch;
    QString pack; // the fixture month's pack, filed once

    // Runs the host program against the test database and gives its exit code, or -1 when it could
    // not start, ran over ten minutes or crashed; no case expects -1. In the cases below 0 stands
    // for done or unchanged, 1 for a pack that failed, 2 for a refused target and 4 for a pack
    // that differs. When waiting fails, out and err keep what they held before.
    int host(const QStringList &arguments, QByteArray *out, QByteArray *err)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The host runs without the session's runtime folder, so its result does not hang on
        // whether the test is started from a desktop session or from a bare shell.
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KOVRA_HOST_BIN), QStringList{"--conninfo", QString::fromStdString(test::testConninfo())} + arguments);
        // Leaving here destroys the process object, which kills a host that still runs, so it does
        // not go on working on the pack during the next case.
        if (!p.waitForFinished(600000))
            return -1;
        *out = p.readAllStandardOutput();
        *err = p.readAllStandardError();
        // The exit code means something after a normal end alone; a crash is turned into -1 so it
        // cannot pass for one of the host's own codes.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private slots:
    // The order counts: leftovers go first, or the fixture's ids would collide with them; the
    // fixture must stand before the pack is filed from it. When a check fails here, Qt Test runs
    // none of the test slots.
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        admin->exec(QString::fromUtf8(kRemove));
        admin->exec(QString::fromUtf8(kFixture));
        pack = scratch.filePath(QStringLiteral("2045-03"));
        QByteArray out, err;
        QCOMPARE(host({"--pack", pack, "--company", "1", "--month", "03/2045"}, &out, &err), 0);
        // The slaughter register must be there: without registers a verify compares rows alone and
        // names no records, and the cases below would fail far from the cause.
        QVERIFY2(QFile::exists(pack + "/01-abate.registros.csv.gz"), err.constData());
    }

    void cleanupTestCase()
    {
        // The connection is null when initTestCase gave up at the scratch folder; then no fixture
        // was written and there is nothing to remove.
        if (admin)
            admin->exec(QString::fromUtf8(kRemove));
    }

    // A record as the clerk knows it: the table's word, its id, and what
    // places it; a table the words do not know reads as its own name.
    void recordNames_data()
    {
        // Each case gives a header, one line under it and the name expected. The headers are those
        // of different maps, since the name is put together from the columns found: what is empty
        // or absent is left out, and the date is written as day, month and year.
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QString>("name");
        QTest::newRow("weighing") << kHeader << record("1", "GAMA", "carcaca_pesagem", "5001", "0", "0", "1")
                                  << "pesagem 5001 (lote 9701001, 05/03/2045)";
        QTest::newRow("pen") << kHeader << record("2", "GAMA", "lote_abate_curral", "77", "1", "0", "0")
                             << "curral 77 (lote 9701002, 05/03/2045)";
        QTest::newRow("permit") << kHeader << record("1", "GAMA", "gta", "3", "0", "0", "0")
                                << "GTA 3 (número 770001, lote 9701001, 05/03/2045)";
        // The line has a lot, 9701001, but the name does not show it: for a table without words of
        // its own just the id and the date are given.
        QTest::newRow("unknown table, placed by its row's date")
            << kHeader << record("1", "GAMA", "item_nota_fiscal", "12", "0", "0", "1") << "item_nota_fiscal 12 (05/03/2045)";
        // Two dates compete: the reception's, 08/03/2045, and the record's own moment in
        // DATA_REGISTRO, 06/03/2045. The record's own wins. The box number is empty and leaves no
        // trace in the name.
        QTest::newRow("reception item, its own moment")
            << QStringList{"DATA_RECEPCAO", "TABELA", "ID", "RECEPCAO", "PRODUTO", "CAIXA", "DATA_REGISTRO"}
            << QStringList{"2045-03-08 09:30:00", "item_recepcao_produto", "9802103", "9802002", "R301", "", "2045-03-06 09:00:00"}
            << "item de recepção 9802103 (recepção 9802002, produto R301, 06/03/2045)";
        // Order items and returned items share this header, and the filled columns decide what is
        // said. The first case has neither invoice nor return, so just order, product and date
        // follow the id.
        const QStringList sales{"DATA_FATURAMENTO", "TABELA", "ID", "PEDIDO", "INVOICE", "DEVOLUCAO", "NOTA_ENTRADA", "PRODUTO",
                                "DATA_REGISTRO", "DIA_FATURAMENTO"};
        QTest::newRow("order item")
            << sales << QStringList{"2045-03-17", "item_pedido", "1391", "139", "", "", "", "1009", "2045-03-06", "2045-03-06"}
            << "item de pedido 1391 (pedido 139, produto 1009, 06/03/2045)";
        // The same table as the case above, now with INVOICE filled: the invoice comes between the
        // order and the product. The date is again DATA_REGISTRO, 19/03/2045, and not the
        // 31/03/2045 of the map row.
        QTest::newRow("container order item, its invoice")
            << sales
            << QStringList{"2045-03-31", "item_pedido", "3491", "349", "349", "", "", "1010", "2045-03-19 08:00:00", "2045-03-19"}
            << "item de pedido 3491 (pedido 349, invoice 349, produto 1010, 19/03/2045)";
        // The return's number stands before the order's here, with the entry invoice between them.
        // DATA_REGISTRO, 08/03/2045, goes before DIA_FATURAMENTO, 04/03/2045, when both are
        // filled.
        QTest::newRow("returned item, its entry invoice")
            << sales << QStringList{"2045-03-19", "item_lote_devolucao", "1061", "106", "", "106", "40106/1", "1002", "2045-03-08", "2045-03-04"}
            << "item de devolução 1061 (devolução 106, nota de entrada 40106/1, pedido 106, produto 1002, 08/03/2045)";
        // With DATA_REGISTRO empty the date falls back to DIA_FATURAMENTO, 04/03/2045, and not to
        // DATA_FATURAMENTO, 20/03/2045, which is the date of the map row.
        QTest::newRow("returned item without entry invoice, its billing day")
            << sales << QStringList{"2045-03-20", "item_lote_devolucao", "7", "9", "", "8", "", "1002", "", "2045-03-04"}
            << "item de devolução 7 (devolução 8, pedido 9, produto 1002, 04/03/2045)";
        // In these three cases the map row is dated the last of the month, while the name takes
        // the day the record was made. A value in ORDEM is called tabela de produção; the second
        // case leaves it empty and the third the lot, and each drops that part.
        const QStringList production{"DATA_PRODUCAO", "TABELA", "ID", "LOTE", "ORDEM", "PRODUTO", "DATA_REGISTRO"};
        QTest::newRow("lot entry")
            << production << QStringList{"2045-03-31 23:59:59", "lote_entrada", "234", "3", "100201", "1005", "2045-03-01 05:04:47"}
            << "entrada de lote 234 (lote 3, tabela de produção 100201, produto 1005, 01/03/2045)";
        QTest::newRow("product weighing")
            << production << QStringList{"2045-03-31 23:59:59", "pesagem_produto", "15", "1", "", "1010", "2045-03-02 10:37:27"}
            << "pesagem de produto 15 (lote 1, produto 1010, 02/03/2045)";
        QTest::newRow("by-product's stock entry")
            << production << QStringList{"2045-03-31", "conta_corrente_estoque", "3", "", "100203", "4003", "2045-03-01"}
            << "conta corrente de estoque 3 (tabela de produção 100203, produto 4003, 01/03/2045)";
        // A stock register points at rows of other maps instead of database records: TABELA holds
        // a CSV's name and ID the row in it. For a CSV that belongs to a map the name turns round
        // to row 33 of that map, without the ending .csv.
        const QStringList stock{"DATA", "ID_CATEGORIA_SIF", "CODIGO_INSPECAO", "TABELA", "ID", "DATA_REGISTRO", "PESO_KG"};
        QTest::newRow("stock row's source, a receiving row")
            << stock << QStringList{"2045-03-17", "1", "1", "02-recebimento-interestadual.csv", "33", "2045-03-16 08:05:56", "1126.125"}
            << "linha 33 de 02-recebimento-interestadual (16/03/2045)";
        QTest::newRow("stock row's source, a production row")
            << stock << QStringList{"2045-03-31", "1", "1", "06-producao.csv", "2", "2045-03-31 23:59:59", "25.82"}
            << "linha 2 de 06-producao (31/03/2045)";
        // Such a name is treated like an unknown table: written as it is, followed by the id.
        // DATA_REGISTRO is empty, so the date comes from DATA, 31/03/2045.
        QTest::newRow("a CSV that is no map's") << stock << QStringList{"2045-03-31", "1", "1", "notas.csv", "2", "", "1"}
                                                << "notas.csv 2 (31/03/2045)";
        // The line has a DATA_REGISTRO, yet no date is expected: a product is placed by its code
        // and material.
        QTest::newRow("listed product")
            << QStringList{"CODIGO_PRODUTO", "TABELA", "ID", "PRODUTO", "MATERIAL", "INSPECAO", "DATA_REGISTRO"}
            << QStringList{"7003", "produto", "10042", "7003", "810042", "501", "2020-06-18 21:30:00"}
            << "produto 10042 (código 7003, material 810042)";
        // With nothing to place the record, the brackets are left out altogether, not written
        // empty.
        QTest::newRow("no date anywhere") << QStringList{"CODIGO", "TABELA", "ID"} << QStringList{"x", "tabela_nova", "4"}
                                          << "tabela_nova 4";
    }

    void recordNames()
    {
        QFETCH(QStringList, header);
        QFETCH(QStringList, record);
        QFETCH(QString, name);
        // The slaughter layout goes in for every case, also for those with the columns of sales,
        // production or stock, so the different names expected can come from the header and the
        // line alone.
        QCOMPARE(host::registers::recordName(slaughter(), header, record, false), name);
    }

    void screenNumbers_data()
    {
        // The number comes in whole millionths, and decimals is the least number of places shown,
        // not a limit: 1615900000 is 1615.9 and is filled up to 1.615,900 with three places.
        QTest::addColumn<qint64>("millionths");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("kg") << qint64(1615900000) << 3 << "1.615,900";
        // 1615900100 is 1615.9001. Cutting it to three places would show two different weights as
        // the same, so the fourth stays.
        QTest::newRow("kg, more decimals kept") << qint64(1615900100) << 3 << "1.615,9001";
        // Zero places asked, but the half is kept as in the case above; the sign stands before the
        // digits.
        QTest::newRow("negative") << qint64(-12500000) << 0 << "-12,5";
        QTest::newRow("head") << qint64(1234000000) << 0 << "1.234";
        QTest::newRow("zero kg") << qint64(0) << 3 << "0,000";
        // More than a billion kilos: in millionths this takes about 1.2 times ten to the
        // fifteenth, far past 32 bits, and the thousands are grouped four deep.
        QTest::newRow("millions") << qint64(1234567000000000) << 3 << "1.234.567.000,000";
    }

    void screenNumbers()
    {
        QFETCH(qint64, millionths);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(host::registers::screenNumber(millionths, decimals), text);
    }

    // Each edit of a register is found as the records it touches, by row,
    // table and id: a record that moved is removed from one row and added to
    // another; a lot on two rows changes under both.
    void registerChanges_data()
    {
        // The column number counts in kHeader from 0. The value is written into the copy that
        // plays the register of now, while the filed side stays as registerRows() makes it; for an
        // added or removed record column and value are not used.
        QTest::addColumn<int>("record"); // the record edited; 0: one added, -n: record n removed
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("changes");
        // Writes the value that is already there, so a comparison of equal registers must come out
        // empty.
        QTest::newRow("unchanged") << 1 << 13 << "238.625" << QStringList{};
        QTest::newRow("a weighing's kg") << 1 << 13 << "245.625"
                                         << QStringList{"altered carcaca_pesagem 9701001 GAMA PESO_KG 238625000>245625000"};
        QTest::newRow("a pen's head") << 2 << 11 << "3" << QStringList{"altered lote_abate_curral 9701001 GAMA CABECAS 2000000>3000000"};
        // The city is part of the row's key, so the edit is no alteration: the record leaves the
        // GAMA row with 200 going to 0 and enters the DELTA row with 0 going to 200. The expected
        // order, removal first, is checked too.
        QTest::newRow("a record moved to another row")
            << 5 << 2 << "DELTA"
            << QStringList{"removed carcaca_pesagem 9701003 GAMA PESO_KG 200000000>0", "added carcaca_pesagem 9701003 DELTA PESO_KG 0>200000000"};
        // The weight stays at 238.625 and no figure is listed; the change is the mark alone. It
        // must still be reported, because it decides whether the row's total holds this record.
        QTest::newRow("the other row counts the lot") << 4 << 14 << "S" << QStringList{"altered carcaca_pesagem 9701001 DELTA N>S"};
        // A removed permit has no figure to show, as its head, dead and weight are zero, but the
        // change itself must not be lost for that.
        QTest::newRow("a permit removed") << -3 << 0 << QString() << QStringList{"removed gta 9701001 GAMA"};
        QTest::newRow("a weighing added") << 0 << 0 << QString() << QStringList{"added carcaca_pesagem 9709999 GAMA PESO_KG 0>10500000"};
        // Column 9 is PESAGEM, neither a key nor a figure, and an edit there is not reported as a
        // change of the record.
        QTest::newRow("a non-figure column") << 1 << 9 << "x" << QStringList{};
    }

    void registerChanges()
    {
        // This local variable hides the helper function of the same name, which is why the added
        // record is made through ::record.
        QFETCH(int, record);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QStringList, changes);
        QList<QStringList> now = registerRows();
        if (record > 0)
            now[record][column] = value;
        else if (record < 0)
            now.removeAt(-record);
        else
            now << ::record("1", "GAMA", "carcaca_pesagem", "9709999", "0", "0", "10.5");
        QList<RecordChange> found;
        QString error;
        QVERIFY2(host::registers::compareRegisters(slaughter(), registerRows(), now, &found, &error), qPrintable(error));
        QStringList got;
        for (const RecordChange &c : found)
            got << said(c);
        // Lists are compared, so the order of the changes counts as much as their content.
        QCOMPARE(got, changes);
    }

    void registerChangesRefused_data()
    {
        // A column from 0 up gets the value written into the first record; a negative one is taken
        // out of every line, header included. Column 0 can therefore be edited but not removed by
        // this table.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        // Registers write a decimal point. A comma must not be read as 1 or 15 without a word, so
        // the comparison stops and names the column and the value.
        QTest::newRow("a figure that is no number") << 13 << "1,5" << "PESO_KG não é um número: 1,5";
        // Minus 6 takes ID out of the register of now, while the filed one still has it: one side
        // without the column is enough to refuse. Without ids, records cannot be matched.
        QTest::newRow("no id column") << -6 << QString() << "os registros não têm a coluna ID";
    }

    void registerChangesRefused()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, named);
        QList<QStringList> now = registerRows();
        if (column >= 0)
            now[1][column] = value;
        else
            for (QStringList &r : now)
                r.removeAt(-column);
        QList<RecordChange> found;
        QString error;
        QVERIFY(!host::registers::compareRegisters(slaughter(), registerRows(), now, &found, &error));
        QVERIFY2(error.contains(named), qPrintable(error));
    }

    // The pack's own gzip read back; a cut or foreign file is refused.
    void gunzip_data()
    {
        // The cut of 9 goes one byte past the eight bytes of checksum and length that end a gzip
        // file, so the packed data itself is incomplete too.
        QTest::addColumn<int>("cut"); // bytes cut off the end; -1: not gzip at all
        QTest::addColumn<bool>("read");
        QTest::newRow("whole") << 0 << true;
        QTest::newRow("cut short") << 9 << false;
        QTest::newRow("not gzip") << -1 << false;
    }

    void gunzip()
    {
        QFETCH(int, cut);
        QFETCH(bool, read);
        QString error;
        const QByteArray text = csv::text(registerRows());
        // For the case that is no gzip the plain text stands in for the packed bytes, and max()
        // keeps its -1 from being taken as a number of bytes to chop.
        QByteArray packed = cut < 0 ? text : host::registers::gzip(text, &error);
        packed.chop(std::max(cut, 0));
        // The same string served the packing; cleared here, what it holds afterwards comes from
        // the reading back, and whether it is empty is the test's sign of success.
        error.clear();
        const QByteArray back = host::registers::gunzip(packed, &error);
        QCOMPARE(error.isEmpty(), read);
        if (read)
            QCOMPARE(back, text);
    }

    // Any bytes the pack's gzip packs come back whole, however small or
    // large; cut short, followed by other bytes, or no gzip: refused.
    void gunzipRoundTrip_data()
    {
        // The sizes lie far apart on purpose of the check: a single byte, an ordinary register,
        // and the same text 5000 times over, which packs very well and so grows a great deal when
        // read back.
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray text = csv::text(registerRows());
        QTest::newRow("a register") << text;
        QTest::newRow("one byte") << QByteArray("x");
        QTest::newRow("a large one") << text.repeated(5000);
    }

    void gunzipRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QString error;
        const QByteArray packed = host::registers::gzip(bytes, &error);
        QVERIFY(!packed.isEmpty());
        QCOMPARE(host::registers::gunzip(packed, &error), bytes);
        QVERIFY(error.isEmpty());
        // With four bytes off the end the data is still whole and just the length field is gone,
        // which must be refused all the same. The added x tests that nothing may follow the gzip
        // data.
        for (const QByteArray &bad : {packed.left(packed.size() - 4), packed + "x", QByteArray("not gzip at all")}) {
            error.clear();
            // A refusal has to show in both ways: no bytes that a caller could take for a
            // register, and a text saying why.
            QVERIFY(host::registers::gunzip(bad, &error).isEmpty());
            QVERIFY(!error.isEmpty());
        }
    }

    // A map's rows by their keys: the figures summed and compared, the
    // other columns named; without keys, the rows whole.
    void rows_data()
    {
        // An expected line with keys reads: kind as a number, sequence, column, filed value, value
        // now. The kind is the enum's own number, 0 altered, 1 added, 2 removed, so a new order of
        // the enum changes these texts.
        QTest::addColumn<QByteArray>("now");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QStringList>("corrections");
        const QByteArray head = "DATA,SEQUENCIA,CIDADE,SEXO,QUANTIDADE,PESO_TOTAL,QT_MORTO,NUMERO_GTA,SERIE,QUANTIDADE_LOTE,"
                                "PESO_TOTAL_LOTE,QT_MORTO_LOTE,LOTE_REPETIDO\r\n";
        const QByteArray first = "2045-03-05,1,GAMA,M,3,238.625,1,770001,C,3,238.625,1,\r\n";
        const QByteArray second = "2045-03-05,2,GAMA,M,1,200,0,,,1,200,0,\r\n";
        // The two rows stand in the opposite order of the filed CSV. With keys they are matched by
        // these and not by position, so nothing is to be corrected.
        QTest::newRow("as filed") << QByteArray(head + second + first) << true << QStringList{};
        // The edited weight stands in two columns, the row's and the lot's, and each gives a cell
        // of its own: 238.625 to 245.625 twice, under one row.
        QTest::newRow("a weight") << QByteArray(head + "2045-03-05,1,GAMA,M,3,245.625,1,770001,C,3,245.625,1,\r\n" + second) << true
                                  << QStringList{"0 1 PESO_TOTAL 238.625 245.625", "0 1 PESO_TOTAL_LOTE 238.625 245.625"};
        QTest::newRow("another column") << QByteArray(head + "2045-03-05,1,GAMA,F,3,238.625,1,770001,C,3,238.625,1,\r\n" + second)
                                        << true << QStringList{"0 1 SEXO M F"};
        // For a row that is gone the figures alone are listed, each with its filed value and
        // nothing for now; SEXO, though filled, does not appear. An empty value is not a zero:
        // QT_MORTO goes from 0 to nothing.
        QTest::newRow("a row removed") << QByteArray(head + first) << true
                                       << QStringList{"2 2 QUANTIDADE 1 ", "2 2 PESO_TOTAL 200 ", "2 2 QT_MORTO 0 ",
                                                      "2 2 QUANTIDADE_LOTE 1 ", "2 2 PESO_TOTAL_LOTE 200 ", "2 2 QT_MORTO_LOTE 0 "};
        // Without a layout there are no keys and no cells, so the whole filed row stands beside
        // the whole new one. The two spaces after the 0 are the place of the empty key.
        QTest::newRow("without keys") << QByteArray(head + first + "2045-03-05,2,GAMA,M,1,201,0,,,1,201,0,\r\n") << false
                                      << QStringList{"0  2045-03-05,2,GAMA,M,1,200,0,,,1,200,0, 2045-03-05,2,GAMA,M,1,201,0,,,1,201,0,"};
        // The new CSV lacks SEXO and LOTE_REPETIDO and has its columns in other places. Columns
        // are matched by name, so the two known rows are as filed and a missing column is no
        // correction; just the row of 06/03/2045 is new, with its figures against nothing.
        QTest::newRow("a row added, another header") << QByteArray("DATA,SEQUENCIA,CIDADE,NUMERO_GTA,SERIE,QUANTIDADE,PESO_TOTAL,QT_MORTO,"
                                                                   "QUANTIDADE_LOTE,PESO_TOTAL_LOTE,QT_MORTO_LOTE\r\n"
                                                                   "2045-03-05,1,GAMA,770001,C,3,238.625,1,3,238.625,1\r\n"
                                                                   "2045-03-05,2,GAMA,,,1,200,0,1,200,0\r\n"
                                                                   "2045-03-06,1,GAMA,,,2,10,0,2,10,0\r\n")
                                                    << true
                                                    << QStringList{"1 1 QUANTIDADE  2", "1 1 PESO_TOTAL  10", "1 1 QT_MORTO  0",
                                                                   "1 1 QUANTIDADE_LOTE  2", "1 1 PESO_TOTAL_LOTE  10",
                                                                   "1 1 QT_MORTO_LOTE  0"};
    }

    void rows()
    {
        QFETCH(QByteArray, now);
        QFETCH(bool, keyed);
        QFETCH(QStringList, corrections);
        const QByteArray filed = "DATA,SEQUENCIA,CIDADE,SEXO,QUANTIDADE,PESO_TOTAL,QT_MORTO,NUMERO_GTA,SERIE,QUANTIDADE_LOTE,"
                                 "PESO_TOTAL_LOTE,QT_MORTO_LOTE,LOTE_REPETIDO\r\n"
                                 "2045-03-05,1,GAMA,M,3,238.625,1,770001,C,3,238.625,1,\r\n"
                                 "2045-03-05,2,GAMA,M,1,200,0,,,1,200,0,\r\n";
        // A null layout is how a caller says that the map has no keys.
        QList<host::RowCorrection> rows;
        QString error;
        QVERIFY2(host::correctRows(keyed ? &slaughter() : nullptr, filed, now, &rows, &error), qPrintable(error));
        QStringList got;
        for (const host::RowCorrection &r : rows) {
            // A correction has either cells or whole rows to show; the whole rows are printed when
            // there are no cells, so a row can never vanish from the result without a line.
            if (r.cells.isEmpty())
                got << QStringLiteral("%1 %2 %3 %4").arg(int(r.kind)).arg(r.key.value(1), r.filedRow, r.nowRow);
            for (const host::RowCorrection::Cell &c : r.cells)
                got << QStringLiteral("%1 %2 %3 %4 %5").arg(int(r.kind)).arg(r.key.value(1), c.column, c.filed, c.now);
        }
        QCOMPARE(got, corrections);
    }

    // Whole packs: the filed month edited, verified, its corrections written
    // outside it; each case's edit is put back after it.
    void verifyNamesRecords_data()
    {
        // The undo must bring back exactly what the edit changed, since the cases share the
        // fixture and the filed pack. The CSV lines start at a comma because the map and row
        // before it are left off, save where the case is about which map it is.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QStringList>("said");    // lines of standard output
        QTest::addColumn<QStringList>("csvLines"); // lines of the corrections' CSV (without the map and row)
        QTest::addColumn<QStringList>("pdf");     // texts of the corrections' PDF
        // The text that names a slaughter row: the arguments are the sequence, permit number and
        // series. A lot without a permit, like the second, has the last two empty, and they are
        // still written as NUMERO_GTA= and SERIE=.
        const QString row = "na linha DATA=2045-03-05, SEQUENCIA=%1, CIDADE=GAMA COR - PR, NUMERO_GTA=%2, SERIE=%3";
        // The lot's four half weights, 120.125, 118.5, 800 and 815.9, make 1854.525, and 7 more
        // make 1861.525; the weighing itself goes from 238.625 to 245.625. The CSV writes plain
        // numbers with a point, the screen and the PDF a comma and three places.
        QTest::newRow("a carcass weighing edited")
            << "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 + 7 WHERE id_carcaca_pesagem = 9701001"
            << "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 - 7 WHERE id_carcaca_pesagem = 9701001"
            << QStringList{"01-abate: alterado: incluídas 0, excluídas 0, alteradas 1",
                           "01-abate: pesagem 9701001 (lote 9701001, 05/03/2045): 238,625 → 245,625 kg, " + row.arg("1", "770001", "C")}
            << QStringList{",,,,alterada,PESO_TOTAL,1854.525,1861.525,7",
                           ",\"pesagem 9701001 (lote 9701001, 05/03/2045)\",carcaca_pesagem,9701001,alterado,PESO_KG,238.625,245.625,7"}
            << QStringList{"Linha alterada: DATA 05/03/2045, SEQUENCIA 1", "1.854,525", "1.861,525", "+7,000",
                           "pesagem 9701001 (lote 9701001, 05/03/2045)", "238,625", "245,625"};
        // Records come and go, but both lots keep their map row, so two rows are altered and none
        // is added or removed. The first lot loses the pen of 1 head, 3 to 2; the second gains 100
        // and 0.5, 200 to 300.5. In the CSV a value that does not exist is empty, not 0.
        QTest::newRow("a record added and one removed")
            << "INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2, "
               "data_pesagem) VALUES (9701009, 9701002, 9700001, 100, 0.5, timestamp '2045-03-05 07:30:00'); "
               "DELETE FROM kovra_pec.lote_abate_curral WHERE id_lote_abate_curral = 9701002"
            << "DELETE FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 9701009; "
               "INSERT INTO kovra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, quantidade, quantidade_morto, "
               "quantidade_emergencia) VALUES (9701002, 9701001, 1, 1, 0)"
            << QStringList{"01-abate: alterado: incluídas 0, excluídas 0, alteradas 2",
                           "01-abate: curral 9701002 (lote 9701001, 05/03/2045): registro excluído: 1 cabeças, 1 mortos, "
                               + row.arg("1", "770001", "C"),
                           "01-abate: pesagem 9701009 (lote 9701002, 05/03/2045): registro incluído: 100,500 kg, " + row.arg("2", "", "")}
            << QStringList{",,,,alterada,QUANTIDADE,3,2,-1",
                           ",\"curral 9701002 (lote 9701001, 05/03/2045)\",lote_abate_curral,9701002,excluído,CABECAS,1,,-1",
                           ",\"curral 9701002 (lote 9701001, 05/03/2045)\",lote_abate_curral,9701002,excluído,MORTOS,1,,-1",
                           ",,,,alterada,PESO_TOTAL,200,300.5,100.5",
                           ",\"pesagem 9701009 (lote 9701002, 05/03/2045)\",carcaca_pesagem,9701009,incluído,PESO_KG,,100.5,100.5"}
            << QStringList{"curral 9701002 (lote 9701001, 05/03/2045)", "excluído", "pesagem 9701009 (lote 9701002, 05/03/2045)",
                           "incluído", "+100,500", "2 linhas a corrigir em 1 mapa, 2 registros mudaram"};
        // The same row text serves both cases that edit the order item, so it stands here once,
        // like the item's name after it.
        const QString salesRow = "na linha DATA_FATURAMENTO=2045-03-10 10:00:00, ID_CATEGORIA_SIF=9700401, DESCRICAO=CAT COR, "
                                 "CODIGO_INSPECAO=9701, DESC_SIF=INSP COR, UF=SP, COMESTIVEL=SIM";
        const QString item = "item de pedido 9703101 (pedido 9703001, produto C301, 10/03/2045)";
        // One item moves two maps: sales go from 40.5 + 9.5 = 50 to 52.25, and the day's stock
        // from 60 - 50 = 10 to 7.75. The count at the end says two rows but one record, as the
        // stock row names none of its own.
        QTest::newRow("an order item edited")
            << "UPDATE kovra_ven.item_pedido SET quantidade_peso = 42.75 WHERE sequencial_item_pedido = 9703101"
            << "UPDATE kovra_ven.item_pedido SET quantidade_peso = 40.5 WHERE sequencial_item_pedido = 9703101"
            << QStringList{"01-abate: sem alteração (2 linhas)", "04-vendas-interestaduais: alterado: incluídas 0, excluídas 0, alteradas 1",
                           "07-estoque: alterado: incluídas 0, excluídas 0, alteradas 1",
                           "04-vendas-interestaduais: " + item + ": 40,500 → 42,750 kg, " + salesRow}
            << QStringList{",,,,alterada,QUANTIDADE,50,52.25,2.25", ",\"" + item + "\",item_pedido,9703101,alterado,PESO_KG,40.5,42.75,2.25",
                           // The stock row it moves, by its rows alone: its
                           // records are the sources' rows.
                           "07-estoque,\"DATA=2045-03-10, ID_CATEGORIA_SIF=9700401, CODIGO_INSPECAO=9701\",,,,alterada,PESO,10,7.75,-2.25"}
            << QStringList{"Linha alterada: DATA_FATURAMENTO 10/03/2045", item, "40,500", "42,750", "+2,250",
                           "Linha alterada: DATA 10/03/2045, ID_CATEGORIA_SIF 9700401, CODIGO_INSPECAO 9701",
                           "2 linhas a corrigir em 2 mapas, 1 registro mudou"};
        // Two edits in different maps in one verify: the weighing corrects one row, the item two,
        // which makes three rows in three maps with two records behind them.
        QTest::newRow("a carcass weighing and an order item edited")
            << "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 + 7 WHERE id_carcaca_pesagem = 9701001; "
               "UPDATE kovra_ven.item_pedido SET quantidade_peso = 42.75 WHERE sequencial_item_pedido = 9703101"
            << "UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 - 7 WHERE id_carcaca_pesagem = 9701001; "
               "UPDATE kovra_ven.item_pedido SET quantidade_peso = 40.5 WHERE sequencial_item_pedido = 9703101"
            << QStringList{"01-abate: pesagem 9701001 (lote 9701001, 05/03/2045): 238,625 → 245,625 kg, " + row.arg("1", "770001", "C"),
                           "04-vendas-interestaduais: " + item + ": 40,500 → 42,750 kg, " + salesRow}
            << QStringList{",\"pesagem 9701001 (lote 9701001, 05/03/2045)\",carcaca_pesagem,9701001,alterado,PESO_KG,238.625,245.625,7",
                           ",\"" + item + "\",item_pedido,9703101,alterado,PESO_KG,40.5,42.75,2.25"}
            << QStringList{"pesagem 9701001 (lote 9701001, 05/03/2045)", item, "3 linhas a corrigir em 3 mapas, 2 registros mudaram"};
    }

    void verifyNamesRecords()
    {
        QFETCH(QString, edit);
        QFETCH(QString, undo);
        QFETCH(QStringList, said);
        QFETCH(QStringList, csvLines);
        QFETCH(QStringList, pdf);
        // Taken before the edit, to show at the end that the verify and its corrections left the
        // filed pack untouched.
        const QStringList before = folderState(pack);
        admin->exec(edit);
        // A failed check returns from the slot at once, so the undo hangs on the scope's end and
        // not on a last line that might not be reached. It captures by reference, and undo
        // outlives it.
        const auto putBack = qScopeGuard([&] { admin->exec(undo); });
        // The file is named after the case, with hyphens for spaces, so one case cannot read the
        // corrections another one wrote.
        const QString corrections = scratch.filePath(QString(QTest::currentDataTag()).replace(' ', '-') + ".pdf");
        QByteArray out, err;
        // A difference is a result and not a failure, so the host ends with a code of its own, and
        // the corrections are written all the same.
        QCOMPARE(host({"--verify-pack", pack, "--corrections", corrections}, &out, &err), 4);
        const QStringList lines = QString::fromUtf8(out).split('\n');
        // Each text must be a whole line of the output; where it stands and what else is said does
        // not matter here.
        for (const QString &line : said)
            QVERIFY2(lines.contains(line), qPrintable(line + "\nnot in:\n" + out));
        QFile csvFile(host::correctionsCsvPath(corrections));
        QVERIFY2(csvFile.open(QIODevice::ReadOnly), err.constData());
        const QString csvText = QString::fromUtf8(csvFile.readAll());
        // The line's end is part of the search, so a difference of 7 does not pass for one of 7.5.
        // The start is open, since the map and row come before it.
        for (const QString &line : csvLines)
            QVERIFY2(csvText.contains(line + "\r\n"), qPrintable(line + "\nnot in:\n" + csvText));
        QVERIFY(csvText.startsWith("mapa,linha,registro,tabela,id,mudanca,coluna,arquivado,agora,diferenca\r\n"));
        // The layout option keeps the cells of a table row side by side, and simplified() turns
        // runs of spaces and line breaks into one space, so a text broken over two lines is still
        // found.
        const QString text = QString::fromUtf8(runTool("pdftotext", {"-layout", corrections, "-"})).simplified();
        for (const QString &t : pdf)
            QVERIFY2(text.contains(t), qPrintable(t + "\nnot in:\n" + text));
        // The PDF's metadata must declare part 1 of PDF/A. What is checked is the declaration, not
        // whether the document meets the standard.
        QVERIFY(runTool("pdfinfo", {"-meta", corrections}).contains("<pdfaid:part>1</pdfaid:part>"));
        QCOMPARE(folderState(pack), before);
    }

    // A pack as filed: the verify writes a one-line document, and a CSV of
    // its header alone.
    void unchangedPack()
    {
        // Nothing was edited here, so this relies on the earlier cases having put their records
        // back.
        const QString corrections = scratch.filePath("unchanged.pdf");
        QByteArray out, err;
        QCOMPARE(host({"--verify-pack", pack, "--corrections", corrections}, &out, &err), 0);
        QVERIFY(!out.contains("pesagem"));
        QStringList lines;
        // The empty lines are dropped before counting. The form feed with which pdftotext ends a
        // page is white space too, so it does not count as a line.
        for (const QString &line : QString::fromUtf8(runTool("pdftotext", {corrections, "-"})).split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line;
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith("Nada a corrigir no SIGSIF: os mapas de 01/03/2045 a 31/03/2045 de "), qPrintable(lines.first()));
        QFile csvFile(host::correctionsCsvPath(corrections));
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        // Compared whole and not by its start: a single row after the header would be a correction
        // where there is none.
        QCOMPARE(csvFile.readAll(), QByteArray("mapa,linha,registro,tabela,id,mudanca,coluna,arquivado,agora,diferenca\r\n"));
    }

    // Corrections inside the pack's folder, however reached, are refused
    // before the pack is read, and the folder stays as it was.
    void correctionsInsidePack_data()
    {
        // The braces are filled in by the test body, as the folder's path is known at run time
        // alone.
        QTest::addColumn<QString>("target"); // {pack}: the pack's folder, {link}: a link to it
        QTest::addColumn<QString>("named");
        QTest::newRow("in the folder") << "{pack}/correcoes.pdf" << "fica dentro da pasta do pacote";
        QTest::newRow("in a folder inside it") << "{pack}/sub/correcoes.pdf" << "fica dentro da pasta do pacote";
        QTest::newRow("through a link to it") << "{link}/correcoes.pdf" << "fica dentro da pasta do pacote";
        // Read as text this names the folder sub, but it ends in the pack itself. Together with
        // the link it shows that the place is judged by where it leads.
        QTest::newRow("through .. back into it") << "{pack}/sub/../correcoes.pdf" << "fica dentro da pasta do pacote";
        QTest::newRow("not a PDF name") << "{scratch}/correcoes.txt" << "não termina em .pdf";
        // The target itself is free, but the CSV would be named pasta.csv, and the test has put a
        // folder there. The host must notice this before it writes the PDF.
        QTest::newRow("a folder at the CSV's name") << "{scratch}/pasta.pdf" << "existe e não é um arquivo comum";
    }

    void correctionsInsidePack()
    {
        QFETCH(QString, target);
        QFETCH(QString, named);
        // The folder must exist for the two targets that pass through sub, and it is made before
        // the state is taken, so it does not count as a change.
        QDir(pack).mkpath("sub");
        QDir(scratch.path()).mkpath("pasta.csv");
        const QString link = scratch.filePath("link");
        // QFile::link() does not replace an existing link, and the slot runs once for each case,
        // so the one from the case before has to go first.
        QFile::remove(link);
        QVERIFY(QFile::link(pack, link));
        const QStringList before = folderState(pack);
        target.replace("{pack}", pack).replace("{link}", link).replace("{scratch}", scratch.path());
        QByteArray out, err;
        QCOMPARE(host({"--verify-pack", pack, "--corrections", target}, &out, &err), 2);
        QVERIFY2(err.contains(named.toUtf8()), err.constData());
        // A refused target ends the run before any verdict: the reason goes to standard error, and
        // standard output stays empty.
        QVERIFY(out.isEmpty());
        QCOMPARE(folderState(pack), before);
        // Gives the shared pack its filed shape back for the slots that follow. rmdir removes an
        // empty folder alone, so it could not hide a file written into sub.
        QDir(pack).rmdir("sub");
    }

    // A pack of an earlier version has no registers: its registers taken out
    // of it and of its sums (registered again by hand), it verifies by rows,
    // and its corrections hold the rows alone.
    void earlierPackByRows()
    {
        // The work is done on a copy, as the slot after this one still needs the filed pack with
        // its registers.
        const QString earlier = scratch.filePath("earlier");
        QVERIFY(QProcess::execute("cp", {"-a", pack, earlier}) == 0);
        for (const QString &name : QDir(earlier).entryList({"*.registros.csv.gz"}))
            QVERIFY(QFile::remove(earlier + '/' + name));
        QFile sums(earlier + "/SHA256SUMS");
        QVERIFY(sums.open(QIODevice::ReadOnly));
        QByteArray kept;
        // The registers' lines leave the sums together with their files, or the sums would name
        // files that are not there. The text ends in a line break, so the split gives an empty
        // last piece, which is skipped.
        for (const QByteArray &line : sums.readAll().split('\n'))
            if (!line.isEmpty() && !line.endsWith(".registros.csv.gz"))
                kept += line + '\n';
        sums.close();
        QVERIFY(sums.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sums.write(kept);
        sums.close();
        // The changed sums have another digest than the one registered when the pack was filed.
        // The entry is made over the exact bytes just written to SHA256SUMS; a single byte apart
        // and the copy would not be a registered pack.
        test::PgConn app;
        app.exec(QStringLiteral("INSERT INTO kovra.pacote_sigsif (codigo_empresa, data_inicial, data_final, sha256_somas) "
                                "VALUES (1, DATE '2045-03-01', DATE '2045-03-31', '%1')")
                     .arg(QString::fromLatin1(QCryptographicHash::hash(kept, QCryptographicHash::Sha256).toHex())));
        QByteArray out, err;
        // First without an edit: the missing registers alone must not make the pack count as
        // changed.
        QCOMPARE(host({"--verify-pack", earlier}, &out, &err), 0);
        admin->exec("UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 + 7 WHERE id_carcaca_pesagem = 9701001");
        const auto putBack = qScopeGuard(
            [&] { admin->exec("UPDATE kovra_pec.carcaca_pesagem SET peso1 = peso1 - 7 WHERE id_carcaca_pesagem = 9701001"); });
        const QString corrections = scratch.filePath("earlier.pdf");
        QCOMPARE(host({"--verify-pack", earlier, "--corrections", corrections}, &out, &err), 4);
        QVERIFY2(out.contains("01-abate: alterado: incluídas 0, excluídas 0, alteradas 1\n"), out.constData());
        // The row is reported, but no weighing is named: without the filed register there is
        // nothing to compare the present records with.
        QVERIFY2(!out.contains("pesagem"), out.constData());
        QFile csvFile(host::correctionsCsvPath(corrections));
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QByteArray csvText = csvFile.readAll();
        QVERIFY2(csvText.contains(",,,,alterada,PESO_TOTAL,1854.525,1861.525,7\r\n"), csvText.constData());
        QVERIFY2(!csvText.contains("carcaca_pesagem"), csvText.constData());
    }

    // Records whose map row the map and the register add differently: the
    // map rounds the row's sum to millionths, the register each record, so
    // weights finer than a millionth of a kilo (the columns take any scale)
    // part them. The pack names the row, fails and leaves the pack filed
    // before it as it was, still the registered one.
    void registersNotAddingUp_data()
    {
        // Two weights of 0.0000004 are added. Their sum, 0.0000008, rounds up to one millionth, so
        // the map says 200.000001; each alone rounds to 0, so the records still make 200. The
        // order items do the same to the 50 of the sales row.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("named");
        QTest::newRow("carcass weighings below a millionth")
            << "INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2, "
               "data_pesagem) VALUES (9701010, 9701002, 9700001, 0.0000004, 0, timestamp '2045-03-05 07:10:00'), "
               "(9701011, 9701002, 9700001, 0.0000004, 0, timestamp '2045-03-05 07:11:00')"
            << "DELETE FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem IN (9701010, 9701011)"
            << "01-abate: os registros não somam as linhas do mapa: linha DATA=2045-03-05, SEQUENCIA=2, CIDADE=GAMA COR - PR, "
               "NUMERO_GTA=, SERIE=: PESO_TOTAL 200.000001 no mapa, 200 nos registros";
        QTest::newRow("order items below a millionth")
            << "INSERT INTO kovra_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade_peso) "
               "VALUES (9703110, 9703001, 9700301, 0.0000004), (9703111, 9703001, 9700301, 0.0000004)"
            << "DELETE FROM kovra_ven.item_pedido WHERE sequencial_item_pedido IN (9703110, 9703111)"
            << "04-vendas-interestaduais: os registros não somam as linhas do mapa: linha DATA_FATURAMENTO=2045-03-10 10:00:00, "
               "ID_CATEGORIA_SIF=9700401, DESCRICAO=CAT COR, CODIGO_INSPECAO=9701, DESC_SIF=INSP COR, UF=SP, COMESTIVEL=SIM: "
               "QUANTIDADE 50.000001 no mapa, 50 nos registros";
    }

    void registersNotAddingUp()
    {
        QFETCH(QString, edit);
        QFETCH(QString, undo);
        QFETCH(QString, named);
        const QStringList before = folderState(pack);
        admin->exec(edit);
        // Not const, unlike the guards above, because it is dismissed further down once the undo
        // is run by hand.
        auto putBack = qScopeGuard([&] { admin->exec(undo); });
        QByteArray out, err;
        // Files the same month to the same folder again, so there is a pack in place that a
        // failure could damage.
        QCOMPARE(host({"--pack", pack, "--company", "1", "--month", "03/2045"}, &out, &err), 1);
        QVERIFY2(err.contains(named.toUtf8()), err.constData());
        QVERIFY2(err.contains(QString("o pacote não foi posto no lugar: " + pack + " ficou como estava").toUtf8()), err.constData());
        QCOMPARE(folderState(pack), before);
        // The host builds the new pack under a hidden name beside the old one; after a failure
        // nothing of it may be left. Hidden entries have to be asked for, or the list would be
        // empty whatever is there.
        QCOMPARE(QDir(scratch.path()).entryList({".2045-03.pack-*"}, QDir::AllEntries | QDir::Hidden), QStringList{});
        // The verify below needs the records as they were, before the scope ends. Dismissing the
        // guard first keeps the undo from running twice.
        putBack.dismiss();
        admin->exec(undo);
        QCOMPARE(host({"--verify-pack", pack}, &out, &err), 0);
        // An equal folder is not enough: the database must also still hold this pack's entry and
        // not one from the failed attempt.
        QVERIFY2(out.contains(QString(pack + ": é o pacote registrado em ").toUtf8()), out.constData());
    }
};

QTEST_GUILESS_MAIN(TestPackCorrections)
#include "test_pack_corrections.moc"
