// The registers the pack files beside its maps: the proof that each map
// row's figures are the sum of its records, on tables of rows; and whole
// packs, of the demo month and of a small plant of its own dated March 2044
// (far from the demo month) whose lot came from farms in two municipalities,
// so that it stands on two rows, and of May 2044, whose stock goes below
// zero on a day. The fixture is written as the superuser with ids from
// 9,800,000 up and removed at the end.

#include "Csv.h"
#include "RegisterProof.h"
#include "StockRegister.h"
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kovra;
using host::registers::RegisterLayout;

namespace {

const char *const kRemove = R"(
DELETE FROM kovra_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.item_recepcao_produto WHERE id_item_recepcao_produto BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.recepcao_produto WHERE id_recepcao_produto BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.produto WHERE sequencial_produto BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_mat.material WHERE codigo_material BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.linha WHERE sequencial_linha BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.inspecao_federal WHERE id_inspecao_federal BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.categoria_sif WHERE id_categoria_sif BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.gta WHERE id_gta BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_fis.pais WHERE id_pais BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.lote_abate_curral WHERE id_lote_abate_curral BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.lote_abate WHERE id_lote_abate BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.recebimento_gado WHERE id_recebimento_gado BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_fin.cep WHERE cep LIKE '98000-%';
DELETE FROM kovra_fin.cidade WHERE id_cidade BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.classificacao_pesagem WHERE id_classificacao_pesagem BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pec.especie_gado WHERE id_especie_gado BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_pcp.linha_producao WHERE id_linha_producao BETWEEN 9800000 AND 9899999;
DELETE FROM kovra_ven.entidade WHERE id_entidade BETWEEN 9800000 AND 9899999;
)";

// Lot 9801001 (sequence 1, 05/03): its order's cattle came from farms in
// ALFA and BETA, so it stands on two rows, each with the lot's 3 weighings
// (a weight with three decimals among them), its two pens and its permit.
// Lot 9801002 (sequence 2, same day) from ALFA alone, two farms there (it
// stays one row, its weight counted once), with a return of kg nowhere.
const char *const kFixture = R"(
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf) VALUES (9800101, 'ASSESSOR REG', 'ALFA', 'MT');
INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo) VALUES
    (9800011, 'ABATE REG', 1, 'M');
INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES (9800001, 'BOI REG', 'M');
INSERT INTO kovra_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao) VALUES
    (9800001, 9800001, 'CLASSE REG');
INSERT INTO kovra_fin.cidade (id_cidade, descricao, uf) VALUES (9800001, 'ALFA REG', 'MT'), (9800002, 'BETA REG', 'GO');
INSERT INTO kovra_fin.cep (cep, codigo_cidade) VALUES ('98000-001', 9800001), ('98000-002', 9800002);
INSERT INTO kovra_pec.propriedade_rural (id_propriedade_rural, nome, cep) VALUES
    (9800001, 'FAZENDA ALFA', '98000-001'), (9800002, 'FAZENDA BETA', '98000-002'), (9800003, 'FAZENDA ALFA 2', '98000-001');
INSERT INTO kovra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_entidade_acessor) VALUES
    (9801001, 1, 9800011, 9800101), (9801002, 1, 9800011, 9800101);
INSERT INTO kovra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_propriedade_rural) VALUES
    (9801001, 9801001, 9800001), (9801002, 9801001, 9800002), (9801003, 9801002, 9800001), (9801004, 9801002, 9800003);
INSERT INTO kovra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia) VALUES
    (9801001, 9801001, timestamp '2044-03-05', 1), (9801002, 9801002, timestamp '2044-03-05', 2);
INSERT INTO kovra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, quantidade, quantidade_morto, quantidade_emergencia) VALUES
    (9801001, 9801001, 2, 1, 0), (9801002, 9801001, 1, 0, 1), (9801003, 9801002, 2, 0, 0);
INSERT INTO kovra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_classificacao_pesagem, peso1, peso2, data_pesagem) VALUES
    (9801001, 9801001, 9800001, 120.125, 118.5, timestamp '2044-03-05 06:01:00'),
    (9801002, 9801001, 9800001, 130, 129.875, timestamp '2044-03-05 06:02:00'),
    (9801003, 9801001, 9800001, 110.001, 0.002, timestamp '2044-03-05 06:03:00'),
    (9801004, 9801002, 9800001, 100, 100, timestamp '2044-03-05 07:00:00');
INSERT INTO kovra_pec.gta (id_gta, id_lote_abate, numero_gta, serie, quantidade) VALUES (9801001, 9801001, 880001, 'R', 3);
)";

// Reception 9802001 (06/03) from the assessor's town: box 9802101 of a
// receiving lot of SIF 4401, box 9802102 of none; reception 9802002 (08/03)
// box 9802102 again, so its row's latest date is the 8th. Reception 9802003
// is still open: not the map's.
const char *const kReceiving = R"(
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9800401, 'CAT REG');
INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES (9800501, 9801, 'INSP REG');
INSERT INTO kovra_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES (9800601, '98', 'LINHA REG');
INSERT INTO kovra_mat.material (codigo_material, descricao, tipo_material, situacao) VALUES (9800701, 'MAT REG', 'P', 'D');
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
                               id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9800301, 'R301', 'PRODUTO REG', 9800701, 9800601, 9800401, 9800501, 1);
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9802001, 1, 9800101, 'C', '2044-03-06 09:00:00', '2044-03-06 10:00:00'),
    (9802002, 1, 9800101, 'E', '2044-03-08 09:30:00', '2044-03-08 10:00:00'),
    (9802003, 1, 9800101, 'C', '2044-03-08 11:00:00', NULL);
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9802101, 9802001, 9800301, 9802101, 20.125), (9802102, 9802001, 9800301, 9802102, 10.5),
    (9802103, 9802002, 9800301, 9802102, 4.375), (9802104, 9802003, 9800301, 9802102, 99);
