#pragma once
// CKVItem: one item instance, a rules object of type 101. It carries its identity (key
// block: creation time, talisman switch, token bucket, GUID), the 110 item attributes,
// 32 effect slots with their seeds and parameters, the items inlaid into it (its children)
// and the optional records of hair, hireling, white/yellow, soul and set items.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/records/ItemSubRecords.h"
#include "rules/front/KVObject.h"
#include "rules/front/hirelings/ItemHirelInfo.h"
#include "rules/front/person/SubEffectRecords.h"
#include "rules/services/TimeToken.h"
#include "win32/types.h"

struct SSTOCUpdateItemChildInfo;
class SSTOCUpdateItemWholeInfo;
enum EqualEffectPos : int;

// Copies made by CKVItem::Copy in this process; stops at INT32_MAX.
extern int32_t g_CopyItemCount;

// Remembered state of re-rolled white (row 0, slots 0-7) and yellow (row 1, slots 16-23)
// attributes.
#pragma pack(push, 1)
class SSTOCUpdateItemWholeInfo;

struct SWhiteAndYellowAttr
{
    int32_t nSrcSlot[2][8];  // -1 none
    int32_t nParam[2][8];
    float fValue[2][8];
    int32_t nChanged[2][8];  // 0 or 1

    SWhiteAndYellowAttr();
};
#pragma pack(pop)
static_assert(sizeof(SWhiteAndYellowAttr) == 256);
static_assert(offsetof(SWhiteAndYellowAttr, nParam) == 64 && offsetof(SWhiteAndYellowAttr, fValue) == 128 &&
              offsetof(SWhiteAndYellowAttr, nChanged) == 192);

// How an item's advanced effects are rebuilt.
enum ENUM_SET_AD_EFFECT_TYPE : int
{
    SET_AD_EFFECT_BY_ODDS = 0,
    SET_AD_EFFECT_ALL = 1,
    SET_AD_EFFECT_RESTORE = 2,
};

// How one advanced position is set: a random entry, the given entry, another entry than the
// given one, or the given entry of the extended group table.
enum ENUM_SET_ONE_AD_EFFECT_TYPE : int
{
    SET_ONE_AD_EFFECT_RANDOM = 0,
    SET_ONE_AD_EFFECT_GIVEN = 1,
    SET_ONE_AD_EFFECT_REROLL = 2,
    SET_ONE_AD_EFFECT_TABLE = 3,
};

// While one lives on the thread, new items leave their GUID and creation time to the item
// record read right after them (a save read): CKVItem::Serialize sets both, so drawing
// them first would be wasted. An item whose record fails is freed by its reader.
class CItemIdentityFromRecord
{
public:
    CItemIdentityFromRecord();
    ~CItemIdentityFromRecord();
    CItemIdentityFromRecord(const CItemIdentityFromRecord&) = delete;
    CItemIdentityFromRecord& operator=(const CItemIdentityFromRecord&) = delete;
};

// The plain fields of an item, each zero when the item is made: the item clears them in one
// step (value-initialising this base) instead of one step per array.
struct SKVItemPlainFields
{
    static constexpr int ATTR_COUNT = 110;
    static constexpr int EFFECT_SLOTS = 32;
    static constexpr int AD_EFFECTS = 8;

    // A slot's effect record, null for none.
    struct SEffectSlot
    {
        SKVSubEffect* record;
        SKVSubEffect* get() const { return record; }
        explicit operator bool() const { return record != nullptr; }
        SKVSubEffect* operator->() const { return record; }
    };

