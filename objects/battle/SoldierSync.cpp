// The soldier's network properties: the player's identity, PK standing, team and rights
// for every client that sees it, and the player's own attribute values for its own client.
#include <cmath>
#include <cstring>

#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/KVPerson.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/records/CombatRecords.h"
#include "rules/records/TeamMng.h"
#include "system/command/NetUpdateRecords.h"
#include "system/input/Checker.h"

namespace
{
constexpr int kRedNamePK = 15;
constexpr int kPlateRedName = 0x1000;
constexpr int kPlateProLevel = 0x200000;
constexpr int kPlateVIPSign = 0x400000;
constexpr int kAliasSentUnits = 9;

template <class T>
void PutSoldierProp(SNetUpdatePropInfo* info, const T& v)
{
    static_assert(sizeof(T) <= sizeof(info->m_Value));
    info->SetPropA(&v, static_cast<int>(sizeof(T)));
}

// The value after the header as T; false when the size table gives the id fewer bytes.
template <class T>
bool TakeSoldierProp(const SNetUpdatePropHeader* header, T& out)
{
    if (GetPropValueSize(header->m_wPropID) < sizeof(T)) return false;
    header->ReadData(&out, sizeof(T));
    return true;
}

// The rules attribute of a player-data value, by property id (0 for none).
int SoldierAttribOf(int id)
{
    static constexpr int kStats[] = {157, 60, 160, 61, 159, 62, 158, 63};  // 119 to 126
    static constexpr int kWash[] = {178, 179, 180, 181, 182};              // 152 to 156
    if (id >= 119 && id <= 126) return kStats[id - 119];
    if (id >= 152 && id <= 156) return kWash[id - 152];
    switch (id)
    {
        case 128:
            return 137;
        case 129:
            return 26;
        case 130:
            return 59;
        case 131:
            return 164;
        case 132:
            return 172;
        case 138:
            return 176;
        case 139:
            return 135;
        case 140:
            return 177;
        default:
            return 0;
    }
}

// The system message of a PK value change seen by the player itself (0 for none).
DWORD PKChangeMessage(int oldValue, int newValue)
{
    if (newValue > oldValue) return 19856;
    if (oldValue >= kRedNamePK && newValue < kRedNamePK) return 19855;
    if (oldValue >= 1 && newValue < 1) return 19854;
    if (newValue < oldValue) return 19857;
    return 0;
}
}  // namespace

int CSoldier::IsLocalPlayer() const
{
    const CChecker* checker = CChecker::GetChecker();
    const auto* current = dynamic_cast<const CSoldier*>(checker ? checker->GetCurrentPlayer() : nullptr);
    return current && current->GetIDCard() == m_dwIDCard ? 1 : 0;
}

void CSoldier::InitChangePropArray()
{
    CHuman::InitChangePropArray();
    AddProp(118);
    AddProp(7);
    for (int id = 119; id <= 132; ++id) AddProp(id);
    for (int id : {102, 103, 133, 134}) AddProp(id);
    for (int id = 150; id <= 158; ++id) AddProp(id);
    for (int id : {161, 162, 163, 173}) AddProp(id);
}

