// tst_computer.cpp: a game against the computer: who is asked for a name, whole games at every
// level by mouse and keyboard, the player's clicks refused on the computer's turn, taking back
// and making again both moves, and a move that waits for a dialog or is dropped by a new position.
#include "Beep.h"
#include "BoardKeyboard.h"
#include "EngineLevels.h"
#include "GameSession.h"
#include "SharedPositions.h"
#include "Gravity.h"
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "aboutWin.h"

using namespace MainWindowTesting;

namespace {

const QKeyCombination TakeBack = Qt::CTRL | Qt::Key_Z;
const QKeyCombination MakeAgain = Qt::CTRL | Qt::Key_Y;

// Long enough that the computer's move never comes while a test looks at its turn.
constexpr int NeverDuringTheTest = 600000;

// No pause unless a test asks for one: the computer moves as soon as it has chosen.
TComputerSeat seat(std::int32_t piece, int level = 2, int pauseMs = 0)
{
    TComputerSeat computer;
    computer.plays = true;
    computer.piece = piece;
    computer.level = level;
    computer.pauseMs = pauseMs;
    computer.seed = 20261217;
    return computer;
}

// Starts the position as a scenario would: the floor of taking back, blue to move.
void loadPosition(TmainFrm& window, const char* picture)
{
    window.ReadMatrix(ParseBoard(picture));
    window.playdesk->Restart();
    RedToMove = false;
    GameActive = true;
    window.lblPlayer->setText(BlueName);
}

} // namespace

class TestComputer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void onlyThePlayersNameIsAsked_data();
    void onlyThePlayersNameIsAsked();
    void aWholeGameAtEachLevel_data();
    void aWholeGameAtEachLevel();
    void theComputersTurnRefusesThePlayer_data();
    void theComputersTurnRefusesThePlayer();
    void bothMovesGoBackAndComeAgain();
    void aWinOfTheComputersTakenBack();
    void aNewPositionDropsItsMove_data();
    void aNewPositionDropsItsMove();
    void itsMoveWaitsForAnOpenDialog();

private:
    // A window with the computer seated, through its first new game: one name prompt, answered
    // with `name`, then the options, answered by `options` or OK.
    void startAgainst(const TComputerSeat& computer, const QString& name = QStringLiteral("Anna"),
                      std::function<void(ToptionsFrm*)> options = {}, QStringList* prompts = nullptr);
    TGameSession& computer() { return sessionOf(*m_window); }

    std::unique_ptr<TmainFrm> m_window;
};

void TestComputer::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
}

void TestComputer::cleanup()
{
    m_window.reset();
}

void TestComputer::startAgainst(const TComputerSeat& computer, const QString& name,
                                std::function<void(ToptionsFrm*)> options, QStringList* prompts)
{
    m_window = newMainWindow();
    sessionOf(*m_window).Seat(computer);
    startShown(*m_window, [&](ModalDriver& driver) {
        driver.expect<TpibFrm>(
            [&](TpibFrm* dialog) {
                if (prompts)
                    *prompts << dialog->lbl->text();
                UserInput::type(name);
                UserInput::key(Qt::Key_Return);
            },
            QStringLiteral("Nytt spel"));
        driver.expect<ToptionsFrm>(
            [options](ToptionsFrm* dialog) {
                if (options)
                    options(dialog);
                else
                    UserInput::key(Qt::Key_Return);
            },
            QStringLiteral("Alternativ"));
    });
}

void TestComputer::onlyThePlayersNameIsAsked_data()
{
    QTest::addColumn<int>("computerPiece");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("blue");
    QTest::addColumn<QString>("red");
    QTest::newRow("the computer plays red") << int(RedPiece) << "Ange namnet på den blåa spelaren:" << "Anna"
                                            << "Datorn";
    QTest::newRow("the computer plays blue") << int(BluePiece) << "Ange namnet på den röda spelaren:" << "Datorn"
                                             << "Anna";
}

// One prompt, for the player's colour; the computer is "Datorn". Playing blue, it opens the
// game as soon as the window has faded in, and the player is to move.
void TestComputer::onlyThePlayersNameIsAsked()
{
    QFETCH(int, computerPiece);
    QFETCH(QString, prompt);
    QFETCH(QString, blue);
    QFETCH(QString, red);
    QStringList prompts;
    startAgainst(seat(computerPiece), QStringLiteral("Anna"), {}, &prompts);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(prompts, QStringList{prompt});
    QCOMPARE(BlueName, blue);
    QCOMPARE(RedName, red);
    QTRY_COMPARE(PieceCount(Board), computerPiece == BluePiece ? 1 : 0);
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
    QCOMPARE(RedToMove, computerPiece == BluePiece);
    QVERIFY_BOARD_MATCHES_CELLS(*m_window->playdesk);
    QVERIFY(!computer().Busy());
}

