// The operator manager's item panel rules.

#include <vector>

#include "base/log/ErrorReport.h"
#include "base/log/OperaLog.h"
#include "base/math/TruncToInt.h"
#include "rules/data/LevelLookups.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/items/KVFunc_ItemUse.h"
#include "rules/items/ItemGuidText.h"
#include "rules/items/KVItem.h"
#include "rules/items/KVItemMng.h"
#include "rules/items/checks/KVCheckFunc_ItemCheck.h"
#include "rules/items/checks/KVCheckFunc_ItemValue.h"
#include "rules/operators/EquipWearHelpers.h"
#include "rules/operators/EquipWearRecords.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/RuleHelpers.h"

namespace
{
constexpr const char* kOperatorMngItemsSource = "KVOperatorMng";
constexpr DWORD kOperatorMngItemsErr = 0xE0010000u;
constexpr int kEquipRequestCount = 17;
constexpr int kInlaidRequests = 3;
constexpr int kMountSlot = 9;
constexpr unsigned kArrowBagPages = 4;
constexpr int kWearEquipPanel = 3;
constexpr int kWearHorsePanel = 13;
constexpr int kWearRunePanel = 34;
constexpr int kWearSoldierSoulPanel = 37;
constexpr WORD kMsgItemWear = 13326;
constexpr DWORD kWearLostItemCode = 0xE0010015u;
constexpr auto kOperaLogWear = static_cast<ENUM_OPERA_LOG_TYPE>(10016);
// The passes of a recalculation repeat until they change nothing; a pass that kept reporting
// changes would otherwise hold the logic thread for ever.
constexpr int kEquipPassRepeatMax = 64;

// The wear less the amount, held to 0 .. maximum.
int WornValue(int wear, int amount, int maximum)
{
    int64_t next = static_cast<int64_t>(wear) - amount;
    if (next > maximum) next = maximum;
    if (next < 0) next = 0;
    return static_cast<int>(next);
}

// Items that wear in every activity state and under the wear protection.
bool IsWearExemptItem(int excelID)
{
    return excelID == 7200014 || excelID == 7200015 || excelID == 444074 || excelID == 444075;
}

// The wear a causing object adds to a hit: the extra wear of its effect type 74.
float CausedWear(const CKVObject* other)
{
    if (other->GetType() != KV_TYPE_PERSON && other->GetType() != KV_TYPE_PLAYER) return 0.0f;
    return static_cast<const CKVPerson*>(other)->GetEffectPlainValue(74);
}

// Runs the passes by mode (-1 removing, 0 removing then applying, 1 applying), each while it
// answers 1 and reports a change.
template <class Pass>
void RunEquipCanUsePasses(int mode, Pass pass)
{
    auto repeat = [&pass](int which)
    {
        for (int round = 0; round < kEquipPassRepeatMax; ++round)
        {
            int changed = 0;
            if (pass(which, changed) != 1 || !changed) return;
        }
    };
    if (mode == -1 || mode == 0) repeat(0);
    if (mode == 0 || mode == 1) repeat(1);
}

// Panels whose items take one cell of row 0 by their column.
bool IsSlotPanel(int panel)
{
    switch (panel)
    {
        case 13:
        case 24:
        case 25:
        case 26:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 34:
        case 35:
        case 36:
        case 38:
        case 51:
            return true;
        default:
            return false;
    }
}

bool IsLeaving(const int32_t* moves, int count, int panel, int x, int y)
{
    for (int i = 0; moves && i < count; ++i)
    {
        const int32_t* move = moves + 6 * i;
        if (move[0] == panel && move[1] == x && move[2] == y) return true;
    }
    return false;
}
}  // namespace

int IsDoubleSlotEquipID(int excelID)
{
    const int kind = GetItemKindByExcelID(excelID);
    return (kind >= 21 && kind <= 27) || (kind >= 34 && kind <= 40) || kind == 43 ? 1 : 0;
}

