// RepaintOnChange.h: the controls' property setter: store a changed value and repaint.
#pragma once

#include <QWidget>

// Stores `value` in `property` and repaints `control` when it differs; an unchanged value
// costs nothing. True when it changed.
template <class T>
bool RepaintOnChange(QWidget& control, T& property, const T& value)
{
    if (value == property)
        return false;
    property = value;
    control.repaint();
    return true;
}
