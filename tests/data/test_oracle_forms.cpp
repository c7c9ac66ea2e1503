// The Oracle forms the driver rewrites for PostgreSQL: each case is the text
// a statement is written with and what the server receives.
#include "DatabaseError.h"
#include "OracleForms.h"
#include "PgDriver.h"

#include <QtTest>

using namespace kovra::data;

// Checks how Oracle-style SQL is rewritten for PostgreSQL, and how secrets are kept out of
// statements and error messages. Each test function takes its rows from the companion function
// ending in _data. The translation and role tests pass text to translateOracleForms and inspect
// the resulting statements, bindings and secrets, while the redaction test calls redactSecrets
// directly. No database connection is opened, so the expected strings are the whole specification.
class TestOracleForms : public QObject {
    Q_OBJECT

private slots:
    void translation_data();
    void translation();
    void rolePassword_data();
    void rolePassword();
    void unreadableRolePassword_data();
    void unreadableRolePassword();
    void redaction_data();
    void redaction();
};

namespace {

// Collects the names in binding order, so position 0 in the list belongs to $1, position 1 to $2,
// and so on.
QStringList bindingNames(const DriverStatement &statement)
{
    QStringList names;
    for (const DriverBinding &binding : statement.bindings)
        names << binding.name;
    return names;
}

} // namespace

