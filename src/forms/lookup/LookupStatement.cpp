#include "LookupStatement.h"

#include <stdexcept>

namespace kovra::lookup {

QStringList operatorList()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QStringList operatorList2()
{
    return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
            QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

QString quoted(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

Comparison predicate(const QString &operador, const QString &valor)
{
    const QString param = QLatin1Char(':') + searchParam();
    const QString like = QStringLiteral("LIKE ") + param;
    if (operador == QLatin1String("Contendo"))
        return {like, QLatin1Char('%') + valor + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {like, valor + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {like, QLatin1Char('%') + valor};
    for (const char *op : {"=", "<", "<=", ">", ">=", "<>"}) {
        if (operador == QLatin1String(op))
            return {operador + QLatin1Char(' ') + param, valor};
    }
    throw std::invalid_argument("unknown search operator: " + operador.toStdString());
}

Comparison searchLine(const QString &column, CaseMode mode, const QString &operador, const QString &text)
{
    // The pattern searches compare both sides without accents where the
    // database can (SEM_ACENTO of the host database); the comparisons of
    // order keep the column's own type.
    const bool pattern = operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado")
        || operador == QLatin1String("Finalizado");
    QString expression = pattern ? QStringLiteral("sem_acento(") + quoted(column) + QLatin1Char(')') : quoted(column);
    QString value = text.trimmed();
    switch (mode) {
    case CaseMode::Upper:
        expression = QStringLiteral("UPPER(") + expression + QLatin1Char(')');
        value = value.toUpper();
        break;
    case CaseMode::Lower:
        expression = QStringLiteral("LOWER(") + expression + QLatin1Char(')');
        value = value.toLower();
        break;
    case CaseMode::Identical:
        break;
    }
    Comparison c = predicate(operador, value);
    if (pattern) {
        const QString param = QLatin1Char(':') + searchParam();
        c.sql.replace(param, QStringLiteral("sem_acento(") + param + QLatin1Char(')'));
    }
    return {QStringLiteral("WHERE ") + expression + QLatin1Char(' ') + c.sql, c.value};
}

QStringList wrappedStatement(const QString &sql, const QString &orderField)
{
    // PostgreSQL wants a name for the inline view (Oracle takes one too).
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") T"), whereMarker(), orderMarker()};
    if (!orderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + quoted(orderField.trimmed());
    return lines;
}

namespace {

qsizetype lastLineWith(const QStringList &lines, const QString &marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

} // namespace

QStringList withSearchLine(const QStringList &lines, const QString &line)
{
    QStringList out = lines;
    const qsizetype where = lastLineWith(out, whereMarker());
    const qsizetype order = lastLineWith(out, orderMarker());
    if (where < 0 || order < where)
        throw std::logic_error("lookup statement without its WHERE and ORDER BY markers");
    out.erase(out.begin() + where, out.begin() + order);
    out.insert(where, whereMarker());
    out.insert(where + 1, line);
    return out;
}

QStringList withSortLine(const QStringList &lines, const QString &field)
{
    QStringList out = lines;
    const qsizetype order = lastLineWith(out, orderMarker());
    if (order < 0)
        throw std::logic_error("lookup statement without its ORDER BY marker");
    out.erase(out.begin() + order, out.end());
    out << orderMarker() << QStringLiteral("ORDER BY ") + quoted(field);
    return out;
}

QString alternatedOrder(const QString &statement, const QString &field)
{
    const QString lower = statement.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype order = lower.indexOf(QLatin1String("order by"));
    QString head;
    QString condition;
    QString oldOrder;
    if (where >= 0) {
        head = statement.left(where);
        const qsizetype from = where + 6;
        condition = order > where ? statement.mid(from, order - from) : statement.mid(from);
    } else {
        head = order >= 0 ? statement.left(order) : statement;
    }
    if (order >= 0)
        oldOrder = statement.mid(order + 9);

    // Blanks before the cut are dropped, so that they do not pile up over
    // successive clicks.
    QString text = head;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (!condition.trimmed().isEmpty())
        text += QStringLiteral(" where ") + condition.trimmed();
    const QString name = quoted(field);
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    const QString direction = statement.contains(QStringLiteral(" order by ") + name + ascending)
        ? QStringLiteral(" DESC /* ORDER DESC */")
        : ascending;
    if (oldOrder != name)
        text += QStringLiteral(" order by ") + name + direction;
    return text;
}

} // namespace kovra::lookup
