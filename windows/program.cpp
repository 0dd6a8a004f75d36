// program.cpp: starts the application, runs the new-game sequence, then the event loop.
#include "program.h"

#include "AfterFirstFrame.h"
#include "AppResources.h"
#include "PelvarAccessible.h"
#include "PlatformStart.h"
#include "SwedishTexts.h"
#include "mainWin.h"

#include <QApplication>

#include <cstdio>

int RunPelvar(int argc, char** argv)
{
    PlatformStart platform(argc, argv);
    // Qt aborts with a core dump when it finds no display; say so plainly instead.
    QString why;
    if (!platform.DisplayReady(why)) {
        std::fprintf(stderr, "pelvar: %s\n", qPrintable(why));
        return 1;
    }

    QApplication application(argc, argv);
    platform.QtStarted();
    InstallSwedishTexts();
    QApplication::setApplicationName(QStringLiteral("Pelvar"));
    // The icon is no part of the first prompt: it is read once that prompt is on screen.
    RunAfterFirstFrame([] { QApplication::setWindowIcon(ApplicationIcon()); });
    InstallPelvarAccessibility();
    // The window closing ends the program; the dialogs of the first new-game sequence,
    // shown before the window exists on screen, must not.
    QApplication::setQuitOnLastWindowClosed(false);

    auto* window = new TmainFrm;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &QObject::destroyed, &application, &QCoreApplication::quit);
    window->FormCreate();
    window->show();
    application.exec();
    return 0;
}
