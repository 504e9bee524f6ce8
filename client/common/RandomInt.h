#pragma once
// A random integer between two bounds, both included, in either order.

// lo + rand() * (hi - lo + 1) / 32767 over the C library's generator; rand() at its largest
// would give hi + 1 and gives lo instead. The product is taken in 64 bits, so any two ints work.
int RandomInt(int a, int b);
