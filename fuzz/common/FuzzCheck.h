#pragma once
// A property that a fuzz target checks beyond memory safety: a broken one is a fault, so the
// process stops there (libFuzzer then keeps the input as a crash).

#include <cstdio>
#include <cstdlib>

#define KV_FUZZ_CHECK(cond)                                                                    \
    do                                                                                         \
    {                                                                                          \
        if (!(cond))                                                                           \
        {                                                                                      \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
