// The item record reader: every version from 1001 to 1040 read through its version gates,
// older layouts migrated, effect values recomputed and inlaid items rebuilt.
#include <cstring>
#include <memory>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "brelix/BXArchive.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/KVObjList.h"
#include "rules/front/save/ItemRecordFormat.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_Object.h"
#include "rules/functions/forge/KVFunc_StarLevel.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/SubEffectNewMng.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kItemLoadError = 0xE0010000u;
constexpr DWORD kItemLoadLostError = 0xE0010015u;

// Frees an item made while reading and the items it made for its own inlaid records.
void DropLoadedItem(CKVObject* item, bool listed)
{
    if (!item) return;
    for (POSITION pos = item->GetHeadPosChild(); pos;)
        DropLoadedItem(gpKVObjList ? gpKVObjList->GetByID(item->GetNextChild(pos)) : nullptr, true);
    item->ClearChild();
    if (listed)
        FreeObject(item);
    else
        delete item;
}
}  // namespace

// Reads one record into an item; `withChildren` 0 reads inlaid records into temporary items.
class CKVItemRecordLoader
{
public:
    CKVItemRecordLoader(CKVItem& item, CBXArchive& ar, bool withChildren, int depth)
        : m_item(item), m_ar(ar), m_bChildren(withChildren), m_nDepth(depth)
    {
    }

    int Run()
    {
        if (!m_ar.IsLoading()) return -1;
        try
        {
            return Read();
        }
        catch (const CBXArchiveException&)
        {
            return -1;
        }
    }

private:
    template <class T>
    [[gnu::always_inline]] T Get()
    {
        T v{};
        m_ar >> v;
        return v;
    }
    [[gnu::always_inline]] int32_t Int() { return Get<int32_t>(); }
    bool Since(uint32_t version) const { return m_nVersion >= version; }
    // The item's Excel ID, which reading never changes, and its kinds: taken once.
    DWORD Kind() const { return m_dwKind; }

    int Read();
    bool ReadHeadAtOnce(uint8_t& hairPresent);
    int ReadHeadByFields(uint8_t& hairPresent);
    bool SkipAbsentSubRecords();
    void ApplyWearAndCount(int wear, int count);
    int ReadInlaid();
    int ReadInlaidEntry();
    void ReadHairOwner();
    void ReadSpecialEffects();
    void MigrateOldEffects();
    void ReadTalisman();
    void ReadHireling();
    void ReadConsolidation();
    void ReadWhiteYellow(uint32_t first);
    void ReadSlotPairs();
    void RecomputeSlot(int slot);

    CKVItem& m_item;
    CBXArchive& m_ar;
    bool m_bChildren;
    int m_nDepth;
    uint32_t m_nVersion = 0;
    uint32_t m_dwFlags = 0;
    DWORD m_dwKind = 0;
    SItemRecordKinds m_kinds{};
    uint8_t m_byOldSeeds[8] = {};
    float m_fRepair = 0.0f;
};

