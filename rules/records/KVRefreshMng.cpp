#include "rules/records/KVRefreshMng.h"

#include <ctime>

#include "base/async/ServerAsyncTaskManager.h"
#include "base/log/CmdStatLog.h"
#include "base/log/MemoryUsageLog.h"
#include "base/log/MessageQueueStatLog.h"
#include "base/time/GameClock.h"
#include "base/time/TimeMonitor.h"
#include "rules/front/EvenMsgSender.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/trade/KVStall.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/functions/KVFunc_PKMatch.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/StoreBoxMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"
#include "rules/rooms/CityBattleMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/KvRoomLogicFrameMng.h"
#include "rules/rooms/PKMatchMng.h"
#include "rules/services/AutoKillLogic.h"
#include "rules/services/CheckGuid.h"
#include "rules/services/LockMonitor.h"
#include "win32/clock.h"

CKVRefreshMng* CKVRefreshMng::m_pRefreshMng = nullptr;
int32_t g_nDebugIncCount = 204800;

namespace
{
constexpr WORD kRefreshMsgMemoryStored = 1099;
constexpr WORD kRefreshMsgAsyncError = 1030;

// Counters of the periodic housekeeping, kept with the library.
int g_nRefreshMemoryStoreCount = 0;
int g_nRefreshCmdStatCount = 0;
int g_nRefreshDay = -1;
int64_t g_tRefreshMemoryFile = -1;

// The library's refresh manager.
CKVRefreshMng g_KVRefreshMng;
}  // namespace

CKVRefreshMng::CKVRefreshMng()
{
    if (!m_pRefreshMng) m_pStoreBoxMng = new CStoreBoxMng;
    m_pRefreshMng = this;
}

CKVRefreshMng::~CKVRefreshMng()
{
    if (m_pRefreshMng == this) m_pRefreshMng = nullptr;
    delete m_pStoreBoxMng;
    // Tasks still queued are freed with the manager, so none is lost to the allocator.
    for (CLogicTask* task : m_PendingTasks) task->Destory();
    for (TaskSet& set : m_TaskSets)
        for (CLogicTask* task : set) task->Destory();
}

void CKVRefreshMng::PushLogicTask(CLogicTask* task)
{
    if (task) m_PendingTasks.push_back(task);
}

void CKVRefreshMng::UpdataLogicTask()
{
    for (CLogicTask* task : m_PendingTasks)
    {
        if (IsFrequency(task->GetType()))
            m_TaskSets[static_cast<size_t>(task->GetType())].insert(task);
        else
            delete task;  // dropped unrun; freed, so it is not lost
    }
    m_PendingTasks.clear();
}

void CKVRefreshMng::RunLogicTask(int frequency)
{
    UpdataLogicTask();
    if (!IsFrequency(frequency)) return;
    TaskSet& set = m_TaskSets[static_cast<size_t>(frequency)];
    const int64_t now = static_cast<int64_t>(plat::Time());
    // Tasks pushed while running join the pending list, so the set stays as it is here.
    auto it = set.begin();
    while (it != set.end() && (*it)->RunTime() <= now)
    {
        (*it)->DoTask();
        (*it)->Destory();
        ++it;
    }
    set.erase(set.begin(), it);
}

size_t CKVRefreshMng::GetLogicTaskCount() const
{
    size_t count = m_PendingTasks.size();
    for (const TaskSet& set : m_TaskSets) count += set.size();
    return count;
}

int CKVRefreshMng::Start()
{
    if (m_bRuning) Reset();
    CGameClock* clock = CGameClock::GetClock();
    m_fNow = clock ? clock->GetAppTime() : 0.0f;
    m_fLastNow = clock ? clock->GetLastAppTime() : 0.0f;
    m_bRuning = 1;
    return 1;
}

void CKVRefreshMng::Run()
{
    if (!m_bRuning) return;
    CGameClock* clock = CGameClock::GetClock();
    m_fNow = clock ? clock->GetAppTime() : 0.0f;
    m_fLastNow = clock ? clock->GetLastAppTime() : 0.0f;
}

