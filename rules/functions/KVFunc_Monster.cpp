#include "rules/functions/KVFunc_Monster.h"

#include "rules/front/KVPerson.h"
#include "rules/items/SubEffectNewMng.h"

int GetOneTypeNPCInfo(DWORD, const char*, CKVPerson**, int& count)
{
    count = 0;
    return 0;
}

int SetMonsterSubEffect(CKVPerson* person, int effectID, int level, int sourceID, int add, int, float, int notify)
{
    CKVSubEffectNewMng* effects = CKVSubEffectNewMng::m_pSubEffectNewMng;
    if (!person || !effects || !effects->GetEffectByID(effectID)) return 0;
    if (!add)
    {
        for (SKVPersonSubEffect& record : person->GetPersonSubEffectList())
        {
            if (record.nMode == -1 || record.sEffect.nEffectID != effectID || record.sEffect.nParam != level ||
                record.nCasterID != sourceID)
                continue;
            effects->UnDoEffect(person, person, &record, 1);
            person->DelPersonSubEffect(&record);
            break;
        }
    }
    if (notify) CKVSubEffectNewMng::SendPropChangeMsg(117, person->ID());
    return 1;
}
