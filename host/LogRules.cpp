/*
 * Filters Qt's messages for a run without a window. The rule text is parsed once into a list, and
 * the installed handler asks that list about each non-fatal message, printing to standard error
 * what it lets through. The handler is a plain function, so it reaches the rules through a
 * file-level pointer that must be set before it is installed.
 */
#include "LogRules.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace kovra::host {

namespace {

// Returns -2 for a word that is no type, so that "qt.qpa" keeps its last part as category. The
// caller must test for >= 0, since QtDebugMsg is itself 0.
int typeNamed(const QString &name)
{
    if (name == QLatin1String("debug"))
        return QtDebugMsg;
    if (name == QLatin1String("info"))
        return QtInfoMsg;
    if (name == QLatin1String("warning"))
        return QtWarningMsg;
    if (name == QLatin1String("critical"))
        return QtCriticalMsg;
    return -2;
}

bool matches(const QString &pattern, const QString &category)
{
    const bool anyStart = pattern.startsWith(QLatin1Char('*'));
    // The size test keeps a lone "*" from counting as both the start and the end star.
    const bool anyEnd = pattern.size() > 1 && pattern.endsWith(QLatin1Char('*'));
    if (pattern == QLatin1String("*"))
        return true;
    // Only the outer stars go: "qt.*" leaves "qt.", which matches "qt.qpa" but not "qt". A star in
    // the middle stays literal.
    const QString core = pattern.mid(anyStart ? 1 : 0, pattern.size() - (anyStart ? 1 : 0) - (anyEnd ? 1 : 0));
    if (anyStart && anyEnd)
        return category.contains(core);
    if (anyStart)
        return category.endsWith(core);
    if (anyEnd)
        return category.startsWith(core);
    return category == core;
}

const LogRules *activeRules = nullptr;

void unattendedHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Fatal messages skip the rules, so the reason for the abort is printed even when everything
    // is off.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::abort();
    }
    if (activeRules && activeRules->shows(context.category, type))
        std::fprintf(stderr, "%s: %s\n", context.category ? context.category : "default",
                     message.toLocal8Bit().constData());
}

} // namespace

LogRules::LogRules(const QString &rules)
{
    for (QString line : rules.split(QRegularExpression(QStringLiteral("[;\\n]")), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Entries without a name or with a value other than true or false are skipped; the rest
        // still count.
        if (eq <= 0)
            continue;
        Rule rule;
        rule.pattern = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (value != QLatin1String("true") && value != QLatin1String("false"))
            continue;
        rule.enabled = value == QLatin1String("true");
        const qsizetype dot = rule.pattern.lastIndexOf(QLatin1Char('.'));
        // "kovra.pack.debug" becomes pattern "kovra.pack" with the debug type, and "*.debug"
        // becomes "*".
        if (dot > 0) {
            const int type = typeNamed(rule.pattern.mid(dot + 1));
            if (type >= 0) {
                rule.type = type;
                rule.pattern.truncate(dot);
            }
        }
        if (!rule.pattern.isEmpty())
            rules_ << rule;
    }
}

bool LogRules::shows(const char *category, QtMsgType type) const
{
    const QString name = QString::fromLatin1(category ? category : "default");
    bool shown = false;
    // No early exit: with "qt.*=true;qt.qpa.*=false" the second rule must still be able to turn
    // qt.qpa.fonts off.
    for (const Rule &rule : rules_)
        if ((rule.type < 0 || rule.type == int(type)) && matches(rule.pattern, name))
            shown = rule.enabled;
    return shown;
}

void installUnattendedMessageHandler()
{
    // Static, because the handler goes on using the rules after this function returns. The
    // variable is read on the first call only.
    static const LogRules rules(qEnvironmentVariable("QT_LOGGING_RULES"));
    activeRules = &rules;
    qInstallMessageHandler(unattendedHandler);
}

} // namespace kovra::host
