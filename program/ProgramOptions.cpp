// ProgramOptions.cpp: reads the command line with Qt's QCommandLineParser in the usual GNU style
// (--name value or --name=value). Qt's own options are known to it, hidden, and left for Qt;
// anything else unknown is refused in one line with a pointer to --help.
#include "ProgramOptions.h"

#include "BuildInfo.h"

#include <QCommandLineParser>

#include <optional>

namespace {

// Qt's own options, with one dash or two, as QApplication takes them out of the arguments on
// Qt 6.4 (the X11 ones only on X11). They are listed here because the line is read before the
// application exists, so that help, the version and a mistake are answered without a display,
// and Qt names its options only to a running application.
const char* const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "session", "qmljsdebugger", "style", "stylesheet", "display", "name", "visual", "geometry", "icon", "title",
};
const char* const QtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb"};

// The game's own options: written with two dashes only.
struct OwnOption {
    const char* name;
    const char* valueName; // null for a switch
    const char* description;
};
constexpr OwnOption OwnOptions[] = {
    {"computer", "SIDE", "the computer plays SIDE, red or blue (also röd, blå); only the other player's name is asked for"},
    {"level", "N", "how strongly the computer plays: 1 (Lätt), 2 (Medel, the default) or 3 (Svår); alone it lets the computer play red"},
    {"seed", "N", "the computer's choices follow from N, so a game played again with the same moves gets the same replies"},
    {"clear-pieces", nullptr, "show a ring on blue pieces and a cross on red ones, and outline the winning run (Ctrl+T turns it on and off; it also comes on by itself when the desktop asks for high contrast)"},
};

QString nameOf(const QString& argument)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0)
        name.truncate(equals);
    return name;
}

const OwnOption* ownOption(const QString& name)
{
    for (const OwnOption& option : OwnOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// Ours are written with two dashes, as GNU programs write them, and only -h with one; the
// parser takes a one-dash word as a long option only for Qt's sake.
bool isOursWithOneDash(const QString& argument)
{
    if (!argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1String("--")))
        return false;
    const QString name = nameOf(argument);
    return ownOption(name) || name == QLatin1String("help") || name == QLatin1String("version");
}

// The parser that knows every option: ours, help and version, and Qt's, hidden.
void describeOptions(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "A board game for two players on one screen: line up four, five or six of your colour\n"
        "on a 9 x 9 board before the other player does. Without options two people play."));
    for (const OwnOption& own : OwnOptions) {
        parser.addOption(own.valueName ? QCommandLineOption(QString::fromLatin1(own.name), QString::fromUtf8(own.description),
                                                            QString::fromLatin1(own.valueName))
                                       : QCommandLineOption(QString::fromLatin1(own.name), QString::fromUtf8(own.description)));
    }
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("show this help and exit")));
    parser.addOption(QCommandLineOption(QStringLiteral("version"), QStringLiteral("show the version and exit")));
    const auto hidden = [&parser](const char* name, const QString& valueName) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : QtOptionsWithValue)
        hidden(name, QStringLiteral("value"));
    for (const char* name : QtFlags)
        hidden(name, QString());
}

std::optional<std::int32_t> sideNamed(const QString& value)
{
    const QString side = value.toLower();
    if (side == QLatin1String("red") || side == QStringLiteral("röd"))
        return RedPiece;
    if (side == QLatin1String("blue") || side == QStringLiteral("blå"))
        return BluePiece;
    return std::nullopt;
}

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
    TProgramOptions options;
    options.outcome = TProgramOptions::Outcome::Refused;
    options.message = QStringLiteral("pelvar: %1 (see pelvar --help)").arg(why);
    return options;
}

// What the parser could not read, said as the game says it, for the first argument at fault.
QString whyUnreadable(const QStringList& arguments, const QCommandLineParser& parser)
{
    const QStringList unknown = parser.unknownOptionNames();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() < 2)
            continue;
        const QString name = nameOf(argument);
        if (unknown.contains(name))
            return QStringLiteral("unknown option '%1'").arg(argument.section(QLatin1Char('='), 0, 0));
        const OwnOption* own = ownOption(name);
        if (own && !own->valueName && argument.contains(QLatin1Char('=')))
            return QStringLiteral("--%1 takes no value").arg(name);
        if (own && own->valueName && !argument.contains(QLatin1Char('=')) && i + 1 == arguments.size())
            return QStringLiteral("--%1 needs a value").arg(name);
    }
    return parser.errorText().simplified();
}

} // namespace

TProgramOptions ParseProgramOptions(const QStringList& arguments)
{
    TProgramOptions options;
    // Help and the version come first, whatever else the line holds.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            options.outcome = TProgramOptions::Outcome::Help;
            return options;
        }
        if (argument == QLatin1String("--version")) {
            options.outcome = TProgramOptions::Outcome::Version;
            return options;
        }
    }
    for (const QString& argument : arguments.mid(1)) {
        if (isOursWithOneDash(argument))
            return refused(QStringLiteral("unknown option '%1'").arg(argument.section(QLatin1Char('='), 0, 0)));
    }
    QCommandLineParser parser;
    describeOptions(parser);
    if (!parser.parse(arguments))
        return refused(whyUnreadable(arguments, parser));
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));

    options.clearPieces = parser.isSet(QStringLiteral("clear-pieces"));
    if (parser.isSet(QStringLiteral("computer"))) {
        const QString value = parser.value(QStringLiteral("computer"));
        const std::optional<std::int32_t> side = sideNamed(value);
        if (!side)
            return refused(QStringLiteral("--computer takes red or blue, not '%1'").arg(value));
        options.computer.piece = *side;
    }
    if (parser.isSet(QStringLiteral("level"))) {
        const QString value = parser.value(QStringLiteral("level"));
        const std::optional<int> level = levelNamed(value);
        if (!level)
            return refused(QStringLiteral("--level takes 1, 2 or 3, not '%1'").arg(value));
        options.computer.level = *level;
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        const QString value = parser.value(QStringLiteral("seed"));
        bool number = false;
        options.computer.seed = value.toULongLong(&number);
        if (!number)
            return refused(QStringLiteral("--seed takes a whole number from 0 to 18446744073709551615, not '%1'").arg(value));
        options.seedGiven = true;
    }
    // A level alone asks for the computer too, on its usual side.
    options.computer.plays = parser.isSet(QStringLiteral("computer")) || parser.isSet(QStringLiteral("level"));
    return options;
}

QString ProgramHelpText()
{
    QCommandLineParser parser;
    describeOptions(parser);
    // The parser names the program by the path it was started from; a manual names it plainly.
    QString text = parser.helpText();
    const qsizetype usageEnd = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && usageEnd > 0)
        text.replace(7, usageEnd - 7, QStringLiteral("pelvar"));
    return text
           + QStringLiteral("\nQt's own options, such as -platform NAME, are passed on to Qt.\n"
                            "Keys during a game: Ctrl+Z takes back a move, Ctrl+Y makes it again, Ctrl+H shows\n"
                            "a hint, Ctrl+T the clear pieces. See pelvar(6).\n");
}

QString ProgramVersionText()
{
    return QStringLiteral("pelvar %1\n").arg(QLatin1String(PelvarVersion));
}
