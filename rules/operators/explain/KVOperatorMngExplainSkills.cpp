// Client requests on skills and states: studying a skill level (4219) and the state refresh
// (4380).

#include <algorithm>

#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/front/player/PlayerStatusResend.h"
#include "rules/functions/items/KVFunc_ItemData.h"
#include "rules/operators/ClientRequest.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr int kStudyReqSlots = 20;
constexpr int kStudyReqPointsAttr = 172;
constexpr int kStudyReqWashAttr = 182;
constexpr int kStudyReqStateKind = 5;
constexpr WORD kStudyReqMsgLevel = 13013;
constexpr WORD kStateReqMsgBegin = 13526;
constexpr WORD kStateReqMsgSkillStates = 13546;

// The study key of a skill level: the level entry's value as a whole number (0 beyond the
// entries or for a value no int holds).
int StudyReqKey(const CKVNewSkill& skill, int level)
{
    if (level < 0 || level >= SKVSkillData::LEVEL_COUNT) return 0;
    const float value = skill.GetData().Levels[level].fLevelValue;
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int>(value);
}

// Column 1 of the first row whose column 0 holds the key; 0 when none does.
int StudyReqCost(CExcelTableMng& table, int key)
{
    const int rows = static_cast<int>(table.GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        int column0 = 0;
        table.Get(row, 0, column0, -1);
        if (column0 != key) continue;
        int cost = 0;
        table.Get(row, 1, cost, 0);
        return cost;
    }
    return 0;
}

int StudySkill(CKVPlayer* player, const SClientRequest& req)
{
    int32_t slot = -1;
    if (!req.I32(0, slot) || slot < 0 || slot >= kStudyReqSlots || !player->IsCanStudySkill(slot)) return 1;
    SSkillData& skills = player->GetSkillData();
    CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(skills.GetSkillID(static_cast<DWORD>(slot)));
    if (!skill) return 1;
    const int maxLevel = GetSkillMaxLevel(static_cast<DWORD>(skill->GetData().nID));
    const int level = skills.GetSkillLv(static_cast<DWORD>(slot));
    if (level >= maxLevel - 1) return 1;
    if (player->IsNeedSkillPoint())
    {
        const int points = player->GetInt(kStudyReqPointsAttr);
        if (player->GetStudyAbility() < skill->GetData().byStudyAbility || points <= 0) return 1;
        CExcelTableMng* table = GetExcelTextTableFromType(ETT_SKILL_STUDY, nullptr);
        if (!table) return 0;
        const int cost = StudyReqCost(*table, StudyReqKey(*skill, std::max(level, 0)));
        player->SetInt(kStudyReqPointsAttr, points - cost);
    }
    const int next = std::min(level + 1, maxLevel);
    skills.SetSkillLv(static_cast<DWORD>(slot), next);
    player->SendWashPointMsg();
    if (skill->GetData().byKind == kStudyReqStateKind && CKVSkillNewMng::m_pKVSkillNewMng)
        CKVSkillNewMng::m_pKVSkillNewMng->AddStateSkillToPerson(player, slot);
    const int32_t body[3] = {slot, 0, player->GetInt(kStudyReqWashAttr)};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kStudyReqMsgLevel, 4, static_cast<WORD>(next),
                                       static_cast<WORD>(player->GetInt(kStudyReqPointsAttr)), body, sizeof(body));
    return 1;
}

void RefreshStates(CKVPlayer* player)
{
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kStateReqMsgBegin, 0xFFFF, 0xFFFF, 0xFFFF,
                                       nullptr, 0);
    const DWORD states[2] = {player->GetSkillActiveState(), player->GetSkillSwitchState()};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kStateReqMsgSkillStates, 0xFFFF, 0xFFFF, 0xFFFF,
                                       states, sizeof(states));
    RoomEntrySendStatuses(player);
    player->SendWashPointMsg();
}
}  // namespace

namespace client_request
{
int SkillRow(CKVOperatorMng&, CKVPlayer* player, const SClientRequest& req)
{
    switch (req.wID)
    {
        case 4219:
            return StudySkill(player, req);
        case 4380:
            RefreshStates(player);
            return 1;
        default:
            return -1;
    }
}
}  // namespace client_request
