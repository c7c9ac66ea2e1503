#pragma once

#include "DataExport.h"

#include <QString>

#include <stdexcept>

namespace kovra::data {

// Every failure of the data-access layer: the server's primary message (what
// the user and the error dialog see), and, when the server sent them, the
// SQLSTATE and the detail line. Messages never carry statement text.
class KOVRA_DATA_EXPORT DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &message, const QString &sqlState = {}, const QString &detail = {});

    QString message() const;
    QString sqlState() const;
    QString detail() const;

private:
    QString message_;
    QString sqlState_;
    QString detail_;
};

} // namespace kovra::data
