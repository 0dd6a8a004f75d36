// SharedMainWindow.h: one shown main window for many rows of a test, a new game on it for each.
#pragma once

#include "MainWindowTesting.h"

#include <QPointer>

namespace MainWindowTesting {

// Creating and fading in a main window costs far more than most rows do with it. The first row
// (of each test function, or of the whole test) starts a window as startShown does; every later
// row gets that window back through the same new game, FormCreate with the same answers:
// default rules, the names given, an empty board, blue to move, the keyboard cursor on the
// centre cell. The focus goes back to where the start left it and the window becomes the
// active one again.
//
// What no new game undoes stays with the window, as it would for a player: the keyboard
// cursor, once a key has moved it, keeps showing while the board has the focus. A row that
// needs a cursor never used must start its own window (startShown). A failed row takes its
// window with it, so that no later row inherits what it left half done.
class SharedMainWindow {
public:
    // Which rows share a window: those of one test function, or all of the test's.
    enum Scope { PerFunction, PerTest };
    explicit SharedMainWindow(Scope scope)
        : m_scope(scope)
    {
    }

    std::unique_ptr<TmainFrm> window;

    // In init() or at the top of a row. Check QTest::currentTestFailed() after the call.
    void start(const QString& blue = QStringLiteral("Anna"), const QString& red = QStringLiteral("Bertil"),
               std::function<void(ToptionsFrm*)> options = {})
    {
        if (!reusable()) {
            window.reset();
            startShown(window, blue, red, std::move(options));
            m_function = QTest::currentTestFunction();
            m_focus = QApplication::focusWidget();
            return;
        }
        runNewGame(*window, blue, red, nullptr, std::move(options));
        if (QTest::currentTestFailed())
            return;
        // Offscreen, no window manager hands the activation back once the dialogs close.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        if (m_focus)
            m_focus->setFocus();
        else if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QCOMPARE(QApplication::focusWidget(), m_focus.data());
    }

    // In init(), when rows start their windows themselves: a window this row may not reuse goes
    // before the row starts its own.
    void dropUnlessReusable()
    {
        if (!reusable())
            window.reset();
    }

    // In cleanup().
    void finish()
    {
        if (QTest::currentTestFailed())
            window.reset();
    }

private:
    bool reusable() const
    {
        return window && (m_scope == PerTest || m_function == QTest::currentTestFunction()) && window->isVisible()
               && window->btnExit->isVisible() && !window->CloseTimer->isActive()
               && !QApplication::activeModalWidget();
    }

    Scope m_scope;
    QByteArray m_function;
    QPointer<QWidget> m_focus;
};

} // namespace MainWindowTesting
