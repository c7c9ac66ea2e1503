#include "DatabaseError.h"

namespace kovra::data {

DatabaseError::DatabaseError(const QString &message, const QString &sqlState, const QString &detail)
    : std::runtime_error(message.toStdString())
    , message_(message)
    , sqlState_(sqlState)
    , detail_(detail)
{
}

QString DatabaseError::message() const
{
    return message_;
}

QString DatabaseError::sqlState() const
{
    return sqlState_;
}

QString DatabaseError::detail() const
{
    return detail_;
}

} // namespace kovra::data
