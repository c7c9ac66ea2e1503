#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>

#include <functional>

namespace kovra::data {
class Query;
}

namespace kovra::lookup {

// Every field of an open lookup query, titled by its name, in the module's
// locale. One field may be the marking column: a check box whose state is
// the field's value (1 or 0) in the query's local cache.
class LookupModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LookupModel(data::Query &query, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setMarkColumn(int column) { markColumn_ = column; }
    int markColumn() const { return markColumn_; }
    // The colour of a row's text (none: the view's own).
    void setRowColour(std::function<QVariant(int row)> colour) { rowColour_ = std::move(colour); }

    // Column titles a user reads, by field name (any case); a field
    // without one is titled by its name.
    void setCaptions(const QHash<QString, QString> &captions);
    QString caption(const QString &field) const;

    // The value as the grid shows it.
    static QString display(const QVariant &value);

private:
    void reload();

    data::Query &query_;
    int markColumn_ = -1;
    std::function<QVariant(int)> rowColour_;
    QHash<QString, QString> captions_; // by upper-case field name
};

} // namespace kovra::lookup
