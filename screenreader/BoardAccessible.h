// BoardAccessible.h: the board as assistive technology sees it: a 9 x 9 table of named cells.
#pragma once

#include <QString>

class QAccessibleInterface;
class QWidget;

// The interface for the board frame or one of its cells; null for any other widget.
QAccessibleInterface* AccessibleBoardPart(const QString& className, QWidget* widget);
