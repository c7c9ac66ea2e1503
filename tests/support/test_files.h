#pragma once

#include <QString>
#include <QStringList>

namespace kovra::test {

// Whole text of a file the test cannot do without (a statement, a layout);
// throws std::runtime_error naming the path when it cannot be read.
QString fileText(const QString &path);

// The file's lines as the screen loads a statement: trailing line breaks
// dropped, so the last line is the last written one.
QStringList fileLines(const QString &path);

} // namespace kovra::test
