#pragma once

#include "Database.h"
#include "DeploymentSettings.h"
#include "HostHandle.h"
#include "U_KOVRA.h"
#include "test_db.h"

#include <QBuffer>
#include <QImage>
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

// The module's database attached to a host connection, as DBSync leaves it.
struct AttachedModuleDatabase {
    HostConnection host;
    data::Database database{module::DataBaseAlias()};
    AttachedModuleDatabase() { database.attach(host.handle); }
};

// A small picture as PNG bytes in hex, for a bytea literal.
inline QString pngHex(QSize size, Qt::GlobalColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(png.toHex());
}

} // namespace kovra::test
