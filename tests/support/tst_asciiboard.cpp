// tst_asciiboard.cpp: the test boards parse as drawn, and a typo fails instead of passing as empty.
#include "AsciiBoard.h"

#include <QTest>

#include <stdexcept>

// Feeds drawings to ParseBoard in two data-driven tests. Qt Test runs each slot once per row of
// the slot with the same name plus _data. The accepted drawings all show one position, so a single
// hand-filled matrix serves every row; the rejected ones must each throw std::invalid_argument.
// Positions are compared through DrawBoard, so a mismatch is reported as text.
class TestAsciiBoard : public QObject {
    Q_OBJECT
private slots:
    void parsesBothForms_data();
    void parsesBothForms();
    void refusesWhatItDoesNotKnow_data();
    void refusesWhatItDoesNotKnow();
};

void TestAsciiBoard::parsesBothForms_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("lines separated by newlines")
        << "B........\n.R.......\n.........\n.........\n.........\n.........\n.........\n.........\n.......3R";
    // The compiler joins these literals into 81 characters with no newline, so rows can be told
    // apart only by counting nine cells each.
    QTest::newRow("nine adjacent literals")
        << "B........"
           ".R......."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           ".......3R";
    // Spaces before a row and a newline after the last are accepted here, while a space between
    // cells is refused below.
    QTest::newRow("indented lines") << "  B........\n  .R.......\n  .........\n  .........\n  .........\n"
                                       "  .........\n  .........\n  .........\n  .......3R\n";
}

void TestAsciiBoard::parsesBothForms()
{
    QFETCH(QString, picture);
    const TMatrix position = ParseBoard(picture.toUtf8().constData());
    TMatrix expected;
    expected(1, 1) = BluePiece;
    expected(2, 2) = RedPiece;
    // Row comes first, then column: the 3 is the eighth character of the ninth line.
    expected(9, 8) = 3;
    expected(9, 9) = RedPiece;
    QCOMPARE(DrawBoard(position), DrawBoard(expected));
    // Round trip: whatever layout DrawBoard writes, ParseBoard has to read back to the same
    // position.
    QCOMPARE(DrawBoard(ParseBoard(DrawBoard(position).toUtf8().constData())), DrawBoard(expected));
}

void TestAsciiBoard::refusesWhatItDoesNotKnow_data()
{
    QTest::addColumn<QString>("picture");
    QTest::newRow("lower-case b")
        << "........."
           "........."
           "........."
           "........."
           "....b...."
           "........."
           "........."
           "........."
           ".........";
    QTest::newRow("letter O for an empty cell")
        << "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "O........";
    // The fifth row is nine characters long with its space, so checking line lengths alone would
    // let it through.
    QTest::newRow("space inside a row")
        << ".........\n.........\n.........\n.........\nBB. .....\n.........\n.........\n.........\n.........";
    QTest::newRow("eight rows") << ".........\n.........\n.........\n.........\n.........\n.........\n.........\n.........";
    QTest::newRow("a row of ten") << "..........\n.........\n.........\n.........\n.........\n.........\n.........\n.........\n.........";
    // Eight full rows and one of eight make 8 * 9 + 8 = 80, one cell short of a board.
    QTest::newRow("80 adjacent cells")
        << "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........."
           "........";
    QTest::newRow("nothing") << "";
}

void TestAsciiBoard::refusesWhatItDoesNotKnow()
{
    QFETCH(QString, picture);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ParseBoard(picture.toUtf8().constData()));
}

QTEST_APPLESS_MAIN(TestAsciiBoard)
#include "tst_asciiboard.moc"
