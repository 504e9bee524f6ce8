#pragma once
// The game and interface parts of the system configuration.

#include "win32/types.h"

struct SConfigGame
{
    int g_DefaultLanguage = 4;
    float g_LogicFpsLimited = 20.0f;
    float g_DisplayFpsLimited = 60.0f;
    BOOL g_LimitFpsInDevVer = 0;
};

struct SConfigUI
{
    float ui_VisibleRange = 120.0f;
};
