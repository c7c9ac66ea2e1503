#pragma once

#include "Database.h"
#include "HostHandle.h"

#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <memory>

namespace kovra::test {

// A connection opened the way the host opens it: a handle of the data layer,
// plus a database of the layer attached to it under an alias of the test's
// own. The raw connection lets a test look at the session independently of
// the layer (transaction state, statements the layer would not send).
class HostSession {
public:
    explicit HostSession(const QString &alias = QStringLiteral("Data_Base"));
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    data::HostHandle *handle() const { return handle_; }
    data::Database &database() { return *database_; }
    PGconn *raw() const;

    // Runs a statement on the raw connection; throws std::runtime_error.
    void exec(const QString &sql);
    QString scalar(const QString &sql);
    PGTransactionStatusType transactionStatus() const;

private:
    data::HostHandle *handle_ = nullptr;
    std::unique_ptr<data::Database> database_;
};

// A value of the deployment settings file (KOVRA_SETTINGS), e.g. the role
// password; empty when missing. Tests never print it.
QString deploymentSetting(const QString &section, const QString &key);

} // namespace kovra::test
