// ControlTesting.h: what the control tests share: a headless main, the user's input and the
// widgets' pixels.
#pragma once

#include "UserInput.h"
#include "WidgetPixels.h"

#include <QApplication>
#include <QTest>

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
