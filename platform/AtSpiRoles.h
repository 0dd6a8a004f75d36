// AtSpiRoles.h: AT-SPI roles that Qt 6.4 has no QAccessible role for, answered for Qt.
#pragma once

// A checkable push button is what AT-SPI calls a toggle button, which screen readers read
// as pressed or not; Qt 6.4 reports it as a plain push button, whose checked state Orca
// never speaks. Once Qt's bridge to the accessibility bus is up, this answers the role
// question for such buttons and hands every other question to Qt. Does nothing where
// there is no AT-SPI (Windows, macOS, no accessibility bus). Call again when a window
// shows: Qt may join the bus only after the program starts.
void AnswerAtSpiRoles();
