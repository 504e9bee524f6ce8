// The battle unit's network properties: what the server fills for each id and what a client
// does with the value it receives. Values of the local player's combat attributes go to the
// player data as they arrive.
#include <cstring>

#include "base/math/TruncToInt.h"
#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/BattleUnitRecords.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "system/actor/ActorLib.h"
#include "system/command/NetUpdateRecords.h"

namespace
{
// Property 117 carries the inner and outer bits of states 0 to 127: four 64-bit words, the
// width of the size table.
constexpr int kSkillStateWords = 4;
constexpr int kSkillStateCount = 128;

// Float attributes of properties 62 to 69 and 74 to 77.
constexpr int kCombatFloatAttribs[] = {12, 64, 13, 65, 14, 66, 15, 67};
constexpr int kSpeedFloatAttribs[] = {18, 72, 19, 73};

// The rules attribute sent truncated to an int, by property id (0 for none).
int TruncatedAttribOf(int id)
{
    switch (id)
    {
        case 70:
            return 16;
        case 71:
            return 68;
        case 72:
            return 17;
        case 73:
            return 69;
        case 78:
        case 79:
            return 113;
        case 80:
        case 81:
            return 114;
        case 82:
            return 115;
        case 83:
            return 118;
        case 84:
            return 20;
        case 85:
            return 76;
        case 86:
            return 21;
        case 87:
            return 77;
        case 88:
            return 22;
        case 89:
            return 78;
        default:
            return 0;
    }
}

template <class T>
void PutBattleProp(SNetUpdatePropInfo* info, const T& v)
{
    static_assert(sizeof(T) <= sizeof(info->m_Value));
    info->SetPropA(&v, static_cast<int>(sizeof(T)));
}

// The value after the header as T; false when the size table gives the id fewer bytes, so
// that nothing past the value is read.
template <class T>
bool TakeBattleProp(const SNetUpdatePropHeader* header, T& out)
{
    if (GetPropValueSize(header->m_wPropID) < sizeof(T)) return false;
    header->ReadData(&out, sizeof(T));
    return true;
}

int32_t BattlePropInt(const SNetUpdatePropHeader* header)
{
    int32_t v = 0;
    TakeBattleProp(header, v);
    return v;
}

float BattlePropFloat(const SNetUpdatePropHeader* header)
{
    float v = 0.0f;
    TakeBattleProp(header, v);
    return v;
}

// A "P" value received into one of the player data's fields (a raw 32-bit copy).
void StorePlayerProp(CPlayerData& data, int id, const SNetUpdatePropHeader* header)
{
    const int32_t n = BattlePropInt(header);
    const float f = BattlePropFloat(header);
    switch (id)
    {
        case 41:
            data.SetPrestigeValue(n);
            break;
        case 42:
            data.SetLuck(n);
            break;
        case 43:
            data.SetLuck0(n);
            break;
        case 62:
            data.SetPatk(f);
            break;
        case 63:
            data.SetPatk0(f);
            break;
        case 64:
            data.SetPdef(f);
            break;
        case 65:
            data.SetPdef0(f);
            break;
        case 66:
            data.SetMatk(f);
            break;
        case 67:
            data.SetMatk0(f);
            break;
        case 68:
            data.SetMdef(f);
            break;
        case 69:
            data.SetMdef0(f);
            break;
        case 70:
            data.SetRateHit(n);
            break;
        case 71:
            data.SetRateHit0(n);
            break;
        case 72:
            data.SetRateDog(n);
            break;
        case 73:
            data.SetRateDog0(n);
            break;
        case 74:
            data.SetAmag(f);
            break;
        case 75:
            data.SetAmag0(f);
            break;
        case 76:
            data.SetGbhCus(f);
            break;
        case 77:
            data.SetGbhCus0(f);
            break;
        case 78:
            data.SetRateStn(n);
            break;
        case 79:
            data.SetRateStn0(n);
            break;
        case 80:
            data.SetRateFrz(n);
            break;
        case 81:
            data.SetRateFrz0(n);
            break;
        case 82:
            data.SetRatePsn(n);
            break;
        case 83:
            data.SetRatePsn0(n);
            break;
        case 84:
            data.SetAntiStn(n);
            break;
        case 85:
            data.SetAntiStn0(n);
            break;
        case 86:
            data.SetAntiFrz(n);
            break;
        case 87:
            data.SetAntiFrz0(n);
            break;
        case 88:
            data.SetAntiPsn(n);
            break;
        case 89:
            data.SetAntiPsn0(n);
            break;
        case 94:
            data.SetIntensStn0(n);
            break;
        case 95:
            data.SetIntensFrz0(n);
            break;
        case 96:
            data.SetIntensPsn0(n);
            break;
        case 170:
            data.SetAttack(f);
            break;
        case 171:
            data.SetDefense(f);
            break;
        case 172:
            data.SetPower(f);
            break;
        default:
            break;
    }
}

bool IsPlayerDataProp(int id)
{
    return (id >= 41 && id <= 43) || (id >= 62 && id <= 89) || (id >= 94 && id <= 96) || (id >= 170 && id <= 172);
}

// The two-word effect records travel as they lie in memory.
template <class T>
T TakeEffectRecord(const SNetUpdatePropHeader* header)
{
    T record;
    TakeBattleProp(header, record);
    return record;
}

template <class T, class Fill>
void FillEffectRecord(SNetUpdatePropInfo* info, Fill fill)
{
    // The value record keeps what it last held when the unit fills nothing.
    T record;
    std::memcpy(&record, info->m_Value, sizeof(record));
    if (fill(&record)) PutBattleProp(info, record);
}
}  // namespace

