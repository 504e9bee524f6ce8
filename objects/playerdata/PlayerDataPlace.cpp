// Placement rules: whether an item record may go into a panel cell.

#include "objects/battle/Soldier.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/functions/KVFunc_Housecarl.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KvItemLookups.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"

namespace
{
bool PlaceIn(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}
bool PlaceIdIn(DWORD id, DWORD lo, DWORD hi)
{
    return id >= lo && id <= hi;
}

// Bags, depots, trade and stall grids: the panels every item may lie in.
bool IsPlainItemPanel(int panel)
{
    return panel == 1 || panel == 2 || PlaceIn(panel, 9, 11) || PlaceIn(panel, 15, 21) || panel == 32 || panel == 33;
}

int PlacePlainItem(const SPDItem* item, int panel)
{
    if (IsPlainItemPanel(panel)) return 1;
    if (panel == 12) return item->IsItemCanRefine() ? 1 : 0;
    return 0;
}

const int32_t* XingPanSlots(int plate)
{
    const SFormulaParameter& p = gFormulaParaSet;
    switch (plate)
    {
        case 40:
            return p.XingPanPos_1;
        case 41:
            return p.XingPanPos_2;
        case 42:
            return p.XingPanPos_3;
        case 43:
            return p.XingPanPos_4;
        case 44:
            return p.XingPanPos_5;
        case 45:
            return p.XingPanPos_6;
        default:
            return p.XingPanPos_7;
    }
}

CSceneObj* PlaceCurrentPlayer()
{
    CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayer() : nullptr;
}

// The one kind an equipment slot takes; -1 for the slots that take nothing.
int EquipSlotKind(int x)
{
    static constexpr int kKinds[17] = {9, 10, 11, 12, 13, 14, 15, 15, 16, 17, 18, -1, -1, 20, 21, 22, 23};
    return PlaceIn(x, 0, 16) ? kKinds[x] : -1;
}

int MountSlotKind(int x)
{
    static constexpr int kKinds[9] = {25, 26, -1, 28, 29, 27, 30, 30, 31};
    return PlaceIn(x, 0, 8) ? kKinds[x] : -1;
}

int SoulSlotKind(int x)
{
    static constexpr int kKinds[7] = {33, 34, 35, 36, 37, 38, 39};
    if (x < 0 || x > 22 || x % 2 != 0) return -1;
    return x >= 12 ? 39 : kKinds[x / 2];
}

int ItemClass(const SPDItem* item)
{
    return item ? GetItemKindByExcelID(static_cast<int>(item->GetExcelID())) : 0;
}
}  // namespace

int CPlayerData::IsTwoSlotItemKind(int itemKind)
{
    return PlaceIn(itemKind, 21, 27) || PlaceIn(itemKind, 34, 40) || itemKind == 43 ? 1 : 0;
}

int CPlayerData::TryPutEquip(const SPDItem* item, int x)
{
    if (!item->IsCanUse()) return 0;
    const int kind = item->GetType();
    if (EquipSlotKind(x) != kind) return 0;
    if (x == 9)
    {
        const auto* soldier = dynamic_cast<const CSoldier*>(PlaceCurrentPlayer());
        if (soldier && soldier->GetRideState() != 0) return 0;
    }
    if (kind != 13 && kind != 14) return 1;

    SPDItem* slot4 = GetPDItem(3, 4, 0);
    SPDItem* slot5 = GetPDItem(3, 5, 0);
    const int cls = ItemClass(item);
    if (IsTwoSlotItemKind(cls)) return slot4 && slot5 ? 0 : 1;
    if (kind == 14)
    {
        if (!slot4) return 1;
        const int other = ItemClass(slot4);
        if (cls == 5) return other == 2 ? 1 : 0;
        if (cls == 4) return other == 3 ? 1 : 0;
        return other == 2 || other == 3 ? 0 : 1;
    }
    if (cls == 2 || cls == 3)
    {
        if (!slot5) return 1;
        const int other = ItemClass(slot5);
        if (IsTwoSlotItemKind(other)) return 1;
        return other == (cls == 2 ? 5 : 4) ? 1 : 0;
    }
    if (!slot5) return 1;
    const int other = ItemClass(slot5);
    return other == 5 || other == 4 ? 0 : 1;
}