int CKVOperatorMng::FillExistItemPos(CKVPerson* person, int panel, PanelGrid* grid, const int32_t* moves, int count)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER || !grid) return 0;
    if (panel >= 5 && panel <= 7) return 1;
    const CAutoPanel items = person->GetItemPanel(panel);
    const CKVChildren* list = items.get();
    if (!list) return 0;
    int32_t(&cells)[GRID_SIZE][GRID_SIZE] = *grid;
    for (POSITION pos = list->GetHeadPosChild(); pos;)
    {
        CKVItem* item = GetItemByID(list->GetNextChild(pos));
        if (!item) continue;
        const int x = item->GetInt(39);
        const int y = item->GetInt(40);
        if (IsLeaving(moves, count, panel, x, y)) continue;
        auto [w, h] = GetItemCellSize(item->GetInt(27));
        if (panel == 35) w = h = 1;
        if (x < 0 || y < 0 || x + w > GRID_SIZE || y + h > GRID_SIZE)
        {
            const auto* player = static_cast<const CKVPlayer*>(person);
            OutputError(
                kOperatorMngItemsErr, kOperatorMngItemsSource, __LINE__,
                "FillExistItemPos中物品占格有问题，超出范围,PlayerGID<%d>,UID<%d>,ItemID<%d>,X<%d>,Y<%d>,W<%d>,H<%d>,"
                "P<%d>",
                player->IDGlobal(), static_cast<int>(player->IDUser()), item->GetInt(3), x, y, w, h, panel);
            continue;
        }
        if (panel == UI_PANEL_MOUSE)
        {
            cells[0][0] = 1;
        }
        else if (panel == UI_PANEL_EQUIPMENT_1)
        {
            cells[0][x] = 1;
            if ((x == 5 || x == 12) && IsDoubleSlotEquipID(item->GetInt(3))) cells[0][x - 1] = 1;
        }
        else if (IsSlotPanel(panel))
        {
            cells[0][x] = 1;
        }
        else if (panel != 23)
        {
            for (int r = y; r < y + h; ++r)
                for (int c = x; c < x + w; ++c) cells[r][c] = 1;
        }
    }
    return 1;
}

int CKVOperatorMng::CalcAllEquipCanUse(CKVPerson* person, int mode, CKVItem* item, int position)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER) return -1;
    if (!CAutoPanel(person->GetItemPanel(kWearEquipPanel)).get()) return -2;
    if (s_nCalcAllEquipCanUseGuard) return -1000;
    s_nCalcAllEquipCanUseGuard = 1;
    if (item) DoEquipEffect(person, item, position >= 1 ? position : item->GetInt(39), 0, nullptr, kWearEquipPanel);
    RunEquipCanUsePasses(
        mode, [this, person](int pass, int& changed) { return CalcAllEquipCanUse_Priv(person, pass, changed); });
    static_cast<CKVPlayer*>(person)->CheckEquipItemChange(0, 0);
    s_nCalcAllEquipCanUseGuard = 0;
    return 1;
}

int CKVOperatorMng::CalcAllFuWenCanUse(CKVPerson* person, int mode, CKVItem*, int)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER) return -1;
    if (!CAutoPanel(person->GetItemPanel(kWearRunePanel)).get()) return -2;
    if (s_nCalcAllFuWenCanUseGuard) return -1000;
    s_nCalcAllFuWenCanUseGuard = 1;
    RunEquipCanUsePasses(
        mode, [this, person](int pass, int& changed) { return CalcAllFuWenCanUse_Priv(person, pass, changed); });
    static_cast<CKVPlayer*>(person)->CheckEquipItemChange(0, 0);
    s_nCalcAllFuWenCanUseGuard = 0;
    return 1;
}

int CKVOperatorMng::ModifyTalismanEffect(CKVPerson* person, CKVItem* item, int operation)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER) return -1;
    auto* player = static_cast<CKVPlayer*>(person);
    if (operation == 1 || operation == -1)
    {
        if (!item || item->GetType() != KV_TYPE_ITEM) return -2;
        if (!item->IsTalismanItem()) return -3;
    }
    if (operation == -1)
    {
        person->DelPersonItemEffect(item);
    }
    else if (operation == 1)
    {
        const int type = item->GetTalismanItemType();
        const bool free = type == -1 || type == -2;
        if (!free && !(item->IsActiveTalismanItem() &&
                       player->GetActiveTalismanItemCount() < gFormulaParaSet.MaxWorkingAmuletNumber))
        {
            item->SetTalismanItemActive(0);
            return -5;
        }
        if (!person->AddPersonItemEffect(item, nullptr, 6, -1))
        {
            item->SetTalismanItemActive(0);
            return -7;
        }
        if (!person->DoPersonSubEffect(0.0f, -1.0f, -1.0f, item->GetHeroStar()))
        {
            person->DelPersonItemEffect(item);
            item->SetTalismanItemActive(0);
            return -6;
        }
    }
    else if (operation != 0)
    {
        return -4;
    }
    CalcAllEquipCanUse(person, operation, nullptr, -1);
    return 0;
}

