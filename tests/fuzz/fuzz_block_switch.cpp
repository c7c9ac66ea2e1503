// The switch of named optional blocks of a statement. The first line of the
// input names the blocks (comma-separated), the rest is the statement.

#include "FuzzSupport.h"

#include "Query.h"
#include "U_KOVRA.h"

#include <QRegularExpression>

#include <stdexcept>

using namespace kovra;

namespace {

// The statement after one switch, or a null string when the switch refused
// the text (an end marker ahead of its start).
QString switched(const QString &sql, const QStringList &names, bool on)
{
    // The lines exactly as the text joins them: the text form of setSql takes
    // a final line break for the end of the last line, not for a blank one.
    data::Query query;
    query.setSql(sql.split(QLatin1Char('\n')));
    try {
        module::AlternaBlocosSQL(query, names, on);
    } catch (const std::invalid_argument &) {
        return {};
    }
    return query.sqlText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = fuzz::text(data, size);
    const qsizetype lineEnd = input.indexOf(QLatin1Char('\n'));
    if (lineEnd < 0)
        return 0;
    QStringList names;
    // Block names are words, as in the templates.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_]+$"));
    for (const QString &name : input.left(lineEnd).split(QLatin1Char(',')))
        if (word.match(name).hasMatch())
            names << name;
    if (names.isEmpty() || names.size() > 16)
        return 0;
    // setSql keeps lines, so compare with the text as the query holds it.
    data::Query plain;
    plain.setSql(input.mid(lineEnd + 1));
    const QString sql = plain.sqlText();

    const QString off = switched(sql, names, false);
    const QString on = switched(sql, names, true);
    if (off.isNull() || on.isNull())
        return 0;
    // Switching a block that is already in that state changes nothing.
    fuzz::check(switched(off, names, false) == off, "switching off twice changed the text", sql);
    fuzz::check(switched(on, names, true) == on, "switching on twice changed the text", sql);
    // With every named block active and no colon doubled by hand, off and
    // on again gives the statement back exactly.
    // A block's SQL may not begin with the end of a comment either: its
    // inactive form, "/*NAME(R)" and that "*/", would hold an end marker.
    bool plainText = !sql.contains(QStringLiteral("::")) && !sql.contains(QStringLiteral("(R)"))
                     && !sql.contains(QStringLiteral("(I)*/*/"));
    for (const QString &name : names)
        for (const QString &other : names)
            if (name != other && name.endsWith(other))
                plainText = false; // a name may not end with another's
    if (plainText && on == sql) {
        const QString back = switched(off, names, true);
        fuzz::check(back == sql, "switching off and on did not give the statement back", sql + QStringLiteral("\n--\n") + back);
    }
    return 0;
}
