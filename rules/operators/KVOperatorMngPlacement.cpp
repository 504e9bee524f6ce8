// The placement rules of one object: ownership of the panels, the player's state, star-soul
// plates, the item's type against the target panel or slot, weapon pairing and the fixed
// contents of the work panels.

#include <algorithm>
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVChildren.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Message.h"
#include "rules/functions/items/KVFunc_ItemKind.h"
#include "rules/items/KVItem.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr const char* kPlacementSource = "KVOperatorMng";
constexpr DWORD kPlacementStarErr = 0xE001000Eu;
constexpr DWORD kPlacementWearWarn = 0x50010002u;
constexpr int kWorkPanelRefused = -1015;

bool InList(std::initializer_list<int> list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

bool IsBagPageGroup(int panel)
{
    return InList({1, 16, 17, 18, 32}, panel);
}

bool IsEquipType(int t)
{
    return InRange(t, 9, 18) || InRange(t, 20, 23);
}

bool IsGeneralType(int t)
{
    return InList({0, 2, 3, 4, 7, 19}, t);
}

// The storage panels the player has: bag pages, special bag, compound panel, horse bag,
// mouse and depot pages.
std::vector<int> StoragePanels(const CKVPlayer* player)
{
    static constexpr int kStorage[] = {1, 2, 12, 15, 0, 33, 32};
    std::vector<int> out;
    player->GetItemPanelArray(kStorage, 7, out, 0);
    std::vector<int> depot;
    const int depotGroup = 9;
    player->GetItemPanelArray(&depotGroup, 1, depot, 0);
    out.insert(out.end(), depot.begin(), depot.end());
    return out;
}

bool Holds(const std::vector<int>& panels, int panel)
{
    return std::find(panels.begin(), panels.end(), panel) != panels.end();
}

const int32_t* PlatePositions(int plate)
{
    const SFormulaParameter& p = gFormulaParaSet;
    switch (plate)
    {
        case 1:
            return p.XingPanPos_1;
        case 2:
            return p.XingPanPos_2;
        case 3:
            return p.XingPanPos_3;
        case 4:
            return p.XingPanPos_4;
        case 5:
            return p.XingPanPos_5;
        default:
            return p.XingPanPos_6;  // plates 6 and 7
    }
}

// The equipment slot that suits a UI type, by slot.
int EquipSlotType(int slot)
{
    static constexpr int kTypes[17] = {9, 10, 11, 12, 13, 14, 15, 15, 16, 17, 18, -1, -1, 20, 21, 22, 23};
    return slot >= 0 && slot < 17 ? kTypes[slot] : -1;
}

int HorseSlotType(int slot)
{
    static constexpr int kTypes[9] = {25, 26, -1, 28, 29, 27, 30, 30, 31};
    return slot >= 0 && slot < 9 ? kTypes[slot] : -1;
}

int SoldierSlotType(int slot)
{
    static constexpr int kTypes[12] = {33, 34, 35, 36, 37, 38, 39, 39, 39, 39, 39, 39};
    return slot >= 0 && slot < 24 && slot % 2 == 0 ? kTypes[slot / 2] : -1;
}

// Work panels 25-31, 34, 35, 38, 51: 1 when the item may go to the slot, else the code.
int WorkPanelRule(int panel, int slot, int t, int excelID)
{
    const bool equip = IsEquipType(t);
    const auto id = static_cast<DWORD>(excelID);
    const SFormulaParameter& p = gFormulaParaSet;
    bool ok = false;
    switch (panel)
    {
        case 25:
            ok = equip ? slot == 0 && t != 17 && t != 18 : t == 3 && InRange(slot, 1, 6);
            break;
        case 26:
            ok = equip ? slot == 0 && t != 17 && t != 18 : t == 3 && InRange(slot, 1, 2);
            break;
        case 27:
            ok = equip ? InRange(slot, 0, 2) && t != 17
                       : (slot == 3 && id == p.BaseRateUpItemID) || (slot == 4 && id == p.EquipComSaveAttNeedID);
            break;
        case 28:
            ok = equip ? slot == 0 && t != 17
                       : InRange(slot, 1, 6) && id >= static_cast<DWORD>(p.SCROLLSYS.Begin) &&
                             id <= static_cast<DWORD>(p.SCROLLSYS.End);
            break;
        case 29:
            ok = equip
                     ? slot == 0 && t != 17
                     : slot == 1 && (t == 19 || (t == 0 && (excelID == p.POINTNUM.UnBestBOOKID || excelID == 443555)));
            break;
        case 30:
            if (equip) return -21;
            ok = (slot == 0 && t == 19) ||
                 (t == 0 &&
                  ((slot == 1 && InRange(excelID, 443548, 443549)) || (slot == 2 && InRange(excelID, 443550, 443551)) ||
                   (slot == 3 && (InRange(excelID, 443552, 443553) || InRange(excelID, 443577, 443586)))));
            break;
        case 31:
            ok = equip ? slot != 0 || t == 20 : slot != 0 || t == 19 || t == 3;
            if (!equip && slot > 6) ok = false;
            break;
        case 34:
            if (equip) return -21;
            ok = (InRange(slot, 0, 8) && InRange(excelID, 431662, 431671)) ||
                 (InRange(slot, 9, 14) && InRange(excelID, 431672, 431681)) ||
                 (InRange(slot, 15, 17) && InRange(excelID, 431682, 431691));
            break;
        case 35:
            if (equip) return -21;
            ok = (slot == 0 && t == 3 &&
                  (InRange(excelID, 431666, 431671) || InRange(excelID, 431676, 431681) ||
                   InRange(excelID, 431682, 431691))) ||
                 (slot == 1 && InRange(excelID, 443612, 443614));
            break;
        case 38:
            if (equip) return -21;
            ok = slot == 2 && excelID == 443664;
            break;
        case 51:
            ok = equip ? (slot == 0 && t == 22) || (slot >= 1 && InRange(excelID, 423495, 423502)) : slot == 1;
            break;
        default:
            return equip ? -21 : -24;
    }
    return ok ? 1 : kWorkPanelRefused;
}

void WarnCannotWear(int code, const CKVPlayer* player, const CKVItem* item)
{
    OutputWarning(
        kPlacementWearWarn, kPlacementSource, __LINE__,
        "换装信息有误(2)，不能穿该装备！错误码：<%d> 角色GlobleID：<%d>； "
        "装备属性：ID<%d>,等级<%d>,力量<%d>,智慧<%d>,体质<%d>,敏捷<%d>,种族<%d>,性别<%d>,职业<%d>,耐久度<%d>；"
        "角色属性：等级<%d>,力量<%d>,智慧<%d>,体质<%d>,敏捷<%d>,种族<%d>,性别<%d>,职业<%d>",
        code, player->IDGlobal(), item->GetInt(3), item->GetInt(14), item->GetInt(10), item->GetInt(13),
        item->GetInt(12), item->GetInt(11), 0, 0, 0, item->GetInt(25), player->GetInt(3), player->GetInt(157),
        player->GetInt(160), player->GetInt(158), player->GetInt(159), player->GetInt(26), player->GetInt(173),
        player->GetInt(137));
}
}  // namespace

