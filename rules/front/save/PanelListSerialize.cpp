// Item entries and panel lists of the character file.
#include "rules/front/save/PanelListSerialize.h"

#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/ProcessFlags.h"
#include "brelix/BXArchive.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/KVChildren.h"
#include "rules/front/KVObjList.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kPanelListSource = "PanelListSerialize";
constexpr DWORD kPanelListLoadCode = 0xE0010015u;
constexpr DWORD kPanelListSaveCode = 0xE0010016u;
constexpr DWORD kPanelListRepairCode = 0xE0010000u;
constexpr DWORD kPanelListMissingID = 0xFFFFFFFFu;
constexpr int kSpecialBagPanel = 2;

struct SSingleStackRange
{
    DWORD first;
    DWORD last;
};

// The template IDs of which the special bag keeps one full stack (ranges inclusive).
constexpr SSingleStackRange kSingleStackRanges[] = {
    {423000, 423000}, {440002, 440002}, {440004, 440004}, {440040, 440040}, {440042, 440044}, {440048, 440062},
    {440065, 440065}, {440068, 440081}, {440084, 440086}, {440109, 440111}, {440113, 440116}, {440148, 440148},
    {440153, 440153}, {440159, 440159}, {440162, 440167}, {440170, 440170}, {440174, 440176}, {440179, 440180},
    {440182, 440183}, {440186, 440186}, {440189, 440192}, {440194, 440198}, {440203, 440205}, {440210, 440210},
    {440212, 440220}, {440223, 440224}, {440234, 440238}, {440241, 440241}, {440244, 440244}, {440246, 440248},
    {440252, 440255}, {440257, 440260}, {440262, 440263}, {440270, 440270}, {440272, 440272}, {440282, 440282},
    {440285, 440287}, {440290, 440293}, {440297, 440297}, {440302, 440303}, {440309, 440312}, {440314, 440314},
    {440316, 440321}, {440323, 440327}, {440337, 440341}, {440343, 440344}, {440346, 440346}, {440351, 440351},
    {440359, 440359}, {440362, 440362}, {440365, 440365}, {440380, 440380}, {440573, 440573}, {441100, 441120},
    {441199, 441199}, {443000, 443003}, {573001, 573001},
};

inline void WritePanelListPositions(CBXArchive& ar, ESaveItemEntryPos pos, int column, int row)
{
    if (pos == SAVE_ITEM_POS_NONE) return;
    ar << static_cast<int32_t>(column);
    if (pos == SAVE_ITEM_POS_COLUMN_ROW) ar << static_cast<int32_t>(row);
}

inline int SaveItemExcelIDOf(const CKVItem& item)
{
    return CKVItem::SavedExcelID(item.GetInt(3), item.GetInt(100));
}

void ReadPanelListPositions(CBXArchive& ar, ESaveItemEntryPos pos, int& column, int& row)
{
    int32_t value = 0;
    column = 0;
    row = 0;
    if (pos == SAVE_ITEM_POS_NONE) return;
    ar >> value;
    column = value;
    if (pos != SAVE_ITEM_POS_COLUMN_ROW) return;
    ar >> value;
    row = value;
}
}  // namespace

int GetSaveItemExcelID(const CKVItem* item)
{
    return item ? SaveItemExcelIDOf(*item) : 0;
}

DWORD ConvertSaveItemExcelID(DWORD excelID, DWORD version)
{
    if (version >= 1018) return excelID;
    const bool old = (excelID >= 220023 && excelID <= 220042) || (excelID >= 222023 && excelID <= 222042) ||
                     (excelID >= 220323 && excelID <= 220342);
    return old ? excelID + 130000 : excelID;
}

int WriteSaveItemEntry(CBXArchive& ar, int objectID, ESaveItemEntryPos pos, DWORD missingID, const char* invalidMessage)
{
    CKVItem* item = CKVOperatorMng::GetItemByID(objectID);
    if (!item)
    {
        ar << static_cast<uint32_t>(missingID);
        CKVItem empty;
        empty.Serialize(ar);
        WritePanelListPositions(ar, pos, 0, 0);
        if (invalidMessage) OutputError(kPanelListSaveCode, kPanelListSource, __LINE__, invalidMessage, objectID);
        return 1;
    }
    return item->SaveEntry(ar, pos == SAVE_ITEM_POS_NONE ? 0 : pos == SAVE_ITEM_POS_COLUMN ? 1 : 2);
}

void FreeSaveLoadItem(CKVItem* item)
{
    if (!item) return;
    for (POSITION pos = item->GetHeadPosChild(); pos;)
    {
        CKVObject* child = gpKVObjList ? gpKVObjList->GetByID(item->GetNextChild(pos)) : nullptr;
        if (child && child->GetType() == KV_TYPE_ITEM && child->GetParent() == item->ID())
            FreeSaveLoadItem(static_cast<CKVItem*>(child));
    }
    item->ClearChild();
    FreeObject(item);
}

