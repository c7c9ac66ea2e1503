/*
 * Holds stock rows in process memory under a key made of a statement and its bound values. The key
 * from keyOf serves both remember and find, and read turns an open query into the rows to store.
 * Both remember and find ask enabled first, which also empties the store while the reuse is off.
 */
#include "SourceRows.h"

#include "DatabaseError.h"
#include "Param.h"
#include "Query.h"

#include <QCoreApplication>
#include <QHash>
#include <QVariant>

namespace kovra::sigsif::sourcerows {

namespace {

QHash<QString, std::shared_ptr<const StockSourceRows>> &kept()
{
    static QHash<QString, std::shared_ptr<const StockSourceRows>> rows;
    return rows;
}

int reused = 0;

} // namespace

// Asking has a side effect: an off answer drops the kept rows. Without an application object the
// reuse counts as off.
bool enabled()
{
    const bool on = QCoreApplication::instance()
        && QCoreApplication::instance()->property(kSourceReuseProperty).toBool();
    // Rows of an earlier pack never reach a later run.
    if (!on)
        kept().clear();
    return on;
}

QString keyOf(const data::Query &q)
{
    // Text and values separated by characters no statement or value holds
    // unescaped here: a value's text goes with its length in front.
    QString key = q.sqlText();
    // A parameter uf holding SP adds its name UF, its type, 0 and "2:SP". A null adds 1 and "0:",
    // an empty string 0 and "0:", so the two stay apart.
    for (const data::Param &p : q.paramValues()) {
        const QString value = p.isNull() ? QString() : p.value().toString();
        key += QStringLiteral("\x1f%1\x1e%2\x1e%3\x1e%4:%5")
                   .arg(p.name().toUpper())
                   .arg(static_cast<int>(p.type()))
                   .arg(p.isNull() ? 1 : 0)
                   .arg(value.size())
                   .arg(value);
    }
    return key;
}

StockSourceRows read(data::Query &q, const char *dateField)
{
    auto column = [&q](const char *name) {
        const int index = q.fieldIndex(QString::fromLatin1(name));
        if (index < 0)
            throw data::DatabaseError(QStringLiteral("Field '%1' not found").arg(QString::fromLatin1(name)));
        return index;
    };
    // Columns are looked up before the loop, so a missing one throws even for an empty result.
    const int dateColumn = column(dateField);
    const int categoryColumn = column("ID_CATEGORIA_SIF");
    const int descriptionColumn = column("DESCRICAO");
    const int sifColumn = column("CODIGO_INSPECAO");
    const int sifDescriptionColumn = column("DESC_SIF");
    const int edibleColumn = column("COMESTIVEL");
    const int weightColumn = column("QUANTIDADE");
    StockSourceRows rows;
    rows.reserve(static_cast<std::size_t>(q.recordCount()));
    // A date goes as the day alone; a missing id as 0.
    for (q.first(); !q.eof(); q.next())
        rows.push_back({q.field(dateColumn).asDate(), q.field(categoryColumn).asFloat(),
                        q.field(descriptionColumn).asString(), q.field(sifColumn).asFloat(),
                        q.field(sifDescriptionColumn).asString(), q.field(edibleColumn).asString(),
                        q.field(weightColumn).asFloat()});
    // Leaves the query on its first row again for whoever reads it next.
    q.first();
    return rows;
}

void remember(const QString &key, std::shared_ptr<const StockSourceRows> rows)
{
    if (enabled())
        kept().insert(key, std::move(rows));
}

std::shared_ptr<const StockSourceRows> find(const QString &key)
{
    if (!enabled())
        return nullptr;
    auto rows = kept().value(key);
    // An empty result is kept as a non-null pointer to no rows, so it counts as reused; null means
    // an unknown key.
    if (rows)
        ++reused;
    return rows;
}

int reuseCount()
{
    return reused;
}

} // namespace kovra::sigsif::sourcerows
