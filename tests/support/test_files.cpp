#include "test_files.h"

#include <QFile>

#include <stdexcept>

namespace kovra::test {

QString fileText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

QStringList fileLines(const QString &path)
{
    QString text = fileText(path);
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

} // namespace kovra::test
