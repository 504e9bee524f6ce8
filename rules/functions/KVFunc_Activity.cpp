#include "rules/functions/KVFunc_Activity.h"

#include "rules/database/SortMissionDBMng.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
CSortMissionDBMng* Database()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    return mng ? mng->m_pSortMissionDBMng : nullptr;
}
}  // namespace

bool AchieveActivityMissoin(CKVPlayer* player, int a, int b, int c, int d, int e)
{
    CSortMissionDBMng* db = player ? Database() : nullptr;
    if (!db) return false;
    return db->DoAchieveActivityMission(a, b, player->IDGlobal(), static_cast<int>(player->IDUser()), player->GetInt(3),
                                        player->GetInt(135), player->GetInt(137), player->GetName(), e, c != 0,
                                        d != 0) == 0;
}

void ClearActivityMissionResult(int kind)
{
    if (CSortMissionDBMng* db = Database()) db->DoUpdateActivityMission(kind);
}

int UpdateActivityIofo(CKVPlayer* player, int contentID, int count)
{
    CCurrencyActivityInfoMng* mng = player ? player->GetActivityInfoMng() : nullptr;
    CActivityInfo* record = mng ? mng->GetActivityInfo(contentID) : nullptr;
    if (!record) return 0;
    const int32_t value = record->GetValue(ACTIVITY_INFO_VALUE_0);
    record->SetValue(ACTIVITY_INFO_VALUE_0,
                     static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(count)));
    return 1;
}
