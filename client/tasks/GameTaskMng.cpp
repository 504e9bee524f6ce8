#include "client/tasks/GameTaskMng.h"

std::atomic<LONG> CGameTaskMng::s_Stopped{1};
CGameTaskMng* CGameTaskMng::s_pGameTaskMng = nullptr;

CGameTaskMng g_GameTaskMng;

CGameTaskMng::CGameTaskMng() : CGameTaskBaseMng(&s_Stopped)
{
    if (!s_pGameTaskMng) s_pGameTaskMng = this;
}

CGameTaskMng::~CGameTaskMng()
{
    StopAndDrain();
    if (s_pGameTaskMng == this) s_pGameTaskMng = nullptr;
}

void CGameTaskMng::ReleaseTask(SGameTaskEvent* task)
{
    delete task;
}
