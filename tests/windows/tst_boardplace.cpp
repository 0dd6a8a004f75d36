// tst_boardplace.cpp: the board's place over many new games, and the right-anchored controls, on one screen size.
#include "MainWindowTesting.h"

#include <QLabel>
#include <QSet>

#include <algorithm>

using namespace MainWindowTesting;

namespace {

// The range of the board's top and left edges on each screen the test runs on. The board
// keeps the top 120 pixels free and never touches the right or bottom edge; on a screen too
// small for that it stays on screen where it fits, at 0 where it does not.
struct Placement {
    QSize screen;
    int topMin, topMax, leftMin, leftMax;
};

const Placement placements[] = {
    {{1920, 1080}, 120, 556, 0, 1360},
    {{1024, 643}, 120, 120, 0, 464},  // exactly 643 high: the top is always 120
    {{559, 800}, 120, 276, 0, 0},     // exactly 559 wide: the left is always 0
    {{500, 600}, 77, 77, 0, 0},       // too low to keep 120 free: the board ends at the bottom
    {{400, 400}, 0, 0, 0, 0},         // smaller than the board: in the top left corner
};

constexpr int games = 50;

} // namespace

class TestBoardPlace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void boardStaysInItsRangeOverManyNewGames();

private:
    Placement m_expected{};
};

void TestBoardPlace::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    const QSize screen = screenSize();
    bool known = false;
    for (const Placement& placement : placements) {
        if (placement.screen == screen) {
            m_expected = placement;
            known = true;
        }
    }
    QVERIFY2(known, qPrintable(QString("no expectations for a %1 x %2 screen")
                                   .arg(screen.width())
                                   .arg(screen.height())));
    // The placement rule the other window tests check against agrees with this screen's row.
    QCOMPARE(BoardLayout::placeRange(screen),
             QRect(QPoint(m_expected.leftMin, m_expected.topMin), QPoint(m_expected.leftMax, m_expected.topMax)));
}

void TestBoardPlace::boardStaysInItsRangeOverManyNewGames()
{
    TmainFrm window;
    QSet<int> tops;
    QSet<int> lefts;
    for (int game = 0; game < games; ++game) {
        runNewGame(window, "Anna", "Bertil");
        if (QTest::currentTestFailed())
            return;

        const QPoint place = window.playdesk->pos();
        QVERIFY2(place.y() >= m_expected.topMin && place.y() <= m_expected.topMax
                     && place.x() >= m_expected.leftMin && place.x() <= m_expected.leftMax,
                 qPrintable(QString("game %1: board at left %2, top %3")
                                .arg(game)
                                .arg(place.x())
                                .arg(place.y())));
        QCOMPARE(window.playdesk->size(), BoardLayout::frameSize);
        tops << place.y();
        lefts << place.x();
    }
    // The place is chosen anew each time, across the whole range: the values seen cover at
    // least half of it (a uniform choice falls short of that far less than once in 10^9).
    const auto spread = [](const QSet<int>& seen) {
        return *std::max_element(seen.begin(), seen.end()) - *std::min_element(seen.begin(), seen.end());
    };
    QVERIFY2(spread(tops) * 2 >= m_expected.topMax - m_expected.topMin,
             qPrintable(QString("tops spread over %1 only").arg(spread(tops))));
    QVERIFY2(spread(lefts) * 2 >= m_expected.leftMax - m_expected.leftMin,
             qPrintable(QString("lefts spread over %1 only").arg(spread(lefts))));

    // The window covers the screen; the buttons and the clock keep their distance from its
    // right edge as laid out for a window 1017 wide.
    const int w = screenSize().width();
    QCOMPARE(window.geometry(), QRect(QPoint(0, 0), screenSize()));
    QCOMPARE(window.bg->geometry(), window.rect());
    const QList<QPair<QWidget*, QPoint>> anchored{
        {window.btnNewGame, {w - 633, 16}}, {window.btnOptions, {w - 521, 16}},
        {window.btnScenario, {w - 409, 16}}, {window.btnAbout, {w - 297, 16}},
        {window.btnExit, {w - 185, 16}},     {window.lblClock, {w - 65, 26}}};
    for (const auto& [control, topLeft] : anchored)
        QCOMPARE(control->pos(), topLeft);
    QCOMPARE(window.lblPlayer->pos(), QPoint(16, 16));
}

QTEST_MAIN(TestBoardPlace)
#include "tst_boardplace.moc"
