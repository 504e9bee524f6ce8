#pragma once
// The init data records: the state the game server sends with an object that comes into a
// client's view (position, facing, names, looks, levels), and the local player's data. Each
// Serialize runs its base's first, writes the newest version and reads the older ones.
//
// Names travel as a u8 length and that many UTF-16 units. A length that does not fit the
// member is reported (0xE0010004, "SendObjInitData") and clamped to the member's capacity
// less one on both sides, so that reader and writer stay in step.

#include <cstdint>

#include "base/records/SendInfoBase.h"

// One script effect of a monster or function NPC; a slot with id -1 is empty.
struct SInitScriptEffect
{
    uint8_t m_byKind = 0;
    uint8_t m_byLevel = 0;
    uint32_t m_dwEffectID = 0xFFFFFFFFu;
};

inline constexpr int kInitScriptEffectSlots = 8;

// Common character data: u8 0, turn byte facing, coordinate x, z, u32 scene id.
class CChaInitDataBase : public CSendInfoBase
{
public:
    float m_fDir = 0.0f;
    float m_fX = 0.0f;
    float m_fZ = 0.0f;
    uint32_t m_dwSceneID = 0xFFFFFFFFu;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// An item lying on the map (version 1).
class CItemObjInitData : public CChaInitDataBase
{
public:
    static constexpr int kNameUnits = 20;

    int32_t m_bMoney = 0;
    uint32_t m_dwSubEffectFlags = 0;
    uint32_t m_dwMoney = 0;
    int32_t m_nContain = 0;
    uint32_t m_dwHairGlobalID = 0xFFFFFFFFu;
    uint32_t m_dwOwnerGlobalID = 0xFFFFFFFFu;  // from version 1
    float m_fLeftTime = 0.0f;                  // seconds; from version 1
    char16_t m_wszName[kNameUnits] = {};       // the hair owner's name of a role-hair item

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// An item box (version 1).
class CItemBoxInitData : public CChaInitDataBase
{
public:
    int32_t m_nBoxState = 0;                // one signed byte
    uint32_t m_dwNameTextID = 0xFFFFFFFFu;  // read when the version is not 0

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Common data of moving objects (version 0).
class CDynamicInitDataBase : public CChaInitDataBase
{
public:
    int32_t m_nGameSide = 0;  // one signed byte
    float m_fDestX = 0.0f;
    float m_fDestZ = 0.0f;
    float m_fScaling = 1.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Monsters, summons and the like (version 6).
class CMonsterInitData : public CDynamicInitDataBase
{
public:
    static constexpr int kRulesValues = 16;

    uint8_t m_byMoveMode = 0;
    int32_t m_bRadarVip = 0;
    int32_t m_nRadarIconType = 0;  // one signed byte
    float m_fPedestal[3] = {};     // wire order: the pedestal's second, first and third value
    float m_fMaxHP0 = 0.0f;
    float m_fHP = 0.0f;
    int32_t m_nCountry = 0;  // from version 3
    // Sixteen 32-bit values of the rules object; they travel as eight u64, low word first.
    uint32_t m_dwRulesValues[kRulesValues] = {};
    float m_fAttackSpeed = 0.0f;
    float m_fMaxMana0 = 0.0f;
    float m_fMana = 0.0f;
    float m_fWeaponAttackRange = 0.0f;                          // hundredths
    SInitScriptEffect m_ScriptEffects[kInitScriptEffectSlots];  // from version 4
    uint32_t m_dwFollowCRID = 0xFFFFFFFFu;
    uint32_t m_dwFactionID = 0xFFFFFFFFu;  // from version 6

    // The 64-bit word i (0-7) of the rules values.
    uint64_t GetRulesQWord(int i) const;
    void SetRulesQWord(int i, uint64_t v);

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Function NPCs (version 4).
class CFuncNPCInitData : public CDynamicInitDataBase
{
public:
    int32_t m_bRadarVip = 0;
    int32_t m_nRadarIconType = 0;
    SInitScriptEffect m_ScriptEffects[kInitScriptEffectSlots];
    uint32_t m_dwHirerCRID = 0xFFFFFFFFu;  // from version 3
    float m_fMaxHP = 0.0f;                 // the four from version 4
    float m_fMaxMana = 0.0f;
    float m_fHP = 0.0f;
    float m_fMana = 0.0f;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// Soldiers: player characters and their like (version 15).
class CSlodierInitData : public CMonsterInitData
{
public:
    static constexpr int kEquipSlots = 17;
    static constexpr int kRideEquipSlots = 9;
    static constexpr int kPlayerNameUnits = 20;
    static constexpr int kTeamNameUnits = 32;
    static constexpr int kPraiseNameUnits = 20;
    static constexpr int kAliasNameUnits = 20;

