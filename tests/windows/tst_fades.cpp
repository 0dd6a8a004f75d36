// tst_fades.cpp: the fade-in and the fade-out tick by tick: opacity, what shows, which timers run.
#include "MainWindowTesting.h"
#include "TickRecorder.h"

#include <QTimer>

#include <optional>

using namespace MainWindowTesting;

namespace {

// One tick of a fade as seen right after the window handled it.
struct Tick {
    int opacity;
    int windowAlpha; // the window's own opacity, in the same 0 .. 255 steps
    QStringList visibleControls;
    bool windowVisible;
    bool backgroundVisible;
    bool openRunning;
    bool closeRunning;
    bool clockRunning;
};

Tick lookAt(TmainFrm& window)
{
    // The braces fill Tick by position, so the order here must follow the struct; swapping two of
    // the flags would still compile. windowOpacity() is a fraction: opacity 10 comes back as about
    // 10/255, and its product with 255 can land just under 10, hence rounding rather than cutting
    // off.
    return {window.Opacity(),
            qRound(window.windowOpacity() * 255),
            visibleOf(fadedControls(window)),
            window.isVisible(),
            window.bg->isVisible(),
            window.OpenTimer->isActive(),
            window.CloseTimer->isActive(),
            window.Timer1->isActive()};
}

// Every tick of one of the window's fade timers.
class FadeRecorder : public TickRecorder<Tick> {
public:
    FadeRecorder(TmainFrm& window, QTimer* timer)
        : TickRecorder<Tick>(timer, [&window] { return lookAt(window); })
    {
    }
};

// The order in which the watched widgets are shown or hidden.
class ShowHideOrder : public QObject {
public:
    ShowHideOrder(const QList<QWidget*>& widgets, QEvent::Type type)
        : m_type(type)
    {
        // Events for each watched widget pass through this object first. The filter notes the name
        // and returns false, so the widget still receives the event.
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    QStringList order;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type)
            order << watched->objectName();
        return false;
    }

private:
    QEvent::Type m_type;
};

QStringList names(const QList<QWidget*>& widgets)
{
    QStringList result;
    for (QWidget* widget : widgets)
        result << widget->objectName();
    return result;
}

} // namespace

class TestFades : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void fadeInRisesInTwentyFiveTicksThenShowsEverythingTogether();
    void fadeInRunsOnlyOnce();
    void fadeOutAfterAvslutaFallsInTwentyFiveTicksThenCloses();

private:
    std::unique_ptr<TmainFrm> m_window;
};

void TestFades::initTestCase()
{
    // The fade-out test closes its window. By Qt's default, closing the last window asks the
    // application to quit, which could disturb a test that still waits on the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestFades::cleanup()
{
    m_window.reset();
}

void TestFades::fadeInRisesInTwentyFiveTicksThenShowsEverythingTogether()
{
    // The recorders need a window, and that is made inside startShown. The created hook fills them
    // before the window is shown, so the first tick is not missed; as optionals out here they
    // outlive the hook.
    std::optional<FadeRecorder> fadeIn;
    std::optional<ShowHideOrder> shownOrder;
    StartHooks hooks;
    hooks.created = [&](TmainFrm& w) {
        // Created, not yet shown: transparent, nothing visible, only the clock's timer running.
        QCOMPARE(w.Opacity(), 0);
        QCOMPARE(w.windowOpacity(), 0.0);
        QVERIFY(!w.isVisible());
        QVERIFY(!w.OpenTimer->isActive());
        QVERIFY(!w.CloseTimer->isActive());
        QVERIFY(w.Timer1->isActive());
        fadeIn.emplace(w, w.OpenTimer);
        shownOrder.emplace(fadedControls(w), QEvent::Show);
    };
    hooks.showing = [](TmainFrm& w) {
        QVERIFY(w.OpenTimer->isActive());
        QCOMPARE(visibleOf(fadedControls(w)), QStringList());
    };
    startShown(m_window, "Anna", "Bertil", {}, hooks);
    // A failed check in a helper or hook returns from that function alone, so the test must stop
    // itself before it uses the window and the recorders.
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    QVERIFY(!w.OpenTimer->isActive());
    const FadeRecorder& recorder = *fadeIn;
    const ShowHideOrder& shown = *shownOrder;

    QCOMPARE(recorder.ticks.size(), 25);
    for (int i = 0; i < 25; ++i) {
        const Tick& tick = recorder.ticks[i];
        // The ticks give 10, 20 and so on up to 240 at i = 23; the twenty-fifth goes straight to
        // 255. In that same tick the timer stops and the controls appear.
        const int expected = i < 24 ? 10 * (i + 1) : 255;
        QCOMPARE(tick.opacity, expected);
        QCOMPARE(tick.windowAlpha, expected);
        QVERIFY(tick.windowVisible);
        QVERIFY(tick.backgroundVisible);
        QVERIFY(!tick.closeRunning);
        QVERIFY(tick.clockRunning);
        QCOMPARE(tick.openRunning, i < 24);
        if (i < 24)
            QCOMPARE(tick.visibleControls, QStringList());
        else
            QCOMPARE(tick.visibleControls.size(), fadedControls(w).size());
    }
    QCOMPARE(shown.order, names(fadedControls(w)));
    QCOMPARE(w.Opacity(), 255);
    QCOMPARE(w.windowOpacity(), 1.0);
}

// Shown again later, the window does not fade in again.
void TestFades::fadeInRunsOnlyOnce()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    // Attached after the first fade has ended, so a tick counted here would have to come from a
    // second one.
    FadeRecorder recorder(w, w.OpenTimer);
    w.hide();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!w.OpenTimer->isActive());
    QCOMPARE(recorder.ticks.size(), 0);
    QCOMPARE(w.Opacity(), 255);
}

void TestFades::fadeOutAfterAvslutaFallsInTwentyFiveTicksThenCloses()
{
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    TmainFrm& w = *m_window;
    playBlueWin(w);
    QVERIFY(!GameActive);

    FadeRecorder recorder(w, w.CloseTimer);
    ShowHideOrder hidden(fadedControls(w) << w.bg, QEvent::Hide);
    ShowHideOrder closed({&w}, QEvent::Close);
    UserInput::click(w.btnExit);
    QVERIFY(w.CloseTimer->isActive());
    // Checked right after the click, because closing the window later hides the picture too. The
    // opacity is still 255, since the first step down comes with the first tick.
    QCOMPARE(hidden.order, names(fadedControls(w))); // the picture stays
    QCOMPARE(w.Opacity(), 255);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 5000);

    QCOMPARE(recorder.ticks.size(), 25);
    for (int i = 0; i < 25; ++i) {
        const Tick& tick = recorder.ticks[i];
        // The values fall from 245 at i = 0 to 5 at i = 24, so the window closes in the tick that
        // reaches 5 and zero does not occur. That last tick already sees the window hidden and the
        // timer stopped.
        const int expected = 245 - 10 * i;
        QCOMPARE(tick.opacity, expected);
        QCOMPARE(tick.windowAlpha, expected);
        QCOMPARE(tick.visibleControls, QStringList());
        QVERIFY(!tick.openRunning);
        QVERIFY(tick.clockRunning);
        QCOMPARE(tick.windowVisible, i < 24);
        QCOMPARE(tick.backgroundVisible, i < 24); // the picture alone, to the end
        QCOMPARE(tick.closeRunning, i < 24);
    }
    QCOMPARE(closed.order, QStringList({"mainFrm"}));
    QCOMPARE(w.Opacity(), 5);
}

QTEST_MAIN(TestFades)
#include "tst_fades.moc"
