// tst_programoptions.cpp: the command line: the computer's side, level and seed in every usual
// spelling, Qt's own options let through, and every mistake refused with one line.
#include "ProgramOptions.h"

#include <QCommandLineOption>
#include <QTest>
#include <private/qcoreapplication_p.h>

using Outcome = TProgramOptions::Outcome;
// Lets Outcome be a column of test data. It has to stand at file scope and ahead of the first
// addColumn<Outcome>.
Q_DECLARE_METATYPE(Outcome)

class TestProgramOptions : public QObject {
    Q_OBJECT
private slots:
    void readsTheComputersSeat_data();
    void readsTheComputersSeat();
    void letsQtsOwnOptionsThrough_data();
    void letsQtsOwnOptionsThrough();
    void refusesWhatItDoesNotKnow_data();
    void refusesWhatItDoesNotKnow();
    void helpAndVersionComeFirst_data();
    void helpAndVersionComeFirst();
    void clearPiecesIsASwitch();
};

// Piece and level have a value in each row, also where no computer plays: red and 2 are what the
// parser leaves when nothing is said.
void TestProgramOptions::readsTheComputersSeat_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<int>("piece");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("seedGiven");
    QTest::addColumn<qulonglong>("seed");

    QTest::newRow("nothing: two players") << QStringList{} << false << int(RedPiece) << 2 << false << 0ULL;
    QTest::newRow("--computer red") << QStringList{"--computer", "red"} << true << int(RedPiece) << 2 << false << 0ULL;
    QTest::newRow("--computer=blue") << QStringList{"--computer=blue"} << true << int(BluePiece) << 2 << false << 0ULL;
    // The Å lies outside ASCII, so matching it in any case takes Unicode's case rules.
    QTest::newRow("Swedish colour, any case") << QStringList{"--computer", "BLÅ"} << true << int(BluePiece) << 2
                                              << false << 0ULL;
    // Naming a level is enough to seat the computer; the colour falls back to red.
    QTest::newRow("--level alone: red") << QStringList{"--level", "3"} << true << int(RedPiece) << 3 << false << 0ULL;
    QTest::newRow("level by its name") << QStringList{"--computer", "röd", "--level=lätt"} << true << int(RedPiece)
                                       << 1 << false << 0ULL;
    QTest::newRow("the last one counts") << QStringList{"--level", "1", "--level", "Svår"} << true << int(RedPiece)
                                         << 3 << false << 0ULL;
    // This is 2^64 - 1, the most a qulonglong holds; one more is refused in the table further
    // down.
    QTest::newRow("largest seed") << QStringList{"--seed", "18446744073709551615", "--computer", "red"} << true
                                  << int(RedPiece) << 2 << true << 18446744073709551615ULL;
    // Unlike a level, a seed does not seat the computer, but it is still reported as given.
    QTest::newRow("a seed alone: two players") << QStringList{"--seed=7"} << false << int(RedPiece) << 2 << true << 7ULL;
    // The words offscreen and :1 are values of Qt's options and must not be taken for stray
    // arguments, while -reverse has no value and must not swallow the option after it.
    QTest::newRow("Qt's options around ours")
        << QStringList{"-platform", "offscreen", "--computer", "blue", "--style=Fusion", "-reverse", "-display", ":1"}
        << true << int(BluePiece) << 2 << false << 0ULL;
}

void TestProgramOptions::readsTheComputersSeat()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, plays);
    QFETCH(int, piece);
    QFETCH(int, level);
    QFETCH(bool, seedGiven);
    QFETCH(qulonglong, seed);
    // The list begins with the program's name, as the application's own arguments do; the rows
    // leave it out.
    arguments.prepend(QStringLiteral("pelvar"));
    const TProgramOptions options = ParseProgramOptions(arguments);
    QCOMPARE(options.outcome, Outcome::Play);
    QCOMPARE(options.computer.plays, plays);
    QCOMPARE(options.computer.piece, piece);
    QCOMPARE(options.computer.level, level);
    QCOMPARE(options.seedGiven, seedGiven);
    // The seed is compared just when one was given. The 0 in the other rows fills the column and
    // promises nothing.
    if (seedGiven)
        QCOMPARE(qulonglong(options.computer.seed), seed);
}

// Every option the running Qt names as its own (those of X11 too) is let through with its
// value, and the option after it is still read as ours.
void TestProgramOptions::letsQtsOwnOptionsThrough_data()
{
    // Whether the variable is set is kept apart from its value, since qgetenv gives an empty array
    // for an unset variable and for an empty one alike. Putting back an empty value would not be
    // the same as unsetting it.
    const bool sessionSet = qEnvironmentVariableIsSet("XDG_SESSION_TYPE");
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    qputenv("XDG_SESSION_TYPE", "x11"); // Qt names the X11 ones only in an X11 session
    QList<QCommandLineOption> qtOptions;
    // Asks the running application object through Qt's private header, as there is no public call
    // for this list. The call is virtual, so a GUI application adds its own options to the core
    // ones. This ties the test to the private headers of the Qt it is built with.
    static_cast<QCoreApplicationPrivate*>(QObjectPrivate::get(qApp))->addQtOptions(&qtOptions);
    // The session type is put back as soon as the list is filled, before a row is made or a test
    // runs.
    if (sessionSet)
        qputenv("XDG_SESSION_TYPE", session);
    else
        qunsetenv("XDG_SESSION_TYPE");
    QTest::addColumn<QStringList>("arguments");
    for (const QCommandLineOption& option : qtOptions) {
        QStringList arguments{QLatin1Char('-') + option.names().constFirst()};
        // A value name marks an option that takes a value, and any word will do for it here.
        if (!option.valueName().isEmpty())
            arguments << QStringLiteral("value");
        // The row is named after Qt's option before ours is appended. Ours shows that the right
        // number of words was skipped: one too few leaves "value" as a stray word, one too many
        // swallows --computer and leaves "blue" astray.
        QTest::newRow(qPrintable(arguments.join(QLatin1Char(' ')))) << (arguments << "--computer" << "blue");
    }
    // A nearly empty list would let the test pass while trying next to nothing.
    QVERIFY(qtOptions.size() > 10);
}

