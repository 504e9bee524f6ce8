// Placing several items at once: whole lists, the reserve list read from the save file and
// the batches of an NPC purchase; new items made from the tables and given to the player.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/OperaLog.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemCreation.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PanelCells.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/ChildItems.h"
#include "rules/items/KVItem.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/services/CheckGuid.h"

namespace
{
constexpr const char* kItemListSource = "KVPlayerItemList.cpp";
constexpr DWORD kItemListErr = 0xE0010000u;
constexpr DWORD kReserveListErr = 0xE0010015u;
constexpr WORD kMsgItemListNotice = 13372;
constexpr uint32_t kTextReservePlaced = 30958;
constexpr int kListUnitsAttr = 97;
constexpr int kListSizeAttr = 27;
constexpr int kListLimitAttr = 38;
constexpr int kListExcelAttr = 3;
constexpr size_t kListTableRoom = 144;
constexpr int kReserveTextRoom = 512;
constexpr auto kOperaLogListMerged = static_cast<ENUM_OPERA_LOG_TYPE>(50008);
constexpr int kGemGuidMode = 8;

// The footprint of the list placements: panel 35 one cell, the equipment one row.
std::pair<int, int> ListFootprint(const CKVItem* item, int panel)
{
    auto [w, h] = GetItemCellSize(item->GetInt(kListSizeAttr));
    if (panel == 35) w = h = 1;
    if (panel == 3) h = 1;
    return {w, h};
}

// The footprint of a ware by its table ID.
std::pair<int, int> WareFootprint(int excelID, int panel)
{
    auto [w, h] = GetItemCellSize(CKVItem::GetPlaceType(excelID));
    if (panel == 35) w = h = 1;
    return {w, h};
}

struct SListStack
{
    CKVItem* pItem;
    int nUnits;
};

void LogMissingList(const CKVChildren* list, const CKVChildren* panel, int number)
{
    OutputError(
        kItemListErr, kItemListSource, __LINE__,
        "CKVPlayer::AutoItemPutEx()：传入的面板指针有错误(pSrcPanel = %u；pDestPanel = %u；destPanel = %d)，严重错误",
        static_cast<unsigned>(reinterpret_cast<uintptr_t>(list)),
        static_cast<unsigned>(reinterpret_cast<uintptr_t>(panel)), number);
}
}  // namespace

int CKVPlayer::TestItemPut(CKVChildren* list, int panel, int merge)
{
    const CAutoPanel handle = GetItemPanel(panel);
    if (!list || !handle.get())
    {
        LogMissingList(list, handle.get(), panel);
        return 0;
    }
    if (list->ChildCount() == 0) return 1;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    std::vector<SListStack> stacks;
    for (POSITION pos = handle->GetHeadPosChild(); pos && stacks.size() < kListTableRoom;)
        if (CKVItem* held = CKVOperatorMng::GetItemByID(handle->GetNextChild(pos)))
            stacks.push_back({held, held->GetInt(kListUnitsAttr)});
    CKVOperatorMng::PanelGrid grid = {};
    CKVOperatorMng::FillExistItemPos(this, panel, &grid, nullptr, 0);
    const auto [W, H] = PanelGridSize(panel);

    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(list->GetNextChild(pos));
        if (!item) continue;
        int units = item->GetInt(kListUnitsAttr);
        bool fitted = false;
        if (merge && mng && mng->IsItemCanSplice(item) && !stacks.empty())
        {
            for (SListStack& stack : stacks)
            {
                const int r = mng->IsCanUniteItem(item, stack.pItem, units, stack.nUnits);
                if (r == -1)
                {
                    stack.nUnits += units;
                    fitted = true;
                    break;
                }
                if (r >= 0)
                {
                    units -= r;
                    stack.nUnits += r;
                }
            }
        }
        if (fitted) continue;
        const auto [w, h] = ListFootprint(item, panel);
        SPanelCell cell;
        if (!FindFreePanelCell(grid, W, H, w, h, cell)) return 0;
        if (stacks.size() < kListTableRoom) stacks.push_back({item, units});
        MarkPanelCells(grid, cell, w, h);
    }
    return 1;
}