INSERT INTO kovra_pcp.lote_entrada (id_lote_entrada, especie_movimento, numero_caixa, codigo_sif) VALUES
    (9802101, 'REC', 9802101, 4401);
-- Imports: reception 9802004 (07/03) from a supplier of PAIS REG, two items
-- of one box; reception 9802005 from a foreign supplier without a country.
INSERT INTO kovra_fis.pais (id_pais, descricao) VALUES (9800901, 'PAIS REG');
INSERT INTO kovra_ven.entidade (id_entidade, nome, cidade, uf, id_pais) VALUES
    (9800102, 'FORNECEDOR EX', 'LA', 'EX', 9800901), (9800103, 'FORNECEDOR EX SEM PAIS', 'LB', 'EX', NULL);
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9802004, 1, 9800102, 'C', '2044-03-07 09:00:00', '2044-03-07 10:00:00'),
    (9802005, 1, 9800103, 'C', '2044-03-07 11:00:00', '2044-03-07 12:00:00');
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9802105, 9802004, 9800301, 9802105, 1.001), (9802106, 9802004, 9800301, 9802105, 2.002),
    (9802107, 9802005, 9800301, 9802107, 7);
)";

// May 2044: reception 9802006 (09/05) of product R302, of a category of
// its own, corrected by a negative item, so that the stock of that day,
// category and SIF group nets below zero and shows 0; reception 9802007
// (10/05) of R301, a row that nets above.
const char *const kNegativeStock = R"(
INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES (9800402, 'CAT REG 2');
INSERT INTO kovra_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, sequencial_linha,
                               id_categoria_sif, id_inspecao_federal, comestivel) VALUES
    (9800302, 'R302', 'PRODUTO REG 2', 9800701, 9800601, 9800402, 9800501, 1);
INSERT INTO kovra_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, tipo_recepcao, data_recepcao, data_encerramento) VALUES
    (9802006, 1, 9800101, 'C', '2044-05-09 09:00:00', '2044-05-09 10:00:00'),
    (9802007, 1, 9800101, 'C', '2044-05-10 09:00:00', '2044-05-10 10:00:00');
INSERT INTO kovra_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, numero_caixa, peso) VALUES
    (9802108, 9802006, 9800302, 9802108, 1.25), (9802109, 9802006, 9800302, 9802108, -3.75),
    (9802110, 9802007, 9800301, 9802110, 7.5);
)";

const RegisterLayout &layoutOf(const char *map)
{
    for (const RegisterLayout &layout : host::registers::registerLayouts())
        if (layout.map == QLatin1String(map))
            return layout;
    qFatal("no register layout for %s", map);
}

// A stock map of two rows and its register: on the 9th 10 kg produced and
// 12.5 kg sold (net -2.5, shown as 0), on the 10th 7.5 kg received.
const QByteArray kStockMap = "DATA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESCRICAO_SIF,COMESTIVEL,PESO\r\n"
                             "2044-05-09,1,CAT,9801,INSP,SIM,0\r\n"
                             "2044-05-10,1,CAT,9801,INSP,SIM,7.5\r\n";
const QStringList kStockHeader{"DATA", "ID_CATEGORIA_SIF", "CODIGO_INSPECAO", "TABELA", "ID", "DATA_REGISTRO", "PESO_KG",
                               "PESO_LIQUIDO", "ZERADO"};

QList<QStringList> stockRecords()
{
    return {kStockHeader,
            {"2044-05-09", "1", "9801", "06-producao.csv", "1", "2044-05-09 14:00:00", "10", "-2.5", "S"},
            {"2044-05-09", "1", "9801", "04-vendas-interestaduais.csv", "3", "2044-05-09", "-12.5", "-2.5", "S"},
            {"2044-05-10", "1", "9801", "02-recebimento-interestadual.csv", "2", "2044-05-10 09:00:00", "7.5", "7.5", "N"}};
}

// The problems must hold one naming every text, or be none.
void namedIn(const QStringList &problems, const QStringList &named)
{
    if (named.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        return;
    }
    bool found = false;
    for (const QString &problem : problems) {
        bool all = true;
        for (const QString &text : named)
            all = all && problem.contains(text);
        found = found || all;
    }
    QVERIFY2(found, qPrintable(QStringLiteral("not named: ") + named.join(QLatin1String(" | ")) + QLatin1Char('\n')
                               + problems.join(QLatin1Char('\n'))));
}

const RegisterLayout &slaughter()
{
    return host::registers::registerLayouts().first();
}

const QByteArray kMapHeader = "DATA,SEQUENCIA,CIDADE,SEXO,QUANTIDADE,PESO_TOTAL,QT_MORTO,NUMERO_GTA,SERIE,QUANTIDADE_LOTE,"
                              "PESO_TOTAL_LOTE,QT_MORTO_LOTE,LOTE_REPETIDO\r\n";
