// mainWin.cpp: the main window: layout, the new-game sequence, the buttons, the clock. The fades
// are in mainWinFades.cpp.
#include "mainWin.h"

#include "AppFonts.h"
#include "AppResources.h"
#include "BoardGeometry.h"
#include "BoardKeyboard.h"
#include "BoardLook.h"
#include "Color.h"
#include "FlatButtonFactory.h"
#include "GameState.h"
#include "GradientControl.h"
#include "LocaleTime.h"
#include "MainShortcuts.h"
#include "ModalResult.h"
#include "PelvarDialog.h"
#include "PlayerText.h"
#include "PointerTable.h"
#include "Random.h"
#include "Scenarios.h"
#include "SingleLineLabel.h"
#include "StandardLook.h"
#include "StretchedImage.h"
#include "WindowOpacity.h"
#include "aboutWin.h"
#include "frame.h"
#include "optionsWin.h"
#include "pibWin.h"

#include <QDate>
#include <QEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <optional>

TmainFrm* mainFrm = nullptr;

namespace {

// The window as designed; right-anchored controls keep their distance from its right edge.
constexpr int DesignWidth = 1017;
constexpr int DesignHeight = 661;
// The label row and the buttons keep the top of the screen free of the board.
constexpr int BoardTopMargin = 120;

void setBackground(QWidget& widget, TColor colour)
{
    SetPaletteColours(widget, {{QPalette::Window, colour}});
    widget.setAutoFillBackground(true);
}

QTimer* makeTimer(QObject* owner, int interval)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(interval);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

// The buttons along the top, left to right, which is also their tab order. Each keeps the
// distance from its designed left to the window's right edge. The keys are written out
// rather than taken from the platform's standard keys, which leave some empty.
struct MainButton {
    const char* name;
    const char* caption;
    int designLeft;
    TFlatButton* TmainFrm::*member;
    void (TmainFrm::*handler)(QObject*);
    QKeyCombination shortcut;
};
constexpr MainButton MainButtons[] = {
    {"btnNewGame", "Nytt spel", 384, &TmainFrm::btnNewGame, &TmainFrm::NewGame, Qt::CTRL | Qt::Key_N},
    {"btnOptions", "Alternativ", 496, &TmainFrm::btnOptions, &TmainFrm::btnOptionsClick, Qt::CTRL | Qt::Key_O},
    {"btnScenario", "Scenario", 608, &TmainFrm::btnScenario, &TmainFrm::SetScenario, Qt::CTRL | Qt::Key_R},
    {"btnAbout", "Om...", 720, &TmainFrm::btnAbout, &TmainFrm::AboutApp, QKeyCombination(Qt::Key_F1)},
    {"btnExit", "Avsluta", 832, &TmainFrm::btnExit, &TmainFrm::QuitApp, Qt::CTRL | Qt::Key_Q},
};
constexpr int ButtonTop = 16;
constexpr QSize ButtonSize(100, 41);
// The clock, right-anchored like the buttons.
constexpr QRect ClockPlace(952, 26, 41, 19);

} // namespace

