#pragma once

#include <QStringList>

class QWidget;

namespace kovra::test {

// What a user would see cut or crowded in a window as it is shown, at the
// fonts its widgets really have. Each problem is one line naming the
// widgets. Only the widgets of the window's own layout are walked (those
// with an object name not starting "qt_"), and only those visible:
// - a widget reaching outside its parent (for a group box: outside the
//   room inside its frame, under its title);
// - two sibling widgets overlapping;
// - a label's or button's text wider or taller than its own rect (for a
//   check box or a button with its picture: the style's size hint bigger
//   than the widget), a group box's title wider than the box;
// - a label whose text comes closer than `gap` pixels to the control it
//   describes: its buddy, or else the first control to its right on the
//   same row.
QStringList fitProblems(QWidget *window, int gap = 4);

} // namespace kovra::test
