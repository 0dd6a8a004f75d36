// FlatButtonFactory.cpp: the recipe shared by the main window's and the dialogs' buttons.
#include "FlatButtonFactory.h"

#include "AppFonts.h"

void SetUpFlatButton(TFlatButton& button, const char* name, const char* caption, const QRect& geometry,
                     bool tabStop, TNotifyEvent onClick)
{
    button.setObjectName(QLatin1String(name));
    button.setGeometry(geometry);
    button.SetCaption(QString::fromUtf8(caption));
    button.ClickFocus = true;
    button.SetTabStop(tabStop);
    button.setFont(TahomaFont(16));
    button.OnClick = std::move(onClick);
}
