// DialogPlacement.cpp: the frame's size first from the window manager, else from Qt after mapping.
#include "DialogPlacement.h"

#include "FrameExtents.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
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

// Polls for the frame an X11 window manager adds after mapping, and re-centres once with it.
void recentreWhenFramed(QWidget* dialog, QScreen* screen)
{
    auto* poll = new QTimer(dialog);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, screen, poll, ticks = 0]() mutable {
        const QMargins frame = dialog->windowHandle()->frameMargins();
        if (!frame.isNull())
            place(dialog, screen, frame);
        if (!frame.isNull() || ++ticks == 100 || !dialog->isVisible())
            poll->deleteLater();
    });
    poll->start();
}
} // namespace

void CentreOnScreen(QWidget* dialog, QScreen* screen)
{
    dialog->winId();
    const std::optional<QMargins> predicted = PredictedFrameExtents(dialog->windowHandle());
    place(dialog, screen, predicted.value_or(dialog->windowHandle()->frameMargins()));
    if (!predicted && QGuiApplication::platformName() == QLatin1String("xcb"))
        recentreWhenFramed(dialog, screen);
}