// The head field by field: every version, and the errors of a bad version or depth.
int CKVItemRecordLoader::ReadHeadByFields(uint8_t& hairPresent)
{
    CKVItem& item = m_item;
    m_nVersion = Get<uint32_t>();
    if (m_nVersion < kItemRecordOldestVersion || m_nVersion > kItemRecordVersionLimit) return -301;
    if (m_nDepth > kItemRecordMaxDepth)
    {
        OutputBadlyError(kItemLoadLostError, "KvItem", __LINE__, "读取角色文件错误警告!道具镶嵌层数过深:<%d>",
                         m_nDepth);
        return -1;
    }
    if (Since(1014)) item.SetInt(104, Int());
    m_dwFlags = Get<uint32_t>();
    item.SetInt(66, static_cast<int>(m_dwFlags));
    hairPresent = Since(1008) ? Get<uint8_t>() : 0;

    if (Since(1008))
    {
        const int wear = Int();
        ApplyWearAndCount(wear, Int());
    }
    else if (Since(1002))
    {
        const int value = Int();
        const int kind = GetItemKindByExcelID(item.GetInt(3));
        item.SetInt(kind == 2 || kind == 3 ? 97 : 25, value);
    }
    if (Since(1003) && !Since(1009)) m_ar.Read(m_byOldSeeds, sizeof(m_byOldSeeds));

    if (Since(1009))
    {
        GUID guid{};
        m_ar >> guid.Data1 >> guid.Data2 >> guid.Data3;
        m_ar.Read(guid.Data4, sizeof(guid.Data4));
        item.m_key.guid = guid;
        item.m_key.createTime = Get<int64_t>();
        item.m_key.identityFromRecord = false;
        m_ar.Read(item.m_cEffectSeed, sizeof(item.m_cEffectSeed));
        m_ar.Read(item.m_byAdEffectIndex, sizeof(item.m_byAdEffectIndex));
    }
    else
    {
        item.CreateNewGUID();
        if (item.m_key.identityFromRecord) item.m_key.createTime = static_cast<int64_t>(plat::Time());
        item.m_key.identityFromRecord = false;
    }
    return 1;
}

namespace
{
// The head of a record from 1014 on, up to the advanced indexes, as it is stored.
struct [[gnu::packed]] SItemRecordHead
{
    uint32_t version;
    int32_t attr104;
    uint32_t flags;
    uint8_t hairPresent;
    int32_t wear;
    int32_t count;
    uint32_t guidData1;
    uint16_t guidData2;
    uint16_t guidData3;
    uint8_t guidData4[8];
    int64_t createTime;
    int8_t seeds[CKVItem::EFFECT_SLOTS];
    uint8_t adEffectIndex[CKVItem::AD_EFFECTS];
};
static_assert(sizeof(SItemRecordHead) == 85);
}  // namespace

// The head of a current record in one checked copy; false, with nothing taken, for any other
// (an older layout, a bad version or depth, a record that ends early), which is read field by
// field.
bool CKVItemRecordLoader::ReadHeadAtOnce(uint8_t& hairPresent)
{
    const uint8_t* bytes = m_ar.Peek(sizeof(SItemRecordHead));
    if (!bytes) return false;
    SItemRecordHead head;
    std::memcpy(&head, bytes, sizeof(head));
    if (head.version < 1014 || head.version > kItemRecordVersionLimit || m_nDepth > kItemRecordMaxDepth) return false;
    m_ar.Skip(sizeof(head));
    CKVItem& item = m_item;
    m_nVersion = head.version;
    item.SetInt(104, head.attr104);
    m_dwFlags = head.flags;
    item.SetInt(66, static_cast<int>(m_dwFlags));
    hairPresent = head.hairPresent;
    ApplyWearAndCount(head.wear, head.count);
    item.m_key.guid.Data1 = head.guidData1;
    item.m_key.guid.Data2 = head.guidData2;
    item.m_key.guid.Data3 = head.guidData3;
    std::memcpy(item.m_key.guid.Data4, head.guidData4, sizeof(head.guidData4));
    item.m_key.createTime = head.createTime;
    item.m_key.identityFromRecord = false;
    std::memcpy(item.m_cEffectSeed, head.seeds, sizeof(head.seeds));
    std::memcpy(item.m_byAdEffectIndex, head.adEffectIndex, sizeof(head.adEffectIndex));
    return true;
}

void CKVItemRecordLoader::ApplyWearAndCount(int wear, int count)
{
    if (wear < 1 && m_item.GetInt(33) == 0) wear = 1;
    m_item.SetInt(25, wear);
    m_item.SetInt(97, count);
}