int CKVOperatorMng::RefreshAllEquipEffect(CKVPerson* person)
{
    if (!person) return -2;
    CKVPlayer* player = person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
    const CAutoPanel equipment = person->GetItemPanel(kWearEquipPanel);
    if (!equipment.get()) return -2;
    auto refresh = [this, person](CKVItem* item, int position, int panel)
    {
        DoEquipEffect(person, item, position, 0, nullptr, panel);
        DoEquipEffect(person, item, position, 1, nullptr, panel);
    };
    const bool riding = player && player->GetRideState() != 0;
    const int rideKind = player ? static_cast<int>(player->GetRideItemKind()) : 0;
    CKVItem* mainHand = GetItemByPanelPos(person, kWearEquipPanel, 5, 0);
    CKVItem* offHand = GetItemByPanelPos(person, kWearEquipPanel, 4, 0);
    const int mainID = mainHand ? mainHand->GetInt(3) : -1;
    const int offID = offHand ? offHand->GetInt(3) : -1;
    CKVItem* setAside[2] = {nullptr, nullptr};
    int setAsidePosition[2] = {0, 0};
    int setAsideCount = 0;
    for (CKVItem* item : WornItems(equipment.get()))
    {
        const int position = item->GetInt(39);
        if (position == 11 || position == 12) continue;
        const bool usable = IsCanPlayerUseItem(person, item, position) == 1;
        if (position == 9)
        {
            if (usable && riding) refresh(item, position, kWearEquipPanel);
            continue;
        }
        if (position == 4 || position == 5)
        {
            if (position == 4 && mainHand && IsDoubleSlotEquipID(mainID)) continue;
            if (riding &&
                (rideKind != 0 || !IsCanUsedWeaponStateInRide(static_cast<DWORD>(mainID), static_cast<DWORD>(offID))))
                continue;
            if (!usable) continue;
            if (WearPairGroup(item->GetInt(3)) != 0)
            {
                if (setAsideCount < 2)
                {
                    setAside[setAsideCount] = item;
                    setAsidePosition[setAsideCount++] = position;
                }
                continue;
            }
            refresh(item, position, kWearEquipPanel);
            continue;
        }
        if (usable) refresh(item, position, kWearEquipPanel);
    }
    if (setAsideCount == 2 && WearPairGroup(setAside[0]->GetInt(3)) == WearPairGroup(setAside[1]->GetInt(3)))
        for (int i = 0; i < 2; ++i) refresh(setAside[i], setAsidePosition[i], kWearEquipPanel);

    const CAutoPanel soldierSoul = person->GetItemPanel(kWearSoldierSoulPanel);
    if (!soldierSoul.get()) return -2;
    for (CKVItem* item : WornItems(soldierSoul.get()))
        if (IsCanPlayerUseItem(person, item, item->GetInt(39)) == 1) refresh(item, item->GetInt(39), kWearEquipPanel);
    if (player)
    {
        player->UpdateSuitInfo();
        player->CheckEquipItemChange(0, 0);
    }
    return 1;
}

int CKVOperatorMng::SendItemWearMsg(CKVPerson* person, CKVItem* item, int panel)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER || !item) return 0;
    SItemWearMsg record{};
    record.dwActorCRID = static_cast<uint32_t>(person->GetActorCRID());
    record.dwExcelID = static_cast<uint32_t>(item->GetInt(3));
    record.dwWear = static_cast<uint32_t>(item->GetInt(25));
    record.dwSocketCount = 3;
    record.fIntensity = item->GetFloat(72);
    for (uint32_t socket = 0; socket < 3; ++socket)
    {
        record.Sockets[socket].dwIndex = socket;
        record.Sockets[socket].dwExcelID = 0xFFFFFFFFu;
    }
    for (POSITION pos = item->GetHeadPosChild(); pos;)
    {
        const CKVItem* gem = GetItemByID(item->GetNextChild(pos));
        if (!gem) continue;
        const int socket = gem->GetInt(39);
        if (socket < 0 || socket > 2) continue;
        SItemWearSocket& entry = record.Sockets[socket];
        entry.dwPresent = 1;
        entry.dwExcelID = static_cast<uint32_t>(gem->GetInt(3));
        entry.nWear = gem->GetInt(25);
        entry.fIntensity = gem->GetFloat(72);
    }
    if (!gpKVCmdCentral) return 1;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, static_cast<CKVPlayer*>(person)->IDNet(), kMsgItemWear,
                                       static_cast<WORD>(panel), static_cast<WORD>(item->GetInt(39)),
                                       static_cast<WORD>(item->GetInt(40)), &record, sizeof(record));
    return 1;
}