int CKVPlayer::AutoItemListPut(CKVChildren* list, int panel, int merge, int guidMode)
{
    static constexpr int kListPanels[] = {1, 2, 3, 36};
    std::vector<int> allowed;
    GetItemPanelArray(kListPanels, 4, allowed, 0);
    if (std::find(allowed.begin(), allowed.end(), panel) == allowed.end()) return 0;
    CAutoPanel handle = GetItemPanel(panel);
    CKVChildren* target = handle.get();
    if (!list || !target)
    {
        LogMissingList(list, target, panel);
        return 0;
    }
    if (list->ChildCount() == 0) return 1;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    CKVOperatorMng::PanelGrid grid = {};
    CKVOperatorMng::FillExistItemPos(this, panel, &grid, nullptr, 0);
    const auto [W, H] = PanelGridSize(panel);
    CCheckGuid* guids = GetCheckGuid();

    for (const int id : ChildIDs(*list))
    {
        CKVItem* item = CKVOperatorMng::GetItemByID(id);
        if (!item)
        {
            OutputError(
                kItemListErr, kItemListSource, __LINE__,
                "CKVPlayer::AutoItemPutEx()：晕，自动放入道具时，竟然有道具会找不到(KVID = %d)，什么地方出bug了吧", id);
            continue;
        }
        if ((IsSpecialBagItem(item) != 0) != (panel == UI_PANEL_ITEM_SPECIAL)) continue;
        if (merge && mng && mng->IsItemCanSplice(item))
        {
            int units = item->GetInt(kListUnitsAttr);
            bool merged = false;
            for (const int stackID : ChildIDs(*target))
            {
                CKVItem* stack = CKVOperatorMng::GetItemByID(stackID);
                if (!stack || stack == item) continue;
                const int held = stack->GetInt(kListUnitsAttr);
                const int r = mng->IsCanUniteItem(item, stack, units, held);
                if (r == -1)
                {
                    stack->SetInt(kListUnitsAttr, held + units);
                    merged = true;
                    break;
                }
                if (r > 0)
                {
                    units -= r;
                    stack->SetInt(kListUnitsAttr, held + r);
                }
            }
            if (merged)
            {
                CKVOperatorMng::OutputOperaLog(kOperaLogListMerged, this, item, 7, 0, kItemListSource, __LINE__, 0);
                list->RemoveChild(id);
                DestroyObject(item);
                continue;
            }
            item->SetInt(kListUnitsAttr, units);
        }
        const auto [w, h] = ListFootprint(item, panel);
        SPanelCell cell;
        if (!FindFreePanelCell(grid, W, H, w, h, cell)) continue;
        PlaceItemAt(item, *target, panel, cell.nColumn, cell.nRow);
        if (item->GetInt(kListUnitsAttr) > 1)
            OutputError(kItemListErr, kItemListSource, __LINE__, "自动放入ID: %d,Num:%d,%d",
                        item->GetInt(kListExcelAttr), item->GetInt(kListUnitsAttr), panel);
        list->RemoveChild(id);
        if (guids && item->GetType() == KV_TYPE_ITEM)
        {
            if (item->IsHaveBeset())
                for (CKVItem* gem : ChildItems(*item)) guids->ChangeItemGlobalID(this, gem, kGemGuidMode);
            guids->ChangeItemGlobalID(this, item, guidMode);
        }
        MarkPanelCells(grid, cell, w, h);
    }
    return list->ChildCount() == 0 ? 1 : 0;
}

int CKVPlayer::AutoItemListPut(CKVChildren* list)
{
    if (!list || list->ChildCount() == 0) return 1;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng) return 0;
    const int before = list->ChildCount();
    std::vector<ENUM_UI_PANEL> pages;
    GetItemPanelArray(UI_PANEL_ITEM_1, pages, 0);
    for (const ENUM_UI_PANEL page : pages)
    {
        AutoItemListPut(list, page, 1, 0);
        if (list->ChildCount() == 0) break;
    }
    const bool bagChanged = list->ChildCount() < before;
    bool specialChanged = false;
    if (list->ChildCount() != 0)
    {
        const int left = list->ChildCount();
        if (AutoItemListPut(list, UI_PANEL_ITEM_SPECIAL, 1, 1) == 0)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgItemListNotice, 12, 0, 0xFFFF, nullptr, 0);
        specialChanged = list->ChildCount() < left;
    }
    if (bagChanged) mng->SendUpdateItemInfoMsg(this, UI_PANEL_ITEM_1, -1, -1, 1);
    if (specialChanged) mng->SendUpdateItemInfoMsg(this, UI_PANEL_ITEM_SPECIAL, -1, -1, 1);
    return list->ChildCount() == 0 ? 1 : 0;
}

