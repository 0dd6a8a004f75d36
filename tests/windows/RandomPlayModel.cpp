// RandomPlayModel.cpp: the model's moves, wins and moves taken back, and the picture of its board.
#include "RandomPlayModel.h"

#include "BoardLayout.h"

#include <cmath>
#include <optional>
#include <tuple>

namespace {

// The gradient of a piece: the first colour's channel falls from 128 towards black over the
// cell's 57 rows; no row value is ever a tie, so plain rounding is exact.
int gradientValue(int y)
{
    // Row 0 gives 128 and row 56, the last, gives 128 - 125.75 = 2.25, rounded to 2. The 57.0
    // keeps the division from being cut to whole numbers.
    return static_cast<int>(std::lround(128.0 - 128.0 * y / 57.0));
}

} // namespace

namespace RandomPlay {

// Tries each cell as the end of a run in each direction the rules allow, and returns the piece
// code of the run with the smallest key, or 0 when there is none. Tuples compare from the left, so
// direction decides first, then the line, then the place along it. Since only the colour is
// returned, this order matters only when both colours have a run.
int Model::firstRun() const
{
    using Key = std::tuple<int, int, int>;
    std::optional<Key> best;
    int colour = 0;
    const int n = rules.rowLength;
    struct Direction {
        bool on;
        int dr; // step back along the run, towards where the scan came from
        int dc;
        int order;
    };
    const Direction directions[] = {
        {rules.horizontal, 0, -1, 0},
        {rules.vertical, -1, 0, 1},
        {rules.diagonalMinus, -1, -1, 2},
        {rules.diagonalPlus, -1, 1, 3},
    };
    for (const Direction& d : directions) {
        if (!d.on)
            continue;
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) {
                const int code = board[r][c];
                if (code == 0)
                    continue;
                // Looks back over the n - 1 cells before this one. With n = 5, a row's run ending
                // at column 7 needs columns 6, 5, 4 and 3; one ending at column 4 would need
                // column 0, and the range test stops it before the board is read.
                bool complete = true;
                for (int k = 1; k < n && complete; ++k) {
                    const int rr = r + k * d.dr;
                    const int cc = c + k * d.dc;
                    complete = rr >= 1 && rr <= 9 && cc >= 1 && cc <= 9 && board[rr][cc] == code;
                }
                if (!complete)
                    continue;
                Key key;
                switch (d.order) {
                case 0: key = {0, r, c}; break;                   // rows top down, left to right
                case 1: key = {1, c, r}; break;                   // columns left to right, downwards
                // c - r is constant along this diagonal. The corner (1,9) gives 5 - 8 = -3 and
                // (9,1) gives 13, so the top right comes first.
                case 2: key = {2, 5 - (c - r), r}; break;         // starting top right, downwards
                default: key = {3, r + c, r}; break;              // starting top left, downwards
                }
                if (!best || key < *best) {
                    best = key;
                    colour = code;
                }
            }
        }
    }
    return colour;
}

void Model::clickCell(QPoint framePoint)
{
    int row = 0;
    int column = 0;
    // A point outside the cells changes nothing; on a cell the cursor moves even if the claim is
    // then refused.
    if (!BoardLayout::cellAt(framePoint, row, column))
        return;
    cursor.moveTo(row, column);
    claim(row, column);
}

// Returns the cell that was claimed as row * 10 + column, so 47 for row 4, column 7, and 0 when
// the key claimed nothing. A refused claim also returns its cell.
int Model::boardKey(BoardKey key, int digit)
{
    if (key == BoardKey::Claim) {
        // Until another board key has engaged the cursor, Enter and Space do nothing, not even
        // beep.
        if (!cursor.engaged)
            return 0;
        claim(cursor.row, cursor.column);
        return cursor.row * 10 + cursor.column;
    }
    cursor.engaged = true;
    switch (key) {
    case BoardKey::Left: cursor.moveTo(cursor.row, cursor.column - 1); return 0;
    case BoardKey::Right: cursor.moveTo(cursor.row, cursor.column + 1); return 0;
    case BoardKey::Up: cursor.moveTo(cursor.row - 1, cursor.column); return 0;
    case BoardKey::Down: cursor.moveTo(cursor.row + 1, cursor.column); return 0;
    case BoardKey::Home: cursor.moveTo(cursor.row, 1); return 0;
    case BoardKey::End: cursor.moveTo(cursor.row, 9); return 0;
    default: break;
    }
    // Without gravity a digit only picks the column within the cursor's row; claiming takes a
    // further key.
    if (!rules.fillDown) {
        cursor.moveTo(cursor.row, digit);
        return 0;
    }
    // With gravity the column's lowest free cell; a full column is tried at its top, and refused.
    int row = 9;
    // With rows 9 and 8 of column 4 taken, digit 4 stops at row 7 and the result is 74.
    while (row > 1 && board[row][digit] != 0)
        --row;
    cursor.moveTo(row, digit);
    claim(row, digit);
    return row * 10 + digit;
}

