// mainWin.h: the main window: the board, the player label, the buttons and the clock.
#pragma once

#include "Matrix.h"

#include <QWidget>

class QLabel;
class TFrame1;

class TmainFrm : public QWidget {
    Q_OBJECT
public:
    // Builds the layout only; the program then runs FormCreate, the new-game sequence.
    explicit TmainFrm(QWidget* parent = nullptr);
    ~TmainFrm() override;

    TFrame1* playdesk = nullptr;
    QLabel* lblPlayer = nullptr;

    // Asks for a line of text; `answer` is written only when the prompt ends with OK.
    void pelvarInputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                        QString& answer);
    // Asks a yes/no question; returns the modal result (Yes, No or Cancel).
    int pelvarQuestBox(const QString& question, const QString& caption);
    // Puts a whole position on the board: `Board` and the cells' colours.
    void ReadMatrix(TMatrix position);
};

// The program's single main window, through which the board reaches the player label.
extern TmainFrm* mainFrm;
