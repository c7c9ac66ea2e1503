#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace kovra::data {
class Database;
}

namespace kovra::host {

// The check of what the month's maps left out: the movements of the company
// and period that pass a map's own conditions (company, period, situation,
// kind, destination kind, with the screen's default filters) but that the
// map's statement drops because a register they join to is missing or
// incomplete, each with that reason. It runs its own read-only statements and
// changes nothing the maps print.

// One movement left out.
struct LeftOutRecord {
    QString reason;    // the reason's code (reasonText gives its words)
    QString movement;  // the movement's own table and id ("item_pedido 4733")
    QString lot;       // the keys a clerk looks it up by in the ERP
    QString reception;
    QString order;
    QString product;
    QDateTime date;
    double head = 0;   // head of cattle (slaughter map)
    double kg = 0;     // with the sign the map gives it (returns negative)
};

// What one map of the pack left out.
struct LeftOutMap {
    QString name;   // the pack's name of the map ("abate", "recebimento-interestadual", ...)
    QString title;  // as the PDF shows it ("Mapa de Abate")
    int number = 0; // the map's number in the pack (1 to 8)
    // Whether the map reads movements at all; the product listing does not,
    // so there is nothing it can leave out.
    bool checked = true;
    QList<LeftOutRecord> records;

    int count() const { return int(records.size()); }
    double head() const;
    double kg() const;
};

class LeftOutCheck {
public:
    // Runs the check on an open database of the data layer (its own
    // statements, with bound company and period; nothing is written).
    static LeftOutCheck run(data::Database &database, double company, const QDate &from, const QDate &to);

    // A row of the stock map shown as 0 because its net was negative (more
    // sold that day, in that SIF category and group, than produced and
    // received): a record of the stock map, reason ESTOQUE_NEGATIVO, with
    // the net. The check's statements cannot see it (the stock map nets
    // other maps' rows); the pack adds it from its maps' CSVs.
    void addNegativeStock(const QDate &date, const QString &category, const QString &sif, double net);

    // The eight maps in the pack's order.
    const std::vector<LeftOutMap> &maps() const { return maps_; }
    // The map of that pack name, or null.
    const LeftOutMap *map(const QString &name) const;
    // Movements left out of the map of that pack name (0 for a map the check
    // does not know or that reads no movements).
    int count(const QString &name) const;
    int total() const;

    // Every record: mapa,motivo,descricao_motivo,movimento,lote,recepcao,
    // pedido,produto,data,cabecas,peso_kg (UTF-8, header row, numbers with a
    // dot, dates yyyy-MM-dd[ HH:mm:ss]). Written whole or not at all: false
    // with the reason in error when any write, the flush or the rename fails.
    bool writeCsv(const QString &path, QString *error) const;
    // The same text, for a caller that writes it through its own checked
    // writer (the pack).
    QByteArray csvBytes() const;
    // Per map and reason the count, head and kg, and the first
    // recordsPerReason records with their keys; a map with nothing left out
    // in one line. Written under a temporary name and renamed when whole.
    // clock: the "Emissão" stamp (the plant's time); empty, the engine's print clock.
    bool writePdf(const QString &path, QString *error, const std::function<QDateTime()> &clock = {}) const;

    // The words of a reason code, in Portuguese as the PDF prints them.
    static QString reasonText(const QString &map, const QString &reason);

    static constexpr int recordsPerReason = 20;

    double company() const { return company_; }
    QDate from() const { return from_; }
    QDate to() const { return to_; }

private:
    double company_ = 0;
    QDate from_;
    QDate to_;
    QString companyName_;
    std::vector<LeftOutMap> maps_;
};

} // namespace kovra::host
