// program.cpp: starts the application, runs the new-game sequence, then the event loop.
#include "program.h"

#include "AfterFirstFrame.h"
#include "AppResources.h"
#include "ClearPieces.h"
#include "DesktopContrast.h"
#include "FollowDesktopTimings.h"
#include "GameSession.h"
#include "GameWiring.h"
#include "PelvarAccessible.h"
#include "PlatformStart.h"
#include "ProgramOptions.h"
#include "SwedishTexts.h"
#include "frame.h"
#include "mainWin.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>
#include <random>

namespace {

QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int RunPelvar(int argc, char** argv)
{
    // Help, the version and a mistyped option are answered before anything needs a display.
    TProgramOptions options = ParseProgramOptions(argumentList(argc, argv));
    switch (options.outcome) {
    case TProgramOptions::Outcome::Help: std::fputs(ProgramHelpText().toLocal8Bit().constData(), stdout); return 0;
    case TProgramOptions::Outcome::Version: std::fputs(ProgramVersionText().toLocal8Bit().constData(), stdout); return 0;
    case TProgramOptions::Outcome::Refused: std::fprintf(stderr, "%s\n", qPrintable(options.message)); return 2;
    case TProgramOptions::Outcome::Play: break;
    }
    if (!options.seedGiven)
        options.computer.seed = (std::uint64_t(std::random_device{}()) << 32) | std::random_device{}();

    PlatformStart platform(argc, argv);
    // Qt aborts with a core dump when it finds no display; say so plainly instead.
    QString why;
    if (!platform.DisplayReady(why)) {
        std::fprintf(stderr, "pelvar: %s\n", qPrintable(why));
        return 1;
    }

    QApplication application(argc, argv);
    platform.QtStarted();
    // The theme plugin that would bring the desktop's double-click time and cursor blink
    // stays out (PlatformStart); they are read here instead, before the first prompt.
    FollowDesktopTimings(&application);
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
    WireGame(*window).Seat(options.computer);
    // The desktop's wish for high contrast is asked once the first prompt is on screen, off the
    // start's path.
    auto* contrast = new TDesktopContrast(window);
    window->playdesk->ClearLook->Start(*contrast, options.clearPieces);
    RunAfterFirstFrame([contrast = QPointer<TDesktopContrast>(contrast)] {
        if (contrast)
            contrast->Ask();
    });
    window->FormCreate();
    window->show();
    application.exec();
    return 0;
}
