#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace kovra::forms {

// Lets a window see every key press of its controls before they do, as the
// forms' "key preview" does. The handler returns true to consume the key.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QWidget *target, QKeyEvent *event)>;

    KeyPreview(QWidget *window, Handler handler);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *window_;
    Handler handler_;
    bool enabled_ = true;
};

enum class EnterRule {
    SingleForm, // memos and the richer grid keep Enter
    PrintForm,  // only memos keep Enter
};

// Enter (or Return) in a window: moves to the next control as Tab would,
// except in a data grid (next column, first after the last; the key also
// reaches the grid), in a memo (new line) and, for single forms, in the
// richer grid. Returns true when the key is consumed.
bool handleEnterKey(QWidget *window, QWidget *target, QKeyEvent *event, EnterRule rule);

} // namespace kovra::forms
