// FlatButtonFactory.h: every window's buttons, made one way.
#pragma once

#include "FlatButton.h"

#include <QRect>

#include <utility>

// Named, placed and captioned, in the windows' 16-pixel Tahoma, focused by a click, a tab
// stop or not; a click calls `onClick`.
void SetUpFlatButton(TFlatButton& button, const char* name, const char* caption, const QRect& geometry,
                     bool tabStop, TNotifyEvent onClick);

template <class Button = TFlatButton>
Button* CreateFlatButton(QWidget* parent, const char* name, const char* caption, const QRect& geometry,
                         bool tabStop, TNotifyEvent onClick)
{
    auto* button = new Button(parent);
    SetUpFlatButton(*button, name, caption, geometry, tabStop, std::move(onClick));
    return button;
}
