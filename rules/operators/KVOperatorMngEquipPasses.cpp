// The operator manager's passes over worn equipment: which items count at the moment (the
// equipment, horse, soldier-soul, star-plate and rune panels), and the weapon-set switch.

#include "base/math/TruncToInt.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/AutoPanel.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Monster.h"
#include "rules/items/KVItem.h"
#include "rules/items/KvItemLookups.h"
#include "rules/operators/EquipWearHelpers.h"
#include "rules/operators/EquipWearRecords.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kPassEquipPanel = 3;
constexpr int kPassHorsePanel = 13;
constexpr int kPassRunePanel = 34;
constexpr int kPassSoldierSoulPanel = 37;
constexpr int kPassFirstPlate = 40;
constexpr int kPassLastPlate = 46;
constexpr int kPassSoulTypes = 5;
constexpr int kPassPlatePairs = 8;
constexpr WORD kMsgEquipSetRequested = 13365;
constexpr WORD kMsgEquipSetCells = 13327;
}  // namespace

int CKVOperatorMng::s_nCalcAllEquipCanUseGuard = 0;
int CKVOperatorMng::s_nCalcAllFuWenCanUseGuard = 0;

int CKVOperatorMng::IsWearPos(int position)
{
    switch (position)
    {
        case 0:
        case 2:
        case 3:
        case 4:
        case 5:
        case 8:
        case 11:
        case 12:
            return 1;
        default:
            return 0;
    }
}

int CKVOperatorMng::CheckSuitStatus(CKVPerson*)
{
    return 1;
}

int CKVOperatorMng::CalcAllEquipCanUse_Priv(CKVPerson* person, int pass, int& changed)
{
    changed = 0;
    const CAutoPanel equipment = person->GetItemPanel(kPassEquipPanel);
    if (!equipment.get()) return -2;
    CKVPlayer* player = person->GetType() == KV_TYPE_PLAYER ? static_cast<CKVPlayer*>(person) : nullptr;
    const int rideKind = player ? static_cast<int>(player->GetRideItemKind()) : 0;
    const int rideState = player ? player->GetRideState() : 0;
    auto remove = [&](CKVItem* item, int position, int panel)
    {
        if (pass == 0) DoEquipEffect(person, item, position, 0, &changed, panel);
    };
    auto apply = [&](CKVItem* item, int position, int panel)
    {
        if (pass == 1) DoEquipEffect(person, item, position, 1, &changed, panel);
    };

    const CKVItem* mainHand = GetItemByPanelPos(person, kPassEquipPanel, 5, 0);
    const CKVItem* offHand = GetItemByPanelPos(person, kPassEquipPanel, 4, 0);
    const DWORD mainID = mainHand ? static_cast<DWORD>(mainHand->GetInt(3)) : 0xFFFFFFFFu;
    const DWORD offID = offHand ? static_cast<DWORD>(offHand->GetInt(3)) : 0xFFFFFFFFu;
    CKVItem* setAside[2] = {nullptr, nullptr};
    int setAsideCount = 0;
    for (CKVItem* item : WornItems(equipment.get()))
    {
        const int position = item->GetInt(39);
        const bool usable = IsCanPlayerUseItem(person, item, position) == 1;
        if (position == 11 || position == 12)
        {
            remove(item, position, kPassEquipPanel);
        }
        else if (position == 9)
        {
            if (usable && rideState != 0)
                apply(item, position, kPassEquipPanel);
            else
                remove(item, position, kPassEquipPanel);
        }
        else if (position == 4 || position == 5)
        {
            if ((position == 4 && mainHand && IsDoubleSlotEquipID(static_cast<int>(mainID))) ||
                (rideState != 0 && (rideKind != 0 || !IsCanUsedWeaponStateInRide(mainID, offID))) || !usable)
            {
                remove(item, position, kPassEquipPanel);
            }
            else if (WearPairGroup(item->GetInt(3)) != 0)
            {
                if (setAsideCount < 2) setAside[setAsideCount++] = item;
            }
            else
            {
                apply(item, position, kPassEquipPanel);
            }
        }
        else if (usable)
        {
            apply(item, position, kPassEquipPanel);
        }
        else
        {
            remove(item, position, kPassEquipPanel);
        }
    }
    const bool paired =
        setAsideCount == 2 && WearPairGroup(setAside[0]->GetInt(3)) == WearPairGroup(setAside[1]->GetInt(3));
    for (int i = 0; i < setAsideCount; ++i)
    {
        if (paired)
            apply(setAside[i], setAside[i]->GetInt(39), kPassEquipPanel);
        else
            remove(setAside[i], setAside[i]->GetInt(39), kPassEquipPanel);
    }

    const CAutoPanel horse = person->GetItemPanel(kPassHorsePanel);
    if (!horse.get()) return -3;
    for (CKVItem* item : WornItems(horse.get()))
    {
        const int position = item->GetInt(39);
        if (rideState == 1 && (rideKind == 0 || position == 8) && IsCanPlayerUseItem(person, item, position) == 1)
            apply(item, position, kPassHorsePanel);
        else
            remove(item, position, kPassHorsePanel);
    }

    const CAutoPanel soldierSoul = person->GetItemPanel(kPassSoldierSoulPanel);
    if (!soldierSoul.get()) return -3;
    for (CKVItem* item : WornItems(soldierSoul.get()))
    {
        const int position = item->GetInt(39);
        if (pass == 0)
            remove(item, position, kPassEquipPanel);
        else if (IsCanPlayerUseItem(person, item, position) == 1)
            apply(item, position, kPassEquipPanel);
    }

    for (int plate = kPassFirstPlate; plate <= kPassLastPlate; ++plate)
        CalcAllEquipCanUse_XingHun(person, pass, changed, plate);

    person->AddSoldierSoulSuitEffect();
    person->AddJewelrySetSuitEffect();
    if (player && player->UpdateSuitInfo()) changed = 1;
    return 1;
}

