#pragma once
// The window size of the configured display resolution.

int GetResWinCx();
int GetResWinCy();