    uint8_t m_byLogic = 0;
    int32_t m_nProfession = 0;
    int32_t m_nPKType = 0;
    uint8_t m_byAge = 0;
    uint8_t m_byLevel = 1;
    int32_t m_bTeamLeader = 0;
    uint8_t m_byRideState = 0;
    uint32_t m_dwPortraitID = 0;
    float m_fMaxHP = 0.0f;
    float m_fMaxMana = 0.0f;
    uint32_t m_dwIDCard = 0;
    uint8_t m_byFaceID = 0;
    uint8_t m_byHairID = 0;
    int32_t m_nWeaponUseState = 0;
    int32_t m_nPlayerState = 0;
    uint32_t m_dwRideExcelID = 0;
    float m_fPKValue = 0.0f;
    uint32_t m_dwPlayerFactionID = 0;
    int32_t m_nFactionMemberLevel = 0;
    uint32_t m_dwCountryID = 0;
    int32_t m_nCountryMemberLevel = 0;
    uint32_t m_dwEquipLook[kEquipSlots];  // by equipment part; -1 not shown
    uint32_t m_dwRideEquipLook[kRideEquipSlots];
    char16_t m_wszPlayerName[kPlayerNameUnits] = {};
    char16_t m_wszTeamName[kTeamNameUnits] = {};
    uint8_t m_byPraiseKind = 0;
    char16_t m_wcsPraiseName[kPraiseNameUnits] = {};                        // kinds 0 and 6
    uint32_t m_dwPraiseValue[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};  // kind 1
    // The current action: 0 none; 1 applied to a player; from version 1.
    uint8_t m_byDoAction = 0;
    int32_t m_nDoActionIndex = -1;
    uint32_t m_dwDoActionTargetCRID = 0xFFFFFFFFu;
    int32_t m_bApplyPlayerDoAction = 0;
    uint8_t m_byRulesTimerFlag = 0;                 // from version 3
    uint8_t m_byFightState = 0;                     // from version 5
    uint8_t m_byMining = 0;                         // from version 6
    char16_t m_wszAliasName[kAliasNameUnits] = {};  // from version 7, with the byte after it
    uint8_t m_byAliasFlag = 0;
    uint32_t m_dwFootballCRID = 0xFFFFFFFFu;
    int32_t m_nSoldierValue211 = 0;  // from version 9, with the mix-player flag
    uint32_t m_dwMixPlayerFlag = 0;
    uint32_t m_dwPlayerValue10 = 0;  // from version 10
    int32_t m_nSoldierValue215 = 0;  // from version 11
    uint32_t m_dwPlayerValue13 = 0;  // the three from version 13
    int32_t m_nPlayerValue13[2] = {};
    int32_t m_nPlayerValue14[2] = {};  // from version 14
    int32_t m_nPlayerValue15[2] = {};  // from version 15

    CSlodierInitData();

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};

// The local player's data (version 1000, read and ignored): 302 bytes saved.
class CPlayerDataInitData : public CSendInfoBase
{
public:
    uint32_t m_dwValues[4] = {0xFFFFFFFFu, 0, 0, 0};
    uint64_t m_qwValues[2] = {};
    float m_fValuesA[4] = {};
    int32_t m_nValuesA[2] = {};
    float m_fValuesB[8] = {};
    int32_t m_nValuesB[4] = {};
    float m_fValuesC[4] = {};
    int32_t m_nValuesC[33] = {};
    uint32_t m_dwValuesD[3] = {};
    float m_fValuesD[3] = {};
    int32_t m_nValuesD[3] = {};
    int64_t m_llValue = 0;

protected:
    int Serialize(CBXArchive& ar, DWORD dwPara) override;
};
