#include "objects/net/SendObjInitData.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "objects/net/WireEncoding.h"

namespace
{
constexpr DWORD kInitDataNameError = 0xE0010004u;
constexpr const char* kInitDataSource = "SendObjInitData";

// How an over-long name is reported; null: clamped without a report.
struct SInitNameReport
{
    int saveLine;
    const char* saveFormat;
    int loadLine;
    const char* loadFormat;
};

constexpr SInitNameReport kPlayerNameReport{
    684, "CSlodierInitData::Serialize Saving, length of m_wszPlayerName overflow (=%u)", 942,
    "CSlodierInitData::Serialize loading, length of m_wszPlayerName overflow (=%u)"};
constexpr SInitNameReport kTeamNameReport{
    698, "CSlodierInitData::Serialize Saving, length of m_wszTeamName overflow (=%u)", 957,
    "CSlodierInitData::Serialize loading, length of m_wszTeamName overflow (=%u)"};
constexpr SInitNameReport kPraiseNameReport{
    717, "CSlodierInitData::Serialize Saving, length of m_wcsPraiseName overflow (=%u)", 977,
    "CSlodierInitData::Serialize loading, length of m_wcsPraiseName overflow (=%u)"};
constexpr SInitNameReport kItemNameReport{
    __LINE__, "CItemObjInitData::Serialize Saving, length of m_wszName overflow (=%u)", __LINE__,
    "CItemObjInitData::Serialize loading, length of m_wszName overflow (=%u)"};

// A u8 length and that many UTF-16 units. The length is measured within the member (a name
// filling it has no terminator inside); at most capacity - 1 units travel either way.
void IoInitName(CBXArchive& ar, char16_t* name, int capacity, const SInitNameReport* report)
{
    const uint32_t limit = static_cast<uint32_t>(capacity - 1);
    if (ar.IsStoring())
    {
        uint32_t length = 0;
        while (length < static_cast<uint32_t>(capacity) && name[length] != 0) ++length;
        uint32_t count = length;
        if (length > limit)
        {
            if (report) OutputError(kInitDataNameError, kInitDataSource, report->saveLine, report->saveFormat, length);
            count = limit;
        }
        ar << static_cast<uint8_t>(length);
        ar.WriteString(name, count);
    }
    else
    {
        uint8_t length = 0;
        ar >> length;
        std::memset(name, 0, sizeof(char16_t) * static_cast<size_t>(capacity));
        uint32_t count = length;
        if (count > limit)
        {
            if (report)
                OutputError(kInitDataNameError, kInitDataSource, report->loadLine, report->loadFormat,
                            static_cast<unsigned>(length));
            count = limit;
        }
        if (count) ar.Read(name, count * static_cast<uint32_t>(sizeof(char16_t)));
    }
}

// The script effects: a u8 count of the slots in use, then kind, level and id of each, packed
// from slot 0. A count above the slots reads the slots' worth.
void IoInitScriptEffects(CBXArchive& ar, SInitScriptEffect* slots)
{
    if (ar.IsStoring())
    {
        uint8_t count = 0;
        for (int i = 0; i < kInitScriptEffectSlots; ++i)
            if (slots[i].m_dwEffectID != 0xFFFFFFFFu) ++count;
        ar << count;
        for (int i = 0; i < kInitScriptEffectSlots; ++i)
            if (slots[i].m_dwEffectID != 0xFFFFFFFFu)
                ar << slots[i].m_byKind << slots[i].m_byLevel << slots[i].m_dwEffectID;
        return;
    }
    uint8_t count = 0;
    ar >> count;
    for (int i = 0; i < kInitScriptEffectSlots; ++i) slots[i] = SInitScriptEffect();
    if (count > kInitScriptEffectSlots) count = kInitScriptEffectSlots;
    for (int i = 0; i < count; ++i) ar >> slots[i].m_byKind >> slots[i].m_byLevel >> slots[i].m_dwEffectID;
}

// A look table: a count of the slots that are not -1 and (slot, value) pairs; below version 2
// a u16 mask and one value per set bit. A slot number beyond the table is read and dropped.
void IoInitLookTable(CBXArchive& ar, uint32_t* table, int slots, uint8_t version)
{
    if (ar.IsStoring())
    {
        uint8_t count = 0;
        for (int i = 0; i < slots; ++i)
            if (table[i] != 0xFFFFFFFFu) ++count;
        ar << count;
        for (int i = 0; i < slots; ++i)
            if (table[i] != 0xFFFFFFFFu) ar << static_cast<uint8_t>(i) << table[i];
        return;
    }
    for (int i = 0; i < slots; ++i) table[i] = 0xFFFFFFFFu;
    if (version < 2)
    {
        uint16_t mask = 0;
        ar >> mask;
        for (int bit = 0; bit < slots && bit < 16; ++bit)
            if (mask & (1u << bit)) ar >> table[bit];
        return;
    }
    uint8_t count = 0;
    ar >> count;
    for (int i = 0; i < count; ++i)
    {
        uint8_t slot = 0;
        uint32_t value = 0;
        ar >> slot >> value;
        if (slot < slots) table[slot] = value;
    }
}
}  // namespace

