// FollowDesktopTimings.h: the desktop's double-click time and cursor blink, kept in Qt's
// style hints for the whole run, though the desktop's theme plugin stays out.
#pragma once

class QObject;

// Called once the QApplication exists. On X11 the XSETTINGS are read at once and followed;
// on Wayland the settings portal is asked once the first frame is on screen, off the start's
// path. Elsewhere Qt's own times stay.
void FollowDesktopTimings(QObject* owner);
