#pragma once

#include "RegisterChanges.h"
#include "RegisterProof.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::host {

// What a clerk must correct in the inspection service's system after a
// verify found a filed map changed: each of its rows whose figures differ,
// added or removed, and the register's records behind each. Written by
// --verify-pack DIR --corrections FILE.pdf as FILE.pdf and FILE.csv, never
// inside DIR.

// One row of a map to correct.
struct RowCorrection {
    enum Kind { Altered, Added, Removed, RecordsOnly /* the row is as filed; records behind it changed */ };
    Kind kind = Altered;
    QStringList keys; // the layout's key columns; empty for a map without them (its rows whole)
    QStringList key;  // their values
    QString filedRow; // the row as filed, as a CSV line (Altered, Removed)
    QString nowRow;   // the row today (Altered, Added)
    // A column that differs: a figure (its values in millionths) or another
    // column's text. Added and removed rows list every figure.
    struct Cell {
        QString column;
        QString filed;
        QString now;
        bool number = false;
        qint64 filedValue = 0;
        qint64 nowValue = 0;
        int decimals = 0;
    };
    QList<Cell> cells;
    QList<registers::RecordChange> records;
};

struct MapCorrections {
    QString stem; // 01-abate
    QString map;  // abate
    const registers::RegisterLayout *layout = nullptr; // null: the map has no register layout
    QList<RowCorrection> rows;
};

// The rows of a map's CSV as filed against today's: by the layout's keys,
// each key's figures summed as the proof sums them; without a layout, or
// when a CSV lacks a key's or a figure's column, row by row as the verify
// compares them. False with *error when a CSV cannot be read.
bool correctRows(const registers::RegisterLayout *layout, const QByteArray &filedCsv, const QByteArray &nowCsv,
                 QList<RowCorrection> *rows, QString *error);

// Puts each record change under the row it moves (a row of its own, as
// filed, when none of the corrections is that row).
void attachRecords(const QStringList &keys, const QList<registers::RecordChange> &changes, QList<RowCorrection> *rows);

// A row named by its keys: "DATA=2026-03-05, SEQUENCIA=1, ...".
QString rowText(const QStringList &keys, const QStringList &values);

struct CorrectionsDocument {
    QString dir;     // the pack's folder
    QString company; // as its summary names it
    QString plant;   // the company's name
    QDate from;
    QDate to;
    QList<MapCorrections> maps; // the changed maps, in the pack's order; none: the pack is unchanged
};

// The CSV: one line per figure (or column) of a row to correct and per
// figure of each record behind it: mapa, linha, registro, tabela, id,
// mudanca, coluna, arquivado, agora, diferenca. The header alone for an
// unchanged pack.
QByteArray correctionsCsv(const CorrectionsDocument &document);

// The CSV beside the PDF: the same name with .csv.
QString correctionsCsvPath(const QString &pdf);

// Why --corrections FILE cannot be written for the pack in dir (empty when
// it can): a name that does not end in .pdf, a folder that cannot be
// opened, a folder that is dir or lies inside it (reached however), a
// target that is not a regular file.
QString correctionsRefusal(const QString &pdf, const QString &dir);

// Writes the PDF (archival, like the pack's) and the CSV beside it, both
// or neither, through the file layer; an unchanged pack is a one-line PDF.
// packFolderFd: the pack's folder held, which neither file may be in.
// False with *error otherwise.
bool writeCorrections(const CorrectionsDocument &document, const QString &pdf, int packFolderFd, QString *error);

} // namespace kovra::host