void CBattleUnit::InitChangePropArray()
{
    CDynamicObj::InitChangePropArray();
    AddProp(115);
    AddProp(117);
    for (int id = 41; id <= 47; ++id) AddProp(id);
    for (int id = 62; id <= 89; ++id) AddProp(id);
    for (int id = 94; id <= 101; ++id) AddProp(id);
    for (int id : {135, 136, 159, 137, 164, 165, 167, 168, 166}) AddProp(id);
    for (int id = 170; id <= 176; ++id) AddProp(id);
}

int CBattleUnit::FillPropValue(SNetUpdatePropInfo* info)
{
    if (!info) return CDynamicObj::FillPropValue(info);
    CKVObject* rules = GetKVObject();
    auto* person = dynamic_cast<CKVPerson*>(rules);
    const int id = info->m_wPropID;
    const auto attribInt = [&](int n) { return rules ? static_cast<int32_t>(rules->GetInt(n)) : 0; };
    const auto attribFloat = [&](int n) { return rules ? rules->GetFloat(n) : 0.0f; };
    switch (id)
    {
        case 41:
        {
            const auto* player = dynamic_cast<const CKVPlayer*>(rules);
            PutBattleProp(info, static_cast<int32_t>(player ? player->GetPrestigeValue() : 0));
            return 1;
        }
        case 42:
            PutBattleProp(info, attribInt(24));
            return 1;
        case 43:
            PutBattleProp(info, attribInt(82));
            return 1;
        case 44:
        case 45:
            PutBattleProp(info, CalcAttackSpeed());
            return 1;
        case 46:
        case 47:
            PutBattleProp(info, CalcWeaponAttackRange());
            return 1;
        case 62:
        case 63:
        case 64:
        case 65:
        case 66:
        case 67:
        case 68:
        case 69:
            PutBattleProp(info, attribFloat(kCombatFloatAttribs[id - 62]));
            return 1;
        case 74:
        case 75:
        case 76:
        case 77:
            PutBattleProp(info, attribFloat(kSpeedFloatAttribs[id - 74]));
            return 1;
        case 84:
        case 85:
            if (m_eBattleUnitLogic == BUL_DEATH) return -1;
            PutBattleProp(info, TruncToInt32(attribFloat(TruncatedAttribOf(id))));
            return 1;
        case 70:
        case 71:
        case 72:
        case 73:
        case 78:
        case 79:
        case 80:
        case 81:
        case 82:
        case 83:
        case 86:
        case 87:
        case 88:
        case 89:
            PutBattleProp(info, TruncToInt32(attribFloat(TruncatedAttribOf(id))));
            return 1;
        case 94:
        case 95:
        case 96:
        {
            const int32_t v = person ? TruncToInt32(person->GetSubEffectAbilityData().fMul1[id - 94]) : 0;
            PutBattleProp(info, v);
            return 1;
        }
        case 97:
        case 98:
        case 99:
        case 100:
        case 101:
            PutBattleProp(info, int32_t{0});
            return 1;
        case 115:
            PutBattleProp(info, static_cast<int8_t>(attribInt(44)));
            return 1;
        case 117:
            if (person)
            {
                const SSubeffectStatus& status = person->GetSubEffectStatusInfo();
                uint64_t words[kSkillStateWords];
                std::memcpy(words, status.m_Bits, sizeof(words));
                PutBattleProp(info, words);
                SetInOssification(status.IsHaveFlag(4) != 0 ? 1 : 0);
            }
            return 1;
        case 118:
            if (!rules) return 1;
            if (IsPlayerObj())
            {
                const int8_t state = static_cast<int8_t>(rules->GetInt(58));
                PutBattleProp(info, state);
                SetPlayerState(state < 0 ? 0 : state > 3 ? 3 : state);
            }
            else
            {
                PutBattleProp(info, static_cast<uint8_t>(m_nFightState));
            }
            return 1;
        case 135:
        {
            const auto v = static_cast<int8_t>(attribInt(105));
            PutBattleProp(info, v);
            m_nRadarIconType = v;
            return 1;
        }
        case 136:
        {
            const auto v = static_cast<uint8_t>(attribInt(104));
            PutBattleProp(info, v);
            m_bRadarVip = v != 0 ? 1 : 0;
            return 1;
        }
        case 137:
            PutBattleProp(info, static_cast<uint32_t>(GetFactionID()));
            return 1;
        case 159:
        {
            EffectPropInfo entries[kScriptEffects];
            FillScriptEffectIDToBuf(entries);
            PutBattleProp(info, entries);
            return 1;
        }
        case 164:
            PutBattleProp(info, static_cast<uint32_t>(GetHirerCRID()));
            return 1;
        case 166:
            PutBattleProp(info, rules ? static_cast<int32_t>(rules->GetInt(31)) : int32_t{-1});
            return 1;
        case 167:
            if (rules)
            {
                char16_t name[kNameUnits] = {};
                const char16_t* hired = person ? person->GetItemHiredName() : nullptr;
                for (int i = 0; hired && i < kNameUnits - 1 && hired[i]; ++i) name[i] = hired[i];
                PutBattleProp(info, name);
            }
            return 1;
        case 168:
            FillEffectRecord<MixEffectPropInfo>(info, [&](MixEffectPropInfo* r) { return FillEffectToBuffer(r); });
            return 1;
        case 170:
        case 171:
        case 172:
            if (IsPlayerObj() && rules) PutBattleProp(info, rules->GetFloat(212 + (id - 170)));
            return 1;
        case 174:
            FillEffectRecord<ScrollEffectPropInfo>(
                info, [&](ScrollEffectPropInfo* r) { return FillSCrollEffectToBuffer(r); });
            return 1;
        case 175:
            FillEffectRecord<ChiBangEffectPropInfo>(
                info, [&](ChiBangEffectPropInfo* r) { return FillChiBangEffectToBuffer(r); });
            return 1;
        case 176:
            FillEffectRecord<JiangHunEffectPropInfo>(
                info, [&](JiangHunEffectPropInfo* r) { return FillJiangHunEffectToBuffer(r); });
            return 1;
        default:
            return CDynamicObj::FillPropValue(info);
    }
}

