#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;
class QVariant;

// The product's one CSV format, written and read here only (RFC 4180):
// UTF-8, fields separated by commas, records ended by CR LF; a field that
// holds a comma, a quote, a carriage return or a line feed is quoted, its
// quotes doubled. Every other character, control characters included, is
// written as it is, so any text reads back as the same field.
namespace kovra::csv {

// A field as it stands in a record.
QString field(const QString &text);

// A database value as the product's CSVs write it, before quoting: a number
// with at most six decimals and no trailing zeros, a date as yyyy-MM-dd, a
// moment with its time (yyyy-MM-dd HH:mm:ss) unless it is midnight, NULL
// as an empty field. The maps and their registers write their values so,
// and a register's key columns read exactly as its map's row.
QString valueText(const QVariant &value);

// A record's fields, quoted where needed and joined by commas; no line end.
QString line(const QStringList &fields);

// A record as written: its line in UTF-8 and CR LF. A record of no field
// is written as one empty field.
QByteArray record(const QStringList &fields);

// Records one after the other, as a file holds them.
QByteArray text(const QList<QStringList> &records);

// Reads records one at a time, from a device (without holding the file
// whole) or from bytes. Besides what the writer writes it takes files of
// other programs: LF or a bare CR as the line end, no line end after the
// last record. It refuses a quote left open, text after a closing quote
// and a quote inside an unquoted field. Every record has a field at least:
// an empty line is one empty field.
class Reader {
public:
    explicit Reader(QIODevice *device);
    explicit Reader(QByteArray bytes);

    // The next record into *fields: false at the end, or on a fault
    // (failed() then says so and error() says where).
    bool next(QStringList *fields);
    bool failed() const { return !error_.isEmpty(); }
    QString error() const { return error_; }
    // The line the reader has reached, from 1.
    qint64 lineNumber() const { return line_; }

private:
    int take();
    int peek();
    bool fill();

    QIODevice *device_ = nullptr;
    QByteArray buffer_;
    qsizetype at_ = 0;
    qint64 line_ = 1;
    bool ended_ = false;
    QString error_;
};

// Every record of the bytes; false with *error on a fault.
bool read(const QByteArray &bytes, QList<QStringList> *records, QString *error);

} // namespace kovra::csv
