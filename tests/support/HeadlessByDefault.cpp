// HeadlessByDefault.cpp: built into every test program, so that one started by hand, without
// QT_QPA_PLATFORM, draws offscreen like under CTest instead of opening windows on the desktop.
// Set before main, and so before any test's QApplication reads it.
#include <QByteArray>
#include <QtGlobal>

namespace {
[[maybe_unused]] const bool headless = [] {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();
} // namespace
