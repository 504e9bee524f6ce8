#include "rules/functions/KVFunc_PersonValue.h"

#include "base/math/TruncToInt.h"
#include "rules/front/KVPerson.h"
#include "rules/front/KVPlayer.h"
#include "rules/front/PersonRecords.h"

int SetHPLgc(CKVPerson* person, float hp, CKVObject* source, int showDamage)
{
    (void)source;
    (void)showDamage;
    if (!person || person->IsHaveKill()) return 0;
    const float maximum = person->GetFloat(5) + person->GetFloat(70);
    if (hp > maximum) hp = maximum;
    if (hp < 0.0f) hp = 0.0f;
    person->SetFloat(4, hp);
    return 1;
}

int ChangeHPLgc(CKVPerson* person, float delta, CKVObject* source, int showDamage)
{
    if (!person || person->IsHaveKill()) return 0;
    return SetHPLgc(person, person->GetFloat(4) + delta, source, showDamage);
}

void ChangeExp(CKVObject* object, int count, int show, const StructDoGetExpPara& para, int logValue)
{
    (void)show;
    (void)logValue;
    if (!object || object->GetType() != KV_TYPE_PLAYER || count < 1) return;
    static_cast<CKVPlayer*>(object)->DoGetExp(count, static_cast<ENUM_PERSON_GET_EXP_TYPE>(4), para, 1, 0);
}

void ChangePlayerPrestige(CKVObject* player, double delta, int notify)
{
    (void)notify;
    if (!player || player->GetType() != KV_TYPE_PLAYER) return;
    auto* held = static_cast<CKVPlayer*>(player);
    held->SetPrestige(held->GetPrestige() + delta);
}

int GetPlayerPKValue(const CKVPlayer* player)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return 0;
    return TruncToInt32(player->GetPKData().fPKValue);
}

void AddPlayerPKValue(CKVPlayer* player, float amount)
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return;
    float& value = player->GetPKData().fPKValue;
    value += amount;
    if (value < 1.0f) value = 0.0f;
}
