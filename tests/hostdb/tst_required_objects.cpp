// Every table, view, column, routine and operator the module's statements
// name exists in the host database and is usable by the application's login.
// The list lives in required_objects.txt, written from the statements, not
// from the schema scripts.

#include "hostdb_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextStream>

using namespace kovra::test;
using namespace kovra::test::hostdb;

namespace {

struct RequiredObject {
    int line = 0;
    QString kind;       // table, view, function, procedure, operator
    QString name;       // as written, signature included
    QStringList columns;
};

QList<RequiredObject> readRequiredObjects(QString *error)
{
    QFile file(QStringLiteral(KOVRA_REQUIRED_OBJECTS));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1").arg(file.fileName());
        return {};
    }
    QList<RequiredObject> out;
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        ++lineNo;
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
        if (words.size() < 2) {
            *error = QStringLiteral("line %1: expected a kind and a name").arg(lineNo);
            return {};
        }
        RequiredObject obj;
        obj.line = lineNo;
        obj.kind = words.at(0);
        obj.name = words.at(1);
        obj.columns = words.mid(2);
        out << obj;
    }
    return out;
}

QString describe(const RequiredObject &obj)
{
    return QStringLiteral("%1 %2 (line %3)").arg(obj.kind, obj.name).arg(obj.line);
}

// Problems with one table or view: missing, of the wrong kind, not readable,
// or lacking some of the columns.
QStringList checkRelation(PgConn &conn, const RequiredObject &obj)
{
    const Outcome rel = run(conn,
        QStringLiteral("SELECT c.relkind, has_table_privilege(c.oid, 'SELECT') "
                       "  FROM pg_class c WHERE c.oid = to_regclass($1)"),
        {{obj.name}});
    if (!rel.ok())
        return {describe(obj) + QStringLiteral(": ") + rel.error};
    if (rel.rows.isEmpty())
        return {describe(obj) + QStringLiteral(": missing")};

    QStringList problems;
    const QString relkind = rel.rows.first().at(0);
    const bool isTable = relkind == QLatin1String("r") || relkind == QLatin1String("p");
    const bool isView = relkind == QLatin1String("v") || relkind == QLatin1String("m");
    if ((obj.kind == QLatin1String("table") && !isTable) || (obj.kind == QLatin1String("view") && !isView))
        problems << describe(obj) + QStringLiteral(": is of kind '%1'").arg(relkind);
    if (rel.rows.first().at(1) != QLatin1String("t"))
        problems << describe(obj) + QStringLiteral(": not readable by the application's login");

    const Outcome cols = run(conn,
        QStringLiteral("SELECT a.attname FROM pg_attribute a "
                       " WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped"),
        {{obj.name}});
    QSet<QString> present;
    for (const auto &row : cols.rows)
        present.insert(row.first());
    for (const QString &column : obj.columns) {
        if (!present.contains(column))
            problems << describe(obj) + QStringLiteral(": column %1 missing").arg(column);
    }
    return problems;
}

