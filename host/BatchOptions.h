#pragma once

#include "BatchRun.h"

#include <QList>
#include <QString>

#include <functional>

namespace kovra::host {

// A batch option that stands for controls of the screen: it expands into the
// actions a user would take (--line 11 is --set DBLookLinha=11). Expanding
// refuses a value the option cannot take, with the reason in *error.
struct Shorthand {
    QString name;      // the option, without its dashes
    QString valueName; // empty: a flag
    QString help;      // Portuguese; shown through the translations
    std::function<bool(const QString &value, const QString &option, QList<BatchAction> *actions, QString *error)> expand;
};

const QList<Shorthand> &shorthands();

} // namespace kovra::host