int CSoldier::FillPropValue(SNetUpdatePropInfo* info)
{
    const int base = CHuman::FillPropValue(info);
    if (!info) return base;
    CKVObject* rules = GetKVObject();
    auto* person = dynamic_cast<CKVPerson*>(rules);
    auto* player = dynamic_cast<CKVPlayer*>(rules);
    const int id = info->m_wPropID;
    if (const int attrib = SoldierAttribOf(id))
    {
        const bool playerOnly = id == 131 || id == 132 || (id >= 152 && id <= 156);
        const bool always = id >= 138 && id <= 140;
        if (!always && !(playerOnly ? player != nullptr : rules != nullptr)) return 1;
        const int32_t v = rules ? static_cast<int32_t>(rules->GetInt(attrib)) : 0;
        if (id >= 128 && id <= 130)
            PutSoldierProp(info, static_cast<uint8_t>(v));
        else
            PutSoldierProp(info, v);
        return 1;
    }
    switch (id)
    {
        case 7:
            PutSoldierProp(info, static_cast<uint32_t>(m_dwIDCard));
            break;
        case 10:
            if (player) PutSoldierProp(info, static_cast<int32_t>(player->GetInt(163)));
            break;
        case 102:
            if (player)
            {
                m_nPKTypeValue = static_cast<uint8_t>(player->GetInt(203));
                PutSoldierProp(info, static_cast<uint8_t>(m_nPKTypeValue));
            }
            break;
        case 103:
            if (person) PutSoldierProp(info, person->GetPKData().fPKValue);
            break;
        case 127:
            if (player) PutSoldierProp(info, static_cast<uint8_t>(player->GetInt(173)));
            break;
        case 133:
            if (player)
            {
                m_byProtected = static_cast<uint8_t>(player->IsPlayerOnlyRun());
                PutSoldierProp(info, m_byProtected);
            }
            break;
        case 134:
            if (person) PutSoldierProp(info, static_cast<int32_t>(person->GetPKData().fBlueNameTime > 0.0001f ? 1 : 0));
            break;
        case 137:
            PutSoldierProp(info, static_cast<int32_t>(rules ? rules->GetInt(136) : 0));
            break;
        case 150:
        case 151:
            if (player) FillTeamProp(info, *player);
            break;
        case 157:
        {
            RefPraiseInfoFromKV();
            uint8_t block[kTitleBlockBytes];
            FillTitleBlock(block);
            info->SetPropA(block, kTitleBlockBytes);
            break;
        }
        case 158:
            PutSoldierProp(info, static_cast<uint8_t>(IsMining()));
            break;
        case 161:
        {
            const int rights = player ? player->GetRights() : 0;
            const int birthCanHit = player ? player->IsBirthSceneCanHit() : 1;
            m_byFightState = 0;
            SetFightState(1, rights > 2);
            SetFightState(2, birthCanHit == 0);
            SetFightState(4, birthCanHit == 0);
            PutSoldierProp(info, m_byFightState);
            break;
        }
        case 162:
        case 163:
            if (player) FillHostRecordProp(info, *player);
            break;
        case 165:
            PutSoldierProp(info, static_cast<int32_t>(GetProLevel()));
            break;
        case 173:
            PutSoldierProp(info, static_cast<int32_t>(GetVIPSign()));
            break;
        default:
            break;
    }
    return 1;
}

void CSoldier::FillHostRecordProp(SNetUpdatePropInfo* info, CKVPlayer& player)
{
    const SNetUserRecord* record = gpKVCmdCentral ? gpKVCmdCentral->GetNetUserRecord(player.IDNet()) : nullptr;
    if (!record) return;
    if (info->m_wPropID == 162)
    {
        if (record->byChangeMarker > 2) return;
        m_byNameSpacePos = record->byTitleKind;
        PutSoldierProp(info, m_byNameSpacePos);
        return;
    }
    static_assert(sizeof(record->wszTitle) >= kAliasSentUnits * sizeof(char16_t));
    info->SetPropA(record->wszTitle, static_cast<int>(kAliasSentUnits * sizeof(char16_t)));
    char16_t alias[kNameUnits] = {};
    constexpr int kRecordUnits = static_cast<int>(sizeof(record->wszTitle) / sizeof(char16_t));
    for (int i = 0; i < kRecordUnits && i < kNameUnits - 1; ++i) alias[i] = record->wszTitle[i];
    SetMonicker(alias);
}

void CSoldier::FillTeamProp(SNetUpdatePropInfo* info, CKVPlayer& player)
{
    const CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(&player) : nullptr;
    if (info->m_wPropID == 150)
    {
        SetTeamNameText(team ? team->GetInfo().GetName() : nullptr);
        static_assert(sizeof(m_wszTeamName) == 64);
        info->SetPropA(m_wszTeamName, static_cast<int>(sizeof(m_wszTeamName)));
        return;
    }
    m_bTeamLeader = team && team->GetLeaderGlobleID() == m_dwIDCard ? 1 : 0;
    PutSoldierProp(info, static_cast<uint8_t>(m_bTeamLeader));
}

