#pragma once

#include <cstdio>
#include <cstdlib>

// Stops the run when a property fails; libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                         \
    do {                                                                                              \
        if (!(condition)) {                                                                           \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);      \
            std::abort();                                                                             \
        }                                                                                             \
    } while (false)
