// BoardKeyboard.h: play on the board without a mouse: a cursor that keys move and that
// claims its cell through the cell's own click.
#pragma once

#include <QObject>

#include <functional>

class QWidget;
class TGradientControl;

class TBoardKeyboard : public QObject {
    Q_OBJECT
public:
    static constexpr int CentreRow = 5;
    static constexpr int CentreColumn = 5;

    // The cell at row and column 1..9 of the board.
    using CellAt = std::function<TGradientControl*(int row, int column)>;
    TBoardKeyboard(QWidget& frame, CellAt cellAt);

    int Row() const { return m_row; }
    int Column() const { return m_column; }
    // Whether the cursor's mark is on screen: engaged, and the board has the focus.
    bool Shown() const;

    // Shows the cursor from now on, as the first key that moves it would.
    void Engage();
    void MoveTo(int row, int column);
    // A new position on the board: the cursor goes back to the centre cell.
    void Restart() { MoveTo(CentreRow, CentreColumn); }
    // Moves the cursor to the cell and claims it through the cell's click.
    void ClaimAt(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void playColumn(int column);
    void showMark();
    void reportFocusedCell();

    QWidget& m_frame;
    CellAt m_cellAt;
    QWidget* m_mark = nullptr;
    int m_row = CentreRow;
    int m_column = CentreColumn;
    bool m_engaged = false;
};
