#pragma once

#include "DataPipeline.h"

namespace kovra::data {
class Query;
}

namespace kovra::module {

// A report reads an open query of the module through this adapter: the
// query's rows, in order, by field name without regard to case.
class QueryPipeline : public report::DataPipeline {
public:
    explicit QueryPipeline(data::Query &query);

    QStringList fieldNames() const override;
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &fieldName) const override;
    int fieldIndex(const QString &fieldName) const override;
    QVariant value(int index) const override;

private:
    data::Query &query_;
};

} // namespace kovra::module
