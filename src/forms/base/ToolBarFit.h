#pragma once

class QWidget;

namespace kovra::forms {

// Gives the buttons of a window's tool bar the platform's tool bar icon
// size, and sizes them to their captions and pictures
// at the fonts they really have (a caption under its picture needs more
// than the 26 pixels the layout gives it at most fonts), never narrower
// than `minWidth`, all of one height; then the bar and the white panel
// around it grow to hold them. Run it again after the captions change
// (another language).
void fitToolBar(QWidget *panel, QWidget *bar, int minWidth = 65);

} // namespace kovra::forms
