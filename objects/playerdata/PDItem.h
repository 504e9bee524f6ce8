#pragma once
// SPDItem: one thing the local player holds in a panel (an item, a skill, an action or a
// shortcut to one). It owns its six inlaid items and its four attached blocks.

#include <cstdint>

#include "base/records/ItemSubRecords.h"
#include "objects/playerdata/PlayerDataStruct.h"
#include "win32/types.h"

struct SPDItemCheckPlayer;
struct SSTOCUpdateItemChildInfo;
class SSTOCUpdateItemWholeInfo;

struct SPDItem
{
    static constexpr int MAX_EFFECT = 32;
    static constexpr int MAX_INLAID = 6;

    SPDItem();
    SPDItem(const SPDItem& other);
    // Copies every field but the TBID, the matching level, the game-shop flag and the price
    // point; inlaid items and blocks are copied into the target's own.
    SPDItem& operator=(const SPDItem& other);
    ~SPDItem();

    // Every field back to its default; the inlaid items and the blocks are freed.
    void Cleanup();

    void Init(const SSvrItem& item);
    void Init(const SSTOCUpdateItemChildInfo& info);
    // The inlaid count of the record is clamped to 6 and written back.
    void Init(SSTOCUpdateItemWholeInfo& info);
    void InitItem();
    void CalcItemSpecialEffect();
    void InitDrugFunction();
    // The skill side of a skill item (type 41, whose Excel id is the skill) or an item
    // carrying a skill, from the skill tables at the item's skill level: 1 when done, 0 when
    // a row or unit it needs is missing (the fields read so far are kept).
    int InitSkill();
    // The costs and use values of the unit's attack for the local player's weapon state: 1,
    // or 0 when the skill, its unit or the attack is missing.
    int SkillNeedAnalzy();

    void GetItemInfo(SSTOCUpdateItemChildInfo& info) const;
    void GetItemInfo(SSTOCUpdateItemWholeInfo& info) const;

    int CreateItemByExcelID(DWORD excelID, int randomise);
    int CreateItemShortcut(DWORD excelID);
    HRESULT CreateShortcut(const SPDItem* source);
    int CreateGameshopItem(DWORD gameshopID);

    // Whether the local player can use or wear the item now; code gets the message code of a
    // refusal (0 when none).
    int IsCanUse(int& code) const;
    int IsCanUse() const
    {
        int code = 0;
        return IsCanUse(code);
    }
    // Stacking: a ghost item unites by its ghost data and never splits.
    int IsItemCanUnite() const;
    int IsItemCanSplit() const;
    int GetItemCanUniteMaxNum() const;
    // Whether `contain` can stand in the item's cell: never negative, and for an item the item
    // table knows (but a ghost item, whose contain is its content) at most its stack, 1 for an
    // item that does not stack.
    int IsContainInStack(int contain) const;
    // Skill kinds: auras (types 1, 7, 8) and state skills (type 5).
    int IsHale() const { return m_nSkillType == 1 || m_nSkillType == 7 || m_nSkillType == 8 ? 1 : 0; }
    int IsStateSkill() const { return m_nSkillType == 5 ? 1 : 0; }
    int IsHaleOrStateSkill() const { return IsHale() || IsStateSkill() ? 1 : 0; }
    // Whether the skill can be switched on: a cool-down, and types 3, 4, 6, 10, or 2 unless
    // its skill row carries flag 0x800.
    int IsCanActiveSkill() const;
    // Whether a skill of the skill panel may be raised (skill points and study ability for
    // the table of level-ups) or lowered (wash points or the may-wash flag).
    int IsSkillCanLevelUp() const;
    int IsSkillCanLevelDown() const;
    // Bit (id - 4) of the skill row's flags for ids 4 to 15; -1 otherwise or without a row.
    int GetSkillIntAttribByID(int id) const;

