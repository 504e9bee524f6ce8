#include "rules/data/items/ItemCreation.h"

#include <unordered_map>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/items/ItemPacks.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kItemCreationSource = "KVRandom";
constexpr DWORD kItemError = 0xE0010000u;
constexpr DWORD kCreateError = 0xE0010008u;
constexpr DWORD kLostItemError = 0xE0010015u;
constexpr DWORD kItemWarning = 0x50010000u;

bool IsFilledTableType(int type)
{
    return (type >= 1 && type <= 5) || (type >= 7 && type <= 11) || (type >= 111 && type <= 116);
}

// Typed reads of one row; the default stands where the table gives nothing.
class CRowReader
{
public:
    CRowReader(CExcelTableMng& table, int row) : m_table(table), m_row(row) {}
    int Int(int col, int def = -1)
    {
        int v = def;
        m_table.Get(m_row, col, v, def);
        return v;
    }
    DWORD Dword(int col, DWORD def = 0xFFFFFFFFu)
    {
        DWORD v = def;
        m_table.Get(m_row, col, v, def);
        return v;
    }
    float Float(int col, float def = 0.0f)
    {
        float v = def;
        m_table.Get(m_row, col, v, def);
        return v;
    }

private:
    CExcelTableMng& m_table;
    int m_row;
};

// The fills kept by the innermost live CItemCreationCacheScope, by Excel ID; an entry
// without a fill marks an ID that is always made from its row.
struct SItemCreationCacheEntry
{
    bool usable = false;
    CKVItem::STableFill fill;
};

thread_local CItemCreationCacheScope::SState* t_pItemCreationCache = nullptr;

// Rule 11: the jewelry appends of a soldier-soul set.
void FillJewelrySets(CKVItem& item)
{
    const int id = item.GetInt(3);
    const int row = g_JewelrySetsTable.FindLn(0, id);
    int cols[7] = {-1, -1, -1, -1, -1, -1, -1};
    if (row >= 0)
    {
        CRowReader read(g_JewelrySetsTable, row);
        for (int c = 1; c <= 6; ++c) cols[c] = read.Int(c);
    }
    SJewelrySets_Appends sets;
    sets.Clear();
    sets.nValue[0] = id;
    sets.nValue[1] = cols[1];
    for (int i = 0; i < 5; ++i) sets.byValue[i] = static_cast<uint8_t>(cols[2 + i] & 0xFF);
    item.SetJewelrySets(sets);
}
}  // namespace

struct CItemCreationCacheScope::SState
{
    std::unordered_map<int, SItemCreationCacheEntry> entries;
};

CItemCreationCacheScope::CItemCreationCacheScope(bool on)
{
    if (!on || t_pItemCreationCache) return;
    m_pState = std::make_unique<SState>();
    t_pItemCreationCache = m_pState.get();
}

CItemCreationCacheScope::~CItemCreationCacheScope()
{
    if (m_pState && t_pItemCreationCache == m_pState.get()) t_pItemCreationCache = nullptr;
}

namespace
{
// FillItemFromRow; the number of log lines it wrote.
int FillItemFromRowCounted(CKVItem* item, CExcelTableMng* table, int row, ENUM_CREATE_ITEM_TYPE createType,
                           int randomWear, int effectSwitch);
}  // namespace

void FillItemFromRow(CKVItem* item, CExcelTableMng* table, int row, ENUM_CREATE_ITEM_TYPE createType, int randomWear,
                     int effectSwitch)
{
    FillItemFromRowCounted(item, table, row, createType, randomWear, effectSwitch);
}

