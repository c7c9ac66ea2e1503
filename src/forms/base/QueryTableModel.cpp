#include "QueryTableModel.h"

#include "ModuleLocale.h"
#include "Query.h"

#include <QDate>
#include <QDateTime>

namespace kovra::forms {

QueryTableModel::QueryTableModel(data::Query &query, QList<Column> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , query_(query)
    , columns_(std::move(columns))
{
    connect(&query_, &data::Query::opened, this, &QueryTableModel::reload);
    connect(&query_, &data::Query::closed, this, &QueryTableModel::reload);
    connect(&query_, &data::Query::valueChanged, this, [this](int row, int) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    reload();
}

void QueryTableModel::reload()
{
    beginResetModel();
    fieldIndexes_.clear();
    for (const Column &c : columns_)
        fieldIndexes_ << (query_.isActive() ? query_.fieldIndex(c.field) : -1);
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !query_.isActive() ? 0 : query_.recordCount();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QString QueryTableModel::display(const QVariant &value) const
{
    const QLocale &locale = platform::moduleLocale();
    switch (value.typeId()) {
    case QMetaType::Double:
        return locale.toString(value.toDouble(), 'f', value.toDouble() == qRound64(value.toDouble()) ? 0 : 2);
    case QMetaType::LongLong:
    case QMetaType::Int:
        return locale.toString(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(platform::shortDateFormat());
    case QMetaType::QDateTime:
        return platform::dateTimeText(value.toDateTime());
    default:
        return value.toString();
    }
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= fieldIndexes_.size())
        return {};
    const int field = fieldIndexes_.at(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_.at(index.column()).alignment);
    if (role != Qt::DisplayRole || field < 0)
        return {};
    return display(query_.value(index.row(), field));
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace kovra::forms
