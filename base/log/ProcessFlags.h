#pragma once
// Process flags kept beside the logs. The host sets them; the library only keeps them.

#include "win32/types.h"

// The lost-item log accepts entries only while this is non-zero (0 at load).
extern int g_bVovedLoseItemLog;
// The item-information log accepts entries only while this is non-zero (0 at load).
extern int g_bSaveItemInfoLog;
// The host's main-server switch (0 at load) and main scene (0xFFFFFFFF at load).
extern int g_bMainServer;
extern DWORD g_dwMainSceneID;

int IsVovedLoseItemLog();
int IsSaveItemInfoLog();
int IsMainServer();
DWORD GetMainSceneID();

// Exit request: InitExitMainProcess clears it (flag and code 0); SetExitMainProcess records
// the code and sets the flag. Any thread may ask.
void InitExitMainProcess();
void SetExitMainProcess(int code);
int IsExitMainProcess();
int GetExitMainProcessCode();

void SetServiceMode(int on);
int IsServiceMode();
