// NativeWindows.h: which widgets get a window of the window system's own.
#pragma once

// Keeps controls drawn on their top-level window. Without this, Qt gives every control a
// native window of its own as soon as a dialog owned by the window asks for one early.
// Set before the first window is made.
void KeepControlsOffNativeWindows();