int CPlayerData::TryPutStarPlate(const SPDItem* item, int plate, int x, int y)
{
    CSceneObj* player = PlaceCurrentPlayer();
    if (!player) return 0;
    if (item->GetType() != 8 || gFormulaParaSet.XingChenOpen.XingChenOpen != 1 || !PlaceIn(x, 0, 2) ||
        !PlaceIn(y, 0, 2))
        return 0;
    if (static_cast<int64_t>(player->GetLevel()) < gFormulaParaSet.XingPanOpenLevel[plate - 40])
    {
        SetRollMessage(-1, Quillet_GetStringW(64043), 13, -1, nullptr, 0);
        return 0;
    }
    if (XingPanSlots(plate)[GetXingHunPos(x, y)] == 1) return 0;
    const int type = GetXingHunType(item->GetExcelID());
    CPointerArray list;
    GetPDItemPanel(plate, &list);
    for (DWORD i = 0; i < list.GetLength(); ++i)
    {
        const auto* other = static_cast<const SPDItem*>(list.GetPointer(i));
        if (!other) continue;
        const SPDItemPos& pos = other->GetConstCurPos();
        if (pos.byX == x && pos.byY == y) continue;
        if (GetXingHunType(other->GetExcelID()) == type)
        {
            SetRollMessage(-1, u"不能放入相同类型的星魂！", 13, -1, nullptr, 0);
            return 0;
        }
    }
    return 1;
}

