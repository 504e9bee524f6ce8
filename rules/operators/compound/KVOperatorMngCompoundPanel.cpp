// The compound panel: deleting its items by consumption mode and creating compound results
// into it or into the bag, each logged.

#include <algorithm>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/KVChildren.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/operators/compound/CompoundScan.h"

namespace
{
constexpr const char* kCompoundPanelSource = "KVOperatorMng";
constexpr DWORD kCompoundLostCode = 0xE0010015u;
constexpr DWORD kCompoundPanelErrCode = 0xE0010000u;
constexpr WORD kCompoundPanelDelMsg = 0xFFFF;

// The items of the compound panel in panel order; empty without player or panel.
std::vector<CKVItem*> CompoundPanelItems(CKVPlayer* player, bool& havePanel)
{
    std::vector<CKVItem*> items;
    havePanel = false;
    if (!player) return items;
    CAutoPanel panel = player->GetItemPanel(compound_rules::kPanel);
    if (!panel.get()) return items;
    havePanel = true;
    for (POSITION pos = panel->GetHeadPosChild(); pos;)
        items.push_back(CKVOperatorMng::GetItemByID(panel->GetNextChild(pos)));
    return items;
}

bool CompoundListHas(const DWORD* ids, int count, DWORD id)
{
    return std::find(ids, ids + count, id) != ids + count;
}

bool CompoundListHas(CKVItem* const* items, int count, const CKVItem* item)
{
    return std::find(items, items + count, item) != items + count;
}

bool IsCompoundSetGem(DWORD id)
{
    return compound_rules::In(id, 431707, 431740) || id == 443661;
}

bool IsCompoundRune(DWORD id)
{
    return compound_rules::In(id, 431662, 431692);
}
}  // namespace

namespace compound_rules
{
void WriteLostItemLine(const CKVPlayer* player, const CKVItem* item, int panel, int line)
{
    if (!player || !item) return;
    int excelID = item->GetInt(3);
    if (static_cast<DWORD>(excelID) == gFormulaParaSet.ItemInvalidExcelID) excelID = item->GetInt(100);
    char guidText[37];
    ItemGuidText(item->GetItemGUID(), guidText);
    OutPutloseItemLog(kCompoundLostCode, kCompoundPanelSource, line,
                      "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                      static_cast<int>(player->IDUser()), panel, excelID, guidText);
}

void DeleteCompoundItem(CKVPlayer* player, CKVItem* item, int panel, int line)
{
    WriteLostItemLine(player, item, panel, line);
    if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(player, item, kCompoundPanelDelMsg);
}

bool PutOrDrop(CKVOperatorMng& mng, CKVPlayer* player, CKVItem* item, DWORD excelID, int line)
{
    if (player->AutoItemPut(item, kPanel, nullptr) == 1) return true;
    OutputError(kCompoundPanelErrCode, kCompoundPanelSource, line,
                "合成的物品在合成面板放不下 ExcelID<%d> 人物角色ID<%d> 全局ID<%d>", static_cast<int>(excelID),
                static_cast<int>(player->IDUser()), player->IDGlobal());
    mng.DoDropItem(player, item, 1, -1.0f, -1.0f);
    return false;
}
}  // namespace compound_rules

namespace
{
// One deletion of DelCompoundPanelItem: operation log 10018, the lost-item line, the deletion.
void DelCompoundOne(CKVPlayer* player, CKVItem* item, int panel)
{
    CKVOperatorMng::OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(10018), player, item, kCompoundPanelSource,
                                   __LINE__, 0);
    compound_rules::DeleteCompoundItem(player, item, panel, __LINE__);
}

void DelCompoundOneEx(CKVPlayer* player, CKVItem* item, ENUM_OPERA_LOG_TYPE type)
{
    CKVOperatorMng::OutputOperaLog(type, player, item, kCompoundPanelSource, __LINE__, 0);
    compound_rules::DeleteCompoundItem(player, item, 0, __LINE__);
}

void ClearCompoundPanel(CKVPlayer* player)
{
    CAutoPanel panel = player->GetItemPanel(compound_rules::kPanel);
    if (panel.get()) panel->ClearChild();
}
}  // namespace

