#include "Csv.h"

#include "SystemErrors.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QIODevice>
#include <QVariant>

namespace kovra::csv {

namespace {

constexpr qint64 kChunk = 64 * 1024;

bool needsQuotes(const QString &text)
{
    for (const QChar c : text)
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return true;
    return false;
}

} // namespace

QString field(const QString &text)
{
    if (!needsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString valueText(const QVariant &value)
{
    QString text;
    switch (value.typeId()) {
    case QMetaType::Double:
        text = QString::number(value.toDouble(), 'f', 6);
        while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
            text.chop(1);
        break;
    case QMetaType::QDate:
        text = value.toDate().toString(Qt::ISODate);
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        text = dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate) : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        break;
    }
    default:
        text = value.isNull() ? QString() : value.toString();
    }
    return text;
}

QString line(const QStringList &fields)
{
    QString out;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += field(fields[i]);
    }
    return out;
}

QByteArray record(const QStringList &fields)
{
    return line(fields).toUtf8() + "\r\n";
}

QByteArray text(const QList<QStringList> &records)
{
    QByteArray out;
    for (const QStringList &fields : records)
        out += record(fields);
    return out;
}

Reader::Reader(QIODevice *device)
    : device_(device)
{
}

Reader::Reader(QByteArray bytes)
    : buffer_(std::move(bytes))
    , ended_(true)
{
}

bool Reader::fill()
{
    if (ended_)
        return false;
    buffer_ = device_->read(kChunk);
    at_ = 0;
    if (buffer_.isEmpty()) {
        ended_ = true;
        if (device_->isOpen() && !device_->atEnd())
            error_ = QCoreApplication::translate("Csv", "linha %1: não foi possível ler: %2").arg(line_).arg(platform::inUserLanguage(device_->errorString()));
        return false;
    }
    return true;
}

int Reader::peek()
{
    if (at_ >= buffer_.size() && !fill())
        return -1;
    return static_cast<unsigned char>(buffer_[at_]);
}

int Reader::take()
{
    const int c = peek();
    if (c >= 0)
        ++at_;
    return c;
}

bool Reader::next(QStringList *fields)
{
    fields->clear();
    if (failed())
        return false;
    QByteArray current;
    bool quoted = false;    // inside quotes
    bool wasQuoted = false; // the field had quotes, now closed
    bool begun = false;     // the record has begun
    for (;;) {
        const int c = take();
        if (failed())
            return false;
        if (c < 0) {
            if (quoted) {
                error_ = QCoreApplication::translate("Csv", "linha %1: aspas que nunca se fecham").arg(line_);
                return false;
            }
            if (!begun && current.isEmpty())
                return false;
            *fields << QString::fromUtf8(current);
            return true;
        }
        if (quoted) {
            if (c == '"') {
                if (peek() == '"') {
                    current += '"';
                    take();
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == '\n')
                    ++line_;
                current += char(c);
            }
            continue;
        }
        switch (c) {
        case ',':
            *fields << QString::fromUtf8(current);
            current.clear();
            wasQuoted = false;
            begun = true;
            break;
        case '\r':
        case '\n':
            if (c == '\r' && peek() == '\n')
                take();
            ++line_;
            *fields << QString::fromUtf8(current);
            return true;
        case '"':
            if (wasQuoted || !current.isEmpty()) {
                error_ = QCoreApplication::translate("Csv", "linha %1: aspas dentro de um campo sem aspas ou depois de aspas de fechamento").arg(line_);
                return false;
            }
            quoted = true;
            begun = true;
            break;
        default:
            if (wasQuoted) {
                error_ = QCoreApplication::translate("Csv", "linha %1: texto depois de aspas de fechamento").arg(line_);
                return false;
            }
            current += char(c);
            begun = true;
        }
    }
}

bool read(const QByteArray &bytes, QList<QStringList> *records, QString *error)
{
    records->clear();
    Reader reader(bytes);
    QStringList fields;
    while (reader.next(&fields))
        records->append(fields);
    if (reader.failed()) {
        *error = reader.error();
        return false;
    }
    return true;
}

} // namespace kovra::csv
