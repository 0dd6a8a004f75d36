// DialogPlacement.h: dialogs centred on the screen as a whole, title bar and borders included.
#pragma once

class QScreen;
class QWidget;

// Places the top-level `dialog` so that its outer frame is centred on `screen`. Where the
// window manager tells the frame in advance (X11) the dialog maps in its final place; where
// it does not, it is centred by its client area and moved once the frame is known.
void CentreOnScreen(QWidget* dialog, QScreen* screen);
