#pragma once
// Scene-entry rules called here before their own rules land.

#include "win32/types.h"

// 1 when the copy-scene table has the scene; 0 otherwise or without the table.
int IsCopyScene(DWORD sceneID);
