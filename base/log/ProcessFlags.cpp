#include "base/log/ProcessFlags.h"

#include <atomic>

int g_bVovedLoseItemLog = 0;
int g_bSaveItemInfoLog = 0;
int g_bMainServer = 0;
DWORD g_dwMainSceneID = 0xFFFFFFFFu;

namespace
{
std::atomic<int> g_nExitFlag{0};
std::atomic<int> g_nExitCode{0};
std::atomic<int> g_nServiceMode{0};
}  // namespace

int IsVovedLoseItemLog()
{
    return g_bVovedLoseItemLog;
}
int IsSaveItemInfoLog()
{
    return g_bSaveItemInfoLog;
}
int IsMainServer()
{
    return g_bMainServer;
}
DWORD GetMainSceneID()
{
    return g_dwMainSceneID;
}

void InitExitMainProcess()
{
    g_nExitCode = 0;
    g_nExitFlag = 0;
}

void SetExitMainProcess(int code)
{
    g_nExitCode = code;
    g_nExitFlag = 1;
}

int IsExitMainProcess()
{
    return g_nExitFlag;
}
int GetExitMainProcessCode()
{
    return g_nExitCode;
}

void SetServiceMode(int on)
{
    g_nServiceMode = on;
}
int IsServiceMode()
{
    return g_nServiceMode;
}