    // Accessors with a rule.
    bool IsValid() const { return m_dwExcelID != 0xFFFFFFFFu; }
    int32_t GetEffectID(int slot) const;
    float GetEffectPropValue(int slot) const;
    int32_t GetEffectLevel(int slot) const;
    int32_t GetEffectPr(int slot) const;
    int32_t GetEffectPoint(int slot) const;
    DWORD GetTime1() const { return m_dwRoleDieTime[1]; }
    DWORD GetTime2() const { return m_dwRoleDieTime[0]; }
    void SetRoleDieTime(int64_t t);
    int64_t GetRoleDieTime() const;
    bool IsRoleHair() const { return m_dwGlobleID != 0xFFFFFFFFu; }
    void SetState(int32_t state, float maxTime);
    void SetID(DWORD excelID);
    const char16_t* GetName() const;
    int GetCubage(int& height, int& width) const;
    int GetSonLevel() const;
    int IsStoreBox() const;
    int GetEquipType() const;
    int32_t GetWearMax() const;
    float GetMinRepairIntensity() const;
    int GetPrice(int valueKind) const;
    int IsNeedRepair() const;
    int GetStoneItemNum() const;
    bool IsGem() const { return m_nTrueItemType == 3; }
    bool IsFood() const { return m_nTrueItemType == 1 && m_nSuitID == 3; }
    bool IsAlcohol() const { return m_nTrueItemType == 1 && m_nSuitID == 4; }
    bool IsSuitEquip() const;
    bool IsAmulet() const { return m_nAmuletType == -2 || m_nAmuletType == -1 || m_nAmuletType > 0; }
    bool IsPickaxe() const { return m_dwExcelID >= 580000 && m_dwExcelID <= 589999; }
    bool IsHousecarl() const;
    int IsWhichHCSymble() const;
    bool IsSoldiersoul() const { return m_dwExcelID >= 800000 && m_dwExcelID <= 900000; }
    bool IsSoldiersoulSets() const { return m_dwExcelID >= 7199940 && m_dwExcelID <= 7199999; }
    bool IsJewelrySets_EnforceItem() const { return m_dwExcelID >= 443676 && m_dwExcelID <= 443679; }
    int GetSoldierSoulSuitID() const;
    int GetSoldierSoulPos() const;
    int GetSoldierSoulPosNum() const;
    float CalculateEffectValue(int kind, int n, signed char seed, float base, float growth, int prop, int slotCode,
                               int subEffectID, unsigned char heroStars) const;
    void SetXingHunInfo(const SKVXingHunInfo& info);
    void SetJiangHunInfo(const SKVJiangHunInfo& info);
    void SetJewelrySetsAppends(const SJewelrySets_Appends& info);
    void GetXingHunInfo(SKVXingHunInfo& info) const;
    void GetJiangHunInfo(SKVJiangHunInfo& info) const;
    void GetJewelrySetsAppends(SJewelrySets_Appends& info) const;

