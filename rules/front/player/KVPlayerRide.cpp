#include <cstdint>

#include "rules/data/FSDExcelTable.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"

namespace
{
constexpr int kRideEquipPanel = 3;
constexpr int kRideMountPos = 9;
constexpr int kRideHorsePanel = 13;
constexpr int kRideFoodPos = 8;
constexpr WORD kMsgRideState = 1056;
// Property changes of the movement values, in the order they are announced.
constexpr int kRideMoveProps[] = {25, 23, 27, 28};
constexpr int kPropOnlyRun = 133;

CKVItem* RideItemAt(CKVPlayer* player, int panel, int pos)
{
    return CKVOperatorMng::GetItemByPanelPos(player, panel, pos, 0);
}

// Attribute 107 of the two horse equipment items and the mount.
void MarkRideItems(CKVPlayer* player, CKVItem* mount, int value)
{
    for (int pos : {6, 7})
        if (CKVItem* item = RideItemAt(player, kRideHorsePanel, pos)) item->SetInt(107, value);
    if (mount) mount->SetInt(107, value);
}

void AnnounceRideMove(CKVPlayer* player)
{
    for (int prop : kRideMoveProps) SendPropChangeMsg(prop, player->GetActorCRID());
}

int RideTableInt(CFSDExcelTable& table, int row, int col)
{
    int value = 0;
    table.Get(row, col, value, 0);
    return value;
}

CKVPerson* CompanionOfType(int crid, int personType)
{
    CKVPerson* person = CKVOperatorMng::GetPersonByCRID(crid);
    return person && person->GetPersonType() == personType ? person : nullptr;
}
}  // namespace

int CKVPlayer::IsPlayerHaveHorse()
{
    return RideItemAt(this, kRideEquipPanel, kRideMountPos) ? 1 : 0;
}

void CKVPlayer::SetPlayerOnlyRun(float seconds)
{
    const bool wasRunning = GetInt(201) > 0;
    if (seconds >= 1.0f)
    {
        SetInt(201, seconds >= 2147483647.0f ? INT32_MAX : static_cast<int>(seconds));
        if (GetInt(110) != 2) SetInt(110, 1);
        if (!wasRunning) SendPropChangeMsg(kPropOnlyRun, GetActorCRID());
    }
    else if (wasRunning)
    {
        SetInt(201, 0);
        if (GetInt(110) != 2) SetInt(110, 0);
        SendPropChangeMsg(kPropOnlyRun, GetActorCRID());
    }
}

void CKVPlayer::PlayerOnlyRunTimeDown(int seconds)
{
    if (seconds < 0)
    {
        SetPlayerOnlyRun(0.0f);
        return;
    }
    SetPlayerOnlyRun(static_cast<float>(static_cast<int64_t>(GetInt(201)) - seconds));
}

void CKVPlayer::DealRideState(ENUM_RIDE_STATE request, int notify)
{
    if (request == GetInt(200)) return;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (request == RIDE_STATE_FOOT)
    {
        DelStatusAndEffectOnChangeHorse(0);
        SetInt(200, 0);
        if (notify)
        {
            int words[3] = {GetActorCRID(), 0, -1};
            SendHostMessage(kMsgRideState, words, 3);
        }
        return;
    }
    CKVItem* mount = RideItemAt(this, kRideEquipPanel, kRideMountPos);
    if (request == RIDE_STATE_RIDE)
    {
        if (!CKVOperatorMng::IsPersonCanRide(GetActorCRID())) return;
        SetInt(200, 1);
        if (!mount || !mng || mng->IsCanPlayerUseItem(this, mount, kRideMountPos) != 1 || mount->GetInt(25) <= 0 ||
            mount->GetInt(3) == -1)
        {
            SetInt(200, 0);
            return;
        }
        DelStatusAndEffectOnChangeHorse(1);
        MarkRideItems(this, mount, 1);
        mng->CalcAllEquipCanUse(this, 0, nullptr, -1);
        const int row = g_RideItemExtraAttribTable.FindLn(0, mount->GetInt(3));
        if (row >= 0)
        {
            SetInt(46, RideTableInt(g_RideItemExtraAttribTable, row, 21));
            SetInt(11, RideTableInt(g_RideItemExtraAttribTable, row, 22));
            SetInt(47, RideTableInt(g_RideItemExtraAttribTable, row, 23));
            SetInt(45, 1);
            AnnounceRideMove(this);
        }
        if (notify)
        {
            int words[3] = {GetActorCRID(), 1, mount->GetInt(3)};
            SendHostMessage(kMsgRideState, words, 3);
        }
        return;
    }
    if (request == RIDE_STATE_FOOT_VALUES)
    {
        MarkRideItems(this, mount, 0);
        if (mng) mng->CalcAllEquipCanUse(this, 0, nullptr, -1);
        const int row = g_PlayerTable.FindLn(66, GetInt(0));
        if (row >= 0)
        {
            SetInt(46, RideTableInt(g_PlayerTable, row, 67));
            SetInt(11, RideTableInt(g_PlayerTable, row, 24));
            SetInt(47, RideTableInt(g_PlayerTable, row, 26));
            SetInt(45, 0);
            AnnounceRideMove(this);
        }
    }
}

float CKVPlayer::GetStaminaExpend(float seconds)
{
    if (GetInt(200) != 0)
    {
        if (seconds < 0.0f) seconds = 0.0f;
        const CKVItem* mount = RideItemAt(this, kRideEquipPanel, kRideMountPos);
        const int row = g_RideItemExtraAttribTable.FindLn(0, mount ? mount->GetInt(3) : -1);
        if (row >= 0)
        {
            float rate = 0.0f;
            g_RideItemExtraAttribTable.Get(row, 24, rate, 0.0f);
            return rate * seconds;
        }
    }
    return CKVPerson::GetStaminaExpend(seconds);
}

void CKVPlayer::AddHorseWearForFood()
{
    CKVItem* food = RideItemAt(this, kRideHorsePanel, kRideFoodPos);
    CKVItem* mount = RideItemAt(this, kRideEquipPanel, kRideMountPos);
    if (!food || food->GetInt(25) <= 0 || !mount) return;
    const int excelID = mount->GetInt(3);
    if (excelID == 450022 || excelID == 450003 || excelID == 450028) return;
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || mount->GetInt(25) >= mount->GetWearMax()) return;
    mng->ReduceEquipWear(this, mount, -food->GetInt(18), kRideEquipPanel, 0);
    mng->ReduceEquipWear(this, food, 1, kRideHorsePanel, 0);
}

CKVPerson* CKVPlayer::GetHorse()
{
    return CompanionOfType(GetInt(199), 6);
}

CKVPerson* CKVPlayer::GetHero()
{
    return CompanionOfType(GetInt(198), 5);
}

CKVPerson* CKVPlayer::GetSummon()
{
    return CompanionOfType(GetInt(202), 4);
}