int CChaInitDataBase::Serialize(CBXArchive& ar, DWORD)
{
    objwire::IoVersion<uint8_t>(ar, 0);
    objwire::IoTurn(ar, m_fDir);
    objwire::IoCoord(ar, m_fX);
    objwire::IoCoord(ar, m_fZ);
    objwire::Io(ar, m_dwSceneID);
    return 1;
}

int CItemObjInitData::Serialize(CBXArchive& ar, DWORD dwPara)
{
    if (!CChaInitDataBase::Serialize(ar, dwPara)) return 0;
    const uint8_t version = objwire::IoVersion<uint8_t>(ar, 1);
    objwire::IoBool(ar, m_bMoney);
    objwire::Io(ar, m_dwSubEffectFlags);
    objwire::Io(ar, m_dwMoney);
    objwire::Io(ar, m_nContain);
    objwire::Io(ar, m_dwHairGlobalID);
    if (version >= 1)
    {
        objwire::Io(ar, m_dwOwnerGlobalID);
        objwire::Io(ar, m_fLeftTime);
    }
    IoInitName(ar, m_wszName, kNameUnits, &kItemNameReport);
    return 1;
}

int CItemBoxInitData::Serialize(CBXArchive& ar, DWORD dwPara)
{
    if (!CChaInitDataBase::Serialize(ar, dwPara)) return 0;
    const uint8_t version = objwire::IoVersion<uint8_t>(ar, 1);
    objwire::IoSByte(ar, m_nBoxState);
    if (version != 0) objwire::Io(ar, m_dwNameTextID);
    return 1;
}

int CDynamicInitDataBase::Serialize(CBXArchive& ar, DWORD dwPara)
{
    if (!CChaInitDataBase::Serialize(ar, dwPara)) return 0;
    objwire::IoVersion<uint8_t>(ar, 0);
    objwire::IoSByte(ar, m_nGameSide);
    objwire::IoCoord(ar, m_fDestX);
    objwire::IoCoord(ar, m_fDestZ);
    objwire::Io(ar, m_fScaling);
    return 1;
}

uint64_t CMonsterInitData::GetRulesQWord(int i) const
{
    if (i < 0 || i >= kRulesValues / 2) return 0;
    return m_dwRulesValues[2 * i] | (static_cast<uint64_t>(m_dwRulesValues[2 * i + 1]) << 32);
}

void CMonsterInitData::SetRulesQWord(int i, uint64_t v)
{
    if (i < 0 || i >= kRulesValues / 2) return;
    m_dwRulesValues[2 * i] = static_cast<uint32_t>(v);
    m_dwRulesValues[2 * i + 1] = static_cast<uint32_t>(v >> 32);
}

