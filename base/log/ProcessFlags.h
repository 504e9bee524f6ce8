#pragma once
// Process flags kept with the logs.

int IsServiceMode();
void SetServiceMode(int);
