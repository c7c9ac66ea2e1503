#pragma once

#include <QHash>
#include <QString>

namespace kovra::platform {

// The own texts of the date and grid controls, by the names the plants'
// localizer file (traducaodevexpress.ini) gives them: cxSDatePopupToday,
// cxSDatePopupClear, scxGridNoDataInfoText. The controls read them each time
// they show them, so a file loaded later still applies.
void setControlTexts(const QHash<QString, QString> &texts);
QString controlText(const QString &key, const QString &fallback);

} // namespace kovra::platform