int CMonsterInitData::Serialize(CBXArchive& ar, DWORD dwPara)
{
    if (!CDynamicInitDataBase::Serialize(ar, dwPara)) return 0;
    const uint8_t version = objwire::IoVersion<uint8_t>(ar, 6);
    objwire::Io(ar, m_byMoveMode);
    objwire::IoBool(ar, m_bRadarVip);
    objwire::IoSByte(ar, m_nRadarIconType);
    for (float& value : m_fPedestal) objwire::Io(ar, value);
    objwire::Io(ar, m_fMaxHP0);
    objwire::Io(ar, m_fHP);
    if (version > 2) objwire::Io(ar, m_nCountry);
    for (int i = 0; i < kRulesValues / 2; ++i)
    {
        uint64_t word = GetRulesQWord(i);
        objwire::Io(ar, word);
        SetRulesQWord(i, word);
    }
    objwire::Io(ar, m_fAttackSpeed);
    objwire::Io(ar, m_fMaxMana0);
    objwire::Io(ar, m_fMana);
    objwire::IoHundredths(ar, m_fWeaponAttackRange);
    if (version > 3) IoInitScriptEffects(ar, m_ScriptEffects);
    objwire::Io(ar, m_dwFollowCRID);
    if (version > 5) objwire::Io(ar, m_dwFactionID);
    return 1;
}

int CFuncNPCInitData::Serialize(CBXArchive& ar, DWORD dwPara)
{
    if (!CDynamicInitDataBase::Serialize(ar, dwPara)) return 0;
    const uint8_t version = objwire::IoVersion<uint8_t>(ar, 4);
    objwire::IoBool(ar, m_bRadarVip);
    objwire::IoSByte(ar, m_nRadarIconType);
    IoInitScriptEffects(ar, m_ScriptEffects);
    if (version > 2) objwire::Io(ar, m_dwHirerCRID);
    if (version > 3)
    {
        objwire::Io(ar, m_fMaxHP);
        objwire::Io(ar, m_fMaxMana);
        objwire::Io(ar, m_fHP);
        objwire::Io(ar, m_fMana);
    }
    return 1;
}

CSlodierInitData::CSlodierInitData()
{
    for (uint32_t& look : m_dwEquipLook) look = 0xFFFFFFFFu;
    for (uint32_t& look : m_dwRideEquipLook) look = 0xFFFFFFFFu;
}

