#pragma once

#include "DeploymentSettings.h"
#include "HostHandle.h"
#include "test_db.h"

#include <QString>

namespace kovra::test {

// The deployment settings the tests run with: the real file's secrets, the
// test database as the server.
inline module::DeploymentSettings testSettings(const QString &extra = {})
{
    const auto real = module::DeploymentSettings::load();
    return module::DeploymentSettings::fromText(
        QStringLiteral("[database]\nserver_name=") + QString::fromStdString(testConninfo())
        + QStringLiteral("\nuser_name=") + real.value(QStringLiteral("database"), QStringLiteral("user_name"))
        + QStringLiteral("\npassword=") + real.databasePassword()
        + QStringLiteral("\n[role]\nkovra_user_password=") + real.rolePassword() + QStringLiteral("\n") + extra);
}

// A host connection as the host opens it.
struct HostConnection {
    data::HostHandle *handle = data::HostHandle::open(QString::fromStdString(testConninfo()));
    ~HostConnection() { data::HostHandle::close(handle); }
};

} // namespace kovra::test
