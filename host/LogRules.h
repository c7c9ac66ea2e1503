#pragma once

#include <QString>
#include <QList>
#include <QtGlobal>

namespace kovra::host {

// The Qt messages a run without a window lets through: only those of a
// category an administrator turned on in QT_LOGGING_RULES, in Qt's own rule
// syntax ("qt.qpa.*=true;kovra.pack.debug=true", the last matching rule
// counts). Qt's notes about the platform would otherwise bury the screen's
// messages on standard error; without rules nothing but a fatal error.
class LogRules {
public:
    explicit LogRules(const QString &rules = {});
    bool shows(const char *category, QtMsgType type) const;

private:
    struct Rule {
        QString pattern; // the category, '*' at either end for any text
        int type = -1;   // a QtMsgType, or -1 for every type
        bool enabled = false;
    };
    QList<Rule> rules_;
};

// Installs the message handler of a run without a window, with the rules of
// QT_LOGGING_RULES.
void installUnattendedMessageHandler();

} // namespace kovra::host
