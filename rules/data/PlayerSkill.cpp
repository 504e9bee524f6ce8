#include "rules/data/PlayerSkill.h"

#include "base/log/ErrorReport.h"
#include "rules/front/person/KVPerson.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr DWORD kPlayerSkillErrorCode = 0xE0010003u;
constexpr const char* kPlayerSkillSource = "KVRandom";

// The skill row of an Excel ID in the skill manager's table; null without a manager or a row.
CKVNewSkill* FindSkillByExcelID(DWORD id)
{
    CKVSkillNewMng* mng = CKVSkillNewMng::m_pKVSkillNewMng;
    return mng ? mng->GetSkillByExcelID(id) : nullptr;
}

bool IsSkillSlot(int slot)
{
    return slot >= 0 && slot < SSkillData::SLOT_COUNT;
}
}  // namespace

CKVNewSkill* SetPlayerSkill(CKVPerson* person, DWORD skillID, int slot)
{
    if (!person || skillID == 0xFFFFFFFFu) return nullptr;
    CKVNewSkill* skill = FindSkillByExcelID(skillID);
    if (!skill)
    {
        OutputError(kPlayerSkillErrorCode, kPlayerSkillSource, __LINE__,
                    "KVRandom.cpp  SetPlayerSkill() for '%s', Skill没有找到 <%u>!", person->GetIndex(), skillID);
        return nullptr;
    }
    if (!IsSkillSlot(slot))
    {
        OutputError(kPlayerSkillErrorCode, kPlayerSkillSource, __LINE__,
                    "KVRandom.cpp  SetPlayerSkill() for '%s' , Skill Index Invaild <%d>!", person->GetIndex(), slot);
        return nullptr;
    }
    SSkillData& data = person->GetSkillData();
    data.SetSkillID(static_cast<DWORD>(slot), skill->ID());
    data.SetSkillLv(static_cast<DWORD>(slot), -1);
    return skill;
}

void SetPlayerSkillLevel(CKVPerson* person, int level, int slot)
{
    if (!person) return;
    if (!IsSkillSlot(slot))
    {
        OutputError(kPlayerSkillErrorCode, kPlayerSkillSource, __LINE__,
                    "KVRandom.cpp  SetPlayerSkill()  for '%s', Skill Index Invaild <%d>!", person->GetIndex(), slot);
        return;
    }
    person->GetSkillData().SetSkillLv(static_cast<DWORD>(slot), level);
}