int CSoldier::ReceivePropValue(const SNetUpdatePropHeader* header)
{
    const int base = CHuman::ReceivePropValue(header);
    if (!header) return base;
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    const int plate = m_nBillboardIndex;
    const bool hasPlate = plates && plate != -1;
    const auto takeInt = [&]()
    {
        int32_t v = 0;
        TakeSoldierProp(header, v);
        return v;
    };
    const auto takeByte = [&]()
    {
        uint8_t v = 0;
        TakeSoldierProp(header, v);
        return v;
    };
    switch (header->m_wPropID)
    {
        case 7:
            m_dwIDCard = static_cast<DWORD>(takeInt());
            break;
        case 102:
            m_nPKTypeValue = takeByte();
            if (hasPlate) plates->SetBillboardPKFlag(plate, m_nPKTypeValue);
            break;
        case 103:
        {
            float value = 0.0f;
            TakeSoldierProp(header, value);
            ApplyPKValue(value);
            break;
        }
        case 133:
            m_byProtected = takeByte();
            break;
        case 134:
            m_bBlueName = takeInt();
            if (plates && plate >= 0)
            {
                if (m_bBlueName && IsLocalPlayer() && CPlayerData::s_pPlayerData)
                    CPlayerData::s_pPlayerData->SetSystemMsg(static_cast<DWORD>(19753));
                plates->SetBillboardFickerName(plate, m_bBlueName);
                plates->SetBillboardBlueName(plate, m_bBlueName);
            }
            break;
        case 150:
        {
            char16_t name[kTeamNameUnits] = {};
            static_assert(sizeof(name) == 64);
            if (GetPropValueSize(150) >= sizeof(name)) header->ReadData(name, sizeof(name));
            name[kTeamNameUnits - 1] = 0;  // a name always ends within its buffer
            SetTeamNameText(name);
            break;
        }
        case 151:
            m_bTeamLeader = takeByte();
            if (hasPlate && !IsLocalPlayer() && CChecker::GetChecker() && CChecker::GetChecker()->GetCurrentPlayer())
                plates->SetBillboardTeamLeader(plate, m_bTeamLeader);
            break;
        case 157:
            if (GetPropValueSize(157) >= static_cast<DWORD>(kTitleBlockBytes))
            {
                uint8_t block[kTitleBlockBytes];
                header->ReadData(block, kTitleBlockBytes);
                ApplyTitleBlock(block);
            }
            break;
        case 158:
            SetMiningState(takeByte());
            break;
        case 161:
            m_byFightState = takeByte();
            if (plates && plate >= 0) plates->SetBillboardGMFlag(plate, m_byFightState & 0x1);
            if (IsLocalPlayer() && CPlayerData::s_pPlayerData)
                for (int panel : {5, 6, 7, 8, 4}) CPlayerData::s_pPlayerData->RefreshPanelAll(panel);
            break;
        case 162:
            m_byNameSpacePos = takeByte();
            break;
        case 163:
        {
            char16_t alias[kAliasSentUnits] = {};
            if (GetPropValueSize(163) >= sizeof(alias)) header->ReadData(alias, sizeof(alias));
            for (int i = 0; i < kAliasSentUnits; ++i) m_wszMonicker[i] = alias[i];
            m_wszMonicker[kNameUnits - 1] = 0;
            break;
        }
        case 3:
            RefreshNameLine();
            break;
        case 128:
            SetProfession(takeByte());
            break;
        case 138:
            m_nFactionMemberLevel = takeInt();
            break;
        case 139:
            SetFactionID(static_cast<DWORD>(takeInt()));
            break;
        case 140:
            m_nCountryMemberLevel = takeInt();
            break;
        case 165:
        {
            const int level = takeInt();
            SetProLevel(level);
            if (hasPlate) plates->AddBillboardType(plate, kPlateProLevel);
            RefreshNameLine();
            if (hasPlate) plates->SetBillbaordHideProlevelName(plate, level);
            break;
        }
        case 173:
        {
            const int sign = takeInt();
            SetVIPSign(sign);
            if (hasPlate) plates->AddBillboardType(plate, kPlateVIPSign);
            if (hasPlate) plates->SetBillbaordHideVIPSign(plate, sign);
            RefreshNameLine();
            break;
        }
        default:
            ApplyOwnValue(header);
            break;
    }
    return 1;
}

