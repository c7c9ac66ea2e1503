#include "LookupModel.h"

#include "Field.h"
#include "ModuleLocale.h"
#include "Query.h"

#include <QDate>
#include <QDateTime>

namespace kovra::lookup {

LookupModel::LookupModel(data::Query &query, QObject *parent)
    : QAbstractTableModel(parent)
    , query_(query)
{
    connect(&query_, &data::Query::opened, this, &LookupModel::reload);
    connect(&query_, &data::Query::closed, this, &LookupModel::reload);
    connect(&query_, &data::Query::valueChanged, this, [this](int row, int) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void LookupModel::reload()
{
    beginResetModel();
    endResetModel();
}

int LookupModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !query_.isActive() ? 0 : query_.recordCount();
}

int LookupModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !query_.isActive() ? 0 : query_.fieldCount();
}

QString LookupModel::display(const QVariant &value)
{
    // Codes are shown as they are typed: without group separators (a
    // country 1058, not 1.058); a fraction keeps the plant's decimal comma.
    QLocale locale = platform::moduleLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        return d == qRound64(d) ? QString::number(qRound64(d)) : locale.toString(d, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    case QMetaType::QDate:
        return value.toDate().toString(platform::shortDateFormat());
    case QMetaType::QDateTime:
        return platform::dateTimeText(value.toDateTime());
    default:
        return value.toString();
    }
}

QVariant LookupModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !query_.isActive())
        return {};
    const QVariant value = query_.value(index.row(), index.column());
    if (index.column() == markColumn_) {
        if (role == Qt::CheckStateRole)
            return data::Field::toString(value) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return value.isNull() ? QString() : display(value);
    case Qt::ForegroundRole:
        return rowColour_ ? rowColour_(index.row()) : QVariant();
    case Qt::TextAlignmentRole:
        return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong
            ? QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter))
            : QVariant();
    default:
        return {};
    }
}

bool LookupModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != markColumn_ || role != Qt::CheckStateRole)
        return false;
    const bool on = value.toInt() == Qt::Checked;
    query_.setValue(index.row(), index.column(), on ? 1 : 0);
    return true;
}

Qt::ItemFlags LookupModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == markColumn_)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant LookupModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !query_.isActive() || section < 0 || section >= query_.fieldCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return section == markColumn_ ? QString() : caption(query_.fieldNames().at(section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void LookupModel::setCaptions(const QHash<QString, QString> &captions)
{
    captions_.clear();
    for (auto it = captions.begin(); it != captions.end(); ++it)
        captions_.insert(it.key().toUpper(), it.value());
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

QString LookupModel::caption(const QString &field) const
{
    return captions_.value(field.toUpper(), field);
}

} // namespace kovra::lookup