int CKVOperatorMng::CalcAllEquipCanUse_XingHun(CKVPerson* person, int pass, int& changed, int panel)
{
    if (pass == 0) return -6;
    if (!person) return -1;
    const CAutoPanel plate = person->GetItemPanel(panel);
    if (!plate.get()) return -3;
    bool seen[kPassSoulTypes + 1] = {};
    int types = 0;
    int smallest = 9999;
    for (CKVItem* soul : WornItems(plate.get()))
    {
        const int type = GetXingHunType(static_cast<DWORD>(soul->GetInt(3)));
        if (type >= 1 && type <= kPassSoulTypes && !seen[type])
        {
            seen[type] = true;
            ++types;
            DoEquipEffect(person, soul, soul->GetInt(39), 1, &changed, panel);
        }
        const int row = g_XingHunUpdateTable.FindLn(0, soul->GetInt(3));
        if (row < 0) return 0;
        int level = 0;
        g_XingHunUpdateTable.GetIntValue(row, 1, level, 0);
        if (level < smallest) smallest = level;
    }
    if (types != kPassSoulTypes) return 1;
    const int key = GetXingPanEffectEcxleID(panel - kPassFirstPlate + 1, smallest);
    if (key == -1) return 1;
    const int row = g_XingPanDataTable.FindLn(0, key);
    if (row < 0) return 0;
    for (int pair = 0; pair < kPassPlatePairs; ++pair)
    {
        int effectID = -1;
        int level = -1;
        g_XingPanDataTable.GetIntValue(row, 3 + 2 * pair, effectID, -1);
        g_XingPanDataTable.GetIntValue(row, 4 + 2 * pair, level, -1);
        if (effectID == -1 || level == -1) break;
        SetMonsterSubEffect(person, effectID, level, 1, 1, 1, -1.0f, 1);
    }
    return 1;
}

int CKVOperatorMng::CalcAllFuWenCanUse_Priv(CKVPerson* person, int pass, int& changed)
{
    changed = 0;
    const CAutoPanel runes = person->GetItemPanel(kPassRunePanel);
    if (!runes.get()) return -2;
    for (CKVItem* rune : WornItems(runes.get()))
        DoEquipEffect(person, rune, rune->GetInt(39), pass == 1 ? 1 : 0, &changed, kPassRunePanel);
    if (person->GetType() == KV_TYPE_PLAYER && static_cast<CKVPlayer*>(person)->UpdateSuitInfo()) changed = 1;
    return 1;
}

int CKVOperatorMng::DoChangeEquip(DWORD playerID, int flag)
{
    if (!flag) return 0;
    CKVPlayer* player = GetPlayerByCRID(static_cast<int>(playerID));
    if (!player) return 0;
    const int requested = player->GetEquipChangePos();
    if (requested != 1 && requested != 2) return 0;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgEquipSetRequested,
                                       static_cast<WORD>(requested), 0xFFFF, 0xFFFF, nullptr, 0);
    if (player->GetInt(205) == requested) return 0;
    const CAutoPanel equipment = player->GetItemPanel(kPassEquipPanel);
    if (!equipment.get()) return 0;

    player->SetInt(205, requested);
    for (CKVItem* item : WornItems(equipment.get()))
    {
        switch (item->GetInt(39))
        {
            case 4:
                item->SetInt(39, 11);
                break;
            case 11:
                item->SetInt(39, 4);
                break;
            case 5:
                item->SetInt(39, 12);
                break;
            case 12:
                item->SetInt(39, 5);
                break;
            default:
                break;
        }
    }
    CalcAllEquipCanUse(player, 0, nullptr, -1);

    const int positions[4] = {5, 4, 12, 11};
    SEquipChangeCells cells{};
    for (int i = 0; i < 4; ++i)
    {
        cells.dwCell[i][0] = kPassEquipPanel;
        cells.dwCell[i][1] = static_cast<uint32_t>(positions[i]);
    }
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), kMsgEquipSetCells, 4, 0xFFFF, 0xFFFF, &cells,
                                       sizeof(cells));
    for (const int position : positions) SendUpdateItemInfoMsg(player, kPassEquipPanel, position, 0, 0);
    return 1;
}

void CKVOperatorMng::ChangePlayerGSEquipItem(DWORD objectID)
{
    CKVPlayer* player = GetPlayerByCRID(static_cast<int>(objectID));
    if (!player) return;
    if (player->GetEquipChangePos() != player->GetInt(205)) DoChangeEquip(static_cast<DWORD>(player->ID()), 1);
    player->ChangeGSEquipItem();
}
