// Moving items with the mouse: take up, put down, cancel, split, unite, discard; item
// sounds and item counts over the bag pages.

#include <cstring>

#include "base/tables/ExcelTableMng.h"
#include "objects/playerdata/ItemExcelData.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/sound/PlaySoundInUI.h"

namespace
{
constexpr int kCountPanels[] = {1, 16, 17, 18, 2, 32};
constexpr int kGhostKind = 7;
constexpr DWORD kMoveNoID = 0xFFFFFFFFu;
constexpr DWORD kFreeUniteItemID = 443661;

SPDItem* MoveItemAt(const CPointerArray& list, DWORD i)
{
    return static_cast<SPDItem*>(list.GetPointer(i));
}

bool MoveIn(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

bool MoveIsBagPanel(int panel)
{
    return panel == 1 || panel == 2 || panel == 16 || panel == 17 || panel == 18 || panel == 32;
}

// Bags, special bag, depots, trade and stall grids.
bool MoveCommonPanel(int panel)
{
    return panel == 1 || panel == 2 || MoveIn(panel, 9, 12) || MoveIn(panel, 15, 21);
}

bool MoveToPanelForKind(int kind, int panel)
{
    if (kind == 0 || MoveIn(kind, 2, 6) || kind == 19)
        return MoveCommonPanel(panel) || MoveIn(panel, 22, 23) || MoveIn(panel, 25, 36) || panel == 38 || panel == 39 ||
               panel == 51;
    if (kind == 1 || kind == 7 || MoveIn(kind, 25, 31))
        return MoveCommonPanel(panel) || MoveIn(panel, 22, 23) || panel == 32 || panel == 33;
    if (kind == 8) return panel == 1 || MoveIn(panel, 16, 18) || MoveIn(panel, 40, 50);
    if (MoveIn(kind, 9, 18) || MoveIn(kind, 20, 23))
        return MoveCommonPanel(panel) || MoveIn(panel, 25, 36) || panel == 51;
    if (MoveIn(kind, 33, 39))
        return MoveCommonPanel(panel) || MoveIn(panel, 22, 23) || panel == 26 || panel == 32 || panel == 33;
    return false;
}

SPDItemPos MovePos(int panel, BYTE x, BYTE y)
{
    SPDItemPos pos;
    pos.nPanel = panel;
    pos.byX = x;
    pos.byY = y;
    return pos;
}

// Whether some row of the unite table holds the id in its second column.
bool IsFreeToUnite(DWORD excelID)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_UNITE_ITEM, nullptr);
    return table && table->FindLn(1, static_cast<int>(excelID)) >= 0;
}
}  // namespace

void CPlayerData::MouseNotices()
{
    UINotice(0, 0, 0, 0);
    RefreshPanel(0, 0, 0);
}

void CPlayerData::TakeupPDItem(SPDItem* item, int flag)
{
    if (!item) return;
    CChecker* checker = CChecker::GetChecker();
    if (checker && checker->IsAbsCmd()) return;
    const int kind = item->GetType();
    if (!MoveIn(kind, 0, 42) || kind == 24 || kind == 32) return;
    const SPDItemPos mouse = MovePos(0, 0, 0);
    const SPDItemPos place = item->GetConstCurPos();
    if ((kind == 40 && place.nPanel == 57) || (kind == 41 && place.nPanel == 4))
    {
        // Skills and actions stay; the mouse carries a shortcut to them.
        SPDItem shortcut;
        shortcut.CreateShortcut(item);
        shortcut.GetCurPos() = mouse;
        InsertItem(&shortcut);
        return;
    }
    if (kind == 40 || kind == 41)
    {
        ChangePDItemPos(item, &mouse, 0, 0);
        return;
    }
    m_MouseOldPos = place;
    if (kind == 42)
        ChangePDItemPos(item, &mouse, 0, 0);
    else
        ChangePDItemPos(item, &mouse, 1, flag);
}

