// ProgramOptions.cpp: reads the command line in the usual GNU style: --name value or
// --name=value, unknown options refused with a pointer to --help.
#include "ProgramOptions.h"

#include "BuildInfo.h"

#include <optional>

namespace {

// Qt's own options, with one dash or two, which QApplication takes out of the arguments.
const char* const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry", "qwindowgeometry",
    "title", "qwindowtitle", "icon", "qwindowicon", "name", "session", "style", "stylesheet",
};
// Options that stand alone. Unlike the names above, a match here never consumes the argument that
// follows it.
const char* const QtFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};

// `list` binds by reference to the array itself, so its length is kept and one function serves
// both tables. The match is exact and case-sensitive.
bool isOneOf(const QString& name, const auto& list)
{
    for (const char* entry : list) {
        if (name == QLatin1String(entry))
            return true;
    }
    return false;
}

// Expects an argument that starts with a dash: "-platform" gives "platform", "--level=2" gives
// "level=2".
QString withoutDashes(const QString& argument)
{
    return argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
}

// Case is ignored, so "RED" and "Röd" both work; anything else gives nullopt, which the caller
// turns into a refusal.
std::optional<std::int32_t> sideNamed(const QString& value)
{
    // The Swedish words below need QStringLiteral: QLatin1String would read the bytes of ö and å
    // in a UTF-8 source as two characters each.
    const QString side = value.toLower();
    if (side == QLatin1String("red") || side == QStringLiteral("röd"))
        return RedPiece;
    if (side == QLatin1String("blue") || side == QStringLiteral("blå"))
        return BluePiece;
    return std::nullopt;
}

// Accepts a level's number or its name, the name in any case. The number is compared as text, so
// "2" matches but "02" does not.
std::optional<int> levelNamed(const QString& value)
{
    for (int level = 1; level <= ComputerLevelCount(); ++level) {
        if (value == QString::number(level) || value.toLower() == ComputerLevelName(level).toLower())
            return level;
    }
    return std::nullopt;
}

TProgramOptions refused(const QString& why)
{
    // Starts from fresh options, so nothing read before the faulty argument reaches the caller.
    TProgramOptions options;
    options.outcome = TProgramOptions::Outcome::Refused;
    options.message = QStringLiteral("pelvar: %1 (see pelvar --help)").arg(why);
    return options;
}

} // namespace

// Reads from left to right and stops at the first fault, help or version request. When an option
// is repeated, the last value holds.
TProgramOptions ParseProgramOptions(const QStringList& arguments)
{
    TProgramOptions options;
    // Whether an option was given can't be told from the seat's values, since "--level 2" names
    // the default level.
    bool sideGiven = false;
    bool levelGiven = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            options.outcome = TProgramOptions::Outcome::Help;
            return options;
        }
        if (argument == QLatin1String("--version")) {
            options.outcome = TProgramOptions::Outcome::Version;
            return options;
        }
        // Also turns away an empty argument and a lone "-", so withoutDashes always gets a dash
        // and at least one more character.
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            return refused(QStringLiteral("unexpected argument '%1'").arg(argument));

        QString name = withoutDashes(argument);
        std::optional<QString> value;
        // Splits at the first "=". "--seed=" yields an empty value that still counts as given, so
        // the next argument is not taken in its place.
        if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        if (isOneOf(name, QtFlags) || name == QLatin1String("qmljsdebugger"))
            continue;
        if (isOneOf(name, QtOptionsWithValue)) {
            // In "-platform offscreen" the second word must be skipped, or it would be refused as
            // an unexpected argument. With "=" the value is already attached.
            if (!value)
                ++i; // the value is Qt's too
            continue;
        }
        // Must follow the Qt checks, because only Qt's names and -h may have a single dash:
        // "-level" is refused here.
        if (!argument.startsWith(QLatin1String("--")))
            return refused(QStringLiteral("unknown option '%1'").arg(argument));
        if (name == QLatin1String("clear-pieces")) {
            if (value)
                return refused(QStringLiteral("--clear-pieces takes no value"));
            options.clearPieces = true;
            continue;
        }
        // Checked before a value is sought, so a misspelt option is reported as unknown rather
        // than as lacking a value.
        const bool known = name == QLatin1String("computer") || name == QLatin1String("level")
                           || name == QLatin1String("seed");
        if (!known)
            return refused(QStringLiteral("unknown option '--%1'").arg(name));
        if (!value) {
            if (i + 1 >= arguments.size())
                return refused(QStringLiteral("--%1 needs a value").arg(name));
            // Takes the next argument whatever it looks like: "--level --help" is refused with
            // '--help' as the bad level.
            value = arguments[++i];
        }

        if (name == QLatin1String("computer")) {
            const std::optional<std::int32_t> side = sideNamed(*value);
            if (!side)
                return refused(QStringLiteral("--computer takes red or blue, not '%1'").arg(*value));
            options.computer.piece = *side;
            sideGiven = true;
        } else if (name == QLatin1String("level")) {
            const std::optional<int> level = levelNamed(*value);
            if (!level)
                return refused(QStringLiteral("--level takes 1, 2 or 3, not '%1'").arg(*value));
            options.computer.level = *level;
            levelGiven = true;
        } else {
            bool number = false;
            // Text that is no number, or one too large for 64 bits, leaves `number` false.
            options.computer.seed = value->toULongLong(&number);
            if (!number)
                return refused(QStringLiteral("--seed takes a whole number from 0 to 18446744073709551615, not '%1'")
                                   .arg(*value));
            // Tells a given seed of 0 from no seed. A seed alone does not make the computer play.
            options.seedGiven = true;
        }
    }
    // A level alone asks for the computer too, on its usual side.
    options.computer.plays = sideGiven || levelGiven;
    return options;
}

QString ProgramHelpText()
{
    // The levels are written out here and in the --level refusal, while levelNamed follows
    // ComputerLevelCount(); a change to the levels must be made in all these places.
    return QStringLiteral(
        "Usage: pelvar [OPTION]...\n"
        "A board game for two players on one screen: line up four, five or six of your colour\n"
        "on a 9 x 9 board before the other player does. Without options two people play.\n"
        "\n"
        "  --computer SIDE  the computer plays SIDE, red or blue (also röd, blå);\n"
        "                   only the other player's name is asked for\n"
        "  --level N        how strongly the computer plays: 1 (Lätt), 2 (Medel, the\n"
        "                   default) or 3 (Svår); alone it lets the computer play red\n"
        "  --seed N         the computer's choices follow from N, so a game played again\n"
        "                   with the same moves gets the same replies\n"
        "  --clear-pieces   show a ring on blue pieces and a cross on red ones, and\n"
        "                   outline the winning run (Ctrl+T turns it on and off; it also\n"
        "                   comes on by itself when the desktop asks for high contrast)\n"
        "  -h, --help       show this help and exit\n"
        "      --version    show the version and exit\n"
        "\n"
        "Qt's own options, such as -platform NAME, are passed on to Qt.\n"
        "Keys during a game: Ctrl+Z takes back a move, Ctrl+Y makes it again, Ctrl+H shows\n"
        "a hint, Ctrl+T the clear pieces. See pelvar(6).\n");
}

QString ProgramVersionText()
{
    return QStringLiteral("pelvar %1\n").arg(QLatin1String(PelvarVersion));
}