int ReadSaveItemEntry(CBXArchive& ar, DWORD version, ESaveItemEntryPos pos, const char* createFailMessage,
                      SSaveItemEntry& entry)
{
    entry = SSaveItemEntry{};
    uint32_t excelID = kPanelListMissingID;
    ar >> excelID;
    entry.dwExcelID = ConvertSaveItemExcelID(excelID, version);
    CKVItem* item = nullptr;
    {
        CItemIdentityFromRecord fromRecord;
        item = CreateItemFromTable(static_cast<int>(entry.dwExcelID), CREATE_ITEM_FROM_SAVE, 0, 1, 1);
    }
    if (!item)
    {
        CKVItem empty;
        const int result = empty.Serialize(ar);
        if (result == 1) ReadPanelListPositions(ar, pos, entry.nColumn, entry.nRow);
        entry.nColumn = 0;
        entry.nRow = 0;
        if (createFailMessage)
            OutputError(kPanelListLoadCode, kPanelListSource, __LINE__, createFailMessage,
                        static_cast<int>(entry.dwExcelID));
        return result;
    }
    try
    {
        const int result = item->Serialize(ar);
        if (result != 1)
        {
            FreeSaveLoadItem(item);
            return result;
        }
        ReadPanelListPositions(ar, pos, entry.nColumn, entry.nRow);
    }
    catch (...)
    {
        FreeSaveLoadItem(item);
        throw;
    }
    entry.pItem = item;
    return 1;
}

void PutSaveItemIntoPanel(CKVPerson* holder, CKVChildren* panel, int panelNo, CKVItem* item, int column, int row)
{
    if (!item) return;
    if (panel) panel->AddChild(item->ID());
    if (holder) item->SetParent(holder->ID());
    item->SetInt(108, panelNo);
    item->SetInt(39, column);
    item->SetInt(40, row);
}

void ClearSaveLoadPanel(CKVPlayer* player, CKVChildren* panel, int panelNo)
{
    if (!panel) return;
    // Deleting takes the item out of the player's panels, so walk a copy of the IDs.
    std::vector<int> ids;
    ids.reserve(static_cast<size_t>(panel->ChildCount()));
    for (POSITION pos = panel->GetHeadPosChild(); pos;) ids.push_back(panel->GetNextChild(pos));
    for (const int id : ids)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(id);
        if (!item) continue;
        if (IsVovedLoseItemLog())
        {
            char guid[37];
            ItemGuidText(item->GetItemGUID(), guid);
            OutPutloseItemLog(kPanelListLoadCode, kPanelListSource, __LINE__,
                              "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>",
                              player ? static_cast<int>(player->IDUser()) : -1, panelNo, GetSaveItemExcelID(item),
                              guid);
        }
        if (player && CKVItemMng::m_pKVItemMng)
            CKVItemMng::m_pKVItemMng->DelItem(player, item, 0xFFFF);
        else
            FreeSaveLoadItem(item);
    }
    panel->ClearChild();
}

void ClearSaveLoadPanel(CKVPlayer* player, int panelNo)
{
    CAutoPanel panel;
    if (!panel.GetItemPanel(player, panelNo)) return;
    ClearSaveLoadPanel(player, panel.get(), panelNo);
}

int GetPanelListMax(int panel)
{
    switch (panel)
    {
        case 1:
        case 32:
            return 60;
        case 33:
            return 144;
        case 34:
            return 20;
        case 37:
            return 12;
        case 47:
            return 30;
        case 49:
            return 16;
        default:
            return 10;
    }
}

int SerializePanelList(CBXArchive& ar, CKVPlayer* player, int panel, DWORD version, ENUM_LOAD_FILE_TYPE type)
{
    const int maximum = GetPanelListMax(panel);
    CAutoPanel list;
    const bool have = list.GetItemPanel(player, panel);
    if (!ar.IsLoading())
    {
        int count = have ? list->ChildCount() : 0;
        if (count > maximum)
        {
            OutputError(kPanelListSaveCode, kPanelListSource, __LINE__,
                        "道具链表长度超长! 面板号 = %d, 长度 =  %d, 最大长度 = %d", panel, count, maximum);
            count = maximum;
        }
        ar << static_cast<int32_t>(count);
        POSITION pos = have ? list->GetHeadPosChild() : nullptr;
        for (int i = 0; i < count; ++i)
        {
            const int id = pos ? list->GetNextChild(pos) : -1;
            const int result = WriteSaveItemEntry(ar, id, SAVE_ITEM_POS_COLUMN_ROW, kPanelListMissingID,
                                                  "保存角色文件警告! Invalid Item KVID : <%d>");
            if (result != 1) return result;
        }
        return 1;
    }

    if (have) ClearSaveLoadPanel(player, list.get(), panel);
    int32_t count = 0;
    ar >> count;
    if (type != LOAD_FILE_TYPE_BY_NAME && count > maximum) return -103;
    for (int32_t i = 0; i < count; ++i)
    {
        SSaveItemEntry entry;
        const int result = ReadSaveItemEntry(ar, version, SAVE_ITEM_POS_COLUMN_ROW,
                                             "读取角色文件警告! Create Item : <%d> Failed", entry);
        if (result != 1) return result;
        if (!entry.pItem) continue;
        if (have)
            PutSaveItemIntoPanel(player, list.get(), panel, entry.pItem, entry.nColumn, entry.nRow);
        else
            FreeSaveLoadItem(entry.pItem);
    }
    return 1;
}

