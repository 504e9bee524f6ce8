#pragma once
// The three tests on a person's sub-effect, over the fields they read: the kind (the
// effect's source), the class (its mode), the seconds left, the applied flag byte and the
// embedded effect's id. A person's sub-effect record answers them through these.

#include <cstdint>

// 1 when the kind is 1 or 3, the class 1 or 2 and at least 15.0 seconds are left: such a
// sub-effect is saved with the player.
int KVSubEffectIsPersistent(int kind, int cls, float timeLeft);
// 0 for a negative effect id; else by class: 0 active while the flag byte is 0, 1 while the
// time is negative (no end) or at least 0.001, 2 while it is at least 0.001; others 0.
int KVSubEffectIsActive(int effectID, int cls, float timeLeft, uint8_t applied);
// 1 for the kinds 4 to 9 and 11, which a death does not remove.
int KVSubEffectIsKeptOnDeathKind(int kind);