TmainFrm::TmainFrm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(QStringLiteral("Pelvar"));
    HoldStandardLook(*this);
    setBackground(*this, clBlack);
    setFont(TahomaFont(5));
    resize(DesignWidth, DesignHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // Invisible when first shown; the fade-in brings it up.
    SetWindowAlpha(*this, 0);

    // Created in stacking order: the picture and the labels beneath the board and buttons,
    // so a very long name runs under the buttons.
    bg = new TStretchedImage(this);
    bg->setObjectName(QStringLiteral("bg"));
    bg->setGeometry(0, 0, DesignWidth, DesignHeight);
    // Decoded when first shown, and let go once scaled: only the scaled copy stays.
    bg->SetPictureSource(BackgroundPicture);

    lblPlayer = new TSingleLineLabel(this);
    lblPlayer->setObjectName(QStringLiteral("lblPlayer"));
    lblPlayer->setFont(TahomaFont(43));
    SetPaletteColours(*lblPlayer, {{QPalette::WindowText, clBlack}});
    lblPlayer->setText(QStringLiteral("Ingen spelare"));
    lblPlayer->setGeometry(16, 16, 262, 52);
    lblPlayer->hide();

    lblClock = new QLabel(this);
    lblClock->setObjectName(QStringLiteral("lblClock"));
    lblClock->setTextFormat(Qt::PlainText);
    lblClock->setFont(TahomaFont(16));
    SetPaletteColours(*lblClock, {{QPalette::WindowText, clWhite}});
    lblClock->setText(QStringLiteral("00.00"));
    lblClock->setGeometry(ClockPlace);
    lblClock->installEventFilter(this);
    lblClock->hide();

    playdesk = new TFrame1(this);
    playdesk->setObjectName(QStringLiteral("playdesk"));
    playdesk->move(256, 182);
    // Set on the board itself, not taken from the black window: the grid lines are white.
    setBackground(*playdesk, clWhite);
    playdesk->setFocusPolicy(Qt::StrongFocus);
    playdesk->hide();

    for (const MainButton& entry : MainButtons) {
        auto* button = CreateFlatButton(this, entry.name, entry.caption,
                                        QRect(QPoint(entry.designLeft, ButtonTop), ButtonSize), false,
                                        [this, handler = entry.handler](QObject* sender) { runButtonHandler(handler, sender); });
        // Buttons show the standard arrow, not the window's pointer.
        button->setCursor(Qt::ArrowCursor);
        button->hide();
        this->*entry.member = button;
    }
    // Qt leaves the order of widgets that take no focus as it is, so the buttons are tab
    // stops while they take their places after the board, then no longer.
    QWidget* previous = playdesk;
    for (const MainButton& entry : MainButtons) {
        TFlatButton* button = this->*entry.member;
        button->SetTabStop(true);
        setTabOrder(previous, button);
        previous = button;
    }
    for (const MainButton& entry : MainButtons)
        (this->*entry.member)->SetTabStop(false);
    for (const MainButton& entry : MainButtons)
        InstallMainShortcut(*this, *(this->*entry.member), entry.shortcut);
    reportInput(); // not before the fade-in

    CloseTimer = makeTimer(this, 10);
    connect(CloseTimer, &QTimer::timeout, this, &TmainFrm::CloseTimerTimer);
    OpenTimer = makeTimer(this, 10);
    connect(OpenTimer, &QTimer::timeout, this, &TmainFrm::OpenTimerTimer);
    Timer1 = makeTimer(this, 10000);
    connect(Timer1, &QTimer::timeout, this, &TmainFrm::UpdateRTClock);
    Timer1->start();

    mainFrm = this;
}

TmainFrm::~TmainFrm()
{
    if (mainFrm == this)
        mainFrm = nullptr;
}

void TmainFrm::FormCreate()
{
    GameActive = false;
    ResetRulesToDefaults();
    UpdateRTClock();

    // Both prompts are made, each with the name it offers, before the first opens. Made as the
    // first closes, the second would take its name in while a screen reader still follows the
    // key that closed the first, and the name would be read out as if completed there.
    // Against the computer only the player's own name is asked for.
    const auto computerPlays = [this](std::int32_t piece) { return PlayedByComputer && PlayedByComputer(piece); };
    std::optional<ScopedDialog<TpibFrm>> bluePrompt;
    std::optional<ScopedDialog<TpibFrm>> redPrompt;
    if (!computerPlays(BluePiece))
        bluePrompt.emplace(this, BlueName);
    if (!computerPlays(RedPiece))
        redPrompt.emplace(this, RedName);
    const auto nameFrom = [this](const std::optional<ScopedDialog<TpibFrm>>& prompt, const QString& question) {
        if (!prompt)
            return QString::fromUtf8(ComputerName);
        QString answer;
        askName(prompt->get(), QStringLiteral("Nytt spel"), question, answer);
        return answer;
    };
    BlueName = nameFrom(bluePrompt, QStringLiteral("Ange namnet på den blåa spelaren:"));
    RedName = nameFrom(redPrompt, QStringLiteral("Ange namnet på den röda spelaren:"));
    {
        ScopedDialog<ToptionsFrm> optionsFrm(this);
        optionsFrm->ShowModal();
    }
    ShowPlayerText(BlueName);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    // A hidden window gets its resize event only when shown; the controls follow now.
    fitControlsToSize();

    Randomize();
    placeBoard();

    EmptyMatrix = TMatrix{};
    startPosition(EmptyMatrix);

    LoadGamePointers();
    setCursor(Pointer(crGameDefault));
    bg->setCursor(Pointer(crGameDefault));
    playdesk->setCursor(Pointer(crGameBoard));
}

// The board's top lies between 120 and H - h - 1 and its left between 0 and W - w - 1.
// A screen too small for that keeps the board on screen where it fits, at 0 where not.
void TmainFrm::placeBoard()
{
    const int verticalRange = height() - playdesk->height() - BoardTopMargin;
    const int top = verticalRange > 0 ? BoardTopMargin + Random(verticalRange)
                                      : std::clamp(height() - playdesk->height(), 0, BoardTopMargin);
    const int left = Random(width() - playdesk->width());
    playdesk->move(left, top);
}

