#pragma once

#include <QString>

#include <stdexcept>

namespace kovra::report {

// A report cannot be built or produced: an unknown item or field, a wrong
// item kind, an invalid layout.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
};

// A layout file that does not describe a valid report.
class LayoutError : public ReportError {
public:
    using ReportError::ReportError;
};

} // namespace kovra::report