    uint32_t m_AttrStore[ATTR_COUNT];  // the attribute cells, kept in the item
    bool m_bHaveChecked;
    int32_t m_nHirelingEffect;
    int32_t m_bDeductGem;
    uint32_t m_nEffectsMade;  // bit per slot holding a record
    SEffectSlot m_pEffects[EFFECT_SLOTS];
    int8_t m_cEffectSeed[EFFECT_SLOTS];
    uint8_t m_byAdEffectIndex[AD_EFFECTS];
    int32_t m_nAdEffectLevelEx[AD_EFFECTS];
    uint8_t m_byHeroStar;
    uint8_t m_byCollEquip;
    uint8_t m_byProStarLv;
    int32_t m_nConsolValue;
    DWORD m_dwConsolCoolTime;
    DWORD m_dwCoolDownStart;
    DWORD m_dwCoolDownEnd;
    int32_t m_nConsolFull;
    DWORD m_dwCurrentExp;
    int32_t m_nCurrentLevel;
    int32_t m_nSocketSteps;
    int32_t m_nEffectParam[EFFECT_SLOTS];
    int32_t m_nScrollEffectID;
    int32_t m_nScrollEffectPos;
    int32_t m_nOldLevel;
    int32_t m_nLevelStage;
    int32_t m_nUpdatePending;
    int32_t m_nHaveDealEx;
    int32_t m_nWYRefine[2];
    DWORD m_dwWYChange[2];
    float m_fWYValue[2][16];
    int32_t m_nEffectID[EFFECT_SLOTS];
    int32_t m_nChiBangEffectID;
    int32_t m_nChiBangEffectPos;
};

class CKVItem : public CKVObject, private SKVItemPlainFields
{
public:
    static constexpr int ATTR_COUNT = SKVItemPlainFields::ATTR_COUNT;
    static constexpr int EFFECT_SLOTS = SKVItemPlainFields::EFFECT_SLOTS;
    static constexpr int AD_EFFECTS = SKVItemPlainFields::AD_EFFECTS;
    static constexpr int MAX_HERO_STAR = 30;
    // Filled by CORE_Init.
    static BYTE m_AttrTypeTable[ATTR_COUNT];

    // Owner of a hair item: the name holds at most 19 characters and ends in 0.
#pragma pack(push, 1)
    struct SHairInfo
    {
        DWORD dwOwnerID;
        char16_t szName[20];
    };
#pragma pack(pop)

