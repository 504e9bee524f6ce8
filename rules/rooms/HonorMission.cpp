#include "rules/rooms/HonorMission.h"

#include <algorithm>
#include <cstring>

#include "base/records/TeamRecords.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Mission.h"
#include "rules/operators/KVOperatorMng.h"

CHonorMission* CHonorMission::m_sHonorMission = nullptr;

namespace
{
void EmptyHonorSlot(SMissionInfoForHornorReturn& slot, int rank)
{
    slot.uNoID = rank;
    slot.uNationalID = -1;
    slot.uUserID = -1;
    slot.uGlobID = -1;
    slot.nHonorValue = 0;
}
}  // namespace

CHonorMission::CHonorMission()
{
    if (!m_sHonorMission) m_sHonorMission = this;
    HonorClear();
    m_nCounter = 0;
}

CHonorMission::~CHonorMission()
{
    if (m_sHonorMission == this) m_sHonorMission = nullptr;
}

void CHonorMission::HonorClear()
{
    std::vector<SMissionInfoForHornorReturn>().swap(m_List);
    m_nCounter = 0;
    for (SMissionInfoForHornorReturn& slot : m_Top) EmptyHonorSlot(slot, -1);
}

void CHonorMission::FillHonorMission(const SMissionInfoForHornorReturn* entries)
{
    if (!entries) return;
    HonorClear();
    for (int i = 0; i < TOP_COUNT; ++i)
    {
        m_Top[i] = entries[i];
        if (entries[i].uUserID != -1 && entries[i].nHonorValue >= 1) m_List.push_back(entries[i]);
    }
}

bool CHonorMission::CheckHonorData(CKVPlayer* player)
{
    if (!player || !IsHaveMission(player, HONOR_MISSION_ID)) return false;
    if (m_List.size() > MAX_RECORDS) m_List.clear();
    const int user = static_cast<int>(player->IDUser());
    const int global = player->IDGlobal();
    const int value = GetPersonMissionValue(player, HONOR_MISSION_ID, 0);
    auto it = std::find_if(m_List.begin(), m_List.end(),
                           [user, global](const SMissionInfoForHornorReturn& r)
                           { return r.uUserID == user && r.uGlobID == global; });
    if (it != m_List.end())
    {
        if (value > 0)
        {
            it->nHonorValue = value;
            if (it->uNationalID != player->GetInt(135)) it->uNationalID = player->GetInt(135);
        }
        else
        {
            m_List.erase(it);
        }
    }
    else if (value > 0)
    {
        SMissionInfoForHornorReturn record;
        record.uNoID = ++m_nCounter;
        record.uNationalID = player->GetInt(135);
        record.uUserID = user;
        record.uGlobID = global;
        record.nHonorValue = value;
        const char16_t* name = player->GetName();
        for (int i = 0; name && i < 20 && name[i]; ++i) record.szName[i] = name[i];
        m_List.push_back(record);
    }
    std::stable_sort(m_List.begin(), m_List.end(),
                     [](const SMissionInfoForHornorReturn& a, const SMissionInfoForHornorReturn& b)
                     {
                         if (a.nHonorValue != b.nHonorValue) return a.nHonorValue > b.nHonorValue;
                         return a.uGlobID > b.uGlobID;
                     });
    for (size_t i = 0; i < m_List.size(); ++i) m_List[i].uNoID = static_cast<int32_t>(i + 1);
    UpdateAttrHonorValue();
    SendHonorValue2OnLinePlayer();
    return false;
}

void CHonorMission::UpdateAttrHonorValue()
{
    const size_t filled = std::min<size_t>(TOP_COUNT, m_List.size());
    for (size_t i = 0; i < filled; ++i)
        if (m_List[i].uGlobID != -1) m_Top[i] = m_List[i];
    for (size_t i = filled; i < TOP_COUNT; ++i) EmptyHonorSlot(m_Top[i], 0);
}

void CHonorMission::SendHonorValue2PlayerByNetID(int netID) const
{
    if (netID == -1 || !gpKVCmdCentral) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, netID, PACK_HONOR_TOP, TOP_COUNT, 0xFFFF, 0xFFFF, m_Top,
                                       static_cast<WORD>(sizeof(m_Top)));
}

void CHonorMission::SendHonorValue2OnLinePlayer() const
{
    const int last = CKVOperatorMng::KVGetMaxCharacterID();
    for (int netID = 0; netID <= last; ++netID)
    {
        const SOnlineUserInfo* user = CKVOperatorMng::KVGetOnlineUserInfoByNetID(netID, 1);
        if (!user) continue;
        const CKVPlayer* player = CKVOperatorMng::GetPlayerByGlobalID(user->nGlobleID);
        if (player && player->IDNet() != -1) SendHonorValue2PlayerByNetID(player->IDNet());
    }
}
