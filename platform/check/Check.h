// Check.h: a check that stays on in release builds, for an index that could leave its bounds.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

// Reports the broken condition and where it was checked, then aborts.
[[noreturn]] inline void CheckFailed(const char* what, const std::source_location& where)
{
    std::fprintf(stderr, "pelvar: check failed: %s (%s:%u)\n", what, where.file_name(),
                 static_cast<unsigned>(where.line()));
    std::abort();
}

// Cheap enough to keep on everywhere: reading past a position or a file's bytes would
// otherwise go on silently with whatever lies there.
constexpr void Check(bool condition, const char* what,
                     const std::source_location& where = std::source_location::current())
{
    if (!condition)
        CheckFailed(what, where);
}
