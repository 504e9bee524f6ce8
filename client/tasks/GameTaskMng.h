#pragma once
// CGameTaskMng: the process-wide game task manager; it deletes the tasks it completes.

#include "client/tasks/GameTaskBaseMng.h"

class CGameTaskMng : public CGameTaskBaseMng
{
public:
    CGameTaskMng()
    {
        if (!s_pGameTaskMng) s_pGameTaskMng = this;
    }
    ~CGameTaskMng() override
    {
        Cancel(0xFFFFFFFFu, 0);
        if (s_pGameTaskMng == this) s_pGameTaskMng = nullptr;
    }
    void ReleaseTask(SGameTaskEvent* task) override { delete task; }

    static CGameTaskMng* GetGameTaskMng() { return s_pGameTaskMng; }
    inline static CGameTaskMng* s_pGameTaskMng = nullptr;
};

// The one manager, built at program load.
inline CGameTaskMng g_GameTaskMng;