int CKVOperatorMng::DelCompoundPanelItem(CKVPlayer* player, int mode, const DWORD* ids, int count, int flag)
{
    if (!player || !ids || count < 0) return 0;
    bool havePanel = false;
    const std::vector<CKVItem*> items = CompoundPanelItems(player, havePanel);
    if (!havePanel || items.empty()) return 0;
    switch (mode)
    {
        case 0:
            for (CKVItem* item : items)
                if (item)
                    DelCompoundOne(player, item, compound_rules::kPanel);
                else
                    OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(10018), player, nullptr, kCompoundPanelSource,
                                   __LINE__, 0);
            ClearCompoundPanel(player);
            return 1;
        case 1:
            if (flag != 0)
            {
                for (CKVItem* item : items)
                    if (item && !CompoundListHas(ids, count, static_cast<DWORD>(item->GetInt(3))))
                        DelCompoundOne(player, item, compound_rules::kPanel);
                return 1;
            }
            for (size_t i = 0; i < items.size(); ++i)
            {
                CKVItem* item = items[i];
                if (!item) continue;
                const DWORD id = static_cast<DWORD>(item->GetInt(3));
                if (IsCompoundSetGem(id))
                {
                    DWORD current = id;
                    size_t next = i + 1;
                    for (int k = 0; k < count; ++k)
                    {
                        if (ids[k] != current) continue;
                        while (next < items.size() && !items[next]) ++next;
                        if (next >= items.size()) break;
                        current = static_cast<DWORD>(items[next]->GetInt(3));
                        DelCompoundOne(player, items[next], compound_rules::kPanel);
                        ++next;
                    }
                    return 1;
                }
                const bool rune = IsCompoundRune(id);
                if (CompoundListHas(ids, count, id) && !rune) continue;
                DelCompoundOne(player, item, compound_rules::kPanel);
                if (rune) return 1;
            }
            return 1;
        case 2:
            return 1;
        case 3:
            for (CKVItem* item : items)
                if (item && CompoundListHas(ids, count, static_cast<DWORD>(item->GetInt(3))))
                    DelCompoundOne(player, item, 0);
            return 1;
        default:
            return 0;
    }
}

int CKVOperatorMng::DelCompoundPanelItem(CKVPlayer* player, int mode, CKVItem* const* list, int count)
{
    if (!player || !list || count < 0) return 0;
    bool havePanel = false;
    const std::vector<CKVItem*> items = CompoundPanelItems(player, havePanel);
    if (!havePanel || items.empty()) return 0;
    switch (mode)
    {
        case 0:
            for (CKVItem* item : items)
                if (item) DelCompoundOne(player, item, compound_rules::kPanel);
            ClearCompoundPanel(player);
            return 1;
        case 1:
            for (CKVItem* item : items)
                if (item && !CompoundListHas(list, count, item)) DelCompoundOne(player, item, compound_rules::kPanel);
            return 1;
        case 2:
            return 1;
        case 3:
            for (CKVItem* item : items)
                if (item && CompoundListHas(list, count, item)) DelCompoundOne(player, item, 0);
            return 1;
        default:
            return 0;
    }
}

int CKVOperatorMng::DelCompoundPanelItemEx(CKVPlayer* player, int mode, const DWORD* ids, int count, CKVItem*,
                                           ENUM_OPERA_LOG_TYPE type)
{
    if (!player || !ids || count < 0 || mode != 3) return 0;
    bool havePanel = false;
    const std::vector<CKVItem*> items = CompoundPanelItems(player, havePanel);
    if (!havePanel || items.empty()) return 0;
    for (CKVItem* item : items)
        if (item && CompoundListHas(ids, count, static_cast<DWORD>(item->GetInt(3))))
            DelCompoundOneEx(player, item, type);
    return 1;
}

int CKVOperatorMng::DelCompoundPanelItemEx(CKVPlayer* player, int mode, CKVItem* const* list, int count, CKVItem*,
                                           ENUM_OPERA_LOG_TYPE type)
{
    if (!player || !list || count < 0 || mode != 3) return 0;
    bool havePanel = false;
    const std::vector<CKVItem*> items = CompoundPanelItems(player, havePanel);
    if (!havePanel || items.empty()) return 0;
    for (CKVItem* item : items)
        if (item && CompoundListHas(list, count, item)) DelCompoundOneEx(player, item, type);
    return 1;
}