void TestOracleForms::translation_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("bindings"); // per statement, names joined by ","
    QTest::addColumn<bool>("block");

    // Statements the module runs exactly as written.
    QTest::newRow("national settings")
        << "BEGIN KOVRA.SET_NLS_PARAMETERS; END;" << QStringList{"CALL KOVRA.SET_NLS_PARAMETERS()"}
        << QStringList{""} << true;
    // The schema in front of the package is dropped, and :empresa becomes $1 while its name
    // survives in the bindings, so the value can still be found by name.
    QTest::newRow("set company")
        << "BEGIN KOVRA.PKG_KOVRA.SET_EMPRESA(:empresa); END;" << QStringList{"CALL PKG_KOVRA.SET_EMPRESA($1)"}
        << QStringList{"empresa"} << true;
    QTest::newRow("record inconsistencies")
        << "BEGIN  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"
        << QStringList{"CALL PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia()"} << QStringList{""} << true;
    // One block yields two statements. The schema goes from the package call but stays on the
    // table, and Oracle's bare DELETE gains the FROM that PostgreSQL requires.
    QTest::newRow("clear inconsistencies")
        << "BEGIN  KOVRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"
        << QStringList{"CALL PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia()",
                       "DELETE FROM KOVRA_FIS.INCONSISTENCIA_CONTABILIZACAO"}
        << QStringList{"", ""} << true;
    // The inserted word follows the case of the keyword: "delete" gives "delete from", while the
    // next case has "DELETE" giving "DELETE FROM".
    QTest::newRow("consume session rows")
        << "delete kovra.kovra_session where name like '*BDE*%'"
        << QStringList{"delete from kovra.kovra_session where name like '*BDE*%'"} << QStringList{""} << false;
    QTest::newRow("clear a list")
        << "DELETE KOVRA.CLAUSULA_IN WHERE CHAVE = :Chave"
        << QStringList{"DELETE FROM KOVRA.CLAUSULA_IN WHERE CHAVE = $1"} << QStringList{"Chave"} << false;
    // Oracle lets a function without arguments be called without parentheses; PostgreSQL would
    // read the bare name as a column, so an empty pair is added.
    QTest::newRow("current company")
        << "select KOVRA.PKG_KOVRA.Get_Empresa EMPRESA from dual"
        << QStringList{"select PKG_KOVRA.Get_Empresa() EMPRESA from dual"} << QStringList{""} << false;
    QTest::newRow("logo of the current company")
        << "SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = KOVRA.PKG_KOVRA.GET_EMPRESA"
        << QStringList{"SELECT LOGOTIPO FROM KOVRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = PKG_KOVRA.GET_EMPRESA()"}
        << QStringList{""} << false;
    // Oracle's SYSDATE carries whole seconds, hence the precision of 0 on LOCALTIMESTAMP. The
    // quoted alias after it must come through untouched.
    QTest::newRow("server clock")
        << "SELECT SYSDATE \"Data\" FROM DUAL" << QStringList{"SELECT LOCALTIMESTAMP(0) \"Data\" FROM DUAL"}
        << QStringList{""} << false;
    // A parameter may be named by digits. Here the name "1" and the position $1 agree only because
    // it is the first one in the statement.
    QTest::newRow("error wording")
        << "select kovra.pkg_erro.mensagem_erro(:1) mensagem from dual"
        << QStringList{"select pkg_erro.mensagem_erro($1) mensagem from dual"} << QStringList{"1"} << false;
    QTest::newRow("user") << "select user \"USER\" from dual" << QStringList{"select user \"USER\" from dual"}
                          << QStringList{""} << false;
    QTest::newRow("list insert")
        << "INSERT INTO KOVRA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )"
        << QStringList{"INSERT INTO KOVRA.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( $1 , $2 )"}
        << QStringList{"CHAVE,DADOS"} << false;

    // What the rules must leave alone.
    QTest::newRow("SYSDATE in a literal, quoted, qualified or in a comment")
        << "select 'SYSDATE', \"SYSDATE\", t.sysdate from t -- SYSDATE"
        << QStringList{"select 'SYSDATE', \"SYSDATE\", t.sysdate from t -- SYSDATE"} << QStringList{""} << false;
    QTest::newRow("package names in a literal and a comment")
        << "select 'KOVRA.PKG_KOVRA.GET_EMPRESA' from dual /* kovra.pkg_erro.x */"
        << QStringList{"select 'KOVRA.PKG_KOVRA.GET_EMPRESA' from dual /* kovra.pkg_erro.x */"} << QStringList{""}
        << false;
    // Having three dotted parts is not enough to trigger the package rule: the schema stays in
    // front of a middle name that is not a package.
    QTest::newRow("three parts, not a package") << "select kovra.outro.rotina(1) from dual"
                                                << QStringList{"select kovra.outro.rotina(1) from dual"}
                                                << QStringList{""} << false;
    // The call already has its parentheses, so a second pair must not be added.
    QTest::newRow("package without owner") << "select pkg_kovra.get_empresa() from dual"
                                           << QStringList{"select pkg_kovra.get_empresa() from dual"}
                                           << QStringList{""} << false;
    QTest::newRow("DELETE FROM stays") << "DELETE FROM t WHERE a = 1" << QStringList{"DELETE FROM t WHERE a = 1"}
                                       << QStringList{""} << false;
    QTest::newRow("SYSDATE everywhere in code")
        << "select sysdate, trunc(SYSDATE) + 1 from dual where SysDate > :d"
        << QStringList{"select LOCALTIMESTAMP(0), trunc(LOCALTIMESTAMP(0)) + 1 from dual where LOCALTIMESTAMP(0) > $1"}
        << QStringList{"d"} << false;
    // In PostgreSQL a lone BEGIN starts a transaction, so it has to pass through as an ordinary
    // statement with the block flag off.
    QTest::newRow("BEGIN alone is not a block") << "BEGIN" << QStringList{"BEGIN"} << QStringList{""} << false;

    // Blocks.
    QTest::newRow("lower case, rules inside, own numbering per statement")
        << "begin kovra.pkg_kovra.set_empresa(:e); delete t where d < sysdate and e = :e; end;"
        << QStringList{"CALL pkg_kovra.set_empresa($1)", "delete from t where d < LOCALTIMESTAMP(0) and e = $1"}
        << QStringList{"e", "e"} << true;
    // Numbering restarts in each statement: b is $2 in the UPDATE, where a comes first, but $1 in
    // the INSERT, whose only binding is b.
    QTest::newRow("statements keep their parameters")
        << "BEGIN UPDATE t SET a = :a WHERE b = :b; INSERT INTO t VALUES (:b); END;"
        << QStringList{"UPDATE t SET a = $1 WHERE b = $2", "INSERT INTO t VALUES ($1)"}
        << QStringList{"a,b", "b"} << true;
    // Splitting on semicolons has to skip string literals, or 'a;b' would cut the first call in
    // two. The bare name q becomes a call with empty parentheses.
    QTest::newRow("semicolon in a literal and nested parentheses")
        << "BEGIN p('a;b', f(1, (2)));\n  q;\nEND;" << QStringList{"CALL p('a;b', f(1, (2)))", "CALL q()"}
        << QStringList{"", ""} << true;
    QTest::newRow("no final semicolon") << "begin\n  x;\nend" << QStringList{"CALL x()"} << QStringList{""} << true;
    // Nothing is left to run, so both lists are empty, yet the script is still marked as a block.
    QTest::newRow("empty block") << "BEGIN END;" << QStringList{} << QStringList{} << true;
}

void TestOracleForms::translation()
{
    QFETCH(QString, before);
    QFETCH(QStringList, after);
    QFETCH(QStringList, bindings);
    QFETCH(bool, block);

    const DriverScript script = translateOracleForms(before);
    QStringList texts;
    QStringList names;
    for (const DriverStatement &statement : script.statements) {
        texts << statement.text;
        // A statement without parameters adds an empty string, which keeps this list the same
        // length as the list of texts.
        names << bindingNames(statement).join(',');
    }
    QCOMPARE(texts, after);
    QCOMPARE(names, bindings);
    QCOMPARE(script.block, block);
    // None of these cases sets a role, so nothing may be reported as secret.
    QVERIFY(script.secrets.isEmpty());
}

