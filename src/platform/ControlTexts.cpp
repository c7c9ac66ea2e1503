#include "ControlTexts.h"

namespace kovra::platform {

namespace {

QHash<QString, QString> &texts()
{
    static QHash<QString, QString> table;
    return table;
}

} // namespace

void setControlTexts(const QHash<QString, QString> &newTexts)
{
    texts() = newTexts;
}

QString controlText(const QString &key, const QString &fallback)
{
    return texts().value(key, fallback);
}

} // namespace kovra::platform