int CPlayerData::DeleteBarRecords(int panel, DWORD excelID, SPDItem*& displaced)
{
    CPointerArray list;
    GetPDItemPanel(panel, &list);
    int deleted = 0;
    for (DWORD i = 0; i < list.GetLength(); ++i)
    {
        SPDItem* other = MoveItemAt(list, i);
        if (!other || other->GetExcelID() != excelID) continue;
        if (other == displaced) displaced = nullptr;
        DeleteItem(other);
        ++deleted;
    }
    return deleted;
}

HRESULT CPlayerData::PutPDItemTo(SPDItem* item, int panel, BYTE x, BYTE y, SPDItem* displaced, int playSound)
{
    // A refusal may have deleted the record: it is not touched again.
    if (!item || !TryPutPDItemTo(item, panel, x, y, displaced)) return E_FAIL;
    const SPDItemPos from = item->GetConstCurPos();
    SPDItem* trueItem = GetTruePDItem(from.nPanel, from.byX, from.byY);
    if (!trueItem && item->GetTrueItemType() != 1 && item->GetTrueItemType() != 7)
    {
        DeleteItem(item);
        return E_FAIL;
    }
    if (playSound) PlayItemSound(item);
    const SPDItemPos savedOld = m_MouseOldPos;
    if (displaced) m_MouseOldPos = displaced->GetConstCurPos();
    const SPDItemPos target = MovePos(panel, x, y);
    const SPDItemPos prev = from;
    const int kind = item->GetType();
    const DWORD excelID = item->GetExcelID();

    auto swapMove = [&]()
    {
        if (displaced) ChangePDItemPos(displaced, &prev, 1, 0);
        ChangePDItemPos(item, &target, 1, 1);
        if (displaced) MouseNotices();
        return S_OK;
    };
    auto equipMove = [&]()
    {
        if (!displaced)
        {
            ChangePDItemPos(item, &target, 1, 1);
            return S_OK;
        }
        ChangePDItemPos(displaced, &prev, 1, 0);
        ChangePDItemPos(item, &target, 1, 1);
        RefreshPanel(target.nPanel, target.byX, target.byY);
        MouseNotices();
        return S_OK;
    };

    if (MoveToPanelForKind(kind, panel))
    {
        const HRESULT hr = swapMove();
        if (kind == 1 || kind == 7) RefreshShortCutDrugPos(excelID);
        return hr;
    }
    if ((kind == 1 || kind == 7) && MoveIn(panel, 5, 7))
    {
        if (item->IsAlcohol() || item->IsFood()) return 1;
        SPDItem* given = displaced;
        DeleteBarRecords(panel, excelID, displaced);
        if (!GetItemByPos(savedOld.nPanel, savedOld.byX, savedOld.byY) && MoveIsBagPanel(savedOld.nPanel))
            ChangePDItemPos(item, &savedOld, 1, 1);
        if (displaced)
        {
            if (GetPDItem(prev.nPanel, prev.byX, prev.byY))
                DeleteItem(displaced);
            else
                ChangePDItemPos(displaced, &prev, 0, 0);
        }
        SPDItem shortcut;
        shortcut.CreateShortcut(item);
        shortcut.GetCurPos() = target;
        InsertItem(&shortcut);
        if (given) MouseNotices();
        RefreshShortCutDrugPos(excelID);
        return S_OK;
    }
    if ((MoveIn(kind, 9, 18) || MoveIn(kind, 20, 23)) && panel == 3)
    {
        if (!item->IsCanUse()) return E_FAIL;
        if ((kind == 13 || kind == 14) && IsTwoSlotItemKind(GetItemKindByExcelID(static_cast<int>(excelID))))
        {
            if (SPDItem* slot4 = GetPDItem(3, 4, 0))
                displaced = slot4;
            else if (SPDItem* slot5 = GetPDItem(3, 5, 0))
                displaced = slot5;
        }
        return equipMove();
    }
    if (MoveIn(kind, 25, 31) && panel == 13)
    {
        if (!item->IsCanUse()) return E_FAIL;
        return equipMove();
    }
    if (MoveIn(kind, 33, 39) && MoveIn(panel, 37, 39))
    {
        if (!item->IsCanUse()) return E_FAIL;
        if (!displaced)
        {
            ChangePDItemPos(item, &target, 1, 1);
            return S_OK;
        }
        ChangePDItemPos(item, &target, 1, 0);
        ChangePDItemPos(displaced, &prev, 1, 1);
        RefreshPanel(target.nPanel, target.byX, target.byY);
        MouseNotices();
        return S_OK;
    }
    if (kind == 40 && MoveIn(panel, 5, 7))
    {
        if (displaced) ChangePDItemPos(displaced, &prev, 1, 0);
        ChangePDItemPos(item, &target, 1, 0);
        MouseNotices();
        return S_OK;
    }
    if (kind == 41 && MoveIn(panel, 5, 8))
    {
        ChangePDItemPos(item, &target, 0, 0);
        if (displaced)
        {
            const int other = displaced->GetType();
            ChangePDItemPos(displaced, &prev, other == 40 || other == 41 ? 0 : 1, 0);
        }
        return S_OK;
    }
    if (kind == 42 && panel != -1)
    {
        if (MoveIn(panel, 5, 7))
            DeleteBarRecords(panel, excelID, displaced);
        else if (panel != 8 || !trueItem || trueItem->GetType() != 41)
        {
            DeleteItem(item);
            return S_OK;
        }
        if (displaced) ChangePDItemPos(displaced, &prev, 0, 0);
        ChangePDItemPos(item, &target, 0, 0);
        MouseNotices();
        return S_OK;
    }
    if ((MoveIn(kind, 0, 7) || kind == 19) && panel == -1)
    {
        DiscardPDItem(item, 0.0f, 0.0f);
        return S_OK;
    }
    return E_FAIL;
}

