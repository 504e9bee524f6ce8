#include "rules/functions/player/KVFunc_PlayerEffect.h"

#include "rules/front/player/KVPlayer.h"
#include "rules/items/SubEffectNewMng.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr int kPlayerEffectStatusNotice = 117;
constexpr int kRandNumCount = 5;

void SetStatusFlag(CKVPerson* person, unsigned int flag, int value)
{
    person->GetSubEffectStatusInfo().SetFlag(static_cast<int>(flag), value, 1, 0, -1.0f, 0, 0);
}
}  // namespace

void SetPlayerEffectStatus(CKVPlayer* player, unsigned int flag, int value)
{
    if (!player) return;
    SetStatusFlag(player, flag, value);
    CKVSubEffectNewMng::SendPropChangeMsg(kPlayerEffectStatusNotice, player->ID());
}

void SetPersonEffectStatus(CKVPerson* person, unsigned int flag, int value, int notify)
{
    if (!person || (person->GetType() != KV_TYPE_PERSON && person->GetType() != KV_TYPE_PLAYER)) return;
    SetStatusFlag(person, flag, value);
    if (notify) CKVSubEffectNewMng::SendPropChangeMsg(kPlayerEffectStatusNotice, person->ID());
}

void UpdatePersonSkill(CKVPerson* person)
{
    if (!person) return;
    CKVSubEffectNewMng::SendPropChangeMsg(kPlayerEffectStatusNotice, person->ID());
}

int GetRandNum(const int* values, const int* weights)
{
    if (!values || !weights) return -1;
    msvc_srand(static_cast<unsigned>(plat::Time()));
    const int r = msvc_rand() % 100;
    int sum = 0;
    for (int i = 0; i < kRandNumCount; ++i)
    {
        sum += weights[i];
        if (r < sum) return values[i];
    }
    return -1;
}