int SerializeOldBagList(CBXArchive& ar, CKVPlayer* player, int panel, DWORD version, ENUM_LOAD_FILE_TYPE type)
{
    (void)player;
    if (!ar.IsLoading())
    {
        ar << static_cast<int32_t>(0);
        return 1;
    }
    int32_t count = 0;
    ar >> count;
    if (version >= 1067) return 1;
    const bool listed = panel == 1 || panel == 32 || panel == 33 || panel == 34;
    const int maximum = listed ? GetPanelListMax(panel) : 10;
    if (type != LOAD_FILE_TYPE_BY_NAME && count > maximum) return -103;
    for (int32_t i = 0; i < count; ++i)
    {
        uint32_t excelID = 0;
        ar >> excelID;
        CKVItem temporary;
        temporary.SetInt(3, static_cast<int>(excelID));
        const int result = temporary.Serialize_New(ar);
        if (result != 1) return result;
        int32_t position = 0;
        ar >> position >> position;
    }
    return 1;
}

int IsSpecialBagSingleStackID(DWORD excelID)
{
    for (const SSingleStackRange& range : kSingleStackRanges)
        if (excelID >= range.first && excelID <= range.last) return 1;
    return 0;
}

int CheckSpecialBagDuplicate(CKVPlayer* player, DWORD excelID)
{
    if (!player || excelID == kPanelListMissingID) return 0;
    CAutoPanel bag;
    if (!bag.GetItemPanel(player, kSpecialBagPanel)) return 0;
    int limit = -1;
    int units = 0;
    for (POSITION pos = bag->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(bag->GetNextChild(pos));
        if (!item || static_cast<DWORD>(item->GetInt(3)) != excelID) continue;
        const bool splittable = item->IsItemCanSplice() != 0;
        if (limit < 0) limit = splittable ? item->GetInt(38) : 1;
        units += splittable ? item->GetContain() : 1;
        if (units < limit) continue;
        if (!IsSpecialBagSingleStackID(excelID)) return 1;
        OutputError(kPanelListRepairCode, kPanelListSource, __LINE__,
                    "特殊道具栏有两个数据表ID相同的道具!策划提供的列表中不允许出现两个,该道具被删除.ID<%d>--<%d><%d>",
                    static_cast<int>(excelID), units, limit);
        return 2;
    }
    return 0;
}

int CKVPlayer::ItemSave(CBXArchive& ar)
{
    (void)ar;
    static constexpr int kCountedPanels[] = {1, 16, 17, 18, 2, 3, 9, 0, 12, 13, 15};
    int count = 0;
    for (const int panelNo : kCountedPanels)
    {
        CConstAutoPanel panel;
        if (!panel.GetItemPanel(this, panelNo)) continue;
        for (POSITION pos = panel->GetHeadPosChild(); pos;)
        {
            const int id = panel->GetNextChild(pos);
            const CKVObject* object = gpKVObjList ? gpKVObjList->GetByID(id) : nullptr;
            if (object && object->GetType() == KV_TYPE_ITEM) ++count;
        }
    }
    return count < 1 ? -1 : count;
}

int CKVPlayer::SaveItemGUIDSum(CBXArchive& ar, ENUM_LOAD_FILE_TYPE type, DWORD version)
{
    (void)type;
    if (!g_bSaveItemInfoLog) return -1;
    if (!ar.IsLoading())
    {
        ar << static_cast<int32_t>(ItemSave(ar));
        return 1;
    }
    if (version < 1066) return 1;
    int32_t stored = 0;
    ar >> stored;
    const int counted = ItemSave(ar);
    if (stored != counted)
        OutSaveItemInfoLog(kPanelListSaveCode, kPanelListSource, __LINE__,
                           "角色<%d> 存档道具GUID:<%d> 读取道具GUID:<%d>", IDGlobal(), stored, counted);
    return 1;
}
