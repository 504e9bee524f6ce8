#include "rules/functions/KVFunc_Monster.h"

#include <cstdint>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/KVPerson.h"
#include "rules/functions/KVFunc_Room.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/rooms/KVRoom.h"

namespace
{
bool MonsterIsPerson(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}
}  // namespace

int SetMonsterDefaultSkillIndexLgc(CKVObject* person, int slot)
{
    return MonsterIsPerson(person) ? static_cast<CKVPerson*>(person)->SetMonsterDefaultSkillIndex(slot) : 0;
}

int SetMonsterCurrentSkillIndexLgc(CKVObject* person, int slot, int a, int b, int c, CKVObject*)
{
    return MonsterIsPerson(person) ? static_cast<CKVPerson*>(person)->SetMonsterCurrentSkillIndex(slot, a, b, c) : 0;
}

int SetMonsterCDSkillIndexLgc(CKVObject* person, int slot, int active)
{
    return MonsterIsPerson(person) ? static_cast<CKVPerson*>(person)->SetMonsterSkillActive(slot, active) : 0;
}

int SetMonsterNextAttackerPlayer(CKVObject* person, CKVObject* attacker)
{
    if (!MonsterIsPerson(person)) return 0;
    const CKVPerson* target = MonsterIsPerson(attacker) ? static_cast<CKVPerson*>(attacker) : nullptr;
    return static_cast<CKVPerson*>(person)->SetMonsterAttackerPlayer(target);
}

int GetMonsterDefaultSkillIndexLgc(const CKVObject* person)
{
    if (!MonsterIsPerson(person)) return -1;
    return static_cast<int16_t>(static_cast<const CKVPerson*>(person)->GetMonsterDefaultSkillIndex());
}

int GetMonsterCurrentSkillIndexLgc(const CKVObject* person)
{
    if (!MonsterIsPerson(person)) return -1;
    return static_cast<int16_t>(static_cast<const CKVPerson*>(person)->GetMonsterCurrentSkillIndex());
}

int GetMonsterSeePlayerNum(const CKVObject* person)
{
    if (!MonsterIsPerson(person) || !gpKVCmdCentral) return 0;
    int seen = 0;
    int words[3] = {person->GetActorCRID(), 0, 0};
    SetHostParamAddress(&words[1], &seen);
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, KV_MSG_MONSTER_SEE_PLAYER_NUM, words, 3, nullptr, -1);
    return seen;
}

int GetOneTypeNPCInfo(DWORD sceneID, const char* index, CKVPerson** out, int& count)
{
    const int capacity = count;
    count = 0;
    if (sceneID == 0xFFFFFFFFu || capacity < 0)
    {
        OutputWarning(0x60010000u, "KVFunc_Room", __LINE__, "GetOneTypeNPCInfo() para error");
        return 0;
    }
    CKVRoom* room = FindRoomBySceneID(sceneID);
    if (!room) return 0;
    for (POSITION pos = room->GetHeadPosChild(); pos && count < capacity;)
    {
        CKVObject* child = gpKVObjList ? gpKVObjList->GetByID(room->GetNextChild(pos)) : nullptr;
        if (!MonsterIsPerson(child) || !index || std::strcmp(child->GetIndex(), index) != 0) continue;
        if (out) out[count] = static_cast<CKVPerson*>(child);
        ++count;
    }
    return 1;
}

int SetMonsterSubEffect(CKVPerson* person, int effectID, int level, int sourceID, int add, int type, float value,
                        int notify)
{
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    const SKVSubEffect* effect = effects ? effects->GetEffectByID(effectID) : nullptr;
    if (!person || !effect) return 0;
    if (add)
    {
        // Origin kind 2, owned by the person; the source in both caster fields, which the
        // removal matches.
        SKVPersonSubEffect record;
        record.nSource = 2;
        record.nCasterID = person->ID();
        record.nID[0] = sourceID;
        record.nID[1] = sourceID;
        record.fRemainTime = value;
        record.nMode = type;
        record.cSlot = -1;
        record.sEffect = *effect;
        record.sEffect.nParam = level;
        person->AddPersonSubEffect(&record);
        person->DoPersonSubEffect(0.0f, -1.0f, -1.0f, 0);
    }
    else
    {
        for (SKVPersonSubEffect& record : person->GetPersonSubEffectList())
        {
            if (record.nMode == -1 || record.sEffect.nEffectID != effectID || record.sEffect.nParam != level ||
                record.nID[0] != sourceID)
                continue;
            effects->UnDoEffect(person, person, &record, 1);
            person->DelPersonSubEffect(&record);
            break;
        }
    }
    if (notify) CKVSubEffectNewMng::SendPropChangeMsg(117, person->ID());
    return 1;
}