const QStringList kRegisterHeader{"DATA",         "SEQUENCIA", "CIDADE",  "NUMERO_GTA", "SERIE",   "TABELA",
                                  "ID",           "LOTE",      "PEDIDO",  "PESAGEM",    "DATA_REGISTRO", "CABECAS",
                                  "MORTOS",       "PESO_KG",   "CONTA_NO_TOTAL"};

// A register record of a row: table, head, dead, kg and whether the row
// counts it.
QStringList record(const QString &date, const QString &lot, const QString &city, const QString &table, const QString &head,
                   const QString &dead, const QString &kg, const QString &counted)
{
    return {date, lot, city, QStringLiteral("880001"), QStringLiteral("R"), table, QStringLiteral("1"), lot, lot, QString(),
            date, head, dead, kg, counted};
}

// Two rows of one lot (ALFA counts it) and a lot of its own.
QByteArray mapRows()
{
    return kMapHeader
           + "2044-03-05,1,ALFA,BOVINO MACHO,3,608.503,2,880001,R,3,608.503,2,*\r\n"
             "2044-03-05,1,BETA,BOVINO MACHO,3,608.503,2,880001,R,0,0,0,*\r\n"
             "2044-03-05,2,ALFA,BOVINO MACHO,2,-12.5,0,880001,R,2,-12.5,0,\r\n";
}

QList<QStringList> registerRows()
{
    QList<QStringList> rows{kRegisterHeader};
    for (const auto &[city, counted] : {std::pair{"ALFA", "S"}, std::pair{"BETA", "N"}}) {
        const QString c = QString::fromLatin1(city), s = QString::fromLatin1(counted);
        rows << record("2044-03-05", "1", c, "carcaca_pesagem", "0", "0", "238.625", s)
             << record("2044-03-05", "1", c, "carcaca_pesagem", "0", "0", "369.878", s)
             << record("2044-03-05", "1", c, "lote_abate_curral", "2", "1", "0", s)
             << record("2044-03-05", "1", c, "lote_abate_curral", "1", "1", "0", s)
             << record("2044-03-05", "1", c, "gta", "0", "0", "0", s);
    }
    rows << record("2044-03-05", "2", "ALFA", "carcaca_pesagem", "0", "0", "87.5", "S")
         << record("2044-03-05", "2", "ALFA", "carcaca_pesagem", "0", "0", "-100", "S")
         << record("2044-03-05", "2", "ALFA", "lote_abate_curral", "2", "0", "0", "S");
    return rows;
}

QByteArray gunzip(const QString &path)
{
    QProcess zcat;
    zcat.start(QStringLiteral("zcat"), {path});
    if (!zcat.waitForFinished(60000) || zcat.exitStatus() != QProcess::NormalExit || zcat.exitCode() != 0)
        return {};
    return zcat.readAllStandardOutput();
}

} // namespace