// Problems with one function or procedure: an exact signature when the list
// gives one, else any routine of that name in the schema (or, unqualified, on
// the search_path); the application's login must be able to execute it.
QStringList checkRoutine(PgConn &conn, const RequiredObject &obj)
{
    const QString prokind = obj.kind == QLatin1String("procedure") ? QStringLiteral("p") : QStringLiteral("f");
    Outcome found;
    if (obj.name.contains(QLatin1Char('('))) {
        found = run(conn,
            QStringLiteral("SELECT p.prokind, has_function_privilege(p.oid, 'EXECUTE') "
                           "  FROM pg_proc p WHERE p.oid = to_regprocedure($1)"),
            {{obj.name}});
    } else if (obj.name.contains(QLatin1Char('.'))) {
        const QString schema = obj.name.section(QLatin1Char('.'), 0, 0);
        const QString routine = obj.name.section(QLatin1Char('.'), 1);
        found = run(conn,
            QStringLiteral("SELECT p.prokind, has_function_privilege(p.oid, 'EXECUTE') "
                           "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           " WHERE n.nspname = $1 AND p.proname = $2 ORDER BY p.prokind = $3 DESC"),
            {{schema}, {routine}, {prokind}});
    } else {
        found = run(conn,
            QStringLiteral("SELECT p.prokind, has_function_privilege(p.oid, 'EXECUTE') "
                           "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                           " WHERE n.nspname = ANY (current_schemas(false)) AND p.proname = $1 "
                           " ORDER BY p.prokind = $2 DESC"),
            {{obj.name}, {prokind}});
    }
    if (!found.ok())
        return {describe(obj) + QStringLiteral(": ") + found.error};
    if (found.rows.isEmpty())
        return {describe(obj) + QStringLiteral(": missing")};
    QStringList problems;
    if (found.rows.first().at(0) != prokind)
        problems << describe(obj) + QStringLiteral(": is of kind '%1'").arg(found.rows.first().at(0));
    if (found.rows.first().at(1) != QLatin1String("t"))
        problems << describe(obj) + QStringLiteral(": not executable by the application's login");
    return problems;
}

QStringList checkOperator(PgConn &conn, const RequiredObject &obj)
{
    const Outcome op = run(conn,
        QStringLiteral("SELECT o.oprcode <> 0, o.oprcode <> 0 AND has_function_privilege(o.oprcode, 'EXECUTE') "
                       "  FROM pg_operator o WHERE o.oid = to_regoperator($1)"),
        {{obj.name}});
    if (!op.ok())
        return {describe(obj) + QStringLiteral(": ") + op.error};
    if (op.rows.isEmpty() || op.rows.first().at(0) != QLatin1String("t"))
        return {describe(obj) + QStringLiteral(": missing")};
    if (op.rows.first().at(1) != QLatin1String("t"))
        return {describe(obj) + QStringLiteral(": not executable by the application's login")};
    return {};
}

} // namespace

class RequiredObjectsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyObjectExists();
    void columnsOutsideTheListCanBeLeftOut();

private:
    QList<RequiredObject> objects_;
};

void RequiredObjectsTest::initTestCase()
{
    QString error;
    objects_ = readRequiredObjects(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(!objects_.isEmpty(), "required_objects.txt lists nothing");
}

void RequiredObjectsTest::everyObjectExists()
{
    PgConn conn;
    QStringList problems;
    for (const auto &obj : objects_) {
        if (obj.kind == QLatin1String("table") || obj.kind == QLatin1String("view"))
            problems << checkRelation(conn, obj);
        else if (obj.kind == QLatin1String("function") || obj.kind == QLatin1String("procedure"))
            problems << checkRoutine(conn, obj);
        else if (obj.kind == QLatin1String("operator"))
            problems << checkOperator(conn, obj);
        else
            problems << describe(obj) + QStringLiteral(": unknown kind");
    }
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n  ") + problems.join(QStringLiteral("\n  "))));
}

// A row must be insertable naming only the columns the statements use: every
// other column is nullable or has a default.
void RequiredObjectsTest::columnsOutsideTheListCanBeLeftOut()
{
    PgConn conn;
    QStringList problems;
    for (const auto &obj : objects_) {
        if (obj.kind != QLatin1String("table"))
            continue;
        const Outcome cols = run(conn,
            QStringLiteral("SELECT a.attname FROM pg_attribute a "
                           " WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
                           "   AND a.attnotnull AND NOT a.atthasdef AND a.attidentity = '' AND a.attgenerated = '' "
                           " ORDER BY a.attnum"),
            {{obj.name}});
        if (!cols.ok()) {
            problems << describe(obj) + QStringLiteral(": ") + cols.error;
            continue;
        }
        for (const auto &row : cols.rows) {
            if (!obj.columns.contains(row.first()))
                problems << describe(obj) + QStringLiteral(": column %1 is NOT NULL without a default").arg(row.first());
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n  ") + problems.join(QStringLiteral("\n  "))));
}

QTEST_GUILESS_MAIN(RequiredObjectsTest)
#include "tst_required_objects.moc"