void TestProgramOptions::letsQtsOwnOptionsThrough()
{
    QFETCH(QStringList, arguments);
    arguments.prepend(QStringLiteral("pelvar"));
    const TProgramOptions options = ParseProgramOptions(arguments);
    QVERIFY2(options.outcome == Outcome::Play, qPrintable(options.message));
    // Blue, because red is the default and would not show that --computer was read.
    QCOMPARE(options.computer.piece, int(BluePiece));
}

// The message column holds the middle of the line; the program's name before it and the pointer to
// the help after it are checked for all rows by the test itself.
void TestProgramOptions::refusesWhatItDoesNotKnow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("level out of range") << QStringList{"--level", "4"} << "--level takes 1, 2 or 3, not '4'";
    QTest::newRow("level zero") << QStringList{"--level=0"} << "--level takes 1, 2 or 3, not '0'";
    QTest::newRow("no such colour") << QStringList{"--computer", "green"} << "--computer takes red or blue, not 'green'";
    // An empty value after the equals sign is a value, and a wrong one; the next row, with nothing
    // after the option, gets a different message.
    QTest::newRow("empty colour") << QStringList{"--computer="} << "--computer takes red or blue, not ''";
    QTest::newRow("value missing") << QStringList{"--computer"} << "--computer needs a value";
    // The word after --seed is taken as its value although it starts with a dash, so the message
    // is about the seed and not about an unknown option -1.
    QTest::newRow("negative seed") << QStringList{"--seed", "-1"} << "--seed takes a whole number";
    QTest::newRow("seed too large") << QStringList{"--seed", "18446744073709551616"} << "--seed takes a whole number";
    // The message names the option and not the word red after it: the first mistake is the one
    // reported.
    QTest::newRow("unknown long option") << QStringList{"--colour", "red"} << "unknown option '--colour'";
    QTest::newRow("unknown short option") << QStringList{"-x"} << "unknown option '-x'";
    // One dash is for Qt's options and -h; ours have two, as the manual writes them.
    QTest::newRow("ours with one dash") << QStringList{"-computer", "red"} << "unknown option '-computer'";
    QTest::newRow("help with one dash") << QStringList{"-help"} << "unknown option '-help'";
    QTest::newRow("version with one dash") << QStringList{"-version"} << "unknown option '-version'";
    QTest::newRow("a stray word") << QStringList{"red"} << "unexpected argument 'red'";
    // With no name after the dash it counts as an argument, not as an option.
    QTest::newRow("a lone dash") << QStringList{"-"} << "unexpected argument '-'";
    QTest::newRow("a value for a switch") << QStringList{"--clear-pieces=yes"} << "--clear-pieces takes no value";
}

// One line that starts with the program's name, says what was wrong and where help is.
void TestProgramOptions::refusesWhatItDoesNotKnow()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    arguments.prepend(QStringLiteral("pelvar"));
    const TProgramOptions options = ParseProgramOptions(arguments);
    QCOMPARE(options.outcome, Outcome::Refused);
    QVERIFY2(options.message.startsWith(QStringLiteral("pelvar: ") + message), qPrintable(options.message));
    QVERIFY(options.message.endsWith(QStringLiteral("(see pelvar --help)")));
    // Holds for the end of the message too, so whoever prints it has to add the line break.
    QVERIFY(!options.message.contains(QLatin1Char('\n')));
}

void TestProgramOptions::helpAndVersionComeFirst_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("--help") << QStringList{"--help"} << Outcome::Help;
    QTest::newRow("-h after a good option") << QStringList{"--computer", "red", "-h"} << Outcome::Help;
    // A level of 9 is refused on its own, so Help here shows that a request for help is answered
    // without the mistake after it getting in the way.
    QTest::newRow("--help before a bad one") << QStringList{"--help", "--level", "9"} << Outcome::Help;
    QTest::newRow("--version") << QStringList{"--version"} << Outcome::Version;
}

void TestProgramOptions::helpAndVersionComeFirst()
{
    QFETCH(QStringList, arguments);
    QFETCH(Outcome, outcome);
    arguments.prepend(QStringLiteral("pelvar"));
    QCOMPARE(ParseProgramOptions(arguments).outcome, outcome);
}

void TestProgramOptions::clearPiecesIsASwitch()
{
    QVERIFY(!ParseProgramOptions({"pelvar"}).clearPieces);
    // The switch stands before another option on purpose: if it took a value, it would swallow
    // --computer and red would be left as a stray word.
    const TProgramOptions options = ParseProgramOptions({"pelvar", "--clear-pieces", "--computer", "red"});
    QCOMPARE(options.outcome, Outcome::Play);
    QVERIFY(options.clearPieces);
    QVERIFY(options.computer.plays); // the next option read as an option, not as a value
}

// Creates the application object before the tables are filled, which the list of Qt's own options
// is read from.
QTEST_MAIN(TestProgramOptions)
#include "tst_programoptions.moc"
