#pragma once
// The trailing-sequence switch: 1 when client game packs end in a 4-byte sequence number.
// An int, 0 unless something sets it.

extern int g_bHPackSequence;
