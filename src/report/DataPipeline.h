#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace kovra::report {

// The rows a report reads, one at a time, in order. The module adapts its
// queries to it; tests and benchmarks use MemoryPipeline. Field names are
// matched without regard to case, as the queries' fields are.
class DataPipeline {
public:
    virtual ~DataPipeline();

    virtual QStringList fieldNames() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(const QString &fieldName) const = 0;

    // Position of a field in fieldNames(), or -1. The report resolves its
    // fields once per generation and then reads by position.
    virtual int fieldIndex(const QString &fieldName) const;
    virtual QVariant value(int index) const;
};

// Rows held in memory.
class MemoryPipeline : public DataPipeline {
public:
    MemoryPipeline(QStringList fieldNames, QList<QVariantList> rows);

    QStringList fieldNames() const override { return fields_; }
    void first() override;
    void next() override;
    bool eof() const override;
    QVariant value(const QString &fieldName) const override;
    QVariant value(int index) const override;

    void append(const QVariantList &row) { rows_ << row; }
    qsizetype rowCount() const { return rows_.size(); }
    // How far the reader has got (rows passed with next()).
    qsizetype position() const { return position_; }

private:
    QStringList fields_;
    QList<QVariantList> rows_;
    qsizetype position_ = 0;
};

} // namespace kovra::report
