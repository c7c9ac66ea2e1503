#include "QueryPipeline.h"

#include "Query.h"

namespace kovra::module {

QueryPipeline::QueryPipeline(data::Query &query)
    : query_(query)
{
}

QStringList QueryPipeline::fieldNames() const
{
    return query_.fieldNames();
}

void QueryPipeline::first()
{
    query_.first();
}

void QueryPipeline::next()
{
    query_.next();
}

bool QueryPipeline::eof() const
{
    return query_.eof();
}

QVariant QueryPipeline::value(const QString &fieldName) const
{
    return value(fieldIndex(fieldName));
}

int QueryPipeline::fieldIndex(const QString &fieldName) const
{
    return query_.fieldIndex(fieldName);
}

QVariant QueryPipeline::value(int index) const
{
    if (index < 0 || query_.currentRow() < 0)
        return {};
    return query_.value(query_.currentRow(), index);
}

} // namespace kovra::module
