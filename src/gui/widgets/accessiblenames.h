#pragma once

class QWidget;

// Gives every input of `window` that has no accessible name the caption a sighted user reads it
// by, so that a screen reader says "Nome pietanza, campo di testo" rather than "edit": the label
// whose buddy it is, else the caption on its left on the same line, else the heading above its
// column (with the row's number for a numbered family, "Quant. 3"), else its status hint. Every
// control with a status hint gets the hint as its description, and a picture button the hint as
// its name too. Call it once the window is laid out; names given before are kept. The pages of a
// stack are named as each is shown.
void nameControlsAfterCaptions(QWidget *window);