void TestComputer::aWholeGameAtEachLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("byKeyboard");
    for (int level = 1; level <= EngineLevelCount; ++level) {
        const QByteArray name = EngineLevelName(level).toUtf8();
        QTest::newRow(name + ", mouse") << level << false;
        QTest::newRow(name + ", keys with gravity") << level << true;
    }
}

// The player claims the first free cell from the bottom left (by click), or drops into the
// first column with room (by digit key, gravity on); the computer answers each move until the
// game ends. Every move of the computer's is one piece, legal, drawn, and hands the turn back.
// The strongest level beats such a player.
void TestComputer::aWholeGameAtEachLevel()
{
    QFETCH(int, level);
    QFETCH(bool, byKeyboard);
    startAgainst(seat(RedPiece, level), QStringLiteral("Anna"), byKeyboard ? turnGravityOn : nullptr);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(FillDown, byKeyboard);

    while (GameActive && PieceCount(Board) < BoardSize * BoardSize) {
        QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
        const int before = PieceCount(Board);
        if (byKeyboard) {
            int column = 1;
            while (Board(1, column) != Empty)
                ++column;
            UserInput::key(Qt::Key_0 + column);
        } else {
            int index = 0;
            while (Board(BoardSize - index / BoardSize, index % BoardSize + 1) != Empty)
                ++index;
            UserInput::click(cell(*m_window, BoardSize - index / BoardSize, index % BoardSize + 1));
        }
        QCOMPARE(PieceCount(Board), before + 1);
        if (!GameActive || PieceCount(Board) == BoardSize * BoardSize)
            break;
        QCOMPARE(m_window->lblPlayer->text(), QString("Datorn"));
        QTRY_COMPARE_WITH_TIMEOUT(PieceCount(Board), before + 2, 30000);
        QVERIFY_BOARD_MATCHES_CELLS(*m_window->playdesk);
        QVERIFY(!computer().Busy() || !GameActive);
    }
    for (int row = 1; row <= BoardSize; ++row) {
        for (int column = 1; column <= BoardSize; ++column)
            QVERIFY(!FillDown || Board(row, column) == Empty || IsSupported(Board, row, column));
    }
    if (GameActive)
        return; // a full board: nobody won
    const QString winner = Winner == RedPiece ? QStringLiteral("Vinnare: Datorn (röd)") : QStringLiteral("Vinnare: Anna (blå)");
    QCOMPARE(m_window->lblPlayer->text(), winner);
    QVERIFY2(announced(*m_window).contains(". " + winner + ", "), qPrintable(announced(*m_window)));
    if (level == EngineLevelCount)
        QCOMPARE(Winner, RedPiece);
}

void TestComputer::theComputersTurnRefusesThePlayer_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("a click") << false;
    QTest::newRow("Space on the cursor's cell") << true;
}

// While the computer is to move, a free cell is refused with the beep and the words a refused
// move gets; a hint is not given either.
void TestComputer::theComputersTurnRefusesThePlayer()
{
    QFETCH(bool, byKey);
    startAgainst(seat(RedPiece, 2, NeverDuringTheTest));
    if (QTest::currentTestFailed())
        return;
    UserInput::click(cell(*m_window, 9, 1));
    QVERIFY(computer().Busy());
    const QString position = DrawBoard(Board);
    const int beeps = BeepCount();
    if (byKey) {
        UserInput::key(Qt::Key_Right); // the cursor, shown, from 9,1 to 9,2
        UserInput::key(Qt::Key_Space);
    } else {
        UserInput::click(cell(*m_window, 9, 2));
    }
    QCOMPARE(BeepCount(), beeps + 1);
    QCOMPARE(DrawBoard(Board), position);
    QCOMPARE(announced(*m_window), QString("Ogiltigt drag. Rad 9, kolumn 2: tom"));
    QCOMPARE(m_window->lblPlayer->text(), QString("Datorn"));

    const TBoardKeyboard& keyboard = *m_window->playdesk->Keyboard;
    const QPoint cursor(keyboard.Column(), keyboard.Row());
    UserInput::windowKey(m_window.get(), Qt::CTRL | Qt::Key_H);
    // The computer's choice made, its move held by the pause: a hint asked for now would still
    // be searching, or on its way to the cursor.
    QTRY_VERIFY(!searchRunning(*m_window));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(QPoint(keyboard.Column(), keyboard.Row()), cursor);
}

// Against the computer, Ctrl+Z takes back its reply with the player's move, and Ctrl+Y brings
// both back; the computer does not think again in between.
void TestComputer::bothMovesGoBackAndComeAgain()
{
    startAgainst(seat(RedPiece));
    if (QTest::currentTestFailed())
        return;
    const QImage emptyBoard = m_window->playdesk->grab().toImage();
    UserInput::click(cell(*m_window, 9, 5));
    QTRY_COMPARE(PieceCount(Board), 2);
    const QString answered = DrawBoard(Board);
    const QImage answeredBoard = m_window->playdesk->grab().toImage();

    UserInput::windowKey(m_window.get(), TakeBack);
    QCOMPARE(PieceCount(Board), 0);
    QCOMPARE(m_window->playdesk->grab().toImage(), emptyBoard);
    QVERIFY(!RedToMove);
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
    QVERIFY(!computer().Busy());

    UserInput::windowKey(m_window.get(), MakeAgain);
    QCOMPARE(DrawBoard(Board), answered);
    QCOMPARE(m_window->playdesk->grab().toImage(), answeredBoard);
    QVERIFY(!RedToMove);
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
    QVERIFY(!computer().Busy());
}

