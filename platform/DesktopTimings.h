// DesktopTimings.h: the desktop's double-click time and text-cursor blink, put into Qt's
// style hints, which the cells, the buttons and the edit fields read.
#pragma once

#include "XSettingsData.h"

#include <optional>

// What a desktop says; each setting it leaves out keeps Qt's own value.
struct DesktopTimings {
    std::optional<int> doubleClickMs;
    std::optional<bool> cursorBlinks;
    std::optional<int> cursorBlinkMs; // one whole cycle, shown and hidden

    bool operator==(const DesktopTimings&) const = default;
};

// Net/DoubleClickTime, Net/CursorBlink and Net/CursorBlinkTime, where they are integers.
DesktopTimings TimingsFromXSettings(const XSettingsData& data);

// Made once the QApplication exists: remembers Qt's own values, so that a setting the
// desktop drops (or a settings manager that ends) goes back to them.
class TimingHints {
public:
    TimingHints();

    void Apply(const DesktopTimings& timings);

    // Shorter cycles than GTK accepts would make the edit fields repaint all the time.
    static constexpr int ShortestBlinkMs = 100;

private:
    int m_qtDoubleClickMs;
    int m_qtCursorFlashMs;
};
