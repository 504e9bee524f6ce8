#pragma once
// The score curves of hireling item effects: a value `base` raised by a curve of the score
// `n`, with the constants of the "KV_Score_Housecral_*" parameter sections.

// sqrt((n - C2) x C1) + base; NaN below C2, returned as it is.
float KV_Score_ArithmeticSqrt(float base, int n);
// atan(n x C1) x C2 + base.
float KV_Score_ArithmeticAtan(float base, int n);
// From the primary score up atan(n x C3) x C4 + base, below it sqrt((n - C2) x C1) + base.
float KV_Score_ArithmeticPow(float base, int n);
// By effect kind: 44-47, 50, 51 the square root, 48, 49, 52 Pow, 73, 76, 92 the arc
// tangent; every other kind 0.
float KV_Score_ArithmeticChose(float base, int n, int kind);
