#pragma once

#include "RegisterProof.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::host::registers {

// A register's record as filed against the same record now. A record is
// the same when its map row's keys, its table and its id are: a record that
// moved to another row is removed from one and added to the other.
struct RecordChange {
    enum Kind { Added, Removed, Altered };
    Kind kind = Altered;
    QStringList row;    // the map row's key values, as the layout lists the keys
    QStringList header; // of the register the record is read from: today's, the filed one's for a removed record
    QStringList record; // that record
    // The figures that differ (Altered), or that the record adds (Added,
    // Removed: those that are not zero), in millionths.
    struct Figure {
        QString column; // the register's
        qint64 filed = 0;
        qint64 now = 0;
    };
    QList<Figure> figures;
    // The register's counted column, when it changed ('S' / 'N').
    QString countedFiled;
    QString countedNow;
};

// Every record added, removed or whose figures (or counted column) changed
// between the filed register and today's (header first in both), grouped
// by map row in the order the rows first show, the filed register's first.
// False with *error when a register lacks a key, TABELA, ID or a figure's
// column, or holds a figure that is no number.
bool compareRegisters(const RegisterLayout &layout, const QList<QStringList> &filed, const QList<QStringList> &now,
                      QList<RecordChange> *changes, QString *error);

// The register's figures, distinct, in the layout's order.
QStringList figureColumns(const RegisterLayout &layout);

// A gzip file's bytes (several members read one after the other); empty
// with *error when they are not gzip or cut short.
QByteArray gunzip(const QByteArray &bytes, QString *error);

} // namespace kovra::host::registers
