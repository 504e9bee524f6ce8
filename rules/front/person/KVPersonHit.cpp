// The hit HP records of a person: how much HP each player and each team took from it.

#include "rules/front/person/KVPerson.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"

int CKVPerson::SetHitPersonHPData(const SHitPersonHPData& record)
{
    for (SHitPersonHPData& held : m_HitPersonHPList)
    {
        if (held.SameKey(record))
        {
            held.fHP += record.fHP;
            return 1;
        }
    }
    m_HitPersonHPList.push_back(record);
    if (m_HitPersonHPList.size() > MAX_HIT_RECORDS) m_HitPersonHPList.pop_front();
    return 1;
}

int CKVPerson::SetHitPersonHPData(CKVPerson* source, float hp)
{
    if (!source) return 0;
    CKVPerson* player = source;
    if (player->GetType() != KV_TYPE_PLAYER)
    {
        if (CKVPlayer* owner = CKVOperatorMng::GetPlayerByCRID(source->GetInt(PA_OWNER_CRID))) player = owner;
        if (player->GetType() != KV_TYPE_PLAYER) return 1;
    }
    if (hp <= 0.0f) return 0;
    const auto* p = static_cast<const CKVPlayer*>(player);
    SetHitPersonHPData(SHitPersonHPData{SHitPersonHPData::KIND_PLAYER, static_cast<DWORD>(p->IDGlobal()), hp});
    const int team = p->GetInt(PA_TEAM);
    if (team != -1) SetHitPersonHPData(SHitPersonHPData{SHitPersonHPData::KIND_TEAM, static_cast<DWORD>(team), hp});
    return 1;
}

float CKVPerson::GetHitPersonHPData(const SHitPersonHPData& record) const
{
    for (const SHitPersonHPData& held : m_HitPersonHPList)
        if (held.SameKey(record)) return held.fHP;
    return 0.0f;
}

float CKVPerson::GetHitPersonHPData(const CKVPerson* player) const
{
    if (!player || player->GetType() != KV_TYPE_PLAYER) return 0.0f;
    const int team = player->GetInt(PA_TEAM);
    if (team == -1)
    {
        const auto* p = static_cast<const CKVPlayer*>(player);
        return GetHitPersonHPData(
            SHitPersonHPData{SHitPersonHPData::KIND_PLAYER, static_cast<DWORD>(p->IDGlobal()), 0.0f});
    }
    return GetHitPersonHPData(SHitPersonHPData{SHitPersonHPData::KIND_TEAM, static_cast<DWORD>(team), 0.0f});
}

float CKVPerson::GetHitPersonHPDataRate(const CKVPerson* player) const
{
    const float max = GetFloat(PA_HP_MAX) + GetFloat(PA_ADD_HP_MAX);
    return max > 0.0f ? GetHitPersonHPData(player) / max : 0.0f;
}

int CKVPerson::ClearHitPersonHPData(int)
{
    m_HitPersonHPList.clear();
    return 1;
}
