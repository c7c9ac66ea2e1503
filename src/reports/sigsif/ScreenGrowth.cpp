/*
 * Stretches chosen controls when the content widget is resized, always working from the geometry
 * recorded at construction, so repeated resizes do not add up rounding errors. The object must
 * therefore be built while the controls still stand at their design positions.
 */
#include "ScreenGrowth.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kovra::sigsif {

ScreenGrowth::ScreenGrowth(QWidget *content, QSize designSize, std::initializer_list<Rule> rules)
    : QObject(content)
    , content_(content)
    , designSize_(designSize)
{
    for (const Rule &rule : rules) {
        auto *widget = content->findChild<QWidget *>(QString::fromLatin1(rule.name));
        if (!widget)
            throw std::logic_error(std::string("the screen has no control ") + rule.name);
        placed_.push_back({widget, widget->geometry(), rule});
    }
    content->installEventFilter(this);
}

bool ScreenGrowth::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content_ && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void ScreenGrowth::apply()
{
    // A content of 900 against a design of 800 gives dx = 100, and a width factor of 0.5 adds 50;
    // below the design size the extra is 0 and the controls keep their design geometry.
    const int dx = std::max(0, content_->width() - designSize_.width());
    const int dy = std::max(0, content_->height() - designSize_.height());
    // Rounded down, so two controls sharing the extra never overlap.
    auto share = [](double factor, int extra) { return int(std::floor(factor * extra)); };
    for (const Placed &p : placed_) {
        p.widget->setGeometry(p.design.x() + share(p.rule.x, dx), p.design.y() + share(p.rule.y, dy),
                              p.design.width() + share(p.rule.width, dx), p.design.height() + share(p.rule.height, dy));
    }
}

} // namespace kovra::sigsif