int CKVItemRecordLoader::Read()
{
    CKVItem& item = m_item;
    m_dwKind = static_cast<DWORD>(item.GetInt(3));
    m_kinds = GetItemRecordKinds(m_dwKind);
    uint8_t hairPresent = 0;
    if (!ReadHeadAtOnce(hairPresent))
    {
        const int head = ReadHeadByFields(hairPresent);
        if (head != 1) return head;
    }
    if (Since(1025) && (m_kinds.scroll || m_kinds.stamp))
        for (int32_t& level : item.m_nAdEffectLevelEx) level = Int();
    m_fRepair = Since(1010) ? Get<float>() : item.GetFloat(76);

    if (Since(1004))
    {
        const int result = ReadInlaid();
        if (result != 1) return result;
    }
    if (Since(1013) && hairPresent == 1) ReadHairOwner();
    if (Since(1007))
    {
        item.SetInt(46, Int());
        item.SetInt(47, Int());
    }
    if (Since(1008)) ReadSpecialEffects();
    if (!Since(1009)) MigrateOldEffects();
    for (int slot = 0; slot < 8; ++slot) RecomputeSlot(slot);
    ReadTalisman();
    if (Since(1016)) ReadHireling();

    if (Since(1022)) item.m_byHeroStar = Get<uint8_t>();
    if (Since(1023))
    {
        item.m_byCollEquip = Get<uint8_t>();
        if (item.m_byCollEquip != 0) item.SetInt(98, item.m_byCollEquip);
    }
    if (Since(1024))
    {
        item.m_byProStarLv = Get<uint8_t>();
        AddEffectToPlayer(ThisPlayer(), &item);
    }
    ReadConsolidation();
    if (Since(1027))
    {
        if (m_kinds.fuMoShu || m_kinds.useEffectEx)
            for (int32_t& level : item.m_nAdEffectLevelEx) level = Int();
        item.SetInt(23, Int());
    }

    if (m_kinds.xuanTian || m_kinds.faBao) item.CorrectionItemEffect(SET_AD_EFFECT_RESTORE);
    item.ActiveItemAdEffect(SET_AD_EFFECT_RESTORE, 0);
    if (m_kinds.scroll)
        for (int slot = 16; slot < 24; ++slot)
            if (const SKVSubEffect* effect = item.GetItemEffect(slot))
                item.m_nEffectParam[slot] = TruncToInt32(effect->fValue);
    if (m_bChildren) item.SetRepairIntensity(m_fRepair);
    if (Since(1028))
    {
        item.m_nHaveDealEx = Int();
        item.m_nSavedAttr98 = Int();
    }
    else
    {
        item.m_nHaveDealEx = 0;
        item.m_nSavedAttr98 = -1;
    }

    if (m_kinds.xuanTian)
        ReadWhiteYellow(1029);
    else if (m_kinds.faBao)
        ReadWhiteYellow(1032);
    if (m_kinds.fuMoShu)
    {
        if (Since(1035)) item.m_dwCurrentExp = Get<uint32_t>();
        if (Since(1036))
        {
            item.m_dwWYChange[1] = Get<uint32_t>();
            for (int32_t& param : item.m_nEffectParam) param = Int();
        }
    }
    if (!SkipAbsentSubRecords())
    {
        if (Since(1037))
        {
            item.SerializeSoldierSoul(m_ar);
            if (m_kinds.bingHun)
            {
                item.InitMainSoldierSoul();
                ReadSlotPairs();
            }
        }
        if (Since(1038))
        {
            item.SerializeJewelrySet(m_ar);
            if (m_kinds.jewelrySet) ReadSlotPairs();
        }
        if (Since(1039)) item.SerializeXingHunInfo(m_ar);
        if (Since(1040)) item.SerializeJiangHunInfo(m_ar);
    }
    if (Since(1040))
    {
        if (m_bChildren && item.IsJiangHunItem())
        {
            for (int slot = 0; slot < 16; ++slot) item.m_nEffectParam[16 + slot] = item.m_nEffectParam[slot];
            for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
            {
                if (SKVSubEffect* effect = item.GetItemEffect(slot))
                {
                    effect->nParam = item.m_nEffectParam[slot];
                    RecomputeSlot(slot);
                }
            }
        }
    }
    return 1;
}