class TestPackRegisters : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PgConn> admin;
    QTemporaryDir scratch;

    // A pack of company 1 and that month; its status.
    int pack(const QString &dir, const QString &month, QByteArray *errors)
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(KOVRA_HOST_BIN), {QStringLiteral("--conninfo"), QString::fromStdString(test::testConninfo()),
                                                    QStringLiteral("--pack"), dir, QStringLiteral("--company"), QStringLiteral("1"),
                                                    QStringLiteral("--month"), month});
        if (!host.waitForFinished(600000))
            return -1;
        *errors = host.readAllStandardError();
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    }

    int verify(const QString &dir, QByteArray *errors)
    {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(KOVRA_HOST_BIN),
                   {QStringLiteral("--conninfo"), QString::fromStdString(test::testConninfo()), QStringLiteral("--verify-pack"), dir});
        if (!host.waitForFinished(600000))
            return -1;
        *errors = host.readAllStandardError();
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    }

    // The pack's slaughter map and its register, read back.
    void readPack(const QString &dir, QByteArray *mapCsv, QList<QStringList> *records,
                  const QString &stem = QStringLiteral("01-abate"))
    {
        QFile map(QDir(dir).filePath(stem + QStringLiteral(".csv")));
        QVERIFY(map.open(QIODevice::ReadOnly));
        *mapCsv = map.readAll();
        const QByteArray text = gunzip(QDir(dir).filePath(stem + QStringLiteral(".registros.csv.gz")));
        QVERIFY2(!text.isEmpty(), "zcat cannot read the register");
        QString error;
        QVERIFY2(csv::read(text, records, &error), qPrintable(error));
        QVERIFY(!records->isEmpty());
        if (stem == QLatin1String("01-abate"))
            QCOMPARE(records->value(0), kRegisterHeader);
    }

    // The sums cover the register and sha256sum agrees with them.
    void sumsHold(const QString &dir)
    {
        QFile sums(QDir(dir).filePath(QStringLiteral("SHA256SUMS")));
        QVERIFY(sums.open(QIODevice::ReadOnly));
        QVERIFY(sums.readAll().contains("  01-abate.registros.csv.gz\n"));
        QProcess check;
        check.setWorkingDirectory(dir);
        check.start(QStringLiteral("sha256sum"), {QStringLiteral("--quiet"), QStringLiteral("-c"), QStringLiteral("SHA256SUMS")});
        QVERIFY(check.waitForFinished(60000));
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(scratch.isValid());
        admin = std::make_unique<test::PgConn>(test::adminConninfo());
        admin->exec(QString::fromUtf8(kRemove));
        admin->exec(QString::fromUtf8(kFixture));
        admin->exec(QString::fromUtf8(kReceiving));
        admin->exec(QString::fromUtf8(kNegativeStock));
    }

    void cleanupTestCase()
    {
        if (admin)
            admin->exec(QString::fromUtf8(kRemove));
    }

    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<qint64>("millionths");
        QTest::newRow("empty") << "" << true << qint64(0);
        QTest::newRow("whole") << "12" << true << qint64(12000000);
        QTest::newRow("three decimals") << "1615.905" << true << qint64(1615905000);
        QTest::newRow("six decimals") << "0.000001" << true << qint64(1);
        QTest::newRow("negative") << "-12.5" << true << qint64(-12500000);
        QTest::newRow("seven decimals") << "0.0000001" << false << qint64(0);
        QTest::newRow("thousands comma") << "1,615.9" << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        QTest::newRow("bare dot") << "12." << false << qint64(0);
        QTest::newRow("no digits") << "-" << false << qint64(0);
        QTest::newRow("too large") << "99999999999999999" << false << qint64(0);
    }

    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(qint64, millionths);
        qint64 value = -7;
        QCOMPARE(host::registers::decimalMillionths(text, &value), number);
        if (number) {
            QCOMPARE(value, millionths);
            if (!text.isEmpty())
                QCOMPARE(host::registers::millionthsText(value), text);
        }
    }

    // The register of rows that add up proves; each way of not adding up
    // is named with the map's row and figure.
    void proof_data()
    {
        QTest::addColumn<int>("record");  // the register's record changed (0: none)
        QTest::addColumn<int>("column");  // its column
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("named"); // texts of the one problem, or none
        QTest::newRow("adds up") << 0 << 0 << QString() << QStringList{};
        QTest::newRow("a weighing a gram off")
            << 1 << 13 << "238.626"
            << QStringList{"DATA=2044-03-05, SEQUENCIA=1, CIDADE=ALFA", "PESO_TOTAL 608.503 no mapa, 608.504 nos registros"};
        QTest::newRow("a pen's dead on the other row")
            << 9 << 12 << "0"
            << QStringList{"SEQUENCIA=1, CIDADE=BETA", "QT_MORTO 2 no mapa, 1 nos registros"};
        QTest::newRow("both rows count the lot")
            << 6 << 14 << "S"
            << QStringList{"SEQUENCIA=1, CIDADE=BETA", "PESO_TOTAL_LOTE 0 no mapa, 238.625 nos registros"};
        QTest::newRow("a record of a row the map lacks")
            << 11 << 2 << "GAMA" << QStringList{"registros da linha DATA=2044-03-05, SEQUENCIA=2, CIDADE=GAMA"};
        QTest::newRow("a figure that is no number")
            << 3 << 11 << "2,0" << QStringList{"CABECAS não é um número: 2,0"};
    }

    void proof()
    {
        QFETCH(int, record);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QStringList, named);
        QList<QStringList> rows = registerRows();
        if (record > 0)
            rows[record][column] = value;
        const QStringList problems = host::registers::proveRegister(slaughter(), mapRows(), rows);
        if (named.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
            return;
        }
        // The record moved to a row the map lacks also leaves its own row short.
        QVERIFY2(!problems.isEmpty(), "the change was not found");
        bool found = false;
        for (const QString &problem : problems) {
            bool all = true;
            for (const QString &text : named)
                all = all && problem.contains(text);
            found = found || all;
        }
        QVERIFY2(found, qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // A map row with no records at all, or a CSV without a figure's column.
    void proofOfMissing_data()
    {
        QTest::addColumn<QByteArray>("map");
        QTest::addColumn<QString>("named");
        QTest::newRow("row without records")
            << QByteArray(mapRows() + "2044-03-06,1,ALFA,BOVINO MACHO,1,10,0,,,1,10,0,\r\n")
            << "DATA=2044-03-06, SEQUENCIA=1, CIDADE=ALFA, NUMERO_GTA=, SERIE=: QUANTIDADE 1 no mapa, 0 nos registros";
        QTest::newRow("column missing") << QByteArray("DATA,SEQUENCIA,CIDADE,NUMERO_GTA,SERIE,QUANTIDADE\r\n")
                                        << "o CSV do mapa não tem a coluna PESO_TOTAL";
        QTest::newRow("quote left open") << QByteArray(kMapHeader + "\"2044") << "o CSV do mapa não pode ser lido";
    }

    void proofOfMissing()
    {
        QFETCH(QByteArray, map);
        QFETCH(QString, named);
        const QStringList problems = host::registers::proveRegister(slaughter(), map, registerRows());
        QVERIFY2(problems.join(QLatin1Char('\n')).contains(named), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The receiving map's rows are the sum of their reception items.
    void receivingProof()
    {
        const RegisterLayout &layout = host::registers::registerLayouts().at(1);
        const QByteArray map = "DATA_RECEPCAO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,TIPO_PROCEDENCIA,SIF,"
                               "MUNICIPIO,UF,QUANTIDADE\r\n"
                               "2044-03-08 09:30:00,1,CAT,9801,INSP,SIM,ESTABELECIMENTO,,ALFA,MT,14.875\r\n";
        QList<QStringList> records{{"DATA_RECEPCAO", "ID_CATEGORIA_SIF", "DESCRICAO", "CODIGO_INSPECAO", "DESC_SIF", "COMESTIVEL",
                                    "TIPO_PROCEDENCIA", "SIF", "MUNICIPIO", "UF", "TABELA", "ID", "RECEPCAO", "PRODUTO", "LOTE",
                                    "CAIXA", "DATA_REGISTRO", "PESO_KG"}};
        for (const char *kg : {"10.5", "4.375"})
            records << QStringList{"2044-03-08 09:30:00", "1", "CAT", "9801", "INSP", "SIM", "ESTABELECIMENTO", "", "ALFA", "MT",
                                   "item_recepcao_produto", "1", "1", "R301", "", "9802102", "2044-03-06 09:00:00", kg};
        QVERIFY(host::registers::proveRegister(layout, map, records).isEmpty());
        records[2][17] = QStringLiteral("4.376");
        QCOMPARE(host::registers::proveRegister(layout, map, records),
                 QStringList{"linha DATA_RECEPCAO=2044-03-08 09:30:00, ID_CATEGORIA_SIF=1, DESCRICAO=CAT, CODIGO_INSPECAO=9801, "
                             "DESC_SIF=INSP, COMESTIVEL=SIM, TIPO_PROCEDENCIA=ESTABELECIMENTO, SIF=, MUNICIPIO=ALFA, UF=MT: "
                             "QUANTIDADE 14.875 no mapa, 14.876 nos registros"});
    }

    // The production map's rows are the sums of their lot entries, weighings
    // and stock entries, a leftover lot's weight in both figures.
    void productionProof_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("adds up") << 0 << 0 << QString() << QStringList{};
        QTest::newRow("a lot entry a gram off")
            << 1 << 14 << "23.664" << QStringList{"CODIGO_INSPECAO=1", "QUANTIDADE 35.334 no mapa, 35.335 nos registros"};
        QTest::newRow("a leftover lot not counted as leftover")
            << 2 << 15 << "0" << QStringList{"CODIGO_INSPECAO=1", "PESO_SOBRA 11.671 no mapa, 0 nos registros"};
        QTest::newRow("a record under another label day")
            << 3 << 2 << "2044-03-02"
            << QStringList{"registros da linha DATA_PRODUCAO=2044-03-01, ID_LOCAL_PRODUCAO=, DATA_ETIQUETA=2044-03-02"};
        QTest::newRow("a weighing whose kg is no number") << 3 << 14 << "1.615,9" << QStringList{"PESO_KG não é um número: 1.615,9"};
    }

    void productionProof()
    {
        QFETCH(int, record);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QStringList, named);
        const QByteArray map = "ID_LOCAL_PRODUCAO,DATA_PRODUCAO,DATA_ETIQUETA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,"
                               "COMESTIVEL,QUANTIDADE,PESO_SOBRA\r\n"
                               "3,2044-03-01 19:59:41,2044-03-02,1,CARNES,1,BOVINA,SIM,35.334,11.671\r\n"
                               ",2044-03-01,2044-03-01,4,SUBPRODUTOS,6,MUCOSA,NÃO,5.5,0\r\n";
        QList<QStringList> records{{"DATA_PRODUCAO", "ID_LOCAL_PRODUCAO", "DATA_ETIQUETA", "ID_CATEGORIA_SIF", "DESCRICAO",
                                    "CODIGO_INSPECAO", "DESC_SIF", "COMESTIVEL", "TABELA", "ID", "LOTE", "ORDEM", "PRODUTO",
                                    "DATA_REGISTRO", "PESO_KG", "SOBRA_KG"}};
        const QStringList beef{"2044-03-01 19:59:41", "3", "2044-03-02", "1", "CARNES", "1", "BOVINA", "SIM"};
        records << beef + QStringList{"lote_entrada", "2", "4", "100201", "1005", "2044-03-01 15:06:01", "23.663", "0"}
                << beef + QStringList{"lote_entrada", "7", "2", "100201", "1002", "2044-03-01 19:59:41", "11.671", "11.671"}
                << QStringList{"2044-03-01", "", "2044-03-01", "4", "SUBPRODUTOS", "6", "MUCOSA", "NÃO",
                               "conta_corrente_estoque", "51", "", "", "3001", "2044-03-01", "5.5", "0"};
        if (record > 0)
            records[record][column] = value;
        namedIn(host::registers::proveRegister(layoutOf("producao"), map, records), named);
    }

    // Each stock row is the sum of its sources' rows, clamped at 0 as the map
    // shows it; the register's net and its mark of a row shown as 0 must be
    // the records' own. A difference the clamp hides is found all the same.
    void stockProof_data()
    {
        QTest::addColumn<int>("record"); // the register's record changed (0: the map's second row)
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("adds up") << 0 << 0 << QString() << QStringList{};
        QTest::newRow("a row above its sources")
            << 0 << 6 << "8" << QStringList{"DATA=2044-05-10, ID_CATEGORIA_SIF=1, CODIGO_INSPECAO=9801: PESO 8 no mapa, 7.5 nos registros"};
        QTest::newRow("a sale a gram off, under the clamp")
            << 2 << 6 << "-12.501"
            << QStringList{"DATA=2044-05-09, ID_CATEGORIA_SIF=1, CODIGO_INSPECAO=9801: PESO_LIQUIDO -2.5 nos registros, que somam -2.501"};
        QTest::newRow("a sale taken positive")
            << 2 << 6 << "12.5" << QStringList{"DATA=2044-05-09", "PESO 0 no mapa, 22.5 nos registros"};
        QTest::newRow("a row shown as 0 not marked")
            << -1 << 8 << "N" << QStringList{"DATA=2044-05-09", "ZERADO N nos registros, S para o líquido -2.5"};
        QTest::newRow("a row above zero marked")
            << 3 << 8 << "S" << QStringList{"DATA=2044-05-10", "ZERADO S nos registros, N para o líquido 7.5"};
        QTest::newRow("two records of a row with two nets")
            << 1 << 7 << "-2" << QStringList{"registro 2 da linha DATA=2044-05-09", "PESO_LIQUIDO -2.5 e ZERADO S, outro registro da linha diz -2 e S"};
        QTest::newRow("a source row of a day the map lacks")
            << 3 << 0 << "2044-05-11" << QStringList{"registros da linha DATA=2044-05-11, ID_CATEGORIA_SIF=1, CODIGO_INSPECAO=9801"};
    }

    void stockProof()
    {
        QFETCH(int, record);
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QStringList, named);
        QByteArray map = kStockMap;
        QList<QStringList> records = stockRecords();
        if (record == 0 && !value.isEmpty())
            map.replace(",SIM,7.5\r\n", ",SIM," + value.toUtf8() + "\r\n");
        else if (record > 0)
            records[record][column] = value;
        else if (record < 0)
            for (int r : {1, 2})
                records[r][column] = value;
        namedIn(host::registers::proveRegister(layoutOf("estoque"), map, records), named);
    }

    // The stock register made from its sources' CSVs: the day of each row's
    // date, 0 for a row without category, sales negative, in the stock map's
    // order; the rows whose net is below zero marked and listed once.
    void stockFromItsSources()
    {
        using host::registers::StockSourceCsv;
        const auto &kinds = host::registers::stockSources();
        QCOMPARE(kinds.size(), 5);
        const QList<StockSourceCsv> sources{
            {kinds.at(0), "06-producao.csv",
             "ID_LOCAL_PRODUCAO,DATA_PRODUCAO,DATA_ETIQUETA,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,"
             "QUANTIDADE,PESO_SOBRA\r\n3,2044-05-09 14:00:00,2044-05-09,1,CAT,9801,INSP,SIM,10,0\r\n"},
            {kinds.at(1), "02-recebimento-interestadual.csv",
             "DATA_RECEPCAO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,COMESTIVEL,TIPO_PROCEDENCIA,SIF,MUNICIPIO,UF,"
             "QUANTIDADE\r\n2044-05-10 09:00:00,,,9801,INSP,SIM,ESTABELECIMENTO,,ALFA,MT,7.5\r\n"
             "2044-05-10 09:00:00,1,CAT,9801,INSP,SIM,ESTABELECIMENTO,,ALFA,MT,1.125\r\n"},
            {kinds.at(3), "04-vendas-interestaduais.csv",
             "DATA_FATURAMENTO,ID_CATEGORIA_SIF,DESCRICAO,CODIGO_INSPECAO,DESC_SIF,UF,COMESTIVEL,QUANTIDADE\r\n"
             "2044-05-09,1,CAT,9801,INSP,SP,SIM,12.5\r\n"},
        };
        QList<QStringList> records;
        QString error;
        QVERIFY2(host::registers::stockRegister(sources, &records, &error), qPrintable(error));
        const QList<QStringList> expected{
            kStockHeader,
            {"2044-05-09", "1", "9801", "06-producao.csv", "1", "2044-05-09 14:00:00", "10", "-2.5", "S"},
            {"2044-05-09", "1", "9801", "04-vendas-interestaduais.csv", "1", "2044-05-09", "-12.5", "-2.5", "S"},
            {"2044-05-10", "0", "9801", "02-recebimento-interestadual.csv", "1", "2044-05-10 09:00:00", "7.5", "7.5", "N"},
            {"2044-05-10", "1", "9801", "02-recebimento-interestadual.csv", "2", "2044-05-10 09:00:00", "1.125", "1.125", "N"}};
        QCOMPARE(records, expected);
        const auto negative = host::registers::negativeStock(records);
        QCOMPARE(negative.size(), 1);
        QCOMPARE(QStringList({negative.first().date, negative.first().category, negative.first().sif, negative.first().net}),
                 QStringList({"2044-05-09", "1", "9801", "-2.5"}));
        // A source without its weight, or with a weight that is no number.
        QList<StockSourceCsv> broken = sources;
        broken[2].csv = "DATA_FATURAMENTO,ID_CATEGORIA_SIF,CODIGO_INSPECAO\r\n2044-05-09,1,9801\r\n";
        QVERIFY(!host::registers::stockRegister(broken, &records, &error));
        QCOMPARE(error, QStringLiteral("04-vendas-interestaduais.csv não tem a coluna QUANTIDADE"));
        broken[2].csv = "DATA_FATURAMENTO,ID_CATEGORIA_SIF,CODIGO_INSPECAO,QUANTIDADE\r\n2044-05-09,1,9801,1e3\r\n";
        QVERIFY(!host::registers::stockRegister(broken, &records, &error));
        QVERIFY2(error.contains(QLatin1String("04-vendas-interestaduais.csv, linha 1")), qPrintable(error));
    }

    // The same bytes give the same file: zcat reads back what was packed.
    void compressed()
    {
        QByteArray text;
        for (const QStringList &row : registerRows())
            text += csv::record(row);
        QString error;
        const QByteArray packed = host::registers::gzip(text, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(host::registers::gzip(text, &error), packed);
        QFile file(scratch.filePath(QStringLiteral("r.csv.gz")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(packed);
        file.close();
        QCOMPARE(gunzip(file.fileName()), text);
    }

    // The fixture's month: the lot on two rows lists its records under both,
    // ALFA (the first by name) counting it; the other lot's weight counts
    // once for its two farms. The pack proved them and verifies.
    void lotOnTwoRows()
    {
        const QString dir = scratch.filePath(QStringLiteral("2044-03"));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("03/2044"), &errors), 0);
        QByteArray map;
        QList<QStringList> records;
        readPack(dir, &map, &records);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(host::registers::proveRegister(slaughter(), map, records).isEmpty(), map.constData());
        QStringList seen;
        for (const QStringList &r : records.mid(1))
            seen << QStringList{r[1], r[2], r[5], r[6], r[11], r[12], r[13], r[14]}.join(QLatin1Char(' '));
        const QStringList expected{
            "1 ALFA REG - MT carcaca_pesagem 9801001 0 0 238.625 S", "1 ALFA REG - MT carcaca_pesagem 9801002 0 0 259.875 S",
            "1 ALFA REG - MT carcaca_pesagem 9801003 0 0 110.003 S", "1 ALFA REG - MT lote_abate_curral 9801001 2 1 0 S",
            "1 ALFA REG - MT lote_abate_curral 9801002 1 1 0 S",     "1 ALFA REG - MT gta 9801001 0 0 0 S",
            "1 BETA REG - GO carcaca_pesagem 9801001 0 0 238.625 N", "1 BETA REG - GO carcaca_pesagem 9801002 0 0 259.875 N",
            "1 BETA REG - GO carcaca_pesagem 9801003 0 0 110.003 N", "1 BETA REG - GO lote_abate_curral 9801001 2 1 0 N",
            "1 BETA REG - GO lote_abate_curral 9801002 1 1 0 N",     "1 BETA REG - GO gta 9801001 0 0 0 N",
            "2 ALFA REG - MT carcaca_pesagem 9801004 0 0 200 S",     "2 ALFA REG - MT lote_abate_curral 9801003 2 0 0 S",
        };
        QCOMPARE(seen, expected);
        QVERIFY(map.contains("2044-03-05,1,BETA REG - GO,BOVINO MACHO,3,608.503,2,880001,R,0,0,0,*\r\n"));
        // The receiving map: the box of SIF 4401 on a row of its own, the
        // other box's two items under the row dated by the later one (a row
        // without SIF last, as the map sorts it); the open reception nowhere.
        QByteArray receiving;
        QList<QStringList> items;
        readPack(dir, &receiving, &items, QStringLiteral("02-recebimento-interestadual"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(host::registers::proveRegister(host::registers::registerLayouts().at(1), receiving, items).isEmpty(),
                 receiving.constData());
        QStringList received;
        for (const QStringList &r : items.mid(1))
            received << QStringList{r[0], r[7], r[11], r[12], r[13], r[14], r[15], r[16], r[17]}.join(QLatin1Char(' '));
        QCOMPARE(received, (QStringList{"2044-03-06 09:00:00 4401 9802101 9802001 R301 9802101 9802101 2044-03-06 09:00:00 20.125",
                                        "2044-03-08 09:30:00  9802102 9802001 R301  9802102 2044-03-06 09:00:00 10.5",
                                        "2044-03-08 09:30:00  9802103 9802002 R301  9802102 2044-03-08 09:30:00 4.375"}));
        // The import map: a row per country, one without.
        QByteArray imports;
        QList<QStringList> imported;
        readPack(dir, &imports, &imported, QStringLiteral("03-recebimento-importacao"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(host::registers::proveRegister(host::registers::registerLayouts().at(2), imports, imported).isEmpty(),
                 imports.constData());
        QStringList fromAbroad;
        for (const QStringList &r : imported.mid(1))
            fromAbroad << QStringList{r[0], r[6], r[8], r[10], r[16]}.join(QLatin1Char('|'));
        QCOMPARE(fromAbroad, (QStringList{"2044-03-07 09:00:00|ESTABELECIMENTO ESTRANGEIRO|PAIS REG|9802105|1.001",
                                          "2044-03-07 09:00:00|ESTABELECIMENTO ESTRANGEIRO|PAIS REG|9802106|2.002",
                                          "2044-03-07 11:00:00|ESTABELECIMENTO ESTRANGEIRO||9802107|7"}));
        sumsHold(dir);
        QCOMPARE(verify(dir, &errors), 0);
    }

    // The demo month: every row of the slaughter map is the sum of its
    // records, the pack's message counts them, and the pack verifies.
    void demoMonth()
    {
        const QString dir = scratch.filePath(QStringLiteral("2026-03"));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("03/2026"), &errors), 0);
        QByteArray map;
        QList<QStringList> records;
        readPack(dir, &map, &records);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(records.size() > 100);
        QVERIFY2(errors.contains(QStringLiteral("registros: 01-abate: %1 registros").arg(records.size() - 1).toUtf8()), errors.constData());
        const QStringList problems = host::registers::proveRegister(slaughter(), map, records);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QByteArray receiving;
        QList<QStringList> items;
        readPack(dir, &receiving, &items, QStringLiteral("02-recebimento-interestadual"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(items.size() > 10);
        const QStringList received = host::registers::proveRegister(host::registers::registerLayouts().at(1), receiving, items);
        QVERIFY2(received.isEmpty(), qPrintable(received.join(QLatin1Char('\n'))));
        readPack(dir, &receiving, &items, QStringLiteral("03-recebimento-importacao"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(items.size() > 1);
        const QStringList imported = host::registers::proveRegister(host::registers::registerLayouts().at(2), receiving, items);
        QVERIFY2(imported.isEmpty(), qPrintable(imported.join(QLatin1Char('\n'))));
        // The production map's rows are its lot entries', weighings' and
        // by-products' sums; the stock map's its sources' rows, clamped, and
        // every stock row shown as 0 for a negative net is in the check.
        for (const auto &[stem, name] : {std::pair{"06-producao", "producao"}, std::pair{"07-estoque", "estoque"}}) {
            QByteArray rows;
            QList<QStringList> of;
            readPack(dir, &rows, &of, QString::fromLatin1(stem));
            if (QTest::currentTestFailed())
                return;
            QVERIFY(of.size() > 100);
            const QStringList proved = host::registers::proveRegister(layoutOf(name), rows, of);
            QVERIFY2(proved.isEmpty(), qPrintable(proved.join(QLatin1Char('\n'))));
            QVERIFY2(errors.contains(QStringLiteral("%1: %2 registros").arg(QLatin1String(stem)).arg(of.size() - 1).toUtf8()),
                     errors.constData());
            if (QLatin1String(name) != QLatin1String("estoque"))
                continue;
            const auto negative = host::registers::negativeStock(of);
            QVERIFY(!negative.isEmpty());
            QFile check(QDir(dir).filePath(QStringLiteral("09-conferencia.csv")));
            QVERIFY(check.open(QIODevice::ReadOnly));
            const QString listed = QString::fromUtf8(check.readAll());
            QCOMPARE(int(listed.count(QLatin1String(",ESTOQUE_NEGATIVO,"))), int(negative.size()));
            for (const auto &row : negative)
                QVERIFY2(listed.contains(QStringLiteral("\"categoria %1, grupo SIF %2\",,,,,%3,0,%4\r\n")
                                             .arg(row.category, row.sif, row.date, row.net)),
                         qPrintable(row.date + QLatin1Char(' ') + row.net));
        }
        // The demo plant has lots on two rows: the proof saw them.
        QVERIFY(map.contains(",*\r\n"));
        int notCounted = 0;
        for (const QStringList &r : records.mid(1))
            notCounted += r.value(14) == QLatin1String("N");
        QVERIFY(notCounted > 0);
        sumsHold(dir);
        QCOMPARE(verify(dir, &errors), 0);
    }

    // May 2044: the stock of the 9th, in R302's category, nets below zero:
    // the stock map shows 0, its register marks the row with the net, the
    // check lists it as ESTOQUE_NEGATIVO; the row of the 10th nets above.
    void stockClamped()
    {
        const QString dir = scratch.filePath(QStringLiteral("2044-05"));
        QByteArray errors;
        QCOMPARE(pack(dir, QStringLiteral("05/2044"), &errors), 0);
        QByteArray stock;
        QList<QStringList> records;
        readPack(dir, &stock, &records, QStringLiteral("07-estoque"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(records.first(), kStockHeader);
        QVERIFY2(host::registers::proveRegister(layoutOf("estoque"), stock, records).isEmpty(), stock.constData());
        QVERIFY2(stock.contains("2044-05-09,9800402,CAT REG 2,9801,INSP REG,SIM,0\r\n"), stock.constData());
        QStringList seen;
        for (const QStringList &r : records.mid(1))
            seen << r.join(QLatin1Char(' '));
        // The receiving map's rows by category: R301's first.
        QCOMPARE(seen, (QStringList{"2044-05-09 9800402 9801 02-recebimento-interestadual.csv 2 2044-05-09 09:00:00 -2.5 -2.5 S",
                                    "2044-05-10 9800401 9801 02-recebimento-interestadual.csv 1 2044-05-10 09:00:00 7.5 7.5 N"}));
        QFile check(QDir(dir).filePath(QStringLiteral("09-conferencia.csv")));
        QVERIFY(check.open(QIODevice::ReadOnly));
        const QString listed = QString::fromUtf8(check.readAll());
        QVERIFY2(listed.contains(QStringLiteral("estoque,ESTOQUE_NEGATIVO,\"Saldo negativo no dia, categoria e grupo SIF (vendido mais "
                                                "do que produzido e recebido): o mapa mostra 0\",\"categoria 9800402, grupo SIF 9801\","
                                                ",,,,2044-05-09,0,-2.5\r\n")),
                 qPrintable(listed));
        QCOMPARE(listed.count(QLatin1String("ESTOQUE_NEGATIVO")), 1);
        QVERIFY2(errors.contains("07-estoque: 2 registros"), errors.constData());
        QCOMPARE(verify(dir, &errors), 0);
    }

    // A month without slaughter has no register and is whole without one.
    void noSlaughterNoRegister()
    {
        const QString dir = scratch.filePath(QStringLiteral("2044-04"));
        QByteArray errors;
        const int status = pack(dir, QStringLiteral("04/2044"), &errors);
        QVERIFY2(status == 0 || status == 3, errors.constData());
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("01-abate.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("02-recebimento-interestadual.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("03-recebimento-importacao.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("06-producao.registros.csv.gz"))));
        QVERIFY(!QFile::exists(QDir(dir).filePath(QStringLiteral("07-estoque.registros.csv.gz"))));
        QVERIFY(!errors.contains("registros:"));
    }
};

QTEST_GUILESS_MAIN(TestPackRegisters)
#include "test_pack_registers.moc"