int CKVOperatorMng::ReduceEquipWear(CKVPerson* person, CKVItem* item, int amount, int panel, int protect)
{
    if (!person || !item) return -1;
    const int excelID = item->GetInt(3);
    const int uiType = GetUIItemTypeByID(excelID);
    CKVPlayer* player = person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
    if (item->GetInt(99) == 0 && uiType != 17 && amount > 0 && uiType != 31 && (item->GetInt(107) & 2) == 0) return 0;

    bool spareItem = false;
    if (amount > 0)
    {
        const int scene = person->GetInt(1);
        if (scene == 249 || scene == 253) return 1;
        const int state = static_cast<int>(GetRandActivityState());
        if (uiType == 17 || uiType == 31)
        {
            if (state == 7) return 1;
        }
        else if (item->IsPickaxe())
        {
            if (state == 1) return 1;
        }
        else if (state == 6 && !(player && player->IsStimulationState(2)) && !IsWearExemptItem(excelID))
        {
            return 1;
        }
        int weekday = -1;
        spareItem = IsReduceEquipWear(weekday) != 0;
        if (weekday == 0) return 1;
        if (player && player->GetForbReduceWear() != 0 && !IsWearExemptItem(excelID)) return 1;
    }

    const int oldWear = item->GetInt(25);
    if (oldWear < 1 && amount >= 0) return 1;
    bool tell = false;
    bool wornOut = false;
    if (!(protect && item->GetInt(107) == 1) && !(spareItem && uiType != 17))
    {
        const int newWear = WornValue(oldWear, amount, item->GetWearMax());
        item->SetInt(25, newWear);
        tell = GetClientWear(oldWear) != GetClientWear(newWear);
        wornOut = newWear == 0;
    }

    if (item->IsHaveBeset())
    {
        std::vector<CKVItem*> dropped;
        for (POSITION pos = item->GetHeadPosChild(); pos;)
        {
            CKVItem* gem = GetItemByID(item->GetNextChild(pos));
            if (!gem || gem->GetInt(107) != 0) continue;
            const int gemWear = gem->GetInt(25);
            if (gemWear <= 0) continue;
            const int next = WornValue(gemWear, amount, gem->GetWearMax());
            gem->SetInt(25, next);
            if (GetClientWear(gemWear) != GetClientWear(next)) tell = true;
            if (next != 0) continue;
            if (gem->GetInt(33) != 0)
                person->DelPersonItemEffect(gem);
            else
                dropped.push_back(gem);
        }
        for (CKVItem* gem : dropped) person->DropBesetItem(item, gem, 1, 1);
    }

    if (player && tell) SendItemWearMsg(person, item, panel);
    if (!wornOut) return 1;
    if (item->GetInt(33) == 0)
    {
        OutputOperaLog(kOperaLogWear, person, item, kOperatorMngItemsSource, __LINE__, 0);
        int reported = excelID;
        if (static_cast<DWORD>(reported) == gFormulaParaSet.ItemInvalidExcelID) reported = item->GetInt(100);
        char guidText[37];
        ItemGuidText(item->GetItemGUID(), guidText);
        OutPutloseItemLog(kWearLostItemCode, kOperatorMngItemsSource, __LINE__,
                          "读取角色<%d>文件疑似丢失道具  面板号 = %d, 道具ID:<%d>, 道具GUID:<%s>", 1001, 0, reported,
                          guidText);
        if (CKVItemMng::m_pKVItemMng) CKVItemMng::m_pKVItemMng->DelItem(person, item, 0xFFFF);
    }
    else
    {
        CalcAllEquipCanUse(person, -1, item, -1);
    }
    return 1;
}

