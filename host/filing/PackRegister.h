#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

struct pg_conn;

namespace kovra::host {

// The filing register in the plant's database (kovra.pacote_sigsif and
// kovra.pacote_sigsif_mapa): every pack put in place is recorded there with
// the SHA-256 of its SHA256SUMS, so that a pack shown later can be told to
// be the one filed. The application's login may add rows and read them,
// never change or remove one.

// What a pack records of one of its maps.
struct RegisteredMap {
    QString map;     // the pack's name of the map
    QString outcome; // the summary's word
    int rows = -1;   // -1: none printed
    bool hasHead = false;
    bool hasKg = false;
    double head = 0;
    double kg = 0;
};

struct PackRecord {
    double company = 0;
    QDate from;
    QDate to;
    QByteArray sumsDigest; // SHA-256 of SHA256SUMS, 64 lower-case hex digits
    QString folder;
    QList<RegisteredMap> maps;
};

// The register's rows of one pack being put in place, inserted in a
// transaction of its own on the host's connection: committed once the pack
// is in place, rolled back otherwise (the destructor rolls back what was
// not committed). The connection must be idle: the register never commits
// a transaction it did not open.
class PackRegistration {
public:
    explicit PackRegistration(pg_conn *connection);
    ~PackRegistration();
    PackRegistration(const PackRegistration &) = delete;
    PackRegistration &operator=(const PackRegistration &) = delete;

    // BEGIN and the inserts. False with *error (nothing left open) otherwise.
    bool insert(const PackRecord &record, QString *error);
    // The transaction is still open on a connection that answers.
    bool stillOpen(QString *error);
    bool commit(QString *error);
    void rollback() noexcept;

private:
    bool inProgress(QString *error) const;

    pg_conn *connection_ = nullptr;
    bool open_ = false;
};

// One registered pack of a company and period.
struct RegisteredPack {
    QDateTime at; // when it was put in place (UTC)
    QString login;
    QByteArray sumsDigest;
};

// The packs registered for the company and the period, oldest first. Throws
// std::runtime_error when the register cannot be read.
QList<RegisteredPack> registeredPacks(pg_conn *connection, double company, const QDate &from, const QDate &to);

} // namespace kovra::host
