#pragma once
// The game part of the system configuration: language, path search, loading and frame-rate
// tuning.

#include "win32/types.h"

class IConsole;

struct SConfigGame
{
    int32_t g_DefaultLanguage = 4;
    BOOL g_ForceUseDefaultLanguage = 0;
    float g_Difficulty = 1.0f;
    float g_ClearanceRefC = 1.4f;
    float g_ClearanceRefS = 2.0f;
    float g_MaxSharePathDist = 30.0f;
    int32_t g_MinPathOptimizeIntveral = 1;
    int32_t g_MaxPathOptimizeIntveral = 32;
    int32_t g_WayPointIntveral = 32;
    float g_MaxLoadingCenterDist = 8.0f;
    float g_LoadingCenterSpeed = -1.0f;
    int32_t g_ClipDistInBlocks = 2;
    uint32_t g_MaxNumClientScenes = 4;
    uint32_t g_MaxClientInactiveCha = 16;
    uint32_t g_PingInterval = 1000;
    BOOL g_CrashReport = 1;
    BOOL g_HighLight = 1;
    BOOL g_CanCtrlAllUnit = 0;
    BOOL g_MsgDopeOut = 1;
    float g_PlayerPosRectifySQ = 256.0f;
    BOOL g_MovingAttackPushUnit = 1;
    int32_t g_MaxLoadPriority = 0;
    int32_t g_MinLoadPriority = 0;
    DWORD g_WaitforTimeLoading = 16;
    DWORD g_WaitforTimeMax = 8;
    DWORD g_WaitforTimeMin = 3;
    DWORD g_WaitforTimeDefault = 6;
    float g_WaitforTimeHifps = 20.0f;
    float g_WaitforTimeLowfps = 10.0f;
    DWORD g_WaitforTimeAdjustDelayFrames = 32;
    float g_HiLowFps = 20.0f;
    DWORD g_MaxDealWithTime_HiFps = 25;
    DWORD g_MaxDealWithTime_LowFps = 30;
    BOOL g_LoadCharacterFromServer = 1;
    float g_LogicFpsLimited = 20.0f;
    float g_DisplayFpsLimited = 60.0f;
    float g_NetFpsLimited = 10.0f;
    BOOL g_LimitFpsInDevVer = 0;
    float g_InvisibleFramemoveInterval = 1.0f;
    BOOL MultiThreadLoadAttackPlayer = 0;
    BOOL g_ClientHaveTravelArea = 0;
    char g_ResFolder[520] = "..\\";

    BOOL IsEnableLoadingCenterMove() const { return g_MaxLoadingCenterDist > 0.001f ? 1 : 0; }
    BOOL IsUnlimitedLoadingCenterSpeed() const { return g_LoadingCenterSpeed > 0.001f ? 1 : 0; }
    // Only a client loads attack players on the loading worker.
    BOOL IsMultiThreadLoadAttackPlayer() const;
    BOOL IsPathOptimizeEnabled() const { return g_MinPathOptimizeIntveral > 0 ? 1 : 0; }

    // Publishes the members on the console (names and types fixed); a null console does nothing.
    void RegisterConsole(IConsole* console);
};
