// mainWin.h: the main window: the board, the player label, the buttons, the clock and the fades.
#pragma once

#include "Matrix.h"
#include "ModalResult.h"
#include "PlayerInput.h"
#include "SingleLineLabel.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QTimer;
class TFlatButton;
class TFrame1;
class TpibFrm;
class TStretchedImage;

class TmainFrm : public QWidget, public TInputWindow {
    Q_OBJECT
public:
    // Builds the layout only; the program then runs FormCreate, the new-game sequence.
    explicit TmainFrm(QWidget* parent = nullptr);
    ~TmainFrm() override;

    TStretchedImage* bg = nullptr;
    TFrame1* playdesk = nullptr;
    TSingleLineLabel* lblPlayer = nullptr;
    TFlatButton* btnNewGame = nullptr;
    TFlatButton* btnExit = nullptr;
    TFlatButton* btnAbout = nullptr;
    QTimer* CloseTimer = nullptr;
    QTimer* OpenTimer = nullptr;
    TFlatButton* btnOptions = nullptr;
    QTimer* Timer1 = nullptr;
    QLabel* lblClock = nullptr;
    TFlatButton* btnScenario = nullptr;

    // The new-game sequence: default rules, names, options, full screen, a new board place.
    void FormCreate();
    // Asks for a line of text; `answer` is written only when the prompt ends with OK.
    void pelvarInputBox(const QString& caption, const QString& prompt, const QString& defaultText,
                        QString& answer);
    // Asks a yes/no question; returns the modal result (Yes, No or Cancel).
    TModalResult pelvarQuestBox(const QString& question, const QString& caption);
    void NewGame(QObject* sender);
    // Puts a whole position on the board: `Board` and the cells' colours.
    void ReadMatrix(TMatrix position);
    void QuitApp(QObject* sender);
    void AboutApp(QObject* sender);
    void CloseTimerTimer();
    void OpenTimerTimer();
    void FormShow();
    void UpdateRTClock();
    void lblClockMouseEnter();
    void btnOptionsClick(QObject* sender);
    void SetScenario(QObject* sender);

    // The player label's text, the label as wide as its text on one line.
    void ShowPlayerText(const QString& text);
    // Whether the computer plays `piece`: a new game asks no name for that side. Set where the
    // game is put together; unset, both players are people. Asked, not told: the new-game
    // sequence needs the answer at the moment it makes its prompts, which a signal cannot
    // return.
    std::function<bool(std::int32_t piece)> PlayedByComputer;

    // The window's opacity as the fades keep it, 0 (transparent) to 255 (opaque).
    int Opacity() const { return m_opacity; }
    // Whether keys and assistive clients may act on the window's controls: it has faded in,
    // is not closing, and none of its buttons' handlers is running (their dialogs, and
    // the moments between two of them, belong to that handler).
    bool TakesInput() const override;
    // From "Avsluta" on, also once the fade-out has ended.
    bool Closing() const override { return m_closing; }
    // Held by the buttons' shortcuts and a screen reader's presses while their handler runs.
    TKeyboardOrigin* KeyboardOrigin() override { return m_keyboardOrigin; }
    // From "Avsluta" until the fade-out ends and the window closes.
    bool FadingOut() const;

signals:
    // Whether a player could act on the board now (TakesInput), whenever that may have changed.
    void InputChanged(bool takesInput);
    // The board has the focus for a new game, after the fade-in or a new-game sequence.
    void GameStarted();
    // A built-in position is on the board, blue to move.
    void ScenarioStarted();
    // "Avsluta": the controls are hidden and the window fades out to close.
    void FadeOutStarted();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks for a name in `prompt`, made beforehand with the name it offers.
    void askName(TpibFrm* prompt, const QString& caption, const QString& question, QString& answer);
    bool mayInterruptGame(const QString& question, const QString& caption);
    void startPlaying();
    void startPosition(const TMatrix& position);
    // Tells the input gate, and through InputChanged the game, whether a player could act now.
    void reportInput();
    // What the fade-in shows and the fade-out hides, the board first: everything but the
    // background picture.
    QList<QWidget*> controlsShownFadedIn() const;
    void setOpacity(int alpha);
    // Hides the controls and starts the fade-out that closes the window.
    void startFadeOut();
    void fitControlsToSize();
    void placeRightAnchored();
    void placeBoard();
    void runButtonHandler(void (TmainFrm::*handler)(QObject*), QObject* sender);

    TKeyboardOrigin* m_keyboardOrigin = new TKeyboardOrigin(this);
    int m_opacity = 0;
    bool m_fadedIn = false;
    bool m_closing = false;
    int m_handlersRunning = 0;
};

// The program's single main window, through which the board reaches the player label.
extern TmainFrm* mainFrm;
