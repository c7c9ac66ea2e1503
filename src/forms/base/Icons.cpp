#include "Icons.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace kovra::forms {

QIcon printerIcon()
{
    // Made once and kept to the end: a picture must not outlive the
    // application, as a static destroyed after it would.
    static const QIcon *const bundled = [] {
        auto *icon = new QIcon;
        for (int size : {12, 16, 24, 32})
            icon->addFile(QStringLiteral(":/kovra/forms/icons/document-print-%1.png").arg(size), QSize(size, size));
        return icon;
    }();
    return QIcon::fromTheme(QStringLiteral("document-print"), *bundled);
}

QIcon styleIcon(const QStyle *style, QStyle::StandardPixmap which)
{
    // Widgets live in the GUI thread alone, and so does this.
    using Key = QPair<const QStyle *, int>;
    // The pictures go with their style, which the application deletes
    // before it ends; a style set later may take the address of one deleted.
    static auto *const made = new QHash<Key, QIcon>;
    const Key key(style, int(which));
    if (const auto found = made->constFind(key); found != made->constEnd())
        return *found;
    const bool styleKnown = std::any_of(made->keyBegin(), made->keyEnd(), [style](const Key &k) { return k.first == style; });
    if (!styleKnown) {
        QObject::connect(style, &QObject::destroyed, [style] {
            made->removeIf([style](const QHash<Key, QIcon>::iterator &it) { return it.key().first == style; });
        });
    }
    const QIcon icon = style->standardIcon(which);
    made->insert(key, icon);
    return icon;
}

} // namespace kovra::forms