HRESULT CPlayerData::CancelTakeupPDItem()
{
    SPDItem* mouse = GetMousePDItem();
    if (!mouse || !MoveIn(mouse->GetType(), 0, 39)) return E_FAIL;
    const SPDItemPos old = m_MouseOldPos;
    return PutPDItemTo(mouse, old.nPanel, old.byX, old.byY, nullptr, 1);
}

HRESULT CPlayerData::SplitItem(SPDItem* item, int panel, int x, int y, int count)
{
    if (!item || count <= 0 || !item->IsItemCanSplit() || item->GetContain() < count || GetPDItem(panel, x, y))
        return E_FAIL;
    SendSplitItemToServer(item, panel, x, y, count);
    if (panel == 0) m_MouseOldPos = item->GetConstCurPos();
    return S_OK;
}

HRESULT CPlayerData::UniteItem(SPDItem* source, SPDItem* target, int showMessages)
{
    if (!source || !target) return E_FAIL;
    if (!MoveIn(source->GetType(), 0, 23) || !MoveIn(target->GetType(), 0, 23))
    {
        if (showMessages) SetRollMessage(-1, Quillet_GetStringW(26441), 0, -1, nullptr, 0);
        return E_FAIL;
    }
    DWORD text = 26442;
    const DWORD id = source->GetExcelID();
    bool may = false;
    if (id == kFreeUniteItemID && target->GetExcelID() == kFreeUniteItemID)
        may = true;
    else if (id == target->GetExcelID())
        may = target->IsItemCanUnite() && (source->m_byFlag[1] == target->m_byFlag[1] || IsFreeToUnite(id));
    if (may)
    {
        if (target->GetContain() < target->GetItemCanUniteMaxNum())
        {
            if (source->GetContain() > 0)
            {
                SendUniteItemToServer(source, target);
                PlayItemSound(target);
                return S_OK;
            }
        }
        else
        {
            text = 26443;
        }
    }
    if (showMessages) SetRollMessage(-1, Quillet_GetStringW(text), 0, -1, nullptr, 0);
    return E_FAIL;
}

