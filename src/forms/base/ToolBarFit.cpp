#include "ToolBarFit.h"

#include <QLayout>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace kovra::forms {

void fitToolBar(QWidget *panel, QWidget *bar, int minWidth)
{
    const QList<QToolButton *> buttons = bar->findChildren<QToolButton *>();
    int height = 26;
    for (QToolButton *button : buttons) {
        // The style sheet's bold caption is the button's font only once
        // polished.
        button->ensurePolished();
        // The platform's tool bar pictures, not the layout's small ones.
        const int icon = button->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, button);
        button->setIconSize(QSize(icon, icon));
        height = std::max(height, button->sizeHint().height());
    }
    for (QToolButton *button : buttons) {
        const int width = std::max(minWidth, button->sizeHint().width());
        button->setMinimumSize(width, height);
        button->setMaximumSize(width, height);
    }
    // The bar keeps the few pixels below its buttons that it had.
    bar->setFixedHeight(height + 3);
    if (panel->layout()) {
        panel->layout()->invalidate();
        panel->setFixedHeight(panel->layout()->minimumSize().height());
    }
}

} // namespace kovra::forms