// The computer's win is taken back with the player's move before it; made again, both come
// back and the computer has won again.
void TestComputer::aWinOfTheComputersTakenBack()
{
    startAgainst(seat(RedPiece, 1));
    if (QTest::currentTestFailed())
        return;
    // Red's open three: blocked at one end, it wins at the other.
    loadPosition(*m_window, "........."
                            "........."
                            "........."
                            "........."
                            "........."
                            "........."
                            "........."
                            "BBB......"
                            ".RRR...BB");
    UserInput::click(cell(*m_window, 9, 1));
    QTRY_VERIFY(!GameActive);
    QCOMPARE(Board(9, 5), RedPiece);
    QCOMPARE(m_window->lblPlayer->text(), QString("Vinnare: Datorn (röd)"));
    QCOMPARE(announced(*m_window), QString("Rad 9, kolumn 5: röd. Vinnare: Datorn (röd), rad 9, kolumn 2–5"));

    UserInput::windowKey(m_window.get(), TakeBack);
    QVERIFY(GameActive);
    QCOMPARE(Board(9, 1), Empty);
    QCOMPARE(Board(9, 5), Empty);
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
    QVERIFY_BOARD_MATCHES_CELLS(*m_window->playdesk);

    UserInput::windowKey(m_window.get(), MakeAgain);
    QVERIFY(!GameActive);
    QCOMPARE(Board(9, 1), BluePiece);
    QCOMPARE(Board(9, 5), RedPiece);
    QCOMPARE(m_window->lblPlayer->text(), QString("Vinnare: Datorn (röd)"));
}

void TestComputer::aNewPositionDropsItsMove_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("taking the move back") << "Ctrl+Z";
    QTest::newRow("a new game") << "Ctrl+N";
    QTest::newRow("a scenario") << "Ctrl+R";
}

// A move the computer is thinking about, or waiting to make, never reaches the position that
// follows: the player's move taken back, a new game, a scenario.
void TestComputer::aNewPositionDropsItsMove()
{
    QFETCH(QString, how);
    constexpr int pause = 300;
    startAgainst(seat(RedPiece, 3, pause));
    if (QTest::currentTestFailed())
        return;
    UserInput::click(cell(*m_window, 9, 5));
    QVERIFY(computer().Busy());
    if (how == "Ctrl+Z") {
        UserInput::windowKey(m_window.get(), TakeBack);
    } else {
        ModalDriver driver;
        if (how == "Ctrl+N") {
            expectQuestion(driver, QStringLiteral("Nytt spel"), Answer::Yes);
            driver.expect<TpibFrm>([](TpibFrm*) { UserInput::key(Qt::Key_Return); }, QStringLiteral("Nytt spel"));
            driver.expect<ToptionsFrm>([](ToptionsFrm*) { UserInput::key(Qt::Key_Return); },
                                       QStringLiteral("Alternativ"));
        } else {
            expectQuestion(driver, QStringLiteral("Alternativ"), Answer::Yes);
        }
        UserInput::windowKey(m_window.get(), QKeySequence(how)[0]);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    }
    QVERIFY(!computer().Busy());
    QVERIFY(!RedToMove);
    const QString position = DrawBoard(Board);
    QTest::qWait(3 * pause); // past the time the dropped move was due
    QCOMPARE(DrawBoard(Board), position);
    QVERIFY_BOARD_MATCHES_CELLS(*m_window->playdesk);
}

// A move that falls due while a dialog is open is made once it has closed.
void TestComputer::itsMoveWaitsForAnOpenDialog()
{
    constexpr int pause = 100;
    startAgainst(seat(RedPiece, 1, pause));
    if (QTest::currentTestFailed())
        return;
    UserInput::click(cell(*m_window, 9, 5));
    int piecesBehindTheDialog = -1;
    ModalDriver driver;
    driver.expect<TaboutFrm>(
        [&](TaboutFrm* about) {
            QTest::qWait(5 * pause); // well past its pause: a level-1 move takes milliseconds
            piecesBehindTheDialog = PieceCount(Board);
            UserInput::click(about->btnOK);
        },
        QString());
    UserInput::windowKey(m_window.get(), QKeyCombination(Qt::Key_F1));
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QCOMPARE(piecesBehindTheDialog, 1);
    QTRY_COMPARE(PieceCount(Board), 2);
    QCOMPARE(m_window->lblPlayer->text(), QString("Anna"));
}

QTEST_MAIN(TestComputer)
#include "tst_computer.moc"
