// BenchOptions.h: the command line of a measuring tool, as "--name value" pairs.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>

class TBenchOptions {
public:
    TBenchOptions(int argc, char** argv) : m_argc(argc), m_argv(argv) {}

    // The value after --name; `otherwise` when the name is not given.
    const char* Text(const char* name, const char* otherwise = nullptr) const
    {
        for (int i = 1; i + 1 < m_argc; i += 2)
            if (std::strcmp(m_argv[i], name) == 0)
                return m_argv[i + 1];
        return otherwise;
    }
    // The number after --name, at least `least`; `otherwise` when the name is not given.
    long long Number(const char* name, long long otherwise, long long least = 0) const
    {
        const char* text = Text(name);
        return text ? std::max(least, std::strtoll(text, nullptr, 10)) : otherwise;
    }

private:
    int m_argc;
    char** m_argv;
};
