// BoardKeyboard.cpp: the keyboard cursor's keys, its mark on the cell and its hand-over to the click.
#include "BoardKeyboard.h"

#include "BoardLook.h"
#include "ClickArming.h"
#include "Color.h"
#include "DottedOutline.h"
#include "Events.h"
#include "GameState.h"
#include "GradientControl.h"
#include "Gravity.h"
#include "PlayerInput.h"
#include "CellName.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

// The cursor's mark: a white dotted frame two pixels wide, inset in the cell, drawn over it.
// White dots show on the black, navy and maroon pieces and on the gradient's dark end alike.
class TCursorMark : public QWidget {
public:
    static constexpr int Inset = 3;

    explicit TCursorMark(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("keyboardCursor"));
        // Clicks go through to the cell beneath, and finding a cell by position skips it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor white(255, 255, 255);
        const QRect outer = rect().adjusted(Inset, Inset, -Inset, -Inset);
        DrawDottedOutline(painter, outer, white);
        DrawDottedOutline(painter, outer.adjusted(1, 1, -1, -1), white);
    }
};

bool isBoardKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return IsClickKey(key) || (key >= Qt::Key_1 && key <= Qt::Key_9);
    }
}

bool arrivedByKey(const QEvent& event)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

} // namespace

TBoardKeyboard::TBoardKeyboard(QWidget& frame, CellAt cellAt)
    : QObject(&frame)
    , m_frame(frame)
    , m_cellAt(std::move(cellAt))
    , m_mark(new TCursorMark(&frame))
{
    frame.installEventFilter(this);
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column)
            m_cellAt(row, column)->installEventFilter(this);
    MoveTo(m_row, m_column);
}

bool TBoardKeyboard::Shown() const
{
    return m_engaged && m_frame.hasFocus();
}

void TBoardKeyboard::Engage()
{
    m_engaged = true;
    showMark();
}

void TBoardKeyboard::MoveTo(int row, int column)
{
    m_row = std::clamp(row, 1, BoardSize);
    m_column = std::clamp(column, 1, BoardSize);
    m_mark->setGeometry(m_cellAt(m_row, m_column)->geometry());
    showMark();
    reportFocusedCell();
}

// A screen reader follows the cursor's cell as it would a focused control, whether or not
// the mark is drawn.
void TBoardKeyboard::reportFocusedCell()
{
    if (!m_frame.hasFocus() || !QAccessible::isActive())
        return;
    QAccessibleEvent event(m_cellAt(m_row, m_column), QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void TBoardKeyboard::showMark()
{
    m_mark->setVisible(Shown());
}

bool TBoardKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_frame) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            return keyPressed(key->key(), key->modifiers());
        }
        case QEvent::FocusIn:
            // Focus brought by Tab is seen at once; focus from a click shows nothing new.
            if (arrivedByKey(*event))
                m_engaged = true;
            showMark();
            // Qt reports the board itself as focused once the focus has arrived; the
            // cursor's cell follows, so that the screen reader lands on a cell.
            QMetaObject::invokeMethod(this, &TBoardKeyboard::reportFocusedCell, Qt::QueuedConnection);
            break;
        case QEvent::FocusOut: showMark(); break;
        default: break;
        }
        return false;
    }
    // A press on a cell brings the cursor there, as the mouse is where the player looks.
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        int row = 0;
        int column = 0;
        if (CellPosition(*watched, row, column))
            MoveTo(row, column);
    }
    return false;
}

bool TBoardKeyboard::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    // The board holds the focus unseen from the start of a game; Tab, which would bring
    // it there, shows the cursor where the focus already is. Qt then moves the focus on.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && TakesPlayerInput(m_frame))
        Engage();
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || !isBoardKey(key))
        return false; // shortcuts and the like
    if (!TakesPlayerInput(m_frame))
        return true; // hidden, fading or behind a dialog: the key does nothing
    // Enter and Space claim only a cursor the player has seen: before the first key that
    // moves it they do nothing on the board, as they always did.
    if (IsClickKey(key)) {
        if (!m_engaged)
            return false;
        ClaimAt(m_row, m_column);
        return true;
    }
    int row = m_row;
    int column = m_column;
    switch (key) {
    case Qt::Key_Left: --column; break;
    case Qt::Key_Right: ++column; break;
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Home: column = 1; break;
    case Qt::Key_End: column = BoardSize; break;
    default:
        if (key < Qt::Key_1 || key > Qt::Key_9)
            return false;
        column = key - Qt::Key_0;
        m_engaged = true;
        if (FillDown)
            playColumn(column);
        else
            MoveTo(row, column);
        return true;
    }
    m_engaged = true;
    MoveTo(row, column);
    return true;
}

// With gravity a column is played at its lowest free cell; a full column is played at its
// top, which the move rules refuse with their beep.
void TBoardKeyboard::playColumn(int column)
{
    // Free as the move rules see it: by the cell's colour.
    ClaimAt(DropRow(column, [this](int row, int c) { return m_cellAt(row, c)->Color1() == EmptyCellColour; }),
            column);
}

void TBoardKeyboard::ClaimAt(int row, int column)
{
    MoveTo(row, column);
    TGradientControl* cell = m_cellAt(m_row, m_column);
    CallHandler(cell->OnClick, cell);
}
