// mainWin.cpp: the main window's layout and the loading of a whole position onto the board.
#include "mainWin.h"

#include "Color.h"
#include "GameState.h"
#include "GradientControl.h"
#include "frame.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

TmainFrm* mainFrm = nullptr;

namespace {

void setBackground(QWidget& widget, TColor colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ToQColor(colour));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

TmainFrm::TmainFrm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(QStringLiteral("Pelvar"));
    resize(1017, 661);
    setBackground(*this, clBlack);

    lblPlayer = new QLabel(this);
    lblPlayer->setObjectName(QStringLiteral("lblPlayer"));
    // Player names are shown as typed, never interpreted as markup.
    lblPlayer->setTextFormat(Qt::PlainText);
    QFont playerFont(QStringLiteral("Tahoma"));
    playerFont.setPixelSize(43);
    lblPlayer->setFont(playerFont);
    QPalette playerPalette = lblPlayer->palette();
    playerPalette.setColor(QPalette::WindowText, ToQColor(clBlack));
    lblPlayer->setPalette(playerPalette);
    lblPlayer->setText(QStringLiteral("Ingen spelare"));
    lblPlayer->move(16, 16);
    lblPlayer->adjustSize();

    playdesk = new TFrame1(this);
    playdesk->setObjectName(QStringLiteral("playdesk"));
    playdesk->move(256, 182);
    // Set on the board itself, not taken from the black window: the grid lines are white.
    setBackground(*playdesk, clWhite);

    mainFrm = this;
}

TmainFrm::~TmainFrm()
{
    if (mainFrm == this)
        mainFrm = nullptr;
}

void TmainFrm::ReadMatrix(TMatrix position)
{
    for (int i = 1; i <= BoardSize; ++i) {
        for (int j = 1; j <= BoardSize; ++j) {
            const std::int32_t code = position(i, j);
            Board(i, j) = code;
            TColor colour;
            switch (code) {
            case Empty: colour = clBlack; break;
            case BluePiece: colour = clNavy; break;
            case RedPiece: colour = clMaroon; break;
            default: continue; // an unknown code is kept in Board but leaves the cell as it was
            }
            // The cell under the point 31 pixels right of and 27 below the cell's top left.
            auto* cell = qobject_cast<TGradientControl*>(playdesk->childAt(62 * j - 30, 58 * i - 30));
            if (cell)
                cell->SetColor1(colour);
        }
    }
}