namespace
{
int FillItemFromRowCounted(CKVItem* item, CExcelTableMng* table, int row, ENUM_CREATE_ITEM_TYPE createType,
                           int randomWear, int effectSwitch)
{
    if (!item || item->GetType() != KV_TYPE_ITEM || !table || row < 0)
    {
        OutputWarning(kCreateError, kItemCreationSource, __LINE__, "创建道具失败！(4)，不可能错到这里！");
        return 1;
    }
    int logged = 0;
    CRowReader read(*table, row);
    auto setDword = [&](int attr, int col, DWORD def) { item->SetInt(attr, static_cast<int>(read.Dword(col, def))); };

    setDword(78, 88, 0xFFFFFFFFu);
    item->SetInt(3, read.Int(1));
    const int id = item->GetInt(3);
    item->SetInt(100, read.Int(3));
    setDword(18, 4, 0xFFFFFFFFu);
    static constexpr int kRequirementAttrs[7] = {14, 10, 13, 12, 11, 9, 8};
    for (int i = 0; i < 7; ++i) item->SetInt(kRequirementAttrs[i], read.Int(5 + i));
    item->SetInt(19, read.Int(12));
    setDword(20, 13, 0xFFFFFFFFu);
    item->SetFloat(21, read.Float(14));
    item->SetFloat(22, read.Float(15));

    // Gem sockets, within the limit of the item's kind.
    int sockets = static_cast<int>(read.Dword(16));
    const int maxSockets = GetMaxBesetNumByItemID(id);
    if (sockets > maxSockets)
    {
        OutputWarning(kItemWarning, kItemCreationSource, __LINE__, "道具数据表中的可镶嵌宝石数量超出范围<%d>", sockets);
        ++logged;
        sockets = maxSockets;
    }
    item->SetInt(23, sockets);
    item->SetInt(24, read.Int(17));

    // Wear: the table value, or a draw from 100 to it.
    const int wear = static_cast<int>(read.Dword(18));
    item->SetInt(26, wear);
    item->SetInt(73, wear);
    int current = wear;
    if (randomWear)
    {
        if (wear <= 0)
            current = -1;
        else if (IsRandomWearItem(static_cast<DWORD>(id)))
            current = RandomInRange(100, wear);
    }
    item->SetInt(25, current);

    setDword(41, 42, 0xFFFFFFFFu);
    setDword(42, 37, 0);
    setDword(48, 46, 0);
    setDword(75, 47, 0);
    item->SetInt(105, read.Int(43));
    setDword(79, 44, 0xFFFFFFFFu);
    setDword(106, 45, 0xFFFFFFFFu);
    item->SetInt(104, read.Int(19));
    setDword(27, 20, 0xFFFFFFFFu);
    item->SetInt(98, read.Int(21));

    // Repair intensity: a repairable item gets at least 1.0.
    float intensity = read.Float(22);
    if (item->GetInt(41) == 0 && intensity < 0.99f && !IsBingHun(static_cast<DWORD>(id)) &&
        !IsTaoZhuangBaoShi(static_cast<DWORD>(id)))
    {
        OutputError(kItemError, kItemCreationSource, __LINE__, "能修的道具的最大修理强度小于1,为<%f>,道具ID<%d>！",
                    static_cast<double>(intensity), id);
        ++logged;
        intensity = 1.0f;
    }
    item->SetFloat(76, intensity);

    for (int i = 0; i < 6; ++i) item->SetInt(30 + i, read.Int(23 + i));
    item->SetInt(107, read.Int(29));
    item->SetFloat(36, read.Float(30));
    const float money = read.Float(31);
    if (GetItemTableTypeByItemID(id) == ITT_MONEY)
        item->SetInt(103, TruncToInt32(static_cast<double>(money > 0.0f ? money : 0.0f) + 0.5));
    setDword(97, 32, 0xFFFFFFFFu);
    item->SetInt(38, read.Int(33));
    item->SetInt(69, read.Int(34));
    item->SetInt(70, read.Int(35));
    for (int k = 0; k < 8; ++k) item->SetInt(49 + 2 * k, read.Int(48 + k));
    for (int s = 0; s < 8; ++s)
    {
        const int effectID = static_cast<int>(read.Dword(56 + 2 * s));
        const int value = static_cast<int>(read.Dword(57 + 2 * s));
        // A missing effect is logged (and so is a slot that cannot be made).
        if (item->FillItemEffect(s, effectID, value, 0) == 0 && effectID != -1) ++logged;
    }
    for (int i = 0; i < 16; ++i) setDword(80 + i, 72 + i, 0xFFFFFFFFu);

    if (GetUIItemTypeByID(id) == 7)
    {
        CreateGhostPot(item, id);
        if (item->GetInt(97) > item->GetInt(38)) item->SetInt(97, item->GetInt(38));
    }
    if (createType != CREATE_ITEM_FROM_SAVE)
    {
        if (item->GetInt(41) == 0) item->SetRepairIntensity(item->GetMaxRepairIntensity());
        const int setSeed = effectSwitch == 0 ? 1 : 0;
        for (int s = 0; s < 8; ++s) item->ActiveItemEffect(s, setSeed, 0, 1);
    }
    if (createType == CREATE_ITEM_AD_BY_ODDS)
        item->ActiveItemAdEffect(SET_AD_EFFECT_BY_ODDS, 1);
    else if (createType == CREATE_ITEM_AD_ALL)
        item->ActiveItemAdEffect(SET_AD_EFFECT_ALL, 1);
    setDword(5, 90, 0xFFFFFFFFu);
    setDword(7, 91, 0xFFFFFFFFu);
    setDword(6, 92, 0xFFFFFFFFu);
    if (item->IsSoldiersoulSets()) FillJewelrySets(*item);
    return logged;
}
// A new item object for a table item; null (and nothing left behind) when the factory gives
// none or another kind of object.
CKVItem* NewTableItem(int reg)
{
    CKVObject* object = newitemex(reg);
    if (object && object->GetType() == KV_TYPE_ITEM) return static_cast<CKVItem*>(object);
    if (object) DestroyObject(object);
    return nullptr;
}
}  // namespace