// The four presence bytes of a current record of a kind without slot tables, all 0: taken
// at once. False, with nothing taken, otherwise.
bool CKVItemRecordLoader::SkipAbsentSubRecords()
{
    if (!Since(1040) || m_kinds.bingHun || m_kinds.jewelrySet) return false;
    const uint8_t* bytes = m_ar.Peek(4);
    if (!bytes || (bytes[0] | bytes[1] | bytes[2] | bytes[3]) != 0) return false;
    m_ar.Skip(4);
    return true;
}

int CKVItemRecordLoader::ReadInlaid()
{
    const int count = Int();
    if (count > kItemRecordMaxInlaid)
    {
        OutputBadlyError(kItemLoadLostError, "KvItem", __LINE__, "读取角色文件错误警告!道具镶嵌宝石数量过大:<%d>",
                         count);
        return -1;
    }
    for (int i = 0; i < count; ++i)
    {
        const int result = ReadInlaidEntry();
        if (result != 1) return result;
    }
    return 1;
}

int CKVItemRecordLoader::ReadInlaidEntry()
{
    const int excelID = Int();
    CKVItem* child = nullptr;
    if (m_bChildren)
    {
        CItemIdentityFromRecord fromRecord;
        child = CreateItemFromTable(excelID, CREATE_ITEM_FROM_SAVE, 0, 1, 1);
    }
    if (child)
    {
        const int result = CKVItemRecordLoader(*child, m_ar, true, m_nDepth + 1).Run();
        int32_t socket = 0;
        try
        {
            if (result == 1) socket = Int();
        }
        catch (const CBXArchiveException&)
        {
            DropLoadedItem(child, true);
            throw;
        }
        if (result != 1 || !m_item.AddChild(child->ID()))
        {
            DropLoadedItem(child, true);
            return result != 1 ? NestedRecordFailure(result) : -1;
        }
        child->SetParent(m_item.ID());
        child->SetInt(39, socket);
    }
    else
    {
        // Read and dropped, with whatever it made for its own inlaid records.
        auto drop = [](CKVItem* item) { DropLoadedItem(item, false); };
        const std::unique_ptr<CKVItem, decltype(drop)> temporary(new CKVItem, drop);
        if (!temporary) return -1;
        const int result = CKVItemRecordLoader(*temporary, m_ar, true, m_nDepth + 1).Run();
        if (result != 1) return NestedRecordFailure(result);
        Int();
    }
    m_item.SetInt(96, 1);
    return 1;
}

void CKVItemRecordLoader::ReadHairOwner()
{
    const DWORD owner = Get<uint32_t>();
    int32_t length = Int();
    if (length > 19) length = 19;
    if (length < -1) length = -1;
    char16_t name[20] = {};
    for (int32_t i = 0; i <= length; ++i) name[i] = Get<char16_t>();
    name[19] = 0;
    m_item.SetHairOwner(owner, name);
}

void CKVItemRecordLoader::ReadSpecialEffects()
{
    const uint32_t flags = Get<uint32_t>();
    m_item.SetInt(65, static_cast<int>(flags));
    if (flags != 0)
    {
        for (int k = 0; k < 8; ++k)
        {
            int value = Get<uint16_t>();
            if (k == 0 && value >= 30000) value = 0;
            m_item.SetInt(50 + 2 * k, value);
        }
    }
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->AddItemSpecailEffect(&m_item, 1, -1);
}

void CKVItemRecordLoader::MigrateOldEffects()
{
    uint32_t flags = m_dwFlags;
    int target = 16;
    bool moved = false;
    for (int bit = 0; bit < 8; ++bit)
    {
        const SKVSubEffect* effect = m_item.GetItemEffect(bit);
        if ((flags >> bit & 1u) && (!effect || effect->nEffectID == -1))
        {
            flags &= ~(1u << bit);
            flags |= 1u << target;
            m_item.m_cEffectSeed[target] = static_cast<int8_t>(m_byOldSeeds[bit]);
            m_item.m_byAdEffectIndex[target - 16] = 0;
            moved = true;
            ++target;
        }
        else if (moved)
        {
            ++target;
        }
    }
    m_dwFlags = flags;
    m_item.SetInt(66, static_cast<int>(flags));
}

