// The batch mode's shorthand options. Each input line is one option, its
// name and its value separated by the first blank, expanded in order into
// one list of actions as the command line does.

#include "FuzzSupport.h"

#include "BatchOptions.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace kovra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<host::Shorthand> &all = host::shorthands();
    QList<host::BatchAction> actions;
    // Per repeatable option naming boxes of a set: the values taken.
    QHash<QString, QSet<QString>> exactly;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));

    for (const QString &line : fuzz::text(data, size).split(QLatin1Char('\n'))) {
        const QString name = line.section(QLatin1Char(' '), 0, 0);
        const host::Shorthand *shorthand = nullptr;
        for (const host::Shorthand &s : all)
            if (s.name == name)
                shorthand = &s;
        if (!shorthand)
            continue;
        const QString value = shorthand->valueName.isEmpty() ? QString() : line.section(QLatin1Char(' '), 1);
        const QString option = QStringLiteral("--") + name + (value.isEmpty() ? QString() : QLatin1Char(' ') + value);
        const qsizetype before = actions.size();
        QString error;
        if (!shorthand->expand(value, option, &actions, &error)) {
            fuzz::check(!error.isEmpty(), "an option refused without a reason", option);
            fuzz::check(actions.size() == before, "a refused option left actions behind", option);
            continue;
        }
        fuzz::check(actions.size() > before, "an option taken without an action", option);
        for (qsizetype i = before; i < actions.size(); ++i) {
            const host::BatchAction &action = actions.at(i);
            fuzz::check(!action.name.isEmpty() && action.option == option, "an action without its control or option",
                        option);
            // A number reaches its control as the digits typed.
            if (shorthand->valueName == QLatin1String("N"))
                fuzz::check(action.value == value && digits.match(value).hasMatch(), "a number option changed or let in",
                            option + QStringLiteral(" -> ") + action.value);
            if (shorthand->valueName == QLatin1String("N[,N...]"))
                for (const QString &code : action.value.split(QStringLiteral("\\n")))
                    fuzz::check(digits.match(code).hasMatch(), "a list line that is no whole number",
                                option + QStringLiteral(" -> ") + action.value);
        }
        if (shorthand->valueName.contains(QLatin1Char('|')) && shorthand->name != QLatin1String("production-kind"))
            exactly[name].insert(value);
    }

    // Exactly the boxes listed end up ticked: each set's boxes are the ones
    // its first occurrence unticks.
    for (auto it = exactly.begin(); it != exactly.end(); ++it) {
        const QString prefix = QStringLiteral("--") + it.key() + QLatin1Char(' ');
        QHash<QString, bool> ticked;
        for (const host::BatchAction &action : actions)
            if (action.option.startsWith(prefix))
                ticked[action.name] = action.kind == host::BatchAction::Tick;
        int count = 0;
        for (bool on : ticked)
            count += on ? 1 : 0;
        fuzz::check(count == it.value().size(), "the boxes ticked are not the ones listed", it.key());
    }
    return 0;
}
