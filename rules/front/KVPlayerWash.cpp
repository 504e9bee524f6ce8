// Attribute skill levels: the extra level that an attribute effect of the player's
// profession gives one skill at the thresholds 9/10 and 19/20.
#include <algorithm>
#include <list>

#include "rules/front/ICmdCentral.h"
#include "rules/front/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr WORD kMsgSkillLevel = 13013;
constexpr int kStateSkillKind = 5;

struct SAttrSkillSlot
{
    int nEffectID;
    int nSlot;
};
// The attribute effects of each profession and the slots they raise.
constexpr SAttrSkillSlot kAttrSkillSlots[5][3] = {
    {{513, 7}, {514, 9}, {515, 11}},  {{510, 3}, {511, 4}, {512, 5}},   {{501, 5}, {502, 11}, {503, 14}},
    {{507, 2}, {508, 10}, {509, 14}}, {{504, 3}, {505, 10}, {506, 13}},
};

int AttrSkillSlot(int profession, int effectID)
{
    if (profession < 0 || profession >= 5) return -1;
    for (const SAttrSkillSlot& entry : kAttrSkillSlots[profession])
        if (entry.nEffectID == effectID) return entry.nSlot;
    return -1;
}
}  // namespace

void CKVPlayer::DealSkillLevelByAttr(int raise, int effectID, int track)
{
    if (effectID < 1) return;
    const int slot = AttrSkillSlot(GetInt(137), effectID);
    if (slot < 0) return;
    if (track)
    {
        auto held = std::find(m_PlayerEffectIDList.begin(), m_PlayerEffectIDList.end(), effectID);
        if (raise)
        {
            if (held == m_PlayerEffectIDList.end()) m_PlayerEffectIDList.push_back(effectID);
        }
        else
        {
            if (held == m_PlayerEffectIDList.end()) return;
            m_PlayerEffectIDList.erase(held);
        }
    }
    SSkillData& skills = GetSkillData();
    CKVNewSkill* skill = CKVOperatorMng::GetNewSkillByID(skills.GetSkillID(static_cast<DWORD>(slot)));
    const int level = skills.GetSkillLv(static_cast<DWORD>(slot));
    if (!skill || level >= 24) return;
    int next = level;
    if (raise && (level == 9 || level == 19))
        next = level + 1;
    else if (!raise && (level == 10 || level == 20))
        next = level - 1;
    else
        return;
    skills.SetSkillLv(static_cast<DWORD>(slot), next);
    if (skill->GetData().byKind == kStateSkillKind && CKVSkillNewMng::m_pKVSkillNewMng)
        CKVSkillNewMng::m_pKVSkillNewMng->AddStateSkillToPerson(this, slot);
    const int32_t data[3] = {slot, 0, GetInt(182)};
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgSkillLevel, 4, static_cast<WORD>(next),
                                       static_cast<WORD>(GetInt(172)), data, sizeof(data));
}