void TestOracleForms::rolePassword_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("password");

    QTest::newRow("as the module writes it") << "SET ROLE KOVRA_USER IDENTIFIED BY K7QX2M9PLR4TZ8WN3VB6YH1CJ5DFG"
                                             << "SELECT kovra.verifica_senha_papel('KOVRA_USER', $1)"
                                             << "K7QX2M9PLR4TZ8WN3VB6YH1CJ5DFG";
    // The role is folded to capitals as Oracle does with unquoted names, but the password keeps
    // its case. The closing semicolon belongs to neither.
    QTest::newRow("unquoted role folds to capitals") << "set role kovra_user identified by 9abc;"
                                                      << "SELECT kovra.verifica_senha_papel('KOVRA_USER', $1)"
                                                      << "9abc";
    // Quotes preserve the role's case and allow a space in the password; the doubled quote inside
    // stands for a single one.
    QTest::newRow("quoted role and password") << "SET ROLE \"Papel\" IDENTIFIED BY \"se nha\"\"x\""
                                              << "SELECT kovra.verifica_senha_papel('Papel', $1)"
                                              << "se nha\"x";
    // A quote, comment openers and a colon inside an unquoted password are plain characters of it.
    // Handling them as SQL would truncate the password or turn :d into a parameter.
    QTest::newRow("password with SQL characters") << "SET ROLE KOVRA_USER IDENTIFIED BY a'b--c/*:d"
                                                  << "SELECT kovra.verifica_senha_papel('KOVRA_USER', $1)"
                                                  << "a'b--c/*:d";
}

void TestOracleForms::rolePassword()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, password);

    const DriverScript script = translateOracleForms(before);
    // QCOMPARE leaves the function when it fails, so index 0 below is read only if there is
    // exactly one statement. The bindings are guarded the same way.
    QCOMPARE(script.statements.size(), 1);
    const DriverStatement &statement = script.statements[0];
    QCOMPARE(statement.text, after);
    // The password may travel only as a bound value; the statement text must not contain it.
    QVERIFY(!statement.text.contains(password));
    QCOMPARE(statement.bindings.size(), 1);
    // The Secret kind marks a binding that carries its own value, unlike the named ones whose
    // values are supplied through parameters.
    QCOMPARE(statement.bindings[0].kind, DriverBinding::Secret);
    QCOMPARE(statement.bindings[0].secret, password);
    // The script lists the password as well, in the list form that redactSecrets takes.
    QCOMPARE(script.secrets, QStringList{password});
}

void TestOracleForms::unreadableRolePassword_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("secret");

    QTest::newRow("two words") << "SET ROLE KOVRA_USER IDENTIFIED BY ZQ9XW7 VV12" << "ZQ9XW7";
    // With the password absent, the role name serves as the text to look for: the error must not
    // quote that part of the statement either.
    QTest::newRow("no password") << "SET ROLE KOVRA_USER IDENTIFIED BY ;" << "KOVRA_USER";
    QTest::newRow("no BY") << "SET ROLE KOVRA_USER IDENTIFIED ZQ9XW7" << "ZQ9XW7";
}

void TestOracleForms::unreadableRolePassword()
{
    QFETCH(QString, sql);
    QFETCH(QString, secret);
    try {
        translateOracleForms(sql);
        // Reached only if the call did not throw. QFAIL records the failure and does not raise a
        // DatabaseError, so the handler below cannot hide it.
        QFAIL("an unreadable SET ROLE statement was accepted");
    } catch (const DatabaseError &error) {
        QVERIFY(error.message().startsWith("Invalid SET ROLE statement"));
        QVERIFY(!error.message().contains(secret));
    }
}

void TestOracleForms::redaction_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("shown");
    const QString withheld = QStringLiteral("the database's message was withheld: it could quote a secret");
    // The twelve characters are replaced by eight asterisks, so the mask does not give away the
    // secret's length.
    QTest::newRow("long secret replaced") << "invalid input: \"ZQ9XW7VV12AB\"" << "ZQ9XW7VV12AB"
                                          << "invalid input: \"********\"";
    // The letter occurs several times in ordinary words. Masking each occurrence would let a
    // reader work out the letter from the gaps, so the whole message is withheld.
    QTest::newRow("one character") << "password authentication failed for role" << "a" << withheld;
    QTest::newRow("short secret") << "bad value 7Q2 for 7Q2" << "7Q2" << withheld;
    // Being short is not enough to withhold a message: "q" does not occur in it, so the text is
    // shown unchanged.
    QTest::newRow("not quoted") << "syntax error" << "q" << "syntax error";
}

void TestOracleForms::redaction()
{
    QFETCH(QString, message);
    QFETCH(QString, secret);
    QFETCH(QString, shown);
    QCOMPARE(redactSecrets(message, {secret}), shown);
}

// The test needs no GUI, so it runs on a QCoreApplication. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestOracleForms)
#include "test_oracle_forms.moc"
