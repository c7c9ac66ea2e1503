#pragma once

#include <QCoreApplication>
#include <QString>

namespace kovra::host {

// A value echoed in a message: one line, and cut at a length a reader can
// take in (a value of many kilobytes would bury the message itself).
inline QString shown(QString value)
{
    constexpr qsizetype kLongest = 80;
    for (QChar &c : value)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    if (value.size() <= kLongest)
        return value;
    return value.left(kLongest) + QCoreApplication::translate("Messages", "… (%1 caracteres)").arg(value.size());
}

// A message as one line of plain text: the server's tabs and line breaks
// become single spaces.
inline QString oneLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    bool space = false;
    for (const QChar c : text) {
        const bool blank = c.isSpace() || c.category() == QChar::Other_Control;
        if (blank) {
            space = !line.isEmpty();
            continue;
        }
        if (space)
            line += QLatin1Char(' ');
        space = false;
        line += c;
    }
    return line;
}

} // namespace kovra::host
