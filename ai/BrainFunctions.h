#pragma once
// Small helpers the brains share.

#include "win32/types.h"

class CCommandReceiver;

// The receiver registered under the CRID; null when there is none or it is a dead scene object.
CCommandReceiver* GetLiveCmdReceiver(DWORD crid);
// 0 for a chance below 1, 1 for 100 or more, else 1 when a roll over 0..99 is at most the chance.
int DicePercent(int chance);
