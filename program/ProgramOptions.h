// ProgramOptions.h: the command line: the computer opponent, help and version; Qt's own
// options are left for Qt.
#pragma once

#include "ComputerSeat.h"

#include <QString>
#include <QStringList>

struct TProgramOptions {
    enum class Outcome {
        Play, // start the game
        Help, // print HelpText and exit with 0
        Version, // print the version and exit with 0
        Refused, // print `message`, one line, and exit with 2
    };
    Outcome outcome = Outcome::Play;
    QString message;
    TComputerSeat computer;
    bool seedGiven = false; // otherwise the program draws the computer's seed itself
    bool clearPieces = false; // the clear-pieces look from the start
};

// `arguments` as the program got them, its own name first.
TProgramOptions ParseProgramOptions(const QStringList& arguments);

QString ProgramHelpText();
QString ProgramVersionText();
