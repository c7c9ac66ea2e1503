#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

namespace kovra::data {
class Query;
}

namespace kovra::forms {

// The rows of an open query as a grid sees them: chosen fields, with their
// titles, read from the query's row cache (edits of the cache show at once).
// Numbers and dates are shown in the module's locale.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    QueryTableModel(data::Query &query, QList<Column> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Re-reads the query after it was closed and opened again.
    void reload();

private:
    QString display(const QVariant &value) const;

    data::Query &query_;
    QList<Column> columns_;
    QList<int> fieldIndexes_;
};

} // namespace kovra::forms