void CKVRefreshMng::Reset()
{
    m_bRuning = 0;
    m_fSpeed = 1.0f;
    m_fNow = 0.0f;
    m_fLastNow = 0.0f;
    for (int i = 0; i < FREQUENCY_COUNT; ++i)
    {
        m_fElapsed[i] = 0.0f;
        m_fLastPass[i] = 0.0f;
    }
    for (TaskSet& set : m_TaskSets)
    {
        for (CLogicTask* task : set) task->Destory();
        set.clear();
    }
    for (CLogicTask* task : m_PendingTasks) task->Destory();
    m_PendingTasks.clear();
}

int CKVRefreshMng::Pause(int pause)
{
    if (pause)
    {
        m_bRuning = 0;
    }
    else if (!m_bRuning)
    {
        m_bRuning = 1;
        CGameClock* clock = CGameClock::GetClock();
        m_fLastNow = clock ? clock->GetLastAppTime() : 0.0f;
    }
    return 1;
}

int CKVRefreshMng::Stop()
{
    CGameClock* clock = CGameClock::GetClock();
    m_fNow = clock ? clock->GetAppTime() : 0.0f;
    m_fLastNow = clock ? clock->GetLastAppTime() : 0.0f;
    m_bRuning = 0;
    return 1;
}

int CKVRefreshMng::PassLogicFrameFast(int frequency, float minimum)
{
    if (!IsFrequency(frequency)) return 0;
    const float elapsed = m_fNow - m_fLastPass[frequency];
    if (!(elapsed >= minimum)) return 0;
    m_fElapsed[frequency] = elapsed;
    m_fLastPass[frequency] = m_fNow;
    return 1;
}

int CKVRefreshMng::PassLogicFrame(int frequency, float fps)
{
    if (!IsFrequency(frequency) || !(fps > 0.0f)) return 0;
    return PassLogicFrameFast(frequency, 1.0f / fps);
}

int CKVRefreshMng::PassAllLogic()
{
    for (int frequency = 0; frequency < FREQUENCY_COUNT; ++frequency)
        if (PassLogicFrameFast(frequency, A_ELAPSED_TIME_LOGICFRAME[frequency])) LogicFrame(frequency);
    return 1;
}

int CKVRefreshMng::LogicFrame(int frequency)
{
    RunLogicTask(frequency);
    switch (frequency)
    {
        case 0:
            LogicFrameFast();
            break;
        case 1:
            LogicFrameSecond();
            break;
        case 2:
        {
            WriteLogMonitor(100072u);
            CTimeMonitor monitor(TMT_KV_LOGIC2, 0, CTimeMonitor::NO_LIMIT);
            if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->LogicFrame(2);
            if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
            {
                mng->PlayerLogicFrame(2);
                mng->NPCLogicFrame(2);
            }
            break;
        }
        case 3:
            WriteLogMonitor(100073u);
            if (CStoreBoxMng* boxes = CStoreBoxMng::GetStoreBoxMng()) boxes->OnLogic();
            LogicFrameMinute(3);
            break;
        case 5:
            LogicFrameMinute(5);
            break;
        default:
            break;
    }
    WriteLogMonitor(100082u);
    CKVPlayer::ProcessKickList();
    return 1;
}

void CKVRefreshMng::LogicFrameFast()
{
    WriteLogMonitor(100070u);
    if (g_pEvenMsgSender) g_pEvenMsgSender->Logic();
    CTimeMonitor monitor(TMT_KV_LOGIC0, 0, CTimeMonitor::NO_LIMIT);
    if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng) mng->PlayerLogicFrame(0);
}

