#include "MapLayouts.h"

namespace kovra::sigsif {

QString layoutPath(const QString &reportName)
{
    return QStringLiteral(":/kovra/sigsif/layouts/") + reportName + QStringLiteral(".json");
}

} // namespace kovra::sigsif