int CKVPlayer::AutoItemListPut()
{
    CToolEditItemList& reserve = m_TEItemList;
    if (reserve.empty()) return 1;
    const size_t before = reserve.size();
    bool placedAny = false;
    while (!reserve.empty())
    {
        CKVItem* entry = reserve.front();
        if (!entry)
        {
            OutputError(kReserveListErr, kItemListSource, __LINE__, "从备用链表中得道具的时候遇到一个空指针的迭代器");
            break;
        }
        const int quantity = entry->GetContain();
        const int limit = entry->GetInt(kListLimitAttr);
        CKVItem* placed = entry;
        const bool split = limit != 0 && quantity > limit;
        if (split)
        {
            placed = static_cast<CKVItem*>(newitemex(1));
            if (!placed) break;
            placed->SetParent(ID());
            placed->Copy(entry, "AutoItemListPut", 1);
            placed->SetContain(limit);
            entry->SetContain(quantity - limit);
        }
        else
        {
            reserve.erase(reserve.begin());
        }
        const int r = AutoItemPutEx(placed, -1, nullptr, 0);
        if (r == 0)
        {
            // What no panel took goes back into the reserve list for the next flush.
            if (split)
            {
                entry->SetContain(entry->GetContain() + placed->GetContain());
                FreeObject(placed);
            }
            else
            {
                reserve.insert(reserve.begin(), placed);
            }
            break;
        }
        if (r == 1)
        {
            // Its units went onto a stack.
            DestroyObject(placed);
            placedAny = true;
        }
        else if (r == 2)
        {
            placedAny = true;
        }
        else
        {
            OutputError(kItemListErr, kItemListSource, __LINE__, "AutoItemPutEx 返回值(%d)有问题", r);
        }
    }
    if (!placedAny) return 0;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (gpKVCmdCentral)
    {
        const size_t placedCount = before - reserve.size();
        char16_t text[kReserveTextRoom] = {};
        const char16_t* source = Quillet_GetStringW(kTextReservePlaced);
        std::u16string copy(source ? source : u"");
        if (copy.size() >= kReserveTextRoom) copy.resize(kReserveTextRoom - 1);
        std::copy(copy.begin(), copy.end(), text);
        const std::string number = std::to_string(placedCount);
        const std::u16string argument(number.begin(), number.end());
        const int length = std::max(Quillet_CombineStringW(text, argument.c_str(), 1), 0);
        const uint32_t units = static_cast<uint32_t>(length) + 1;
        std::vector<uint8_t> data(sizeof(uint32_t) + units * sizeof(char16_t));
        std::memcpy(data.data(), &units, sizeof(units));
        for (uint32_t i = 0; i < units; ++i)
        {
            data[4 + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
            data[5 + 2 * i] = static_cast<uint8_t>(text[i] >> 8);
        }
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, IDNet(), kMsgItemListNotice, 17, 0, 0xFFFF, data.data(),
                                           static_cast<WORD>(data.size()));
    }
    if (mng)
    {
        mng->SendUpdateItemInfoMsg(this, UI_PANEL_ITEM_1, -1, -1, 1);
        mng->SendUpdateItemInfoMsg(this, UI_PANEL_ITEM_SPECIAL, -1, -1, 1);
    }
    return 1;
}

