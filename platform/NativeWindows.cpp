// NativeWindows.cpp: the application attribute behind KeepControlsOffNativeWindows.
#include "NativeWindows.h"

#include <QCoreApplication>

void KeepControlsOffNativeWindows()
{
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
}
