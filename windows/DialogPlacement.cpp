// DialogPlacement.cpp: the frame's size first from the window manager, else from Qt after mapping.
#include "DialogPlacement.h"

#include "FrameExtents.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
void place(QWidget* dialog, QScreen* screen, const QMargins& frame)
{
    const QRect area = screen->geometry();
    const QSize outer = dialog->size().grownBy(frame);
    const QPoint frameTopLeft(area.left() + (area.width() - outer.width()) / 2,
                              area.top() + (area.height() - outer.height()) / 2);
    dialog->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), dialog->size()));
}
} // namespace

void CentreOnScreen(QWidget* dialog, QScreen* screen)
{
    dialog->winId();
    const std::optional<QMargins> predicted = PredictedFrameExtents(dialog->windowHandle());
    place(dialog, screen, predicted.value_or(dialog->windowHandle()->frameMargins()));
    if (!predicted) // re-centred once the window manager has framed it
        WhenFramed(dialog, [dialog, screen](const QMargins& frame) { place(dialog, screen, frame); });
}