    // Items on the heap live in the item pool: blocks of the allocator under
    // "__ALLOC__KV_ITEM_ALLOCATE__". A failed allocation gives null (no exception).
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* block) noexcept;

    CKVItem();
    ~CKVItem() override;
    CKVItem(const CKVItem&) = delete;
    CKVItem& operator=(const CKVItem&) = delete;

    // A new item's identity and default attributes.
    void Create() override;
    using CKVObject::Copy;
    using CKVObject::Create;
    // Loading chooses Serialize_Load, storing Serialize_Save.
    int Serialize(CBXArchive& ar) override;
    virtual int OnOpen(CKVObject* object);
    virtual int OnClose(CKVObject* object);
    virtual int Serialize_Load(CBXArchive& ar);
    virtual int Serialize_Save(CBXArchive& ar);
    // The item's entry in a character file in one step: the template ID it is saved under
    // (attribute 3, or 100 for the placeholder of the invalid ID), the record as
    // Serialize_Save writes it, then `positions` (0 to 2) of column (attribute 39) and row
    // (attribute 40). 1, or the result of a record that failed (nothing written after it).
    int SaveEntry(CBXArchive& ar, int positions);
    // The template ID an item is saved under: attribute 3, or attribute 100 when 3 is the
    // invalid ID.
    static int SavedExcelID(int attr3, int attr100);
    // Loading reads through Serialize_Load; storing writes nothing and returns 1.
    virtual int Serialize_New(CBXArchive& ar);
    virtual int Serialize_Load_New(CBXArchive& ar);
    // Copies a source item's base object, slots, seeds, indexes, hero star, collect-equip
    // byte and pro-star level under a new GUID, counting the copy (KVItemCopy.cpp); `from`
    // names the caller in the warnings.
    virtual void Copy(CKVObject* source, const char* from, int flag);

    // What filling a new item from its table row gave it: the attributes (the creation tick
    // aside, which stays the item's own), the alias and the base effect slots 0-7
    // (KVItemTableFill.cpp). Items re-created from the same row take it instead of the row.
    struct STableFill
    {
        std::vector<uint32_t> attrs;
        CKVString alias;
        bool hasEffect[AD_EFFECTS] = {};
        SKVSubEffect effects[AD_EFFECTS] = {};
        int32_t params[AD_EFFECTS] = {};
    };
    void TakeTableFill(STableFill& fill) const;
    // For an item just made by Create, as the table fill would have left it.
    void PutTableFill(const STableFill& fill);
    // Create for an item re-made from a kept fill: Create's identity and creation tick, then
    // the fill, which already holds every default Create sets.
    void CreateFromTableFill(const STableFill& fill);

    static int GetItemCount()
    {
        return m_iItemCount;
    }
    static int GetSavePlayerSize()
    {
        return 20;
    }

    // Identity.
    const GUID& GetItemGUID() const
    {
        return m_key.guid;
    }
    void CreateNewGUID();
    int64_t GetCreateTime() const
    {
        return m_key.createTime;
    }
    void SetCreateTime(int64_t time)
    {
        m_key.createTime = time;
    }
    void SetItemGUID(const GUID& guid)
    {
        m_key.guid = guid;
    }
    const orlan::CTimeToken& GetTimeToken() const
    {
        return m_key.token;
    }

    // Talismans: attribute 42 is -2, -1 or above 0.
    int IsTalismanItem() const;
    int IsActiveTalismanItem() const;
    int GetTalismanItemType() const
    {
        return GetInt(42);
    }
    int GetTalismanItemSpace() const;
    // Switches a talisman held by a player on or off under the scene and stimulation rules.
    // Switching on may delete the item (see KVItemGhosts.cpp): the caller must not touch it
    // afterwards unless the player still holds it.
    void SetTalismanItemActive(int on);

    // Creates `count` objects of the named kind as the item's children; the last one, or null.
    CKVObject* SetObject(const char* name, int count);

    // Splitting, folding and placement: attribute 34, and columns 27, 33 and 20 of the
    // item's table row (-1 without a row).
    int IsItemCanSplice() const
    {
        return GetInt(34) == 0 ? 1 : 0;
    }
    static int IsItemCanSplice(int excelID);
    // At least 1.
    static int GetFoldNum(int excelID);
    static int GetPlaceType(int excelID);
    int IsItemCanStoreInDepot() const
    {
        return GetInt(48) != 0 ? 1 : 0;
    }

    // Ghost counts: attribute 97 less 1 for UI item type 7, limited by attribute 38.
    int GetGhostNumber() const;
    // Tells the holding player's client the new count.
    void SetGhostNumber(int n);
    void ChangeGhostNumber(int delta)
    {
        SetGhostNumber(GetGhostNumber() + delta);
    }
    int IsGhostFull() const;
    int IsGhostEmpty() const;

    // Contents: a stack counted in attribute 97 (attribute 73 below 0) or in wear units
    // (attribute 25, 73 wear per piece). A wear-counted item whose attribute 97 is below 1
    // divides by 1.
    int GetContain() const;
    int SetContain(int n);
    int ChangeContain(int delta);
    int IsWearContain() const
    {
        return GetInt(73) >= 0 ? 1 : 0;
    }

    bool IsHaveChecked() const
    {
        return m_bHaveChecked;
    }
    void SetHaveChecked(bool checked)
    {
        m_bHaveChecked = checked;
    }
    int GetHirelingEffectFlag() const
    {
        return m_nHirelingEffect;
    }
    void SetHirelingEffectFlag(int flag)
    {
        m_nHirelingEffect = flag;
    }
    int IsCanDeductGem() const
    {
        return m_bDeductGem;
    }
    void SetDeductGem(int flag)
    {
        m_bDeductGem = flag;
    }

    // Nothing for a null or empty name; otherwise the owner and at most 19 characters.
    void SetHairOwner(DWORD ownerID, const char16_t* name);
    const SHairInfo* GetHairOwner() const
    {
        return m_pHairInfo.get();
    }

    DWORD GetHirelingCRID() const
    {
        return m_dwHirelingCRID;
    }
    void SetHirelingCRID(DWORD crid)
    {
        m_dwHirelingCRID = crid;
    }

    // Effect slots 0-31: null outside them or for an empty slot.
    SKVSubEffect* GetItemEffect(int slot) const
    {
        return ValidSlot(slot) ? m_pEffects[slot].get() : nullptr;
    }
    // Copies the 45 bytes into the slot (allocated on first use): 1, or 0 for a null record
    // or a slot outside 0-31.
    int SetItemEffect(int slot, const SKVSubEffect* effect);
    // 0 outside 0-31.
    char GetEffectRandSeed(int slot) const;
    // Also the seed of the slot's record; slots outside 0-31 are ignored.
    void SetEffectRandSeed(int slot, int seed);
    // Parameter of the slot's record and the item's entry; 0 outside 0-31.
    int GetEffectParam(int slot) const;
    void SetEffectParam(int slot, int param);
    int GetEffectIDEntry(int slot) const;
    void SetEffectIDEntry(int slot, int id);
    // 0 outside positions 0-7.
    BYTE GetAdEffectIndex(int pos) const;
    BYTE GetEffectIndex(int pos) const
    {
        return GetAdEffectIndex(pos);
    }
    void SetAdEffectIndex(int pos, BYTE index);
    // 0 when the position is outside 0-7 or has no group (attribute 80 + 2 pos is -1);
    // otherwise the index into `index` and 1.
    int GetAdEffectIndexEx(int pos, int& index) const;
    int GetAdEffectLevelEx(int pos) const;
    void SetAdEffectLevelEx(int pos, int level);

    // Bit `slot` of attribute 66 (slots 0-31), bit `k` of attribute 65 (k 0-7).
    int IsHaveSubEffectFlags(int slot) const
    {
        return ValidSlot(slot) && ((static_cast<uint32_t>(GetInt(66)) >> slot) & 1u) ? 1 : 0;
    }
    void SetSubEffectFlags(int slot, int on);
    int IsHaveSpecialEffectFlags(int k) const;
    // 1 when any of the eight special-effect flags is set.
    int IsHaveAnySpecialEffectFlag() const;
    void SetSpecialEffectFlags(int k, int on);

    // One effect slot (KVItemEffects.cpp). Filling copies the sub-effect table's definition
    // with the parameter; a missing one is logged. Activating computes the value, sets the
    // slot's flag and seed and, with applySelf, applies an effect on the item itself.
    int FillItemEffect(int slot, int effectID, int param, int keepOnMissing);
    int ActiveItemEffect(int slot, int setSeed, char seed, int applySelf);
    // Undoes an active effect on the item itself; clears the flag and seed, keeps the record.
    int UnActiveItemEffect(int slot);
    // The parameter or the effect ID of the slot's record, when there is one.
    void SetEffectLevel(int slot, int param);
    void SetEffectID(int slot, int id);

    // The advanced positions, slots 16 to 23 (KVItemAdEffects.cpp).
    int ActiveItemAdEffect(ENUM_SET_AD_EFFECT_TYPE type, int applySelf);
    // Re-draws every position (pos -1) or one; only positions active before the call are
    // filled again.
    void UpdateItemEffect(ENUM_SET_AD_EFFECT_TYPE type, int pos, int applySelf);
    // Refills and recomputes the base slots 0-7 of a loaded item. Always 1.
    int CorrectionItemEffect(ENUM_SET_AD_EFFECT_TYPE type);
    int ActiveOneItemAdEffect(ENUM_SET_ONE_AD_EFFECT_TYPE type, int pos, unsigned char index, int newSeed);
    int ActiveOneItemAdEffectEx(ENUM_SET_ONE_AD_EFFECT_TYPE type, int pos, unsigned char index, float value);
    // An entry of the extended group: its column 1 + 3k; -1 without the table, 0 for the
    // group -1 or a group without a row, 1 for a group without entries. `groups` (or null)
    // holds the groups of the positions decided so far in the same call.
    int CheckEffectInGroup(int group, int pos, const int* groups);
    // The scroll growth multiplier of the levels gained since the old level.
    float GetUpLevelValue() const;
    int GetEfectIDForSkill() const;
    // Counts the other stamps of the same group under the item's parent; 1 when there is one.
    int CheckIsSameStamp(int& count) const;

    // White and yellow attributes (KVItemWhiteYellow.cpp); kind 0 white, 1 yellow.
    void DoXuanTianAttrEx(ENUM_SET_AD_EFFECT_TYPE type);
    int ChangeWYAttr(int kind);
    // The float is not read: the refine coefficient comes from the item's table row.
    int ChangeWYAttrByJL(int kind, float unused);
    int ChangeWYAttrByJL1(int kind, float value, int a, int b);
    int REChangeWYAttrByJL();
    void ReSetXuanTianFlage(int slot);
    void DealReSetXuanTianFlage2(int slot);
    // The refined display value of a slot of `item`; the reference, the third argument and
    // this item are not read.
    int CheckMainSoldierSoul(CKVItem* item, int& unused, int unused2, int slot) const;

    // Effect copying and inheritance (KVItemCopy.cpp). The arrays are indexed by advanced
    // position; an entry of effect type 0 is empty and skipped.
    // Positions 0-4 one by one, 5 the positions 0-4, 6 the positions 5-7; 0 for any other.
    int CopyEffect(EqualEffectPos pos, const SKVSubEffect* effects, const char* seeds, const unsigned char* indexes);
    int CopyOtherTycoon(const SKVSubEffect* effects, const char* seeds, const unsigned char* indexes);
    // Positions whose bit 16 + p is set in the mask; every record takes its slot's seed first.
    int CopyOtherTycoonEffect(const SKVSubEffect* effects, const char* seeds, const unsigned char* indexes, int mask);
    // All 32 seeds and eight indexes, then every position.
    int CopyOtherItemEffect(const SKVSubEffect* effects, const char* seeds, const unsigned char* indexes, int unused);
    // The slots, seeds and indexes of a template item, the active positions read again from
    // this item's groups. Nothing for null.
    void CopyGemEffect(CKVObject* source);
    // Gives this item's advanced effects to the target (mode 1: white/yellow progress from 0).
    void InheritFromItemEffectex(CKVObject* target, int mode);
    // The base slots 0-7 by baseMask, the advanced positions by adMask and indexes (flag:
    // FuMoShu and rune items draw a random entry). Always 1.
    int ChangeItemEffect(const int* baseMask, const int* adMask, const unsigned char* indexes, int value, int flag);

    // Hero star 0-30: larger values are stored as 30.
    int GetHeroStar(unsigned char& star) const
    {
        star = m_byHeroStar;
        return 1;
    }
    BYTE GetHeroStar() const
    {
        return m_byHeroStar;
    }
    void SetHeroStar(unsigned char star)
    {
        m_byHeroStar = star > MAX_HERO_STAR ? MAX_HERO_STAR : star;
    }
    // Also attribute 98.
    void SetCollEquid(unsigned char flags);
    BYTE GetCollEquid() const
    {
        return m_byCollEquip;
    }
    // A hireling item's star level from its hireling record, else the member.
    BYTE GetProStarLv() const;
    void SetProStarLv(unsigned char level)
    {
        m_byProStarLv = level;
    }
    // The Excel ID of the object lies in the hireling ranges.
    static int IsHousecarl(const CKVObject* object);
    void UpdateProStarLv() {}

    // The hireling record; null for an item that has none.
    SKVItemHirelInfo* GetItemHirelInfo() const
    {
        return m_pItemHirelInfo.get();
    }
    // Copies the record in, creating the item's own when it has none; null frees it.
    void SetItemHirelInfo(const SKVItemHirelInfo* info);
    // The record's successful and total compound counts; 0 without a record.
    int GetComposeSuccedNumb() const
    {
        return m_pItemHirelInfo ? m_pItemHirelInfo->compoundCount : 0;
    }
    int GetComposeTotalNumb() const
    {
        return m_pItemHirelInfo ? m_pItemHirelInfo->compoundTimes : 0;
    }

    int GetConsolValue() const
    {
        return m_nConsolValue;
    }
    DWORD GetConsolCoolTime() const
    {
        return m_dwConsolCoolTime;
    }
    DWORD GetCoolDownStart() const
    {
        return m_dwCoolDownStart;
    }
    DWORD GetCoolDownEnd() const
    {
        return m_dwCoolDownEnd;
    }
    int GetConsolFull() const
    {
        return m_nConsolFull;
    }
    // 0 to 100 points of 4 minutes each, the cool-down measured from the tick count.
    // Negative values are ignored; 0 clears the cool-down and the full flag.
    void SetConsolValue(int value);
    void SetConsolCoolTime(DWORD minutes);
    // Adds to the value of the consolidation scrolls 490000-490029; negative adds ignored.
    void SetScrollConsol(int add);

    DWORD GetCurrentExp() const
    {
        return m_dwCurrentExp;
    }
    void SetCurrentExp(DWORD exp)
    {
        m_dwCurrentExp = exp;
    }
    int GetCurrentLevel() const
    {
        return m_nCurrentLevel;
    }
    void SetCurrentLevel(int level)
    {
        m_nCurrentLevel = level;
    }
    // Sockets of the consolidation scrolls 490000-490029, in place of attribute 23.
    int GetSocketSteps() const
    {
        return m_nSocketSteps;
    }
    void SetSocketSteps(int steps)
    {
        m_nSocketSteps = steps;
    }
    int GetScrollEffectID() const
    {
        return m_nScrollEffectID;
    }
    void SetScrollEffectID(int id)
    {
        m_nScrollEffectID = id;
    }
    int GetScrollEffectPos() const
    {
        return m_nScrollEffectPos;
    }
    void SetScrollEffectPos(int pos)
    {
        m_nScrollEffectPos = pos;
    }
    int GetOldLevel() const
    {
        return m_nOldLevel;
    }
    void SetOldLevel(int level)
    {
        m_nOldLevel = level;
    }
    // Steps of "PointLevel" consolidation levels the item has been granted.
    int GetLevelStage() const
    {
        return m_nLevelStage;
    }
    void SetLevelStage(int stage)
    {
        m_nLevelStage = stage;
    }
    // The gem (effect) slots, seeds and indexes of another item.
    void CopyBaoShiEffect(CKVObject* source)
    {
        CopyGemEffect(source);
    }
    int GetUpdatePending() const
    {
        return m_nUpdatePending;
    }
    void SetUpdatePending(int flag)
    {
        m_nUpdatePending = flag;
    }
    int GetHaveDealEx() const
    {
        return m_nHaveDealEx;
    }
    // On: keeps attribute 98. Off: attribute 98 and the collect-equip byte from the kept
    // value's low byte (255 when nothing was kept), then nothing kept.
    void SetHaveDealEx(int on);
    int GetSavedBagFlags() const
    {
        return m_nSavedAttr98;
    }
    int GetChiBangEffectID() const
    {
        return m_nChiBangEffectID;
    }
    void SetChiBangEffectID(int id)
    {
        m_nChiBangEffectID = id;
    }
    int GetChiBangEffectPos() const
    {
        return m_nChiBangEffectPos;
    }
    void SetChiBangEffectPos(int pos)
    {
        m_nChiBangEffectPos = pos;
    }

    // White/yellow data.
    SWhiteAndYellowAttr* GetWYAttrInfo() const
    {
        return m_pWYAttr.get();
    }
    int GetWYRefine(int i) const
    {
        return (i == 0 || i == 1) ? m_nWYRefine[i] : 0;
    }
    int GetWYMark(int i) const
    {
        return (i == 0 || i == 1) ? m_nWYMark[i] : -1;
    }
    DWORD GetWYChangeFlags(int i) const
    {
        return (i == 0 || i == 1) ? m_dwWYChange[i] : 0;
    }
    void SetWYRefine(int i, int count)
    {
        if (i == 0 || i == 1) m_nWYRefine[i] = count;
    }
    void SetWYMark(int i, int mark)
    {
        if (i == 0 || i == 1) m_nWYMark[i] = mark;
    }
    void SetWYChangeFlags(int i, DWORD flags)
    {
        if (i == 0 || i == 1) m_dwWYChange[i] = flags;
    }
    // Row 0 the extra values, row 1 the refine progress, of attributes 0-15 (slot s below 16,
    // s - 8 from 16); 0 and nothing outside.
    float GetWYValue(int row, int attr) const
    {
        return ValidWYValue(row, attr) ? m_fWYValue[row][attr] : 0.0f;
    }
    void SetWYValue(int row, int attr, float value)
    {
        if (ValidWYValue(row, attr)) m_fWYValue[row][attr] = value;
    }
    // The remembered re-roll state, allocated on first use.
    SWhiteAndYellowAttr* CreateWYAttrInfo();

    // Wear and repair: GetWearMax is attribute 26 + 74; the intensities are attributes 72
    // (current) and 76 (maximum).
    int GetWearMax() const
    {
        return GetInt(26) + GetInt(74);
    }
    float GetMaxRepairIntensity() const
    {
        return GetFloat(76);
    }
    // The intensity kept in 0 .. attribute 76; a repairable stack-free item (73 above 0, 41
    // 0) gets its base maximum wear from it and its wear cut to the new maximum. Returns 1.
    int SetRepairIntensity(float intensity);
    // Attribute 76 times "MinNpcRepairIntensityRate".
    float GetMinRepairIntensity() const;
    int GetPreciousValue() const
    {
        return GetInt(78);
    }
    // Attribute 78 at least "PreciousItemCoefficient" truncated.
    int IsPrecious() const;
    int IsPickaxe() const
    {
        const int id = GetInt(3);
        return id >= 580000 && id <= 589999 ? 1 : 0;
    }

    // Attribute 96 is 1 and something is inlaid.
    int IsHaveBeset() const;
    // One of the inlaid items is an enchanting scroll.
    int IsHaveFMForTool() const;
    // The son level of the marked property slots of attribute 66.
    int GetSonLevel() const;
    // The slot when it holds an effect record, else 0.
    int GetLevelEx(int slot) const;
    // The value of the effect in slot pos + 16; 0.0 for an empty slot or a position
    // outside -16 to 15.
    float GetLevelForCom(int pos) const;
    // The effect parameter of slot 16 + i for i below 8, else 0.
    float GetRealValue(DWORD i) const;

    // Soul and set records.
    void InitItemSoldierSoullInfo();
    // Field 0 of the soldier-soul record (the record must exist).
    void SetLevelupSoldierLevel(int level);
    // Field 0 when above 0, else attribute 18; attribute 18 without a record.
    int GetLevelupSoldierLevel() const;
    const SKVSoldierSoul* GetSoldierSoul() const
    {
        return m_pSoldierSoul.get();
    }
    SKVSoldierSoul* GetSoldierSoul()
    {
        return m_pSoldierSoul.get();
    }
    int IsSoldiersoulSets() const;
    int IsJewelrySets_EnforceItem() const;
    void SetJewelrySets(const SJewelrySets_Appends& sets);
    // Leaves `out` unchanged when the item has no record.
    void GetJewelrySets(SJewelrySets_Appends& out) const;
    const SJewelrySets_Appends* GetJewelrySetsRecord() const
    {
        return m_pJewelrySets.get();
    }
    void SetXingHunInfo(const SKVXingHunInfo& info);
    void GetXingHunInfo(SKVXingHunInfo& out) const;
    const SKVXingHunInfo* GetXingHunRecord() const
    {
        return m_pXingHun.get();
    }
    int IsXingHunItem() const;
    void SetJiangHunInfo(const SKVJiangHunInfo& info);
    void GetJiangHunInfo(SKVJiangHunInfo& out) const;
    const SKVJiangHunInfo* GetJiangHunRecord() const
    {
        return m_pJiangHun.get();
    }
    int IsJiangHunItem() const;
    // Soldier-soul rules: the main effect's level, advanced effects grown on level-up,
    // effects taken over from another soul. Without a soldier-soul record a level-up
    // changes nothing.
    void InitMainSoldierSoul();
    void LevelUpSoldierSoulEffect(int trait, int oldLevel);
    // Slots 1-31 listed in the five entries of `slots` and held by both items take b's
    // effect. Always 1.
    int SoldSubEffectInherit(const DWORD* slots, CKVItem* a, CKVItem* b);
    // Grows the parameters of `slot` and `slot` + 16 by value kind and recomputes them.
    void JiangHunUpdateEffect(int slot, int add, int addExact, int addAdvanced, int addAdvancedExact);
    // One presence byte and, when set, the record; loading allocates a missing record.
    // Always 1.
    int SerializeSoldierSoul(CBXArchive& ar);
    int SerializeJewelrySet(CBXArchive& ar);
    int SerializeXingHunInfo(CBXArchive& ar);
    int SerializeJiangHunInfo(CBXArchive& ar);

    // Client records: the item's fields (always 1), and the item with up to six inlaid
    // items (0 at a seventh).
    int FillSTOCChildData(SSTOCUpdateItemChildInfo& info);
    int FillSTOCWholeData(SSTOCUpdateItemWholeInfo& info);

