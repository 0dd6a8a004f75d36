// DesktopTimings.cpp: from the desktop's settings to Qt's style hints.
#include "DesktopTimings.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

DesktopTimings TimingsFromXSettings(const XSettingsData& data)
{
    DesktopTimings timings;
    timings.doubleClickMs = data.Integer("Net/DoubleClickTime");
    if (const std::optional<int> blinks = data.Integer("Net/CursorBlink"))
        timings.cursorBlinks = *blinks != 0;
    timings.cursorBlinkMs = data.Integer("Net/CursorBlinkTime");
    return timings;
}

TimingHints::TimingHints()
    : m_qtDoubleClickMs(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    , m_qtCursorFlashMs(QGuiApplication::styleHints()->cursorFlashTime())
{
}

void TimingHints::Apply(const DesktopTimings& timings)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    // A negative time would hand the choice back to the platform theme, which is not loaded.
    const bool doubleClickUsable = timings.doubleClickMs && *timings.doubleClickMs >= 0;
    hints->setMouseDoubleClickInterval(doubleClickUsable ? *timings.doubleClickMs : m_qtDoubleClickMs);

    int flashMs = m_qtCursorFlashMs;
    if (timings.cursorBlinkMs && *timings.cursorBlinkMs > 0)
        flashMs = std::max(*timings.cursorBlinkMs, ShortestBlinkMs);
    if (timings.cursorBlinks == false)
        flashMs = 0; // Qt's way of saying the cursor stays drawn
    hints->setCursorFlashTime(flashMs);
}
