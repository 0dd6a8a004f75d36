// ControlTesting.h: what the control tests share: the user's input and the widgets' pixels.
// They run headless by HeadlessByDefault.cpp, built into every test program.
#pragma once

#include "UserInput.h"
#include "WidgetPixels.h"

#include <QTest>