private:
    friend class CKVItemRecordLoader;

    struct SKeyBlock
    {
        int64_t createTime = 0;
        int32_t talismanActive = 0;
        orlan::CTimeToken token{1.0f, 61440.0f};
        GUID guid = {};
        bool identityFromRecord = false;  // GUID and creation time still to come from a record
    };

    // Where a slot's effect record lives follows from the slot: the base slots every table
    // item fills sit in the item itself, the advanced slots come from the allocator under
    // their tag, others from the heap. The item frees its records when it goes.
    static constexpr int INLINE_EFFECTS = 8;
    static_assert(EFFECT_SLOTS <= 32);
    static bool IsTaggedEffectSlot(int slot)
    {
        return slot >= 16 && slot < 16 + AD_EFFECTS;
    }
    void FreeEffect(int slot);

    bool ValidSlot(int slot) const
    {
        return slot >= 0 && slot < EFFECT_SLOTS;
    }
    static bool ValidWYValue(int row, int attr)
    {
        return (row == 0 || row == 1) && attr >= 0 && attr < 16;
    }
    // The slot's record, made empty when the slot has none; null outside 0-31 or when the
    // allocator fails.
    SKVSubEffect* MakeEffect(int slot);
    // A new GUID and creation time, or, while a record is to give them, the mark that it will.
    void CreateIdentity();

    // Save helpers: the parts of the item record that rare items carry (KVItemSave.cpp).
    int SaveRecord(CBXArchive& ar, int positions);
    int SaveInlaidItems(CBXArchive& ar, int excelID, int count);
    void SaveHairOwner(CBXArchive& ar) const;
    void SaveSpecialValues(CBXArchive& ar, bool scroll) const;
    void SaveKindParts(CBXArchive& ar, bool whiteYellow, bool fuMoShu, bool soulSlots, bool setSlots);

    static int m_iItemCount;

    SKeyBlock m_key;
    // The optional records side by side: the record writer and the destructor test them all.
    std::unique_ptr<SHairInfo> m_pHairInfo;
    std::unique_ptr<SKVItemHirelInfo> m_pItemHirelInfo;
    std::unique_ptr<SWhiteAndYellowAttr> m_pWYAttr;
    std::unique_ptr<SKVSoldierSoul> m_pSoldierSoul;
    std::unique_ptr<SJewelrySets_Appends> m_pJewelrySets;
    std::unique_ptr<SKVXingHunInfo> m_pXingHun;
    std::unique_ptr<SKVJiangHunInfo> m_pJiangHun;
    DWORD m_dwHirelingCRID = 0xFFFFFFFFu;
    int32_t m_nSavedAttr98 = -1;
    int32_t m_nWYMark[2] = {-1, -1};
    // Storage of the inline records, built when their slot gets one; each aligned as a heap
    // record would be (the record is packed).
    union alignas(16) UInlineEffect
    {
        UInlineEffect() {}
        SKVSubEffect record;
    };
    UInlineEffect m_InlineEffects[INLINE_EFFECTS];
};

// 1 when the sub-effect table has the ID with value kind 0 or 1, else 0.
int IsUnroundedEffectID(int effectID);
// Turns the item into the item of another Excel ID: its name, the attributes and base
// effects of the new ID's table row. Nothing for a null item.
void UpdateJingShiLevelItem(CKVItem* item, DWORD excelID);

// A zeroed star-soul record for any item; nothing for null.
void CreateXingHun(CKVItem* item);
// A general-soul record for a general-soul item: a copy of the one it holds, else zeroed.
void CreateJiangHun(CKVItem* item);