void CKVRefreshMng::LogicFrameSecond()
{
    WriteLogMonitor(100071u);
    {
        CTimeMonitor monitor(TMT_KV_LOGIC1, 0, CTimeMonitor::NO_LIMIT);
        if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
        {
            mng->PlayerLogicFrame(1);
            mng->NPCLogicFrame(1);
            mng->KillNeedKillPerson(0);
            mng->Logic_SetObjectInRoomEx();
            mng->SceneEnterCount();
        }
    }
    if (g_pAutoKillLogicMng)
    {
        CTimeMonitor monitor(TMT_UNKNOWN37, 0, CTimeMonitor::NO_LIMIT);
        g_pAutoKillLogicMng->AutoKill_Logic();
    }
    CKVStallMng::Get().LogicFrame(A_ELAPSED_TIME_LOGICFRAME[1]);
    GetKvRoomLogicFrameMng()->LogicFrame(1);

    if (CMemoryUsageLog* memory = GetMemoryUsageLogSystem())
    {
        if (++g_nRefreshMemoryStoreCount >= static_cast<int>(memory->GetStoreInterval()))
        {
            g_nRefreshMemoryStoreCount = 0;
            memory->StoreMemoryUsage();
            SendHostMessage(kRefreshMsgMemoryStored, nullptr, 0);
        }
        memory->CheckMemoryException();
    }
    if (CMessageQueueStatLog* queue = GetMessageQueueStatLogSystem()) queue->CheckQueueSizeException();
    if (CServerAsyncTaskManager::m_nAsyncThreadErrorType.load() > 0)
    {
        int words[2] = {1, 1};
        SendHostMessage(kRefreshMsgAsyncError, words, 2);
        CServerAsyncTaskManager::m_nAsyncThreadErrorType.store(0);
    }
    if (CCompetitionMng* competitions = CCompetitionMng::GetCompetitionMng()) competitions->DoLogicTask();
}

void CKVRefreshMng::LogicFrameMinute(int frequency)
{
    WriteLogMonitor(100074u);
    CTimeMonitor monitor(TMT_KV_LOGIC3, 0, CTimeMonitor::NO_LIMIT);

    const time_t now = plat::Time();
    struct tm local = {};
    plat::LocalTime(now, &local);
    if (g_nRefreshDay < 0)
    {
        g_nRefreshDay = local.tm_mday;
    }
    else if (g_nRefreshDay != local.tm_mday)
    {
        g_nRefreshDay = local.tm_mday;
        if (CCheckGuid::m_sCheckGuid) CCheckGuid::m_sCheckGuid->Clear();
        const bool monday = local.tm_wday == 1;
        for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
        {
            CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
            if (player && player->GetType() == KV_TYPE_PLAYER && player->GetActivityInfoMng())
                player->OnDayChange(monday);
        }
    }

    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    WriteLogMonitor(100075u);
    if (mng) mng->PlayerLogicFrame(frequency);
    WriteLogMonitor(100076u);
    if (mng) mng->TeamLogicFrame(frequency);
    WriteLogMonitor(100077u);
    if (mng) mng->SortDBRefreshFrame(frequency);
    WriteLogMonitor(100078u);
    GetKvRoomLogicFrameMng()->LogicFrame(frequency);

    if (CMemoryUsageLog* memory = GetMemoryUsageLogSystem())
    {
        const int64_t t = static_cast<int64_t>(now);
        if (g_tRefreshMemoryFile < 0) g_tRefreshMemoryFile = t;
        if ((t - g_tRefreshMemoryFile) / 60 >= static_cast<int64_t>(memory->GetWriteInterval()))
        {
            g_tRefreshMemoryFile = t;
            memory->WriteMemoryUsageLogFile("KVRefreshMng", __LINE__);
        }
    }
    if (CCmdStatLog* stats = GetCmdStatLogSystem())
    {
        if (++g_nRefreshCmdStatCount >= static_cast<int>(stats->GetWriteInterval()))
        {
            stats->WriteCmdExecStatLog(nullptr, 0);
            g_nRefreshCmdStatCount = 0;
        }
    }

    WriteLogMonitor(100079u);
    if (CCityBattleMng* battle = CCityBattleMng::GetCityBattleMng()) battle->OnLogic();
    WriteLogMonitor(100080u);
    for (DWORD scene : {249u, 253u})
        if (CPKMatch* match = GetPKMatchBySceneID(scene)) match->Logic();
    WriteLogMonitor(100081u);
    RefreshObjectListWatch();
}

float CKVRefreshMng::GetElapsed(int frequency) const
{
    return IsFrequency(frequency) ? m_fElapsed[frequency] : 0.0f;
}

float CKVRefreshMng::GetLastPass(int frequency) const
{
    return IsFrequency(frequency) ? m_fLastPass[frequency] : 0.0f;
}

CKVRefreshMng* GetKVRefreshMng()
{
    return CKVRefreshMng::m_pRefreshMng;
}

void ResetRefreshWatchState()
{
    ResetRefreshObjectWatch();
    g_nRefreshDay = -1;
    g_tRefreshMemoryFile = -1;
    g_nRefreshMemoryStoreCount = 0;
    g_nRefreshCmdStatCount = 0;
}
