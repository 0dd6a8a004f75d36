// ClearPieces.h: the clear-pieces look ("Tydliga pjäser"): a white shape on every piece, a ring
// on blue and a cross on red, so that no one needs the colours to tell them apart, and the
// winning run outlined. Drawn over the cells, under the keyboard cursor; off, it draws nothing.
#pragma once

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class TDesktopContrast;
class TGradientControl;

class TClearPieces : public QWidget {
    Q_OBJECT
public:
    // Drawn without smoothing, every pixel of them has one of these colours. White stands out
    // from every shade of the pieces; the outline's orange from them and from the white grid
    // lines and cursor beside it (at least 3 : 1 each way).
    static constexpr QRgb ShapeColour = 0xffffffff;
    static constexpr QRgb OutlineColour = 0xffe66400;
    // The shapes, centred in the cell: a white cell centre is a cross, a white pixel this far
    // right of it on a cell whose centre is not white a ring.
    static constexpr int RingRadius = 14;
    // The outline's width along the cell's edges.
    static constexpr int OutlineWidth = 2;

    // The cell at row and column 1..9 of the board it lies over.
    using CellAt = std::function<TGradientControl*(int row, int column)>;
    TClearPieces(QWidget& board, CellAt cellAt);

    bool On() const { return !isHidden(); }
    void SetOn(bool on);
    // The look as the program starts: on when the command line asks for it, which is the
    // player's own choice; otherwise following the desktop's wish for high contrast.
    void Start(TDesktopContrast& desktop, bool askedFor);
    // The player's own choice (Ctrl+T): from now on the desktop's setting no longer switches it.
    void Choose(bool on);

    // The run that won, as the rules found it at the moment of the win: later rule changes,
    // or a new game's defaults while the old board still shows, do not move it.
    void OutlineWinningRun(std::vector<std::pair<int, int>> cells);
    // A new position, or the win taken back.
    void ClearWinningRun();

signals:
    // The player's own choice, made (Choose).
    void Chosen(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followDesktop(bool highContrast);

    CellAt m_cellAt;
    bool m_chosen = false; // by the player, in this run
    std::vector<std::pair<int, int>> m_winningRun; // row, column
};
