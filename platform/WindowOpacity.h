// WindowOpacity.h: a window's opacity as whole steps of 0 (transparent) to 255 (opaque).
#pragma once

class QWidget;

// Sets the opacity and makes sure the window system sees it at once.
void SetWindowAlpha(QWidget& window, int alpha);
