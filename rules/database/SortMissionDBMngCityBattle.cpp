// The activity record command and the city-battle state saved through it on the worker.

#include "base/time/TimeMonitor.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/database/SortMissionCommands.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/OrderActivity.h"
#include "rules/functions/KVFunc_ObjectIDList.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CityBattleMng.h"

CSortMissionCmdRecoreActivityTuvikLing::CSortMissionCmdRecoreActivityTuvikLing(CBackgroundThread* thread,
                                                                               CSortMissionDBMng* mng)
    : CSortMissionCmdAchieveActivityMission(thread, mng, sortmission::MONITOR_RECORD_ACTIVITY, 5000)
{
}

CSortMissionCmdRecoreActivityTuvikLing::~CSortMissionCmdRecoreActivityTuvikLing()
{
    delete m_pCityBattle;
}

void CSortMissionCmdRecoreActivityTuvikLing::SetCityBattle(CCityBattleMng* copy)
{
    delete m_pCityBattle;
    m_pCityBattle = copy;
}

void CSortMissionCmdRecoreActivityTuvikLing::Execute()
{
    if (m_pCityBattle)
    {
        m_pCityBattle->Save(m_pMng);
        delete m_pCityBattle;
        m_pCityBattle = nullptr;
    }
    for (const SRecord& record : m_Records)
    {
        Set(record.nKeepRows, record.nMission, record.nResult, record.nGlobalID, record.nUserID, record.nLevel,
            record.nNation, record.nProfession, record.byHigher != 0, true, record.szName);
        RunAchievement();
    }
}

void CSortMissionDBMng::SaveCityBattleInfo()
{
    CCityBattleMng* current = CCityBattleMng::GetCityBattleMng();
    if (!current) return;
    auto* copy = new CCityBattleMng();
    *copy = *current;
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    holder.New<CSortMissionCmdRecoreActivityTuvikLing>(this)->SetCityBattle(copy);
    GetThreadHandle()->PushCommand(holder);
}

int CSortMissionDBMng::DoRecoreActivityTuvikLing()
{
    const SServerCfgParams& cfg = gFormulaParaSet.m_ServerCfg;
    if (cfg.TuvikLingOpen == 0) return 0;
    CBackgroundThread::CCommandPtr holder(GetThreadHandle());
    auto* command = holder.New<CSortMissionCmdRecoreActivityTuvikLing>(this);
    for (POSITION pos = gPlayerList.GetHeadPosition(); pos;)
    {
        const CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(gPlayerList.GetNext(pos));
        if (!player) continue;
        // Players without the item get no record.
        const int holding = GetOrderActivityHolding(*player, cfg.TuvikLingItemID);
        if (holding == 0) continue;
        CSortMissionCmdRecoreActivityTuvikLing::SRecord record;
        record.nKeepRows = 10 * cfg.TuvikLingMaxLevel;
        record.nMission = cfg.TuvikLingActivityID;
        record.nResult = holding;
        record.nGlobalID = player->IDGlobal();
        record.nUserID = static_cast<int>(player->IDUser());
        record.nLevel = player->GetInt(3);
        record.nNation = player->GetInt(135);
        record.nProfession = player->GetInt(137);
        record.byHigher = 1;
        const char16_t* name = player->GetName();
        for (int i = 0; name && i < 19 && name[i]; ++i) record.szName[i] = name[i];
        command->AddRecord(record);
    }
    RecordTimeMonitor_DB(13);
    return GetThreadHandle()->PushCommand(holder);
}
