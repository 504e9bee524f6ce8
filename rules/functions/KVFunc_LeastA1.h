#pragma once
// Player-effect rules that another change brings; least forms until their rules land.

// One of five values by percentage weights; -1 when the weights add up to the draw or less.
int GetRandNum(int* values, int* weights);
