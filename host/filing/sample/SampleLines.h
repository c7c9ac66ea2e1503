#pragma once

#include "RegisterProof.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kovra::host::sample {

// A quarter as the command line writes it, "q/aaaa".
struct Quarter {
    int number = 0;
    int year = 0;
    QDate first() const { return QDate(year, 3 * number - 2, 1); }
    QDate last() const { return first().addMonths(3).addDays(-1); }
    bool contains(const QDate &day) const { return day >= first() && day <= last(); }
};

// False for anything but one digit 1 to 4, a slash and four digits.
bool parseQuarter(const QString &text, Quarter *quarter);

// The maps the sample shows: the daily ones (slaughter and sales) on each
// day drawn, the monthly ones (production, stock) for one month. dateColumn
// is the map CSV's day of a row, for a map that has no register yet.
struct SampleMap {
    const char *map;
    bool daily;
    const char *dateColumn;
};
const QList<SampleMap> &sampleMaps();

// The day of a CSV value written as the maps write dates ("2026-03-04" or
// "2026-03-04 14:44:58"); invalid for anything else.
QDate dayOf(const QString &value);

// count days of those given, drawn at random from the seed: the same seed
// and days give the same draw on every machine. Sorted; all of them when
// there are no more than count.
QList<QDate> drawDays(QList<QDate> days, int count, quint64 seed);

// One line of the sample: a filed map row (or one the map has now and did
// not file) with its figures as filed and as the records give them now.
struct SampleLine {
    QString map;     // the pack's stem of the map, "01-abate"
    QString line;    // the row named by its keys, or the row itself
    QString filed;   // its figures as filed
    QString now;     // as the records say now
    bool agrees = false;
    QString result;  // "confere" or what differs
    QStringList records; // the records behind it now, and those that changed since filing
};

// The filed rows against the register run now: one line per row whose
// keys `wanted` takes (the rows sharing their keys summed, as the map's
// figures are), each row's figures against the sums of its records now, the
// records listed per table, and the records that changed against the
// register filed with the pack (empty: the pack filed none). Rows that only
// the records now have are lines too, never filed. False with *error when
// a CSV lacks a column of the layout or a figure is no number.
bool compareWithRegister(const registers::RegisterLayout &layout, const QList<QStringList> &filedMap,
                         const QList<QStringList> &registerNow, const QList<QStringList> &filedRegister,
                         const std::function<bool(const QStringList &keys)> &wanted, const QString &stem,
                         QList<SampleLine> *lines, QString *error);

// The filed rows against the map's rows made again now, for a map without a
// register: rows equal as a whole agree; of the rest, filed and new rows of
// the same rank are one differing line, and the others were filed and are
// gone, or are new. `wanted` picks the rows (by their values).
QList<SampleLine> compareWithMap(const QList<QStringList> &filedMap, const QList<QStringList> &mapNow,
                                 const std::function<bool(const QStringList &header, const QStringList &row)> &wanted,
                                 const QString &stem);


} // namespace kovra::host::sample