CKVItem* CreateItemFromTable(int excelID, ENUM_CREATE_ITEM_TYPE createType, int randomWear, int effectSwitch, int reg)
{
    int error = -1;
    int id = excelID;
    CKVItem* item = nullptr;
    CItemCreationCacheScope::SState* const cache = createType == CREATE_ITEM_FROM_SAVE ? t_pItemCreationCache : nullptr;
    do
    {
        if (id == 0 || id == -1)
        {
            error = -2;
            break;
        }
        if (cache)
        {
            const auto cached = cache->entries.find(id);
            if (cached != cache->entries.end() && cached->second.usable)
            {
                item = NewItemBlock(reg);
                if (!item)
                {
                    error = -5;
                    break;
                }
                item->CreateFromTableFill(cached->second.fill);
                item->Init(nullptr);
                return item;
            }
        }
        int type = GetItemTableTypeByItemID(id);
        if (type == ITT_DROP_PACK)
        {
            id = ExpandItemPack(id, 1);
            if (id == 0 || id == -1)
            {
                error = -7;
                break;
            }
            type = GetItemTableTypeByItemID(id);
        }
        CExcelTableMng* table = id < 1 ? nullptr : GetItemTableByEnum(static_cast<ENUM_ITEM_TABLE_TYPE>(type));
        if (!table)
        {
            error = -3;
            break;
        }
        const int row = table->FindLn(1, id);
        if (row < 0)
        {
            error = -4;
            break;
        }
        item = NewTableItem(reg);
        if (!item)
        {
            error = -5;
            break;
        }
        CKVString alias;
        alias.Format("%u", static_cast<unsigned>(id));
        item->SetAlias(alias.c_str());
        if (!IsFilledTableType(type))
        {
            DestroyObject(item);
            item = nullptr;
            error = -6;
            break;
        }
        const int logged = FillItemFromRowCounted(item, table, row, createType, randomWear, effectSwitch);

        const DWORD uid = static_cast<DWORD>(id);
        const bool scroll = IsScrollItem(uid) != 0;
        const bool wing = IsChiBang(uid) != 0;
        const bool starSoul = item->IsXingHunItem() != 0;
        const bool generalSoul = item->IsJiangHunItem() != 0;
        if (scroll) DealScrollItem(item);
        if (wing) ChibangEffectItem(item);
        if (starSoul) CreateXingHun(item);
        if (generalSoul) CreateJiangHun(item);
        if (createType == CREATE_ITEM_FROM_SAVE && type == ITT_MEDIC && item->GetInt(69) == 1)
        {
            OutputError(kItemError, kItemCreationSource, __LINE__,
                        "检起即使用的道具在存盘文件中出现,这是不正常的!系统将其删除!ID<%d>", id);
            DestroyObject(item);
            return nullptr;
        }
        if (cache && id == excelID && !cache->entries.contains(id))
        {
            // Only a plain fill is kept: the special set-ups and the log lines happen per item.
            SItemCreationCacheEntry& entry = cache->entries[id];
            entry.usable = logged == 0 && !scroll && !wing && !starSoul && !generalSoul && GetUIItemTypeByID(id) != 7 &&
                           !item->IsSoldiersoulSets();
            if (entry.usable) item->TakeTableFill(entry.fill);
        }
        return item;
    } while (false);

    if (createType != CREATE_ITEM_FROM_SAVE)
    {
        OutputError(kCreateError, kItemCreationSource, __LINE__, "创建道具失败!(2)，数据表ID<%u>，错误类型<%d>。",
                    static_cast<unsigned>(id), error);
        return nullptr;
    }
    if (id <= 0) return nullptr;
    OutputError(kLostItemError, kItemCreationSource, __LINE__, "读取角色文件警告! 创造道具失败: <%d> ,用无效道具代替！",
                id);
    CKVItem* placeholder =
        CreateItemFromTable(static_cast<int>(gFormulaParaSet.ItemInvalidExcelID), CREATE_ITEM_PLAIN, 0, reg, 1);
    if (placeholder) placeholder->SetInt(100, id);
    return placeholder;
}