HRESULT CPlayerData::DiscardPDItem(SPDItem* item, float x, float y)
{
    if (!item || item->GetExcelID() == 0) return E_FAIL;
    if (item->GetType() == 42)
    {
        DeleteItem(item);
        return S_OK;
    }
    int flags = item->m_byFlag[1];
    if (flags == 0 || flags >= 200) flags = GetItemExcelDataInt(item->GetExcelID(), 21);
    if ((flags & 6) == 6)
    {
        SetRollMessage(static_cast<uint16_t>(41475), 0, -1, nullptr, 0);
        PlaySoundInUI(570, 0, SORREL_PLAYMODE_ONCE);
        return E_FAIL;
    }
    SendUpdatePDItemPosMsgToServer();
    uint8_t body[8];
    std::memcpy(body, &x, 4);
    std::memcpy(body + 4, &y, 4);
    SYS_Message(4213, 0, 0, 0, body, sizeof(body));
    return S_OK;
}

HRESULT CPlayerData::BuyItem(const SPDItem* item)
{
    if (item)
    {
        const SPDItemPos& pos = item->GetConstCurPos();
        SendBuyItemMsgToServer(pos.nPanel, pos.byX, pos.byY);
    }
    return S_OK;
}

void CPlayerData::PlayItemSound(const SPDItem* item)
{
    if (!item || !MoveIn(item->GetTrueItemType(), 0, 39)) return;
    CItemShapeLib* lib = CItemShapeLib::GetItemShapeLib();
    if (!lib) return;
    const int shapeID = GetItemExcelDataInt(item->GetExcelID(), 19);
    const SItemShape* shape = lib->GetSafeItemShape(static_cast<DWORD>(shapeID));
    if (shape && shape->GetDropSoundIndex() != kMoveNoID)
        PlaySoundInUI(shape->GetDropSoundIndex(), 1, SORREL_PLAYMODE_ONCE);
}

int CPlayerData::CountItemNum(DWORD excelID)
{
    int64_t count = 0;
    int64_t ghosts = 0;
    for (int panel : kCountPanels)
    {
        const CPointerArray* list = GetPDItemPanel(panel, nullptr);
        for (DWORD i = 0; i < list->GetLength(); ++i)
        {
            const SPDItem* item = MoveItemAt(*list, i);
            if (!item || item->GetExcelID() != excelID) continue;
            if (item->GetType() == kGhostKind)
            {
                ++count;
                ghosts += item->GetContain() - 1;
            }
            else
            {
                count += item->GetContain();
            }
        }
    }
    for (int bar = 5; bar <= 7; ++bar)
    {
        const CPointerArray* list = GetPDItemPanel(bar, nullptr);
        for (DWORD i = 0; i < list->GetLength(); ++i)
        {
            SPDItem* cut = MoveItemAt(*list, i);
            if (!cut || cut->GetExcelID() != excelID) continue;
            const bool changed =
                cut->GetCurNum() != static_cast<DWORD>(count) || cut->GetGhostNumb() != static_cast<DWORD>(ghosts);
            cut->SetCurNum(static_cast<DWORD>(count));
            cut->SetGhostNumb(static_cast<DWORD>(ghosts));
            // The bar's slot shows the new count.
            if (changed) RefreshPanel(bar, cut->GetConstCurPos().byX, cut->GetConstCurPos().byY);
        }
    }
    return static_cast<int>(count);
}

int CPlayerData::GetCountByID(DWORD excelID)
{
    int64_t count = 0;
    const CPointerArray* list = GetPDItemPanel(1, nullptr);
    for (DWORD i = 0; i < list->GetLength(); ++i)
    {
        const SPDItem* item = MoveItemAt(*list, i);
        if (item && item->GetExcelID() == excelID) count += item->GetContain();
    }
    return static_cast<int>(count);
}

int CPlayerData::GetItemPanelByExcelId(DWORD excelID, SPDItem& out)
{
    // A list of its own: a notice handler may refill the shared scratch list meanwhile.
    CPointerArray local;
    for (int panel : kCountPanels)
    {
        if (local.IsBuilt()) local.RemoveAllPointer();
        const CPointerArray* list = GetPDItemPanel(panel, &local);
        for (DWORD i = 0; i < list->GetLength(); ++i)
        {
            const SPDItem* item = MoveItemAt(*list, i);
            if (!item || item->GetExcelID() != excelID) continue;
            out = *item;
            return panel;
        }
    }
    return -1;
}
