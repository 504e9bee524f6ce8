#pragma once
// DistributeAttribPoints: a recommended spread of free attribute points over four attributes,
// one point at a time to the attribute furthest below its weighted share.

// On entry a to d hold the attributes' values; on return the points recommended for each (0
// or more, summing to `points`). Without weights the points are split equally (b, c and d a
// quarter each, a the rest). A weight below 0.001 or not a number makes every weight 1.0.
// Returns 1; 0 when the spread fell back to the equal split (5000 steps without finishing,
// or a negative result).
int DistributeAttribPoints(int points, int* a, int* b, int* c, int* d, const float* weights);