void CSoldier::RefreshNameLine()
{
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    if (!plates) return;
    plates->SetBilloard(m_nBillboardIndex, GetNameText(), nullptr, GetProLevel() ? GetProfession() : -1,
                        static_cast<int>(GetLevel()));
}

void CSoldier::ApplyOwnValue(const SNetUpdatePropHeader* header)
{
    CPlayerData* data = CPlayerData::s_pPlayerData;
    if (!data) return;
    const int id = header->m_wPropID;
    int32_t v = 0;
    uint8_t b = 0;
    uint64_t q = 0;
    switch (id)
    {
        case 4:
            if (TakeSoldierProp(header, q)) data->SetExp(q);
            return;
        case 5:
            if (TakeSoldierProp(header, q)) data->SetDebtExp(q);
            return;
        case 127:
        case 129:
        case 130:
            if (!TakeSoldierProp(header, b)) return;
            if (id == 127) data->SetSex(b);
            if (id == 129) data->SetRace(b);
            if (id == 130) data->SetKind(b);
            return;
        default:
            break;
    }
    static constexpr void (CPlayerDataBase::*kOwnSetters[])(int32_t) = {
        &CPlayerDataBase::SetStr, &CPlayerDataBase::SetStr0, &CPlayerDataBase::SetWisdom, &CPlayerDataBase::SetWisdom0,
        &CPlayerDataBase::SetDex, &CPlayerDataBase::SetDex0, &CPlayerDataBase::SetCon,    &CPlayerDataBase::SetCon0};
    static constexpr void (CPlayerDataBase::*kWashSetters[])(int32_t) = {
        &CPlayerDataBase::SetStrWash, &CPlayerDataBase::SetWisdomWash, &CPlayerDataBase::SetDexWash,
        &CPlayerDataBase::SetConWash};
    if (id >= 119 && id <= 126)
    {
        if (TakeSoldierProp(header, v)) (data->*kOwnSetters[id - 119])(v);
    }
    else if (id >= 152 && id <= 155)
    {
        if (TakeSoldierProp(header, v)) (data->*kWashSetters[id - 152])(v);
    }
    else if (id == 131 || id == 132 || id == 156)
    {
        if (!TakeSoldierProp(header, v)) return;
        if (id == 131) data->SetAttribPoint(static_cast<uint32_t>(v));
        if (id == 132) data->SetSkillPoint(static_cast<uint32_t>(v));
        if (id == 156) data->SetSkillPointWash(static_cast<uint32_t>(v));
    }
}

void CSoldier::ApplyPKValue(float value)
{
    const float old = m_fPKValue;
    m_fPKValue = value;
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    const int n = static_cast<int>(std::trunc(std::isfinite(value) ? std::fmax(std::fmin(value, 1e9f), -1e9f) : 0.0f));
    const int o = static_cast<int>(std::trunc(std::isfinite(old) ? std::fmax(std::fmin(old, 1e9f), -1e9f) : 0.0f));
    if (plates && m_nBillboardIndex != -1)
    {
        if (n >= kRedNamePK)
            plates->AddBillboardType(m_nBillboardIndex, kPlateRedName);
        else
            plates->DelBillboardType(m_nBillboardIndex, kPlateRedName);
    }
    CPlayerData* data = CPlayerData::s_pPlayerData;
    if (!data || !IsLocalPlayer()) return;
    if (const DWORD msg = PKChangeMessage(o, n))
    {
        data->SetSystemMsg(msg);
        if (msg == 19856 && n >= kRedNamePK) data->SetSystemMsg(static_cast<DWORD>(19754));
    }
}
