// Static skills of a person: the states it holds per source, and the player's hooks that
// tell the host about them.

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr const char* kStaticSource = "KVPerson";
constexpr int kMaxStaticSource = 24;
constexpr WORD kMsgStaticSkill = 1084;
constexpr int kPropStimulation = 117;
}  // namespace

SStaticSkillState::SStaticSkillState(int skillID, int source) : nSkillID(skillID), nSource(source)
{
    CKVNewSkill* skill =
        CKVSkillNewMng::m_pKVSkillNewMng ? CKVSkillNewMng::m_pKVSkillNewMng->GetSkillByExcelID(skillID) : nullptr;
    if (skill)
        nSkillObjectID = skill->ID();
    else
        OutputError(0xE0010000, kStaticSource, __LINE__, "通过 ExcelID (%d), 试图得到技能指针 CKVNewSkill 的时候失败",
                    skillID);
}

int CKVPerson::AddStaticSkill(const SStaticSkillState& state, void* data)
{
    m_StaticSkills.insert(state);
    if (DoAddStaticSkill(state, data) == 0)
    {
        m_StaticSkills.erase(state);
        return 0;
    }
    return 1;
}

int CKVPerson::RemoveStaticSkill(const SStaticSkillState& state, void* data)
{
    if (m_StaticSkills.find(state) == m_StaticSkills.end()) return 1;
    if (DoRemoveStaticSkill(state, data) == 0 && (GetType() == KV_TYPE_PERSON || GetType() == KV_TYPE_PLAYER)) return 0;
    m_StaticSkills.erase(state);
    return 1;
}

int CKVPerson::IsHaveStaticSkill(int skillID, int source) const
{
    auto held = [&](int s)
    {
        SStaticSkillState key;
        key.nSkillID = skillID;
        key.nSource = s;
        return m_StaticSkills.find(key) != m_StaticSkills.end();
    };
    if (source > 0) return held(source) ? 1 : 0;
    for (int s = kMaxStaticSource; s >= 0; --s)
        if (held(s)) return 1;
    return 0;
}

int CKVPerson::EnumStaticSkillByExcelID(int skillID, int* sources, int capacity) const
{
    if (!sources || capacity == 0) return -1;
    if (capacity > kMaxStaticSource + 1) capacity = kMaxStaticSource + 1;
    int count = 0;
    for (int s = 0; s <= kMaxStaticSource; ++s)
    {
        SStaticSkillState key;
        key.nSkillID = skillID;
        key.nSource = s;
        if (m_StaticSkills.find(key) == m_StaticSkills.end()) continue;
        if (count < capacity) sources[count] = s;
        ++count;
    }
    return count;
}

int CKVPerson::DoAddStaticSkill(const SStaticSkillState&, void*)
{
    return 0;
}

int CKVPerson::DoRemoveStaticSkill(const SStaticSkillState&, void*)
{
    return 0;
}

int CKVPlayer::DoAddStaticSkill(const SStaticSkillState&, void* data)
{
    if (!data) return 0;
    int words[6] = {static_cast<CKVObject*>(data)->ID(), 0, GetActorCRID(), GetActorCRID(), -1, -1};
    SendHostMessage(kMsgStaticSkill, words, 6);
    return 1;
}

int CKVPlayer::DoRemoveStaticSkill(const SStaticSkillState& state, void*)
{
    const auto& stimulation = gFormulaParaSet.KVF_Attrib_Stimulation;
    if (state.nSkillID == stimulation.StimulationSkill_0)
    {
        if (stimulation.StimulationSkill_1 > 0)
        {
            GetSubEffectStatusInfo().SetFlag(stimulation.StimulationSkill_1, 0, 0, 0, 0.0f, 0, 0);
            SendPropChangeMsg(kPropStimulation, GetActorCRID());
        }
        return 1;
    }
    if (state.nSkillID == stimulation.StimulationSkill_3 || state.nSkillID == sFormulaParamenter_SSK_Rider) return 1;
    return 0;
}
