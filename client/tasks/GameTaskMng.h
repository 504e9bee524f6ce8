#pragma once
// CGameTaskMng: the program's game task manager; it deletes the tasks it releases. The one
// global instance is registered from program load until its destruction. All instances share
// the process-wide stopped flag.

#include <atomic>

#include "client/tasks/GameTaskBaseMng.h"

class CGameTaskMng : public CGameTaskBaseMng
{
public:
    CGameTaskMng();
    ~CGameTaskMng() override;

    void ReleaseTask(SGameTaskEvent* task) override;

    // The registered manager; null when none.
    static CGameTaskMng* GetGameTaskMng() { return s_pGameTaskMng; }

private:
    static std::atomic<LONG> s_Stopped;
    static CGameTaskMng* s_pGameTaskMng;
};

extern CGameTaskMng g_GameTaskMng;
