#include "DataPipeline.h"

namespace kovra::report {

DataPipeline::~DataPipeline() = default;

int DataPipeline::fieldIndex(const QString &fieldName) const
{
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant DataPipeline::value(int index) const
{
    const QStringList names = fieldNames();
    return index >= 0 && index < names.size() ? value(names.at(index)) : QVariant();
}

MemoryPipeline::MemoryPipeline(QStringList fieldNames, QList<QVariantList> rows)
    : fields_(std::move(fieldNames))
    , rows_(std::move(rows))
{
}

void MemoryPipeline::first()
{
    position_ = 0;
}

void MemoryPipeline::next()
{
    if (position_ < rows_.size())
        ++position_;
}

bool MemoryPipeline::eof() const
{
    return position_ >= rows_.size();
}

QVariant MemoryPipeline::value(const QString &fieldName) const
{
    return value(fieldIndex(fieldName));
}

QVariant MemoryPipeline::value(int index) const
{
    if (eof() || index < 0)
        return {};
    const QVariantList &row = rows_.at(position_);
    return index < row.size() ? row.at(index) : QVariant();
}

} // namespace kovra::report