int CSlodierInitData::Serialize(CBXArchive& ar, DWORD dwPara)
{
    if (!CMonsterInitData::Serialize(ar, dwPara)) return 0;
    const uint8_t version = objwire::IoVersion<uint8_t>(ar, 15);
    const bool loading = ar.IsLoading() != 0;
    objwire::Io(ar, m_byLogic);
    objwire::IoSByte(ar, m_nProfession);
    objwire::IoSByte(ar, m_nPKType);
    objwire::Io(ar, m_byAge);
    objwire::Io(ar, m_byLevel);
    objwire::IoBool(ar, m_bTeamLeader);
    objwire::Io(ar, m_byRideState);
    if (version < 4)
    {
        int32_t dropped = 0;
        objwire::Io(ar, dropped);
    }
    objwire::Io(ar, m_dwPortraitID);
    objwire::Io(ar, m_fMaxHP);
    objwire::Io(ar, m_fMaxMana);
    objwire::Io(ar, m_dwIDCard);
    objwire::Io(ar, m_byFaceID);
    objwire::Io(ar, m_byHairID);
    objwire::IoSByte(ar, m_nWeaponUseState);
    objwire::IoSByte(ar, m_nPlayerState);
    objwire::Io(ar, m_dwRideExcelID);
    objwire::Io(ar, m_fPKValue);
    objwire::Io(ar, m_dwPlayerFactionID);
    objwire::Io(ar, m_nFactionMemberLevel);
    objwire::Io(ar, m_dwCountryID);
    objwire::Io(ar, m_nCountryMemberLevel);
    IoInitLookTable(ar, m_dwEquipLook, kEquipSlots, version);
    IoInitLookTable(ar, m_dwRideEquipLook, kRideEquipSlots, version);
    IoInitName(ar, m_wszPlayerName, kPlayerNameUnits, &kPlayerNameReport);
    IoInitName(ar, m_wszTeamName, kTeamNameUnits, &kTeamNameReport);

    objwire::Io(ar, m_byPraiseKind);
    if (m_byPraiseKind == 0 || m_byPraiseKind == 6)
    {
        IoInitName(ar, m_wcsPraiseName, kPraiseNameUnits, &kPraiseNameReport);
    }
    else if (m_byPraiseKind == 1)
    {
        objwire::Io(ar, m_dwPraiseValue[0]);
        objwire::Io(ar, m_dwPraiseValue[1]);
        if (version > 11)
            objwire::Io(ar, m_dwPraiseValue[2]);
        else
            m_dwPraiseValue[2] = 0xFFFFFFFFu;
    }

    if (version >= 1)
    {
        objwire::Io(ar, m_byDoAction);
        if (m_byDoAction != 0)
        {
            int16_t index = static_cast<int16_t>(m_nDoActionIndex);
            objwire::Io(ar, index);
            objwire::Io(ar, m_dwDoActionTargetCRID);
            if (loading)
            {
                m_nDoActionIndex = index;
                m_bApplyPlayerDoAction = m_byDoAction == 1 ? 1 : 0;
            }
        }
        else if (loading)
        {
            m_nDoActionIndex = -1;
            m_dwDoActionTargetCRID = 0xFFFFFFFFu;
            m_bApplyPlayerDoAction = 0;
        }
    }
    if (version > 2) objwire::Io(ar, m_byRulesTimerFlag);
    if (version > 4) objwire::Io(ar, m_byFightState);
    if (version > 5) objwire::Io(ar, m_byMining);
    if (version > 6)
    {
        IoInitName(ar, m_wszAliasName, kAliasNameUnits, nullptr);
        objwire::Io(ar, m_byAliasFlag);
    }
    objwire::Io(ar, m_dwFootballCRID);
    if (version > 8)
    {
        objwire::Io(ar, m_nSoldierValue211);
        objwire::Io(ar, m_dwMixPlayerFlag);
    }
    if (version > 9) objwire::Io(ar, m_dwPlayerValue10);
    if (version > 10) objwire::Io(ar, m_nSoldierValue215);
    if (version >= 13)
    {
        objwire::Io(ar, m_dwPlayerValue13);
        objwire::Io(ar, m_nPlayerValue13[0]);
        objwire::Io(ar, m_nPlayerValue13[1]);
    }
    else
    {
        m_dwPlayerValue13 = 0;
        m_nPlayerValue13[0] = m_nPlayerValue13[1] = 0;
    }
    int32_t* later[2] = {m_nPlayerValue14, m_nPlayerValue15};
    for (int i = 0; i < 2; ++i)
    {
        if (version >= 14 + i)
        {
            objwire::Io(ar, later[i][0]);
            objwire::Io(ar, later[i][1]);
        }
        else
        {
            later[i][0] = later[i][1] = 0;
        }
    }
    return 1;
}

int CPlayerDataInitData::Serialize(CBXArchive& ar, DWORD)
{
    objwire::IoVersion<uint32_t>(ar, 1000);
    for (uint32_t& v : m_dwValues) objwire::Io(ar, v);
    for (uint64_t& v : m_qwValues) objwire::Io(ar, v);
    for (float& v : m_fValuesA) objwire::Io(ar, v);
    for (int32_t& v : m_nValuesA) objwire::Io(ar, v);
    for (float& v : m_fValuesB) objwire::Io(ar, v);
    for (int32_t& v : m_nValuesB) objwire::Io(ar, v);
    for (float& v : m_fValuesC) objwire::Io(ar, v);
    for (int32_t& v : m_nValuesC) objwire::Io(ar, v);
    for (uint32_t& v : m_dwValuesD) objwire::Io(ar, v);
    for (float& v : m_fValuesD) objwire::Io(ar, v);
    for (int32_t& v : m_nValuesD) objwire::Io(ar, v);
    objwire::Io(ar, m_llValue);
    return 1;
}