int CKVOperatorMng::TryPutPDItemTo(CKVPerson* person, int p1, int x1, int y1, int p2, int x2, int y2)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER) return -7;
    auto* player = static_cast<CKVPlayer*>(person);
    if (p2 == 13 && !GetItemByPanelPos(person, 3, 9, 0)) return -222;
    if (player->GetRideState() == 1 && ((p1 == 3 && x1 == 9) || (p2 == 3 && x2 == 9))) return -333;
    if (!person->GetItemPanel(p1).get() || !person->GetItemPanel(p2).get()) return -9;
    const auto isBusyPanel = [](int panel) { return panel == 22 || InRange(panel, 25, 30); };
    if ((person->IsHaveKill() || person->GetInt(98) != 0) && (isBusyPanel(p1) || isBusyPanel(p2))) return -1007;

    const std::vector<int> storage = StoragePanels(player);
    static constexpr std::initializer_list<int> kOwnedPanels = {0, 1, 2, 9, 12, 15, 16, 17, 18, 19, 20, 21, 32, 33};
    CKVObject* object = nullptr;
    if (InList(kOwnedPanels, p1))
    {
        if (!Holds(storage, p1)) return -10;
        object = GetItemByPanelPos(person, p1, x1, y1);
    }
    else if (p1 == 4)
    {
        return -10;  // a skill is never an item
    }
    else if (InRange(p1, 5, 8))
    {
        object = GetShortcutLinkObjByPanelPos(person, p1, x1);
    }
    else
    {
        object = GetItemByPanelPos(person, p1, x1, y1);
    }
    if (!object || object->GetType() != KV_TYPE_ITEM) return -10;
    auto* item = static_cast<CKVItem*>(object);

    static constexpr std::initializer_list<int> kStorageTargets = {1, 2, 9, 12, 15, 16, 17, 18, 19, 20, 21, 32, 33};
    if (InList(kStorageTargets, p2) && !Holds(storage, p2)) return -11;
    if (!item->IsItemCanStoreInDepot() && (p2 == 15 || InList({9, 19, 20, 21, 33}, p2))) return -89;

    const int excelID = item->GetInt(3);
    if (InRange(p2, 40, 46))
    {
        if (gFormulaParaSet.XingChenOpen.XingChenOpen != 1)
        {
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13281, 2, 0xFFFF, 0xFFFF, nullptr, 0);
            return 0;
        }
        if (!InRange(x2, 0, 3) || !InRange(y2, 0, 3)) return -1;
        if (!item->IsXingHunItem())
        {
            OutputError(kPlacementStarErr, kPlacementSource, __LINE__, "不是星魂，不能装备");
            return -1;
        }
        if (item->GetInt(18) == 1) return -1;
        for (int id : gFormulaParaSet.ExpStarExecelId)
            if (id == excelID) return -1;
        const int plate = p2 - 39;
        if (player->GetInt(3) < gFormulaParaSet.XingPanOpenLevel[plate - 1])
        {
            OutputError(kPlacementStarErr, kPlacementSource, __LINE__, "角色等级过低，功能尚未开启 ");
            return -1;
        }
        const int cell = GetXingHunPos(x2, y2);
        if (cell >= 0 && cell < 9 && PlatePositions(plate)[cell] == 1)
        {
            OutputError(kPlacementStarErr, kPlacementSource, __LINE__, "%d 位置不能摆放星魂 ", plate);
            return -1;
        }
        const int soulType = GetXingHunType(static_cast<DWORD>(excelID));
        for (int y = 0; y < 3; ++y)
        {
            for (int x = 0; x < 3; ++x)
            {
                if (x == x2 && y == y2) continue;
                const CKVItem* other = GetItemByPanelPos(person, p2, x, y);
                if (!other || GetXingHunType(static_cast<DWORD>(other->GetInt(3))) != soulType) continue;
                OutputError(kPlacementStarErr, kPlacementSource, __LINE__, "星魂不能放入相同类型的!");
                ShowRollMsg(player, u"不能放入相同类型的星魂!", MSG_FUNC_NONE, MSG_BALL_TYPE_0, 0);
                return -1;
            }
        }
        return 1;
    }
    if (p2 == 12 && item->GetInt(30) != 0) return -77;

    const int t = GetUIItemTypeByID(excelID);
    const bool special = IsSpecialBagItem(item) != 0;
    // Free targets, the codes of the bag groups and of other targets, by group.
    struct SGroupRule
    {
        std::vector<int> free;
        int bagRefusesSpecial, specialRefusesOrdinary, other;
    };
    const std::vector<int> kCommonFree = {0, 9, 10, 11, 12, 15, 19, 20, 21, 33};
    SGroupRule rule{{}, 0, 0, -30};
    if (IsGeneralType(t))
        rule = {kCommonFree, -22, -23, -24};
    else if (t == 1 || t == 6)
        rule = {{0, 5, 6, 7, 9, 10, 11, 12, 15, 19, 20, 21, 33}, -25, -26, -27};
    else if (t == 8)
        return item->IsXingHunItem() ? 1 : -40;
    else if (IsEquipType(t))
        rule = {kCommonFree, -19, -20, -21};
    else if (InRange(t, 25, 31))
        rule = {kCommonFree, -122, -123, -124};
    else if (InRange(t, 33, 39))
        rule = {{0, 9, 10, 11, 12, 15, 19, 20, 21, 26, 33, 38, 39}, -122, -123, -124};
    else if (t == 40)
        rule = {{0, 5, 6, 7}, 0, 0, -28};
    else if (t == 41)
        rule = {{0, 5, 6, 7, 8}, 0, 0, -11};
    else if (t == 42)
        rule = {{0, 5, 6, 7}, 0, 0, -29};

    if (Holds(rule.free, p2)) return 1;
    if (rule.bagRefusesSpecial != 0)
    {
        if (IsBagPageGroup(p2)) return special ? rule.bagRefusesSpecial : 1;
        if (p2 == 2) return special ? 1 : rule.specialRefusesOrdinary;
    }

    if (IsGeneralType(t))
    {
        if (p2 == 22)
        {
            const CKVItem* held = GetItemByPanelPos(person, 22, x2, 0);
            switch (x2)
            {
                case 0:
                    if (held && held->IsActiveTalismanItem()) return -1007;
                    return item->IsTalismanItem() ? 1 : -1008;
                case 1:
                    return -1009;
                case 2:
                    return -1011;
                case 3:
                    return t == 0 ? 1 : -1012;
                case 4:
                    return t == 2 ? 1 : -1013;
                case 5:
                    return t == 2 ? 1 : -1014;
                default:
                    return rule.other;
            }
        }
        if (InList({25, 26, 27, 28, 29, 30, 31, 34, 35, 38, 51}, p2)) return WorkPanelRule(p2, x2, t, excelID);
        return rule.other;
    }
    if (t == 1 || t == 6)
    {
        if (p2 == 23) return -30;
        if (p2 == 22)
            return InRange(excelID, 480028, 480045) || InRange(excelID, 480103, 480110) ||
                           InRange(excelID, 410089, 410094) || InRange(excelID, 410103, 410104)
                       ? 1
                       : -30;
        return rule.other;
    }
    if (IsEquipType(t))
    {
        if (p2 == 3)
        {
            const int code = IsCanPlayerUseItem(person, item, x2);
            if (code != 1)
            {
                WarnCannotWear(code, player, item);
                return -12;
            }
            CAutoPanel horse = person->GetItemPanel(13);
            if (horse.get() && horse->GetHeadPosChild() && (excelID == 450027 || excelID == 450028))
            {
                ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), 13372, 29, 0, 0xFFFF, nullptr, 0);
                return -12;
            }
            if (EquipSlotType(x2) != t) return -18;
            if (t != 13 && t != 14) return 1;
            const CKVItem* left = GetItemByPanelPos(person, 3, 4, 0);
            const CKVItem* right = GetItemByPanelPos(person, 3, 5, 0);
            if (IsDoubleSlotEquipID(excelID))
            {
                if (left && right) return -13;
                return 1;
            }
            const int kind = GetItemKindByExcelID(excelID);
            if (t == 14)
            {
                const int leftKind = left ? GetItemKindByExcelID(left->GetInt(3)) : -1;
                if (kind == 4 || kind == 5) return !left || leftKind == 2 || leftKind == 3 ? 1 : -14;
                return left && (leftKind == 2 || leftKind == 3) ? -15 : 1;
            }
            const int rightID = right ? right->GetInt(3) : -1;
            const int rightKind = right ? GetItemKindByExcelID(rightID) : -1;
            if (kind == 2 || kind == 3)
                return !right || IsDoubleSlotEquipID(rightID) || rightKind == 4 || rightKind == 5 ? 1 : -16;
            return right && (rightKind == 4 || rightKind == 5) ? -17 : 1;
        }
        if (InList({25, 26, 27, 28, 29, 31, 51}, p2)) return WorkPanelRule(p2, x2, t, excelID);
        return rule.other;
    }
    if (InRange(t, 25, 31) && p2 == 13)
    {
        const int code = IsCanPlayerUseItem(person, item, x2);
        if (code != 1) return code - 1000;
        const CKVItem* mount = GetItemByPanelPos(person, 3, 9, 0);
        if (mount && (mount->GetInt(3) == 450027 || mount->GetInt(3) == 450028)) return -999;
        return HorseSlotType(x2) == t ? 1 : -125;
    }
    if (InRange(t, 33, 39) && p2 == 37)
    {
        const int code = IsCanPlayerUseItem(person, item, x2);
        if (code != 1)
        {
            WarnCannotWear(code, player, item);
            return -12;
        }
        return SoldierSlotType(x2) == t ? 1 : -125;
    }
    return rule.other;
}
