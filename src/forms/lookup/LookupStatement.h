#pragma once

#include <QString>
#include <QStringList>

namespace kovra::lookup {

enum pgStyle { pgSingle, pgWordSearch };
enum pgStyleMultiplaSelecao { pgSingleMultiplaSelecao, pgWordSearchMultiplaSelecao };

// How the searched column and the search text are folded.
enum class CaseMode { Upper, Lower, Identical };

// The comparison operators of the search bar, in the order the list shows
// them; TF_PesquisaGlobal2 keeps its older order.
QStringList operatorList();
QStringList operatorList2();

inline const QString &whereMarker()
{
    static const QString marker = QStringLiteral("/* Clausula WHERE */");
    return marker;
}
inline const QString &orderMarker()
{
    static const QString marker = QStringLiteral("/* Clausula ORDER BY */");
    return marker;
}

// The name of the parameter that carries the search text.
inline const QString &searchParam()
{
    static const QString name = QStringLiteral("valor_pesquisa");
    return name;
}

// A name as a quoted identifier, inner quotes doubled.
QString quoted(const QString &name);

// The comparison of a search line and the value bound to it. The text never
// becomes statement text: the comparison names the parameter, and only the
// operator (one of the fixed list) is written into it.
struct Comparison {
    QString sql;   // e.g. "LIKE :valor_pesquisa"
    QString value; // e.g. "%BOV%"
};
// Throws std::invalid_argument for an operator that is not on the lists.
Comparison predicate(const QString &operador, const QString &valor);

// The search line: WHERE, the column expression (the column quoted, folded
// by the case mode) and the comparison; the value is the trimmed text, folded
// the same way, with the wildcards of the operator.
Comparison searchLine(const QString &column, CaseMode mode, const QString &operador, const QString &text);

// The caller's statement as an inline view, with the two markers and, when
// given, the sort line.
QStringList wrappedStatement(const QString &sql, const QString &orderField = {});

// Replaces what lies between the last WHERE marker and the last ORDER BY
// marker by the search line; the sort line is kept.
QStringList withSearchLine(const QStringList &lines, const QString &line);
// Replaces everything from the last ORDER BY marker on by the marker and an
// ascending sort on the field.
QStringList withSortLine(const QStringList &lines, const QString &field);

// The alternating sort of TF_PesquisaGlobal on a statement written by its
// caller: the condition kept, the order replaced by the clicked field,
// ascending, or descending when it was ascending on that field already.
QString alternatedOrder(const QString &statement, const QString &field);

} // namespace kovra::lookup
