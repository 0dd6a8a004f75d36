// ModalResult.h: the codes a modal dialog ends with, the system's standard dialog results.
#pragma once

using TModalResult = int;

inline constexpr TModalResult mrNone = 0; // still open
inline constexpr TModalResult mrOK = 1;
inline constexpr TModalResult mrCancel = 2; // also closing from the title bar
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