int CPlayerData::TryPutPDItemTo(SPDItem* item, int panel, BYTE bx, BYTE by, SPDItem*)
{
    if (!item) return 0;
    const SPDItemPos& cur = item->GetConstCurPos();
    SPDItem* trueItem = GetTruePDItem(cur.nPanel, cur.byX, cur.byY);
    if (!trueItem && item->GetTrueItemType() != 1 && item->GetTrueItemType() != 7)
    {
        // A shortcut whose item is gone: the record goes with the answer.
        DeleteItem(item);
        return 0;
    }
    const int x = bx;
    const int y = by;
    const int kind = item->GetType();
    const DWORD id = item->GetExcelID();
    const SFormulaParameter& fp = gFormulaParaSet;
    const bool k1_2_6 = kind == 1 || kind == 2 || kind == 6;
    const bool k9_16 = PlaceIn(kind, 9, 16);
    const bool k33_38 = PlaceIn(kind, 33, 38);

    switch (panel)
    {
        case 22:
        {
            if (!(k1_2_6 || (item->IsAmulet() && IsHousecarlItem(id)))) return 0;
            const int tk = trueItem ? trueItem->GetType() : -1;
            switch (x)
            {
                case 0:
                    return item->IsAmulet() ? 1 : 0;
                case 1:
                    return tk == 6 ? 1 : 0;
                case 2:
                    return tk == 1 ? 1 : 0;
                case 3:
                    return tk == 0 ? 1 : 0;
                case 4:
                case 5:
                    return tk == 2 ? 1 : 0;
                default:
                    return 0;
            }
        }
        case 23:
        {
            if (!(k1_2_6 || (IsHousecarlItem(id) && item->IsAmulet()))) return 0;
            return x <= 6 && trueItem && trueItem->GetType() == 0 ? 1 : 0;
        }
        case 25:
            if (x == 0) return k9_16 ? 1 : 0;
            return PlaceIn(x, 1, 6) && kind == 3 ? 1 : 0;
        case 26:
            if (x == 0) return k9_16 || k33_38 ? 1 : 0;
            return PlaceIn(x, 1, 2) && kind == 3 ? 1 : 0;
        case 27:
            if (!(kind == 0 || kind == 3 || k9_16 || kind == 18)) return 0;
            if (x <= 2) return k9_16 || kind == 18 ? 1 : 0;
            if (x == 3) return id == fp.BaseRateUpItemID ? 1 : 0;
            if (x == 4) return id == fp.EquipComSaveAttNeedID ? 1 : 0;
            return 0;
        case 28:
        {
            const bool scroll = PlaceIdIn(id, fp.SCROLLSYS.Begin, fp.SCROLLSYS.End);
            if (!(kind == 18 || kind == 20 || scroll)) return 0;
            if (x == 0) return kind == 18 ? 1 : 0;
            return PlaceIn(x, 1, 6) && scroll ? 1 : 0;
        }
        case 29:
            if (!(kind == 0 || k9_16 || kind == 18 || kind == 19)) return 0;
            if (x == 0) return k9_16 || kind == 18 ? 1 : 0;
            if (x == 1) return kind == 19 || (kind == 0 && id > 443553 && id <= 443555) ? 1 : 0;
            return 0;
        case 30:
            if (kind != 0 && kind != 19) return 0;
            if (x == 0) return kind == 19 ? 1 : 0;
            if (x == 1) return id == 443548 || id == 443549 ? 1 : 0;
            if (x == 2) return id == 443550 || id == 443551 ? 1 : 0;
            if (x == 3) return id == 443552 || id == 443553 || PlaceIdIn(id, 443577, 443586) ? 1 : 0;
            return 0;
        case 31:
            if (PlaceIn(x, 1, 6)) return 1;
            if (x != 0) return 0;
            if (kind == 3 || kind == 20) return 1;
            if (kind == 19)
                return IsFuMoShu(id) || PlaceIdIn(id, 431692, 431706) || PlaceIdIn(id, 431745, 431759) ? 1 : 0;
            return 0;
        case 34:
            if (kind != 3) return 0;
            if (PlaceIn(x, 0, 8)) return PlaceIdIn(id, 431662, 431671) ? 1 : 0;
            if (PlaceIn(x, 9, 14)) return PlaceIdIn(id, 431672, 431681) ? 1 : 0;
            if (PlaceIn(x, 15, 17)) return PlaceIdIn(id, 431682, 431691) ? 1 : 0;
            return 0;
        case 35:
            if (x == 0)
                return PlaceIdIn(id, 431666, 431671) || PlaceIdIn(id, 431676, 431681) || PlaceIdIn(id, 431682, 431691)
                           ? 1
                           : 0;
            if (x == 1) return PlaceIdIn(id, 443612, 443614) ? 1 : 0;
            return 0;
        case 36:
            return 0;
        case 38:
            if (x == 0) return k33_38 ? 1 : 0;
            if (x == 2) return id == 443664 ? 1 : 0;
            return 0;
        case 39:
            return (x == 0 || x == 2) && k33_38 ? 1 : 0;
        case 51:
            if (x == 0) return kind == 22 ? 1 : 0;
            if (x == 1) return PlaceIdIn(id, 423495, 423502) ? 1 : 0;
            return 0;
        default:
            break;
    }
    if (PlaceIn(panel, 47, 50)) return kind == 8 ? 1 : 0;
    if (PlaceIn(panel, 40, 46)) return TryPutStarPlate(item, panel, x, y);

    if (kind == 0 || PlaceIn(kind, 2, 6) || kind == 19) return panel == -1 ? 1 : PlacePlainItem(item, panel);
    if (kind == 1 || kind == 7)
    {
        if (PlaceIn(panel, 5, 7)) return item->IsAlcohol() || item->IsFood() ? 0 : 1;
        return panel == -1 ? 1 : PlacePlainItem(item, panel);
    }
    if (PlaceIn(kind, 8, 18) || PlaceIn(kind, 20, 23))
        return panel == 3 ? TryPutEquip(item, x) : PlacePlainItem(item, panel);
    if (PlaceIn(kind, 25, 31))
    {
        if (panel != 13) return PlacePlainItem(item, panel);
        return item->IsCanUse() && MountSlotKind(x) == kind ? 1 : 0;
    }
    if (PlaceIn(kind, 33, 39))
    {
        if (IsPlainItemPanel(panel) || panel == 12) return 1;
        if (panel == 37) return item->IsCanUse() && SoulSlotKind(x) == kind ? 1 : 0;
        return 0;
    }
    if (kind == 40 || kind == 41) return panel == -1 ? 0 : 1;
    if (kind == 42)
    {
        if (PlaceIn(panel, 5, 7)) return 1;
        if (panel != 8) return 0;
        if (!trueItem || trueItem->GetType() != 41) return 0;
        const int st = trueItem->GetSkillType();
        if (st == 1 || (st >= 3 && st <= 5) || st == 7 || st == 8)
        {
            SetRollMessage(static_cast<uint16_t>(41239), 0, -1, nullptr, 0);
            return 0;
        }
        return 1;
    }
    return 0;
}