int CKVOperatorMng::AddCompoundPanelItem(CKVPlayer* player, const DWORD* ids, int count, int kind, DWORD bind,
                                         int proStar)
{
    if (!player || !ids || count < 1) return 0;
    for (int i = 0; i < count; ++i)
    {
        if (ids[i] == compound_rules::kNone) continue;
        CKVItem* item =
            CreateItemFromTable(static_cast<int>(ids[i]), static_cast<ENUM_CREATE_ITEM_TYPE>(kind), 0, 1, 1);
        if (!item) continue;
        if (bind >= 1 && bind <= 199) item->SetCollEquid(static_cast<unsigned char>(bind));
        if (proStar >= 0 && proStar <= 30) item->SetProStarLv(static_cast<unsigned char>(proStar));
        compound_rules::PutOrDrop(*this, player, item, ids[i], __LINE__);
        OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(10019), player, item, kCompoundPanelSource, __LINE__, 0);
    }
    return 1;
}

int CKVOperatorMng::AddCompoundPanelGemItem(CKVPlayer* player, const DWORD* ids, int count, int kind, int* wear,
                                            int flag, DWORD bind, int proStar)
{
    if (!player || !ids || !wear || count < 1) return 0;
    int pool = 0;
    int inputs = 0;
    for (int i = 0; i < COMPOUND_PANEL_ITEMS; ++i)
        if (wear[i] != -1)
        {
            pool += wear[i];
            ++inputs;
        }
    for (int i = 0; i < count; ++i)
    {
        if (ids[i] == compound_rules::kNone) continue;
        CKVItem* item =
            CreateItemFromTable(static_cast<int>(ids[i]), static_cast<ENUM_CREATE_ITEM_TYPE>(kind), 0, 1, 1);
        if (!item) continue;
        if (proStar >= 0 && proStar <= 30) item->SetProStarLv(static_cast<unsigned char>(proStar));
        if (flag == 0)
        {
            if (i < COMPOUND_PANEL_ITEMS && wear[i] != -1)
            {
                item->SetInt(25, wear[i]);
                wear[i] = -1;
                item->SetCollEquid(static_cast<unsigned char>(bind));
            }
        }
        else if (inputs > 0)
        {
            pool = std::min(pool, item->GetInt(26));
            item->SetInt(25, pool);
            if (bind >= 1 && bind <= 199) item->SetCollEquid(static_cast<unsigned char>(bind));
        }
        compound_rules::PutOrDrop(*this, player, item, ids[i], __LINE__);
        OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(10019), player, item, kCompoundPanelSource, __LINE__, 0);
    }
    return 1;
}

int CKVOperatorMng::AddspeciaLGemItem(CKVPlayer* player, const DWORD* ids, int count, int kind, DWORD bind, int proStar)
{
    if (!player || !ids || count < 1) return 0;
    for (int i = 0; i < count; ++i)
    {
        if (ids[i] == compound_rules::kNone) continue;
        CKVItem* item =
            CreateItemFromTable(static_cast<int>(ids[i]), static_cast<ENUM_CREATE_ITEM_TYPE>(kind), 0, 1, 1);
        if (!item) continue;
        if (bind >= 1 && bind <= 199) item->SetCollEquid(static_cast<unsigned char>(bind));
        if (proStar >= 0 && proStar <= 30) item->SetProStarLv(static_cast<unsigned char>(proStar));
        const int placed = player->AutoItemPutEx(item, 1, nullptr, 1);
        if (placed == 0)
        {
            OutputError(kCompoundPanelErrCode, kCompoundPanelSource, __LINE__,
                        "合成的物品在合成面板放不下 ExcelID<%d> 人物角色ID<%d> 全局ID<%d>", static_cast<int>(ids[i]),
                        static_cast<int>(player->IDUser()), player->IDGlobal());
            DoDropItem(player, item, 1, -1.0f, -1.0f);
        }
        OutputOperaLog(static_cast<ENUM_OPERA_LOG_TYPE>(10019), player, item, kCompoundPanelSource, __LINE__, 0);
        // Merged wholly onto stacks of the bag: the new object is not needed.
        if (placed == 1) DestroyObject(item);
    }
    return 1;
}
