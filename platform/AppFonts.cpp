// AppFonts.cpp: registers Tahoma with the application the first time it is asked for.
#include "AppFonts.h"

#include <QFile>
#include <QFontDatabase>

namespace {

// Tahoma is not free on Linux; Debian's fonts-wine carries a metric-compatible one that
// fontconfig does not list, so the program registers it itself.
const char* const tahomaFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

void registerTahoma()
{
    static const bool registered = [] {
        for (const char* file : tahomaFiles) {
            if (QFile::exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        return true;
    }();
    (void)registered;
}

} // namespace

QFont TahomaFont(int pixelHeight)
{
    registerTahoma();
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    // Every attribute is this font's own: none is taken from the desktop's font, which a
    // widget's font otherwise falls back on for what it does not set (weight, style, hinting).
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}
