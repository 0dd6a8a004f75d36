// RunWindows.cpp: the windows cut from WinTest's line table.
#include "RunWindows.h"

#include "Check.h"
#include "LineTable.h"

TRunWindows MakeRunWindows(const TWinRules& rules)
{
    // The per-window and per-cell arrays are sized by LongestRowLength, so a longer run would
    // write past their ends.
    Check(rules.rowLength >= ShortestRowLength && rules.rowLength <= LongestRowLength, "a run length the options offer");
    TRunWindows windows;
    windows.length = rules.rowLength;
    for (int direction = Rows; direction < DirectionCount; ++direction) {
        if (!DirectionEnabled(rules, static_cast<LineDirection>(direction)))
            continue;
        for (int line = Lines.directionStart[direction]; line < Lines.directionStart[direction + 1]; ++line) {
            // A line of 9 cells with a run length of 5 gives starts 0 to 4, five windows; a line
            // shorter than the run gives none.
            for (int first = Lines.lineStart[line]; first + windows.length <= Lines.lineStart[line + 1]; ++first) {
                // Taken before emplace_back, so it equals the new window's own position.
                const auto index = static_cast<std::uint16_t>(windows.cells.size());
                auto& cells = windows.cells.emplace_back();
                for (int i = 0; i < windows.length; ++i) {
                    const std::uint8_t cell = Lines.cells[first + i];
                    cells[i] = cell;
                    // Windows through a cell along one direction differ in offset, so each
                    // direction adds at most `length` entries, which keeps the count within
                    // MostWindowsThroughACell.
                    windows.through[cell][windows.throughCount[cell]++] = index;
                }
            }
        }
    }
    return windows;
}