namespace
{
// The ware placement shared by the test (`put` false) and the purchase.
int PlaceWareBatches(CKVPlayer* player, int excelID, int batches, int panel, CKVItem* sample, bool put, int send)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!sample || !mng) return 0;
    CAutoPanel handle = player->GetItemPanel(panel);
    CKVChildren* list = handle.get();
    if (!list) return 0;
    int64_t units = int64_t{sample->GetInt(kListUnitsAttr)} * batches;
    if (units < 0) return 0;
    if (CKVItem::IsItemCanSplice(excelID))
    {
        for (const int id : ChildIDs(*list))
        {
            CKVItem* stack = CKVOperatorMng::GetItemByID(id);
            if (!stack || stack == sample) continue;
            const int held = stack->GetInt(kListUnitsAttr);
            const int r =
                mng->IsCanUniteItem(excelID, stack, static_cast<int>(std::min<int64_t>(units, INT32_MAX)), held);
            if (r == -1)
            {
                if (put)
                {
                    stack->SetInt(kListUnitsAttr, held + static_cast<int>(units));
                    if (send) mng->SendUpdateOneItemInfoMsg(player, panel, stack);
                }
                return 1;
            }
            if (r > 0)
            {
                units -= r;
                if (put)
                {
                    stack->SetInt(kListUnitsAttr, held + r);
                    if (send) mng->SendUpdateOneItemInfoMsg(player, panel, stack);
                }
            }
        }
    }
    const int fold = CKVItem::GetFoldNum(excelID);
    const int64_t stacks = units / fold + (units % fold ? 1 : 0);
    const int last = units % fold ? static_cast<int>(units % fold) : fold;
    const auto [w, h] = WareFootprint(excelID, panel);
    CKVOperatorMng::PanelGrid grid = {};
    CKVOperatorMng::FillExistItemPos(player, panel, &grid, nullptr, 0);
    const auto [W, H] = PanelGridSize(panel);
    CKVItem* previous = nullptr;
    for (int64_t i = 0; i < stacks; ++i)
    {
        SPanelCell cell;
        if (!FindFreePanelCell(grid, W, H, w, h, cell)) return 0;
        MarkPanelCells(grid, cell, w, h);
        if (!put) continue;
        CKVItem* item = previous ? CKVOperatorMng::CopyItem(previous) : sample;
        if (!item) return 0;
        list->AddChild(item->ID());
        item->SetParent(player->ID());
        item->SetInt(108, panel);
        item->SetInt(39, cell.nColumn);
        item->SetInt(40, cell.nRow);
        item->SetInt(kListUnitsAttr, i + 1 == stacks ? last : fold);
        if (send) mng->SendUpdateOneItemInfoMsg(player, panel, item);
        previous = item;
    }
    return 1;
}
}  // namespace

int CKVPlayer::TestAutoNpcItemPut(int excelID, int batches, int panel, CKVItem* sample)
{
    return PlaceWareBatches(this, excelID, batches, panel, sample, false, 0);
}

int CKVPlayer::AutoNpcItemPut(int excelID, int batches, int panel, CKVItem* sample, int send)
{
    return PlaceWareBatches(this, excelID, batches, panel, sample, true, send);
}

namespace
{
constexpr WORD kItemOnNoticePack = 13525;
constexpr DWORD kItemOnWarning = 0x50010002u;
constexpr int kItemOnNoticeHead = 20;
constexpr auto kOperaLogItemOn = static_cast<ENUM_OPERA_LOG_TYPE>(10024);
constexpr auto kOperaLogItemOnDropped = static_cast<ENUM_OPERA_LOG_TYPE>(10025);
constexpr auto kOperaLogPromotionGift = static_cast<ENUM_OPERA_LOG_TYPE>(50031);

// The roll-message kind of the page a new item went to: 0 a bag page, 1 the special bag.
int ItemOnRollKind(int panel, bool page5)
{
    switch (panel)
    {
        case 1:
        case 16:
        case 17:
        case 18:
            return 0;
        case 32:
            return page5 ? 0 : -1;
        case 2:
            return 1;
        default:
            return -1;
    }
}

// Pack 13525 {Excel ID, global ID, 1, son level, record length} and the item's whole record.
void SendItemOnNotice(CKVPlayer* player, CKVItem* item, int excelID)
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    std::vector<uint8_t> body(kItemOnNoticeHead + CKVOperatorMng::ITEM_RECORD_MAX);
    int32_t length = 0;
    if (mng)
    {
        mng->m_ItemWholeInfo.Clear();
        if (item->FillSTOCWholeData(mng->m_ItemWholeInfo) == 1)
            length = std::max(
                0, mng->m_ItemWholeInfo.SaveToBuffer(body.data() + kItemOnNoticeHead, CKVOperatorMng::ITEM_RECORD_MAX));
    }
    const int32_t head[5] = {excelID, player->IDGlobal(), 1, item->GetSonLevel(), length};
    std::memcpy(body.data(), head, sizeof(head));
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kItemOnNoticePack, 0xFFFF, 0xFFFF, 0xFFFF,
                                       body.data(), static_cast<WORD>(kItemOnNoticeHead + length));
}

struct SItemOnWay
{
    int nMessage;
    int nRollKind;
    bool bMission;
    ENUM_OPERA_LOG_TYPE ePlacedLog;
    ENUM_OPERA_LOG_TYPE eDroppedLog;
};