void CKVItemRecordLoader::RecomputeSlot(int slot)
{
    SKVSubEffect* effect = m_item.GetItemEffect(slot);
    if (!effect || effect->nEffectID == -1) return;
    effect->cSeed = m_item.m_cEffectSeed[slot];
    if (CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng)
        mng->CalculateEffectValue(effect, slot, effect->nEffectID, m_item.m_byHeroStar,
                                  static_cast<unsigned long>(Kind()), 1);
    m_item.SetSubEffectFlags(slot, 1);
    m_item.m_cEffectSeed[slot] = effect->cSeed;
}

void CKVItemRecordLoader::ReadTalisman()
{
    int32_t& active = m_item.m_key.talismanActive;
    if (!Since(1011))
        active = 1;
    else if (!Since(1012))
        active = m_item.IsTalismanItem() ? Int() : 0;
    else
        active = Int();
}

void CKVItemRecordLoader::ReadHireling()
{
    if (Get<uint8_t>() == 0) return;
    SKVItemHirelInfo h;
    h.exp = Get<int64_t>();
    h.level = Int();
    h.hp = Get<float>();
    h.mp = Get<float>();
    h.phase = Get<uint32_t>();
    if (Get<uint8_t>() != 0)
    {
        h.compoundCount = Int();
        h.compoundTimes = Int();
        h.growth = Get<float>();
    }
    if (Get<uint8_t>() != 0) h.symbolValue = Get<uint32_t>();
    const uint8_t state = Get<uint8_t>();
    h.state = state == 1 ? 0 : state;
    h.dead = Get<uint8_t>() != 0 ? 1 : 0;
    h.phaseAtSummon = Get<float>();
    uint8_t length = Get<uint8_t>();
    if (length >= 20) length = 0;
    for (uint8_t i = 0; i < length; ++i) h.name[i] = Get<char16_t>();
    h.name[19] = 0;
    if (Since(1017))
    {
        for (float* v : {&h.baseStrength, &h.baseAgility, &h.baseConstitution, &h.baseWisdom, &h.strength, &h.agility,
                         &h.constitution, &h.wisdom})
            *v = Get<float>();
    }
    if (Since(1018)) h.fuseReady = Int();
    if (Since(1019)) h.awakened = Int();
    if (Since(1020))
    {
        h.star = Int();
        h.scored = Int();
    }
    if (Since(1021))
    {
        h.score = Get<float>();
        Int();
        const SKVItemHirelInfo* held = m_item.GetItemHirelInfo();
        h.composeRank = held ? held->composeRank : 0;
        if (h.awakened != 0 && h.score >= -0.0001f && h.score <= 0.0001f)
            h.score = static_cast<float>(msvc_rand() * 0.001800592 + 40.0);
    }
    const int maximum = gFormulaParaSet.MaxHirelingLevel;
    if (h.star > maximum)
    {
        h.star = maximum;
        h.score = static_cast<float>(maximum * 100.0);
    }
    else if (h.star < 0)
    {
        h.star = 10;
        h.score = 1000.0f;
    }
    m_item.SetItemHirelInfo(&h);
}