int CKVOperatorMng::CalculateEquipWear(CKVPerson* person, int kind, CKVObject* other)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER) return -1;
    auto* player = static_cast<CKVPlayer*>(person);
    if (!CAutoPanel(person->GetItemPanel(kWearEquipPanel)).get()) return -1;
    int base = 0;
    int armour = 0;
    if (other && other != person)
    {
        base = TruncToInt32(CausedWear(other));
        const float reinforce = player->GetReinforce(REINFORCE_KIND_1);
        armour = reinforce > 0.0001f ? TruncToInt32((100.0f - reinforce) * static_cast<float>(base) * 0.01f) : base;
    }
    auto wear = [this, person](int panel, int position, int amount, int protect)
    {
        if (CKVItem* item = GetItemByPanelPos(person, panel, position, 0))
            ReduceEquipWear(person, item, amount, panel, protect);
    };
    if (kind == 2)
    {
        for (int position : {0, 2, 3, 8}) wear(kWearEquipPanel, position, armour + 1, 1);
        if (player->GetRideState() != 0)
        {
            wear(kWearEquipPanel, 9, gFormulaParaSet.HorseWearReduceOnHit + base, 0);
            for (int position : {0, 1, 3, 4, 5}) wear(kWearHorsePanel, position, base + 1, 1);
        }
    }
    else if (kind == 3)
    {
        wear(kWearEquipPanel, 4, base + 1, 1);
    }
    return 1;
}

int CKVOperatorMng::IsCanPlayerUseItem(CKVPerson* player, CKVItem* item, int position)
{
    if (!player || !item || player->GetType() != KV_TYPE_PLAYER) return -1;
    int32_t request[kEquipRequestCount] = {};
    request[0] = player->GetInt(3) - player->GetEffectNeedReduce(10);
    request[1] = player->GetInt(157) - player->GetEffectNeedReduce(11) + player->GetInt(60);
    request[2] = player->GetInt(160) - player->GetEffectNeedReduce(12) + player->GetInt(61);
    request[3] = player->GetInt(158) - player->GetEffectNeedReduce(13) + player->GetInt(63);
    request[4] = player->GetInt(159) - player->GetEffectNeedReduce(14) + player->GetInt(62);
    request[5] = player->GetInt(137);
    request[6] = player->GetInt(26);
    request[7] = player->GetInt(173);
    const int wear = item->GetInt(25);
    request[8] = wear < 1 && position == kMountSlot ? 1 : wear;
    request[9] = item->GetInt(14);
    request[10] = item->GetInt(10);
    request[11] = item->GetInt(13);
    request[12] = item->GetInt(12);
    request[13] = item->GetInt(11);
    if (item->IsHaveBeset())
    {
        int inlaid = 0;
        for (POSITION pos = item->GetHeadPosChild(); pos && inlaid < kInlaidRequests;)
            if (const CKVItem* gem = GetItemByID(item->GetNextChild(pos))) request[14 + inlaid++] = gem->GetInt(14);
    }
    int code = 1;
    return EX_IsCanEquip(item->GetInt(3), request, kEquipRequestCount, code) ? 1 : code - 100;
}

int CKVOperatorMng::AutoSupplyArrow(CKVPerson* person, CKVItem* arrows)
{
    if (!person || person->GetType() != KV_TYPE_PLAYER || !arrows) return 0;
    const int excelID = arrows->GetInt(3);
    if (excelID == -1) return 0;
    auto* player = static_cast<CKVPlayer*>(person);
    ENUM_UI_PANEL bags[kArrowBagPages];
    const unsigned bagCount = player->GetItemPanelArray(UI_PANEL_ITEM_1, bags, kArrowBagPages, 0);
    ENUM_UI_PANEL special[kArrowBagPages];
    const unsigned specialCount = player->GetItemPanelArray(UI_PANEL_ITEM_SPECIAL, special, kArrowBagPages, 0);
    std::vector<int> pages(bags, bags + bagCount);
    pages.insert(pages.end(), special, special + specialCount);

    CKVItem* found = nullptr;
    int foundPanel = -1;
    for (const int page : pages)
    {
        const CAutoPanel handle = player->GetItemPanel(page);
        const CKVChildren* list = handle.get();
        if (!list) continue;
        for (POSITION pos = list->GetHeadPosChild(); pos;)
        {
            CKVItem* item = GetItemByID(list->GetNextChild(pos));
            if (!item || item == arrows || item->GetInt(3) != excelID) continue;
            if (!found || item->GetInt(97) < found->GetInt(97))
            {
                found = item;
                foundPanel = page;
            }
        }
    }
    if (!found) return 0;
    DoUniteItem(person, found, foundPanel, arrows, UI_PANEL_EQUIPMENT_1);
    return 1;
}

int CKVOperatorMng::IsExtraBesetEquip(DWORD excelID) const
{
    for (DWORD id : m_ExtraBesetEquipList)
        if (id == excelID) return 1;
    return 0;
}
