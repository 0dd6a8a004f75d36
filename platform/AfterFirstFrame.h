// AfterFirstFrame.h: start-up work that waits until the first window is on screen.
#pragma once

#include <functional>

// Runs `work` once, right after the application's first window has been exposed and
// painted, so that the player does not wait for it to see that window.
void RunAfterFirstFrame(std::function<void()> work);
