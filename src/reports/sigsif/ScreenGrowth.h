#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace kovra::sigsif {

// Lets a screen laid out at fixed positions grow with its window: what the
// window gains is given to the controls that can use it (the production
// group and its "Não Listar" lists in height, the description labels in
// width); every other control keeps its place. Smaller than the design size
// the window does not go (its minimum).
class ScreenGrowth : public QObject {
    Q_OBJECT
public:
    // How a control follows the window: each factor is the share of the
    // extra width (dx) or height (dy) its x, y, width or height takes.
    struct Rule {
        const char *name;
        double x, y, width, height;
    };

    // Watches `content` (laid out at `designSize`) and applies `rules` to its
    // children found by name; throws std::logic_error for a name it lacks.
    ScreenGrowth(QWidget *content, QSize designSize, std::initializer_list<Rule> rules);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    struct Placed {
        QWidget *widget;
        QRect design;
        Rule rule;
    };
    QWidget *content_;
    QSize designSize_;
    std::vector<Placed> placed_;
};

} // namespace kovra::sigsif