void Model::claim(int row, int column)
{
    // Only the player's own clicks and keys come through here. playAgain calls play() directly,
    // because it also has to make the computer's moves.
    if (computerToMove()) {
        ++beeps;
        return;
    }
    play(row, column);
}

void Model::play(int row, int column)
{
    // After the end of a game a move is ignored silently; the beep below is for a cell refused
    // during play.
    if (!active)
        return;
    if (!accepts(row, column)) {
        ++beeps;
        return;
    }
    board[row][column] = redToMove ? 2 : 1;
    // Recorded once the piece is on the board, as the entry reads its code from there.
    history.record({row, column, board[row][column]});
    if (const int won = firstRun()) {
        winner = won;
        label = QStringLiteral("Vinnare: ") + (won == 1 ? blueName + QStringLiteral(" (blå)")
                                                        : redName + QStringLiteral(" (röd)"));
        // Returns before the turn passes on, so redToMove still names the winner's side.
        active = false;
        return;
    }
    redToMove = !redToMove;
    label = redToMove ? redName : blueName;
}

bool Model::acceptsAny() const
{
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (accepts(r, c))
                return true;
    return false;
}

bool Model::takeBack()
{
    if (history.made == 0)
        return false;
    // Takes back at least one move, and goes on while that leaves the computer to move. If the
    // computer plays red and has just answered, its reply goes first and then blue's move, so the
    // player is to move again.
    do {
        // Only the count goes down; the move stays in the list for playAgain.
        const History::Move move = history.moves[--history.made];
        board[move.row][move.column] = 0;
        redToMove = move.piece == 2;
        // The move may have ended the game, so play is open again. winner keeps its value.
        active = true;
        label = redToMove ? redName : blueName;
    } while (computerToMove() && history.made > 0);
    return true;
}

bool Model::playAgain()
{
    if (history.made == history.moves.size())
        return false;
    // Copied, because play() records into this same history.
    const History::Move move = history.moves[history.made];
    play(move.row, move.column);
    // The counterpart of takeBack: a computer's reply that was taken back along with the player's
    // move is made again from the history, not worked out anew.
    if (computerToMove() && history.made < history.moves.size()) {
        const History::Move reply = history.moves[history.made];
        play(reply.row, reply.column);
    }
    return true;
}

QImage expectedBoardPicture(const Model& model, bool cursorShown)
{
    QImage picture(BoardLayout::frameSize, QImage::Format_RGB32);
    // Whatever no cell covers stays white.
    picture.fill(qRgb(255, 255, 255));
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const QRect cell = BoardLayout::cellRect(r, c);
            for (int y = 0; y < cell.height(); ++y) {
                // An empty cell is black all over. Otherwise the value goes into the red channel
                // for code 2 and the blue one for code 1, so the top row of a blue piece is (0, 0,
                // 128).
                const int v = model.board[r][c] == 0 ? 0 : gradientValue(y);
                const QRgb colour = model.board[r][c] == 2 ? qRgb(v, 0, 0) : qRgb(0, 0, v);
                for (int x = 0; x < cell.width(); ++x)
                    picture.setPixel(cell.left() + x, cell.top() + y, colour);
            }
        }
    }
    if (cursorShown) {
        // Two frames, three and four pixels in from the cell's edges; a dot wherever the
        // cell's own x + y is even.
        const QRect cell = BoardLayout::cellRect(model.cursor.row, model.cursor.column);
        for (int inset : {3, 4}) {
            // QRect's right and bottom are the last pixels inside, hence the <= in the loops. In a
            // cell 57 rows high, inset 3 gives a frame from row 3 to row 53.
            const QRect frame = QRect(QPoint(0, 0), cell.size()).adjusted(inset, inset, -inset, -inset);
            for (int y = frame.top(); y <= frame.bottom(); ++y) {
                for (int x = frame.left(); x <= frame.right(); ++x) {
                    const bool onFrame = x == frame.left() || x == frame.right() || y == frame.top() || y == frame.bottom();
                    // Counted from the cell's corner, not the picture's, so the dots fall alike in
                    // each cell: (3,3) gets one, (4,3) does not.
                    if (onFrame && (x + y) % 2 == 0)
                        picture.setPixel(cell.left() + x, cell.top() + y, qRgb(255, 255, 255));
                }
            }
        }
    }
    return picture;
}

} // namespace RandomPlay
