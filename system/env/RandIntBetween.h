#pragma once
// A random integer between two bounds, both included, given in either order.

// low + trunc(rand() * (high - low + 1) / 32767); a result above high gives low.
int RandIntBetween(int a, int b);
