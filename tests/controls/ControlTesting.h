// ControlTesting.h: what the control tests share: a headless main, and mouse input sent
// through the window system, so that Qt itself turns two quick presses into press, release,
// double-click, release, as it does for a real mouse.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

namespace RealInput {

inline QWindow* windowOf(QWidget* target)
{
    QWindow* window = target->window()->windowHandle();
    Q_ASSERT(window); // the target's window must have been shown
    return window;
}

inline QPoint inWindow(QWidget* target, QPoint pos)
{
    return target->mapTo(target->window(), pos);
}

inline void click(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(windowOf(target), button, {}, inWindow(target, pos));
}

inline void doubleClick(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseDClick(windowOf(target), button, {}, inWindow(target, pos));
}

inline void press(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(windowOf(target), button, {}, inWindow(target, pos));
}

inline void release(QWidget* target, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(windowOf(target), button, {}, inWindow(target, pos));
}

} // namespace RealInput

// Like QTEST_MAIN, but headless also when started by hand outside CTest.
#define PELVAR_CONTROL_TEST_MAIN(TestClass)                                                \
    int main(int argc, char** argv)                                                        \
    {                                                                                      \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                 \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                       \
        QApplication app(argc, argv);                                                      \
        TestClass test;                                                                    \
        return QTest::qExec(&test, argc, argv);                                            \
    }
