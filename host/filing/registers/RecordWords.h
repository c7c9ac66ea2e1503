#pragma once

#include "RegisterProof.h"

#include <QString>
#include <QStringList>

namespace kovra::host::registers {

// How a clerk knows a register's record: the word for its table and the
// columns that place it in the ERP ("pesagem 5001 (lote 2, 01/12/2026)").
// The words are Portuguese, as the pack's documents are; inUserLanguage
// gives them in the language the messages speak.

// The record as the clerk looks it up: the word for its table (or the
// table's own name when it has none), its id, and in brackets the columns
// that place it, the date last (dd/mm/yyyy). A column a register does not
// have is left out; a record with no date of its own is placed by its map
// row's date, the first of the row's keys.
QString recordName(const RegisterLayout &layout, const QStringList &header, const QStringList &record,
                   bool inUserLanguage);

// What a figure of the registers counts, and how many decimals the screen
// shows of it: PESO_KG kg with three, CABECAS head with none. An unknown
// column is named by itself, with the decimals it has.
struct FigureUnit {
    QString unit;
    int decimals = 0;
};
FigureUnit figureUnit(const QString &registerColumn, bool inUserLanguage);

// The register's column whose records make a map's figure (PESO_TOTAL:
// PESO_KG); empty when the layout proves no such figure.
QString registerColumnOf(const RegisterLayout &layout, const QString &mapColumn);

// Millionths as the screen writes numbers: "1.615,900", "-12", at least
// `decimals` decimals and every one that is not zero.
QString screenNumber(qint64 millionths, int decimals);

// A date of the CSVs ("2026-03-05", "2026-03-05 06:01:00") as the screen
// shows it (05/03/2026); any other text as it is.
QString screenDate(const QString &text);

} // namespace kovra::host::registers
