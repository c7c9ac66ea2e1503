#include "ModuleLocale.h"

namespace kovra::platform {

const QLocale &moduleLocale()
{
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

} // namespace kovra::platform