// Puts the new item into the panel, or drops it at the player: 1 placed; else the error (-5
// dropped, or the drop's refusal, the item then destroyed).
int PutNewItem(CKVPlayer* player, CKVItem* item, int excelID, int panel, const SItemOnWay& way)
{
    item->SetInt(108, -1);
    const int placed = player->AutoItemPutEx(item, panel, nullptr, 1);
    if (placed == 1 || placed == 2)
    {
        if (way.nMessage == 1)
            CKVOperatorMng::SendItemRollMsg(player, static_cast<DWORD>(excelID), 2, 1, way.nRollKind);
        else if (way.nMessage == 2)
            SendItemOnNotice(player, item, excelID);
        if (way.bMission) player->MsgInfoMissionGetItem(static_cast<DWORD>(excelID));
        CKVOperatorMng::OutputOperaLog(way.ePlacedLog, player, item, kItemListSource, __LINE__, 0);
        if (placed == 1) DestroyObject(item);
        return 1;
    }
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    const int dropped = mng ? mng->DoDropItem(player, item, 1, -1.0f, -1.0f) : -13;
    if (dropped != 1)
    {
        // Given nowhere: the new item goes again.
        DestroyObject(item);
        return dropped;
    }
    if (way.nMessage != 0) CKVOperatorMng::SendItemRollMsg(player, static_cast<DWORD>(excelID), 5, 0, -1);
    CKVOperatorMng::OutputOperaLog(way.eDroppedLog, player, item, kItemListSource, __LINE__, 0);
    return -5;
}

int ItemOnFailed(const CKVPlayer* player, int panel, int excelID, int error)
{
    OutputWarning(kItemOnWarning, kItemListSource, __LINE__,
                  "为角色添加道具失败<1>：角色GlobleID<%d>;要添加的面板<%d>;道具数据表ID<%d>;错误号<%d>",
                  player->IDGlobal(), panel, excelID, error);
    return 0;
}

// The player's own kind of bag for panels below 0, 1 and 2.
int ItemOnPanel(CKVItem* item, int panel)
{
    if (panel < 0 || panel == 1 || panel == 2) return IsSpecialBagItem(item) ? 2 : 1;
    return panel;
}

// The made object when it is an item; anything else is destroyed.
int CheckMadeItem(CKVItem* item)
{
    if (!item) return -2;
    if (item->GetType() != KV_TYPE_ITEM)
    {
        DestroyObject(item);
        return -3;
    }
    return 1;
}
}  // namespace

int CKVPlayer::AutoItemOn(int excelID, int panel, int message, int createArg, void* effects, int bind, int special,
                          int promotion)
{
    CKVItem* item =
        CreateItemFromTable(excelID, special ? CREATE_ITEM_AD_ALL : CREATE_ITEM_PLAIN, special ? 1 : 0, createArg, 1);
    const int made = CheckMadeItem(item);
    if (made != 1) return ItemOnFailed(this, panel, excelID, made);
    if (bind == 1)
    {
        item->SetCollEquid(2);
        item->SetInt(98, 2);
    }
    if (effects) item->ChangeItemEffect(static_cast<const int*>(effects), nullptr, nullptr, 1, 0);
    panel = ItemOnPanel(item, panel);
    const SItemOnWay way{message, ItemOnRollKind(panel, true), promotion == 0,
                         promotion ? kOperaLogPromotionGift : kOperaLogItemOn,
                         promotion ? kOperaLogPromotionGift : kOperaLogItemOnDropped};
    const int result = PutNewItem(this, item, excelID, panel, way);
    return result == 1 ? 1 : ItemOnFailed(this, panel, excelID, result);
}

int CKVPlayer::AutoItemOnNew(int excelID, int repeat, int panel, int message, int createArg, void* effects, int bind,
                             int special)
{
    for (int i = 0; i < repeat; ++i) AutoItemOn(excelID, panel, message, createArg, effects, bind, special, 0);
    return 1;
}

int CKVPlayer::AutoItemOnNew1(CKVItem*& made, int excelID, int panel, int message, ENUM_CREATE_ITEM_TYPE createType,
                              int, int, int, int units)
{
    made = nullptr;
    if (createType == CREATE_ITEM_FROM_SAVE) createType = CREATE_ITEM_AD_BY_ODDS;
    CKVItem* item = CreateItemFromTable(excelID, createType, 0, 1, 1);
    const int check = CheckMadeItem(item);
    if (check != 1) return ItemOnFailed(this, panel, excelID, check);
    if (units > 0 && CKVItem::IsItemCanSplice(excelID)) item->SetInt(kListUnitsAttr, units);
    panel = ItemOnPanel(item, panel);
    const SItemOnWay way{message, ItemOnRollKind(panel, false), true, kOperaLogItemOn, kOperaLogItemOnDropped};
    const int result = PutNewItem(this, item, excelID, panel, way);
    return result == 1 ? 1 : ItemOnFailed(this, panel, excelID, result);
}