void TmainFrm::NewGame(QObject*)
{
    if (!mayInterruptGame(QStringLiteral("Vill du avbryta aktuell omgång?"), QStringLiteral("Nytt spel")))
        return;
    FormCreate();
    startPlaying();
}

// The board takes the keyboard, and a screen reader hears whose turn it is; the cursor's
// mark shows only when a key asked for the game.
void TmainFrm::startPlaying()
{
    playdesk->setFocus();
    // Asked for by a key: the keyboard cursor shows at once, where Enter and Space will claim.
    if (m_keyboardOrigin->Active())
        playdesk->Keyboard->Engage();
    emit GameStarted();
}

// A new starting position on the board, blue to move: nothing to take back.
void TmainFrm::startPosition(const TMatrix& position)
{
    ReadMatrix(position);
    playdesk->Restart();
    ShowPlayerText(BlueName);
    RedToMove = false;
    GameActive = true;
}

void TmainFrm::ShowPlayerText(const QString& text)
{
    lblPlayer->setText(text);
    lblPlayer->adjustSize(); // the label is as wide as its text, on one line
}

// True when no game runs, or when the players answer Yes to `question`.
bool TmainFrm::mayInterruptGame(const QString& question, const QString& caption)
{
    return !GameActive || pelvarQuestBox(question, caption) == mrYes;
}

void TmainFrm::ReadMatrix(TMatrix position)
{
    for (int i = 1; i <= BoardSize; ++i) {
        for (int j = 1; j <= BoardSize; ++j) {
            const std::int32_t code = position(i, j);
            Board(i, j) = code;
            const PieceLook* look = LookOfCode(code);
            if (!look)
                continue; // an unknown code is kept in Board but leaves the cell as it was
            auto* cell = qobject_cast<TGradientControl*>(playdesk->childAt(CellProbe(i, j)));
            if (cell)
                cell->SetColor1(look->colour);
        }
    }
}

void TmainFrm::QuitApp(QObject*)
{
    if (!mayInterruptGame(QStringLiteral("Vill du avbryta aktuell omgång?"), QStringLiteral("Avsluta")))
        return;
    startFadeOut();
}

void TmainFrm::AboutApp(QObject*)
{
    ScopedDialog<TaboutFrm> aboutFrm(this);
    aboutFrm->ShowModal();
}

void TmainFrm::UpdateRTClock()
{
    lblClock->setText(ClockText(QTime::currentTime(), QLocale()));
    lblClock->adjustSize();
}

void TmainFrm::lblClockMouseEnter()
{
    lblClock->setToolTip(LongDateText(QDate::currentDate(), QLocale()));
}

void TmainFrm::btnOptionsClick(QObject*)
{
    if (!mayInterruptGame(QStringLiteral("Ändra alternativ under pågående spel?"), QStringLiteral("Alternativ")))
        return;
    ScopedDialog<ToptionsFrm> optionsFrm(this);
    optionsFrm->ShowModal();
}

void TmainFrm::SetScenario(QObject*)
{
    if (!mayInterruptGame(QStringLiteral("Starta scenario under pågående spel?"), QStringLiteral("Alternativ")))
        return;
    startPosition(ScenarioPositions[Random(ScenarioCount)]);
    emit ScenarioStarted();
}

bool TmainFrm::TakesInput() const
{
    return m_fadedIn && !m_closing && m_handlersRunning == 0;
}

void TmainFrm::runButtonHandler(void (TmainFrm::*handler)(QObject*), QObject* sender)
{
    ++m_handlersRunning;
    reportInput();
    const QPointer<TmainFrm> alive(this);
    (this->*handler)(sender);
    if (!alive)
        return;
    --m_handlersRunning;
    reportInput();
}

void TmainFrm::reportInput()
{
    emit InputChanged(TakesInput());
}

void TmainFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitControlsToSize();
}

void TmainFrm::fitControlsToSize()
{
    bg->setGeometry(rect());
    placeRightAnchored();
}

void TmainFrm::placeRightAnchored()
{
    const auto anchor = [this](QWidget* control, int designLeft, int top) {
        control->move(width() - (DesignWidth - designLeft), top);
    };
    for (const MainButton& entry : MainButtons)
        anchor(this->*entry.member, entry.designLeft, ButtonTop);
    anchor(lblClock, ClockPlace.left(), ClockPlace.top());
}

bool TmainFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblClock && event->type() == QEvent::Enter)
        lblClockMouseEnter();
    return QWidget::eventFilter(watched, event);
}

QList<QWidget*> TmainFrm::controlsShownFadedIn() const
{
    QList<QWidget*> controls{playdesk, lblPlayer};
    for (const MainButton& entry : MainButtons)
        controls << this->*entry.member;
    controls << lblClock;
    return controls;
}
