// The activity record command and the city-battle state saved through it on the worker.

#include "rules/database/SortMissionCommands.h"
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
