#include <cstdint>

#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/player/KVFunc_Birth.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/KVRoom.h"

int CKVOperatorMng::SendItemRollMsg(CKVPerson* person, DWORD itemID, int type, int ball, int func)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER || itemID == 0xFFFFFFFFu) return 0;
    const auto* player = static_cast<CKVPlayer*>(person);
    const uint8_t body[4] = {static_cast<uint8_t>(itemID), static_cast<uint8_t>(itemID >> 8),
                             static_cast<uint8_t>(itemID >> 16), static_cast<uint8_t>(itemID >> 24)};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13372, static_cast<WORD>(type),
                                       static_cast<WORD>(ball), static_cast<WORD>(func), body, sizeof(body));
    return 1;
}

void CKVOperatorMng::Add_SetObjectInRoomEx_DelayList(const SSetObjectInRoomExPara& para)
{
    m_SetObjectInRoomExDelayList.push_back(para);
}

void CKVOperatorMng::Logic_SetObjectInRoomEx()
{
    for (auto it = m_SetObjectInRoomExDelayList.begin(); it != m_SetObjectInRoomExDelayList.end();)
    {
        if (--it->nDelay >= 0)
        {
            ++it;
            continue;
        }
        if (CKVRoom* room = GetRoomByID(it->nRoomID))
            SetObjectInRoomEx(room, it->szIndex, it->fX, it->fY, it->fZ, it->fDir, nullptr);
        it = m_SetObjectInRoomExDelayList.erase(it);
    }
}

int CKVOperatorMng::DoChangeSortMissionByKillNPC(CKVPlayer* player, CKVPerson* victim, int& counter)
{
    counter = 0;
    if (!player || !victim)
    {
        counter = -1;
        return -1;
    }
    SKVPlayerSortTaskData* data = player->GetNowSortTask();
    if (!data) return 1;
    SSTOCSortTaskUpdate& u = data->Update;
    if (u.nValue4 != 0 && u.nValue4 != 1) return 1;
    if (victim->GetInt(0) != data->TableData.nCell[8]) return 1;
    ++u.nValue3;
    const bool first = u.nValue4 == 0;
    if (first)
    {
        if (player->GetInt(3) <= data->TableData.nCell[5])
        {
            u.nValue4 = 1;
            u.nValue2 = data->TableData.nCell[6] + 1;
        }
        else
            u.nValue4 = 2;
    }
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13569, 2, first ? 4 : 2, 0xFFFF, &u,
                                       static_cast<WORD>(sizeof(u)));
    return 1;
}