    // Plain accessors.
    int32_t GetType() const { return m_nType; }
    void SetType(int32_t v) { m_nType = v; }
    int32_t GetTrueItemType() const { return m_nTrueItemType; }
    void SetTrueItemType(int32_t v) { m_nTrueItemType = v; }
    DWORD GetExcelID() const { return m_dwExcelID; }
    DWORD GetID() const { return m_dwExcelID; }
    int32_t GetKVID() const { return m_nKVID; }
    SPDItemPos& GetCurPos() { return m_CurPos; }
    const SPDItemPos& GetConstCurPos() const { return m_CurPos; }
    SPDItemPos& GetServerPos() { return m_ServerPos; }
    const SPDItemPos& GetConstServerPos() const { return m_ServerPos; }
    int32_t IsActive() const { return m_nActiveState; }
    int32_t IsInActivation() const { return m_nActiveState; }
    void SetActiveState(int32_t v) { m_nActiveState = v; }
    void SetSkillActivation(int32_t v) { m_nActiveState = v; }
    DWORD GetTBID() const { return m_dwTBID; }
    void SetTBID(DWORD v) { m_dwTBID = v; }
    DWORD GetCurNum() const { return m_dwCount; }
    void SetCurNum(DWORD v) { m_dwCount = v; }
    DWORD GetGhostNumb() const { return m_dwGhostCount; }
    void SetGhostNumb(DWORD v) { m_dwGhostCount = v; }
    int32_t IsItemSkill() const { return m_nItemSkill; }
    DWORD GetEffectFlag() const { return m_dwEffectFlag; }
    int32_t GetWear() const { return m_nWear; }
    void SetWear(int32_t v) { m_nWear = v; }
    int32_t GetExcelWearMax() const { return m_nExcelWearMax; }
    void SetExcelWearMax(int32_t v) { m_nExcelWearMax = v; }
    float GetRepairIntensity() const { return m_fRepairIntensity; }
    void SetRepairIntensity(float v) { m_fRepairIntensity = v; }
    float GetMaxRepairIntensity() const { return m_fMaxRepairIntensity; }
    int32_t GetContain() const { return m_nContain; }
    void SetContain(int32_t v) { m_nContain = v; }
    int32_t GetSuitID() const { return m_nSuitID; }
    int32_t GetMaxStoneNun() const { return m_nMaxStoneNum; }
    int32_t GetEquipLevelNeed() const { return m_nNeed[0]; }
    void SetEquipLevelNeed(int32_t v) { m_nNeed[0] = v; }
    int32_t GetEquipStrNeed() const { return m_nNeed[1]; }
    int32_t GetEquipWisdomNeed() const { return m_nNeed[2]; }
    int32_t GetEquipComNeed() const { return m_nNeed[3]; }
    int32_t GetEquipDexNeed() const { return m_nNeed[4]; }
    int32_t IsItemCanRefine() const { return m_nCanRefine; }
    int32_t IsItemCanRepair() const { return m_nCanRepair; }
    int32_t GetAmuletType() const { return m_nAmuletType; }
    DWORD GetItemSpaceType() const { return m_dwItemSpaceType; }
    int32_t GetItemDefaultIconID() const { return m_nDefaultIconID; }
    DWORD GetGlobleID() const { return m_dwGlobleID; }
    void SetGlobleID(DWORD v) { m_dwGlobleID = v; }
    const char16_t* GetHairRoleName() const { return m_szHairRoleName; }
    void SetHairRoleName(const char16_t* name) { PDCopyWideText(m_szHairRoleName, PD_WIDE_NAME_LEN, name); }
    int32_t IsEquipUsing() const { return m_nEquipUsing; }
    void SetEquipUsing(int32_t v) { m_nEquipUsing = v; }
    int32_t IsSpecialItem() const { return m_nSpecialItem; }
    int32_t IsCanAddHP() const { return m_nDrug[0]; }
    int32_t GetAddHPNum() const { return m_nDrug[1]; }
    int32_t IsCanAddMP() const { return m_nDrug[2]; }
    int32_t GetAddMPNum() const { return m_nDrug[3]; }
    int32_t IsCanAddStrength() const { return m_nDrug[4]; }
    int32_t GetAddStrength() const { return m_nDrug[5]; }
    int32_t GetPoisonAddSumTime() const { return m_nPoisonAddSumTime; }
    DWORD GetWaitDrugTime() const { return m_dwWaitDrugTime; }
    int32_t GetMatchingLevel() const { return m_nMatchingLevel; }
    DWORD GetSkillID() const { return m_dwSkillID; }
    void SetSkillID(DWORD v) { m_dwSkillID = v; }
    int32_t GetSkillLevel() const { return m_nSkillLevel; }
    void SetSkillLevel(int32_t v) { m_nSkillLevel = v; }
    DWORD GetSkillIconID() const { return m_dwSkillIcon[0]; }
    DWORD GetSkillGrayIconID() const { return m_dwSkillIcon[1]; }
    DWORD GetSkillDownIconID() const { return m_dwSkillIcon[2]; }
    DWORD GetSkillNameID() const { return m_dwSkillIcon[3]; }
    DWORD GetSkillInfoID() const { return m_dwSkillIcon[4]; }
    DWORD GetSkillEffectID() const { return m_dwSkillIcon[5]; }
    DWORD GetSkillNextLevelEffectID() const { return m_dwSkillIcon[6]; }
    DWORD GetSkillTypeIconID() const { return m_dwSkillIcon[7]; }
    DWORD GetSkillIsCanOnHorse() const { return m_dwCanUseOnHorse; }
    DWORD GetNeedStudy() const { return m_dwNeedStudy; }
    int32_t GetState() const { return m_nState; }
    float GetMaxStateTime() const { return m_fMaxStateTime; }
    float GetBeginStateTime() const { return m_fBeginStateTime; }
    void SetBeginStateTime(float v) { m_fBeginStateTime = v; }
    int32_t GetCrimeBeHavior() const { return m_nCrimeBehaviour; }
    int32_t GetSkillType() const { return m_nSkillType; }
    int32_t GetSkillCoolDownTime() const { return m_nSkillCoolDownTime; }
    float GetSkillAttackDist() const { return m_fSkillAttackDist; }
    int32_t IsGameshopItem() const { return m_nGameshopItem; }
    int32_t GetPricePoint() const { return m_nPricePoint; }
    void SetPricePoint(int32_t v) { m_nPricePoint = v; }
    SKVSoldierSoul* GetSoldierSoul() const { return m_pSoldierSoul; }
    SPDItem* GetInlaidItem(int slot) const { return slot >= 0 && slot < MAX_INLAID ? m_pInlaid[slot] : nullptr; }
    const SJewelrySets_Appends* GetJewelrySetsAppendsBlock() const { return m_pJewelrySetsAppends; }
    const SKVXingHunInfo* GetXingHunBlock() const { return m_pXingHun; }
    const SKVJiangHunInfo* GetJiangHunBlock() const { return m_pJiangHun; }