int CBattleUnit::ReceivePropValue(const SNetUpdatePropHeader* header)
{
    if (!header) return CDynamicObj::ReceivePropValue(header);
    const int id = header->m_wPropID;
    if (IsPlayerDataProp(id) || (id >= 97 && id <= 101))
    {
        if ((id == 84 || id == 85) && m_eBattleUnitLogic == BUL_DEATH) return -1;
        if (CPlayerData* data = CPlayerData::s_pPlayerData; data && id <= 172) StorePlayerProp(*data, id, header);
        return 1;
    }
    switch (id)
    {
        case 44:
        case 45:
            SetAttackSpeed(BattlePropFloat(header));
            return 1;
        case 46:
        case 47:
            SetWeaponAttackRange(BattlePropFloat(header));
            return 1;
        case 115:
        {
            int8_t side = 0;
            TakeBattleProp(header, side);
            SetGameSide(side);
            return 1;
        }
        case 117:
        {
            uint64_t words[kSkillStateWords] = {};
            if (!TakeBattleProp(header, words)) return 1;
            const SSceneObjAttrib* attrib = GetObjAttrib();
            const auto current = [&](int word)
            {
                if (!attrib) return uint64_t{0};
                return word < 2 ? attrib->m_qwInnerState[word] : attrib->m_qwExteriorState[word - 2];
            };
            bool same = true;
            for (int w = 0; w < kSkillStateWords; ++w) same = same && words[w] == current(w);
            if (same) return 1;
            for (int s = 0; s < kSkillStateCount; ++s)
            {
                const int word = s / 64;
                const int bit = s % 64;
                const int on = static_cast<int>((words[word] >> bit) & 1u);
                const int outer = static_cast<int>((words[2 + word] >> bit) & 1u);
                const int wasOn = static_cast<int>((current(word) >> bit) & 1u);
                const int wasOuter = static_cast<int>((current(2 + word) >> bit) & 1u);
                if (on == wasOn && outer == wasOuter) continue;
                EnableSkillState(static_cast<DWORD>(s), on, outer);
                if (s == 4) SetInOssification(on);
            }
            return 1;
        }
        case 118:
        {
            uint8_t b = 0;
            TakeBattleProp(header, b);
            if (IsPlayerObj())
                SetPlayerState(b > 3 ? 3 : b);
            else
                SetFightState(b);
            return 1;
        }
        case 135:
        {
            int8_t type = 0;
            TakeBattleProp(header, type);
            m_nRadarIconType = type;
            return 1;
        }
        case 136:
        {
            uint8_t vip = 0;
            TakeBattleProp(header, vip);
            m_bRadarVip = vip != 0 ? 1 : 0;
            return 1;
        }
        case 137:
            SetFactionID(static_cast<DWORD>(BattlePropInt(header)));
            return 1;
        case 159:
        {
            EffectPropInfo entries[kScriptEffects];
            if (TakeBattleProp(header, entries)) ClientUpdateScriptEffect(entries);
            return 1;
        }
        case 164:
            SetHirerCRID(static_cast<DWORD>(BattlePropInt(header)));
            return 1;
        case 166:
        {
            const auto actorID = static_cast<DWORD>(BattlePropInt(header));
            CActorLib* lib = CActorLib::GetActorLib();
            SetAttrib(lib ? lib->GetActorAttrib(actorID) : CActorLib::GetDefaultAttib());
            return 1;
        }
        case 167:
        {
            char16_t name[kNameUnits] = {};
            TakeBattleProp(header, name);
            name[kNameUnits - 1] = 0;
            SetNameText(name);
            C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
            if (m_nBillboardIndex != -1 && plates)
                plates->SetBilloard(m_nBillboardIndex, GetNameText(), nullptr, -1, -1);
            return 1;
        }
        case 168:
        {
            const auto mix = TakeEffectRecord<MixEffectPropInfo>(header);
            UpdataMixEffect(mix.m_bOn, mix.m_dwEffectID);
            return 1;
        }
        case 174:
        {
            const auto scroll = TakeEffectRecord<ScrollEffectPropInfo>(header);
            UpdataSCrollEffect(scroll.m_nEffectID, scroll.m_nSingPlace);
            return 1;
        }
        case 175:
        {
            const auto wing = TakeEffectRecord<ChiBangEffectPropInfo>(header);
            UpdataChiBangEffect(wing.m_nEffectID, wing.m_nSingPlace);
            return 1;
        }
        case 176:
        {
            const auto soul = TakeEffectRecord<JiangHunEffectPropInfo>(header);
            UpdataJiangHunEffect(soul.m_nEffectID, soul.m_nSingPlace);
            return 1;
        }
        default:
            return CDynamicObj::ReceivePropValue(header);
    }
}

void CBattleUnit::SetInOssification(int on)
{
    on = on ? 1 : 0;
    if (on == m_bInOssification) return;
    m_bInOssification = on;
    if (on)
    {
        const bool attacking = m_eBattleUnitLogic == BUL_USEKVITEM || m_eBattleUnitLogic == BUL_BEHIT;
        if (attacking && !IsCanStopCurrentLogic(5)) return;
        if (!IsDeathLogic()) StartIdle();
        return;
    }
    if (!IsDeathLogic() && m_eBattleUnitLogic == BUL_USEKVITEM) m_bSaved = 0;
}