void CKVItemRecordLoader::ReadConsolidation()
{
    CKVItem& item = m_item;
    if (!Since(1025))
    {
        item.m_nConsolValue = 0;
        item.m_dwConsolCoolTime = 0;
        item.m_nConsolFull = 0;
        item.m_dwCurrentExp = 0;
        item.m_nCurrentLevel = 0;
        item.m_nSocketSteps = 0;
        item.m_dwCoolDownStart = 0;
        item.m_dwCoolDownEnd = 0;
        std::memset(item.m_nEffectParam, 0, sizeof(item.m_nEffectParam));
        return;
    }
    // Six values, the two stored cool-down ticks (not read back) and the parameters, stored
    // as they lie in memory: little-endian 32-bit values.
    struct [[gnu::packed]] SStored
    {
        int32_t consolValue;
        uint32_t consolCoolTime;
        int32_t consolFull;
        uint32_t currentExp;
        int32_t currentLevel;
        int32_t socketSteps;
        uint32_t coolDown[2];
        int32_t effectParam[CKVItem::EFFECT_SLOTS];
    } stored;
    m_ar.Read(&stored, sizeof(stored));
    item.m_nConsolValue = stored.consolValue;
    item.m_dwConsolCoolTime = stored.consolCoolTime;
    item.m_nConsolFull = stored.consolFull;
    item.m_dwCurrentExp = stored.currentExp;
    item.m_nCurrentLevel = stored.currentLevel;
    item.m_nSocketSteps = stored.socketSteps;
    item.m_dwCoolDownStart = GetTickCount();
    item.m_dwCoolDownEnd = item.m_dwCoolDownStart + static_cast<DWORD>(item.m_nConsolValue) * 240000u;
    std::memcpy(item.m_nEffectParam, stored.effectParam, sizeof(stored.effectParam));
}

void CKVItemRecordLoader::ReadWhiteYellow(uint32_t first)
{
    if (!Since(first)) return;
    CKVItem& item = m_item;
    if (!item.m_pWYAttr) item.m_pWYAttr = std::make_unique<SWhiteAndYellowAttr>();
    SWhiteAndYellowAttr& wy = *item.m_pWYAttr;
    for (int row = 0; row < 2; ++row)
    {
        for (int col = 0; col < 8; ++col)
        {
            wy.nChanged[row][col] = Int();
            wy.fValue[row][col] = Get<float>();
            wy.nSrcSlot[row][col] = Int();
            wy.nParam[row][col] = Int();
        }
    }
    for (int col = 0; col < 8; ++col)
    {
        SKVSubEffect* effect = item.GetItemEffect(col);
        if (wy.nChanged[0][col] == 0 || !effect) continue;
        effect->nParam = item.m_nEffectParam[col];
        RecomputeSlot(col);
    }
    item.m_nWYMark[0] = Int();
    item.m_nWYMark[1] = Int();
    item.DoXuanTianAttrEx(SET_AD_EFFECT_RESTORE);
    item.m_dwWYChange[0] = Get<uint32_t>();
    if (Since(first + 1))
    {
        item.m_dwWYChange[1] = Get<uint32_t>();
        for (auto& values : item.m_fWYValue)
            for (float& v : values) v = Get<float>();
    }
    if (Since(first + 2))
    {
        item.m_nWYRefine[0] = Int();
        item.m_nWYRefine[1] = Int();
    }
}

void CKVItemRecordLoader::ReadSlotPairs()
{
    CKVItem& item = m_item;
    for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        item.m_nEffectID[slot] = Int();
        item.m_nEffectParam[slot] = Int();
    }
    const CKVSubEffectNewMng* mng = CKVSubEffectNewMng::m_pSubEffectNewMng;
    for (int slot = 0; slot < CKVItem::EFFECT_SLOTS; ++slot)
    {
        const int id = item.m_nEffectID[slot];
        if (id <= 0) continue;
        const SKVSubEffect* definition = mng ? mng->GetEffectByID(id) : nullptr;
        if (!definition)
        {
            OutputError(kItemLoadError, "KvItem", __LINE__, "找不到ID为<%d>的附加效果！", id);
            if (SKVSubEffect* effect = item.GetItemEffect(slot)) effect->nEffectID = -1;
        }
        else
        {
            if (item.SetItemEffect(slot, definition)) item.GetItemEffect(slot)->nParam = item.m_nEffectParam[slot];
        }
        item.ActiveItemEffect(slot, 1, 0, 1);
    }
}

int CKVItem::Serialize_Load(CBXArchive& ar)
{
    return CKVItemRecordLoader(*this, ar, true, 1).Run();
}

int CKVItem::Serialize_Load_New(CBXArchive& ar)
{
    return CKVItemRecordLoader(*this, ar, false, 1).Run();
}
