// ApplicationPalette.h: a test that changes the application's palette puts it back.
#pragma once

#include <QApplication>
#include <QPalette>

// Restores the palette as it was at construction when it goes out of scope, also when the
// test fails half-way, so that no later test sees system colours that one test chose.
class ApplicationPaletteGuard {
public:
    ApplicationPaletteGuard() = default;
    ~ApplicationPaletteGuard() { QApplication::setPalette(m_saved); }
    ApplicationPaletteGuard(const ApplicationPaletteGuard&) = delete;
    ApplicationPaletteGuard& operator=(const ApplicationPaletteGuard&) = delete;

private:
    QPalette m_saved = QApplication::palette();
};