    int32_t m_nType;
    int32_t m_nTrueItemType;
    DWORD m_dwExcelID;
    int32_t m_nKVID;
    SPDItemPos m_CurPos;
    SPDItemPos m_ServerPos;
    int32_t m_nActiveState;
    DWORD m_dwTBID;
    DWORD m_dwCount;
    DWORD m_dwGhostCount;
    int32_t m_nItemSkill;
    DWORD m_dwEffectFlag;
    int32_t m_nEffectID[MAX_EFFECT];
    float m_fEffectValue[MAX_EFFECT];
    int32_t m_nEffectLevel[MAX_EFFECT];
    int32_t m_nEffectRate[MAX_EFFECT];
    int8_t m_cEffectSeed[MAX_EFFECT];
    uint8_t m_byAffixGroupSlot[8];
    DWORD m_dwSpecialFlag;
    int16_t m_sSpecialValue[8];
    int32_t m_nWear;
    int32_t m_nMaxWearBonus;
    int32_t m_nExcelWearMax;
    float m_fRepairIntensity;
    float m_fMaxRepairIntensity;
    int32_t m_nContain;
    int32_t m_nSuitID;
    int32_t m_nMaxStoneNum;
    int32_t m_nNeed[5];  // level, strength, wisdom, com, dex
    int32_t m_nCanUnite;
    int32_t m_nCanRefine;
    int32_t m_nCanRepair;
    int32_t m_nAmuletType;
    int32_t m_nUniteMaxNum;
    DWORD m_dwItemSpaceType;
    int32_t m_nDefaultIconID;
    SPDItem* m_pInlaid[MAX_INLAID];
    DWORD m_dwGlobleID;
    char16_t m_szHairRoleName[PD_WIDE_NAME_LEN];
    DWORD m_dwRoleDieTime[2];  // low half first
    int32_t m_nEquipUsing;
    int32_t m_nSpecialItem;
    int32_t m_nDrug[6];  // can add HP, HP amount, can add MP, MP amount, can add strength, amount
    int32_t m_nPoisonAddSumTime;
    DWORD m_dwWaitDrugTime;
    DWORD m_dwHousecarl[18];
    uint8_t m_byFlag[3];  // the second is the item flags byte
    int32_t m_nMatchingLevel;
    SJewelrySets_Appends* m_pJewelrySetsAppends;
    DWORD m_dwSkillID;
    int32_t m_nSkillLevel;
    DWORD m_dwSkillIcon[8];
    DWORD m_dwCanUseOnHorse;
    int32_t m_nState;
    float m_fMaxStateTime;
    float m_fBeginStateTime;
    int32_t m_nSkillAttackNeed[3];
    DWORD m_dwNeedStudy;
    int32_t m_nSkillAttackFlags;
    int32_t m_nSkillAttackValue[4];
    int32_t m_nCrimeBehaviour;
    int32_t m_nSkillType;
    int32_t m_nSkillCoolDownTime;
    float m_fSkillAttackDist;
    int32_t m_nGameshopItem;
    int32_t m_nPricePoint;
    int32_t m_nScroll[8];
    int32_t m_nScrollValue[32];
    int32_t m_nTreasure[4];
    int32_t m_nTreasureArray[2][16];
    int32_t m_nTreasurePair[2];
    SKVSoldierSoul* m_pSoldierSoul;
    SKVXingHunInfo* m_pXingHun;
    SKVJiangHunInfo* m_pJiangHun;

private:
    // The parts of IsCanUse, over the check's view of the local player.
    int RulesUseCheck(const SPDItemCheckPlayer& p) const;
    int HorsebackRule(const SPDItemCheckPlayer& p, int& code) const;
    int CostRule(const SPDItemCheckPlayer& p, int mode) const;
    // Resets the plain fields; the pointers are left to the caller.
    void ResetFields();
    void FreeOwned();
};

// Whether the pointer names a valid item.
bool IsSPDItemValid(const SPDItem* item);
// 1 when one of the item's inlaid items, up to its socket count and the first empty one, is
// a rune item.
int IsHaveFMShu(const SPDItem* item);
