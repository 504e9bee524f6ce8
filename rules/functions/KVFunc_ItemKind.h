#pragma once
// Item kinds decided by the Excel ID alone (unsigned, both ends included).

#include "win32/types.h"

// Wings: 7,200,000 to 7,300,000.
int IsChiBang(DWORD id);
// Soldier spirits: 800,000 to 900,000.
int IsBingHun(DWORD id);
// Set gems: 431,707 to 431,741.
int IsTaoZhuangBaoShi(DWORD id);