void CreateGhostPot(CKVItem* item, int excelID)
{
    if (!item || excelID == -1)
    {
        OutputError(kItemError, kItemCreationSource, __LINE__, "创建灵魂罐道具错误<1>！");
        return;
    }
    const int row = g_GhostPotTable.FindLn(0, excelID);
    if (row < 0)
    {
        OutputError(kItemError, kItemCreationSource, __LINE__,
                    "创建灵魂罐道具错误，Ghost_Pot.txt中找不到ID为<%d>的道具！", excelID);
        return;
    }
    CRowReader read(g_GhostPotTable, row);
    const int kind = read.Int(1, 0);
    item->SetInt(67, kind >= 0 && kind <= 4 ? kind : 0);
    item->SetInt(68, read.Int(2, 0));
    item->SetInt(38, read.Int(3, 0));
    item->SetInt(71, read.Int(4, 0));
}

int DealScrollItem(CKVItem* item)
{
    if (!item) return 0;
    DWORD exp = 0;
    int level = 1;
    int effectID = -1;
    int effectPos = -1;
    const int row = g_ScrollConsolidateTable.FindLn(0, item->GetInt(3));
    if (row >= 0)
    {
        CRowReader read(g_ScrollConsolidateTable, row);
        exp = read.Dword(3, 0);
        level = read.Int(4, 1);
        effectID = read.Int(6, -1);
        effectPos = read.Int(7, -1);
    }
    item->SetCurrentExp(exp);
    item->SetCurrentLevel(level);
    const int sockets = item->GetInt(23);
    if (sockets != 0 && sockets != -1) item->SetSocketSteps(sockets);
    item->SetScrollEffectID(effectID);
    item->SetScrollEffectPos(effectPos);
    return 1;
}

int ChibangEffectItem(CKVItem* item)
{
    if (!item) return 0;
    int effectID = -1;
    int effectPos = -1;
    const int row = g_ExcelChiBangEffect.FindLn(1, item->GetInt(3));
    if (row >= 0)
    {
        CRowReader read(g_ExcelChiBangEffect, row);
        effectID = read.Int(2, -1);
        effectPos = read.Int(3, -1);
    }
    item->SetChiBangEffectID(effectID);
    item->SetChiBangEffectPos(effectPos);
    return 1;
}
