// Mining: the start on a mine, the cycles counted in three-second steps, the pickaxe's wear,
// the mine's trait draw and the item it may give, and the end with its reason.
#include <vector>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/items/ItemPacks.h"
#include "rules/data/schemas/TaskTables.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/hirelings/MineTraitPick.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/operators/KVOperatorMng.h"
#include "win32/crt.h"

namespace
{
constexpr const char* kMiningSource = "KVPlayerMining.cpp";
constexpr WORD kMsgMiningEnd = 1086;
constexpr int kPropMining = 158;
constexpr int kPropExpChange = 4;
constexpr int kExpPickaxe = 580003;

CKVItem* WeaponCellItem(CKVPlayer& player)
{
    return CKVOperatorMng::GetItemByPanelPos(&player, 3, 5, 0);
}

// Whether the mine cycle gives anything by its chance.
bool CycleGives(float chance)
{
    if (chance <= 0.0f) return false;
    if (chance >= 1.0f) return true;
    return static_cast<float>(msvc_rand()) / 32767.0f < chance;
}

// The special pickaxe's no-drop list holds the item.
bool NoDropForPickaxe(int pickaxeExcelID, int itemID)
{
    for (const SSpecialPickaxe& pickaxe : gFormulaParaSet.SpecialPickaxe)
    {
        if (pickaxe.nItemID != pickaxeExcelID) continue;
        for (int32_t id : pickaxe.NoDropMiningID)
            if (id == itemID) return true;
    }
    return false;
}
}  // namespace

int CKVPlayer::IfCanMining(CKVPerson*)
{
    if (IsHaveKill() || GetInt(98) != 0) return 0;
    const CKVItem* pickaxe = WeaponCellItem(*this);
    if (!pickaxe || !pickaxe->IsPickaxe()) return 0;
    return pickaxe->GetInt(25) > 0 ? 1 : 0;
}

void CKVPlayer::BeginMining(CKVPerson* mine)
{
    if (!mine || static_cast<DWORD>(mine->ID()) == m_dwMiningWhat) return;
    m_nMiningTimeLeft = gFormulaParaSet.MiningCycleTime;
    m_dwMiningWhat = static_cast<DWORD>(mine->ID());
    SetInt(184, 1);
    mine->SetMiningPlayer(IDGlobal());
    SendPropChangeMsg(kPropMining, GetActorCRID());
}

void CKVPlayer::EndMining(int reason)
{
    if (GetInt(184) == 0) return;
    if (CKVPerson* mine = CKVOperatorMng::GetPersonByCRID(static_cast<int>(m_dwMiningWhat))) mine->ClrMiningPlayer();
    m_nMiningTimeLeft = -1;
    m_dwMiningWhat = 0xFFFFFFFFu;
    SetInt(184, 0);
    int words[3] = {GetActorCRID(), 0, reason};
    SendHostMessage(kMsgMiningEnd, words, 3);
}

void CKVPlayer::ReduceMiningTime(int seconds)
{
    const int cycle = gFormulaParaSet.MiningCycleTime;
    if (GetInt(184) == 0 || m_nMiningTimeLeft < 0 || m_nMiningTimeLeft > cycle) return;
    m_nMiningTimeLeft = static_cast<int>(static_cast<unsigned>(m_nMiningTimeLeft) - static_cast<unsigned>(seconds));
    if (m_nMiningTimeLeft >= 1) return;
    m_nMiningTimeLeft = cycle;
    FinishMining();
}

void CKVPlayer::FinishMining()
{
    if (GetInt(184) == 0) return;
    CKVPerson* mine = CKVOperatorMng::GetPersonByCRID(static_cast<int>(m_dwMiningWhat));
    if (!mine)
    {
        OutputError(0xE0010000, kMiningSource, __LINE__, "通过CRID(%d)试图得到矿点指针的时候失败",
                    static_cast<int>(m_dwMiningWhat));
        EndMining(6);
        return;
    }
    CKVItem* pickaxe = WeaponCellItem(*this);
    if (!pickaxe || !pickaxe->IsPickaxe())
    {
        OutputError(0xE0010000, kMiningSource, __LINE__, "挖矿结束时,玩家右手装备的不是镐");
        EndMining(0);
        return;
    }
    // The wear may use the pickaxe up: its ID is read first.
    const int pickaxeID = pickaxe->GetInt(3);
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    if (!mng || mng->ReduceEquipWear(this, pickaxe, 1, 3, 1) != 1)
    {
        OutputError(0xE0010000, kMiningSource, __LINE__, "挖矿结束时,试图扣除镐的耐久度失败");
        EndMining(0);
        return;
    }
    if (pickaxeID == kExpPickaxe)
    {
        const StructDoGetExpPara para{1.0f, -1, 0};
        DoGetExp(sFormulaParamenter_Mining_Exp, static_cast<ENUM_PERSON_GET_EXP_TYPE>(8), para, 1, 0);
        SendPropChangeMsg(kPropExpChange, GetActorCRID());
    }
    const int templateID = mine->GetInt(0);
    const int row = g_MineInfoTable.FindLn(0, templateID);
    if (row < 0)
    {
        OutputError(0xE0010000, kMiningSource, __LINE__, "通过矿点ID(%d)试图得到矿点属性表的时候失败", templateID);
        return;
    }
    const int cycle = static_cast<int>(mine->GetMineCycle());
    if (cycle < 0 || cycle > 3) return;
    float chance = 0.0f;
    g_MineInfoTable.Get(row, 4 * cycle + 1, chance, 0.0f);
    if (!CycleGives(chance)) return;
    int traitKey = -1;
    g_MineInfoTable.Get(row, 4 * cycle + 4, traitKey, -1);
    SMineTraitPick pick;
    LoadMineTraitPick(pick, traitKey);
    const int packID = DrawMineTrait(pick);
    if (packID < 0) return;
    const int state = GetInt(210);
    const int tries = state == 2 ? 0 : state == 1 ? 4 : 8;
    int itemID = -1;
    for (int i = 0; i < tries && itemID < 0; ++i) itemID = ExpandItemPack(packID, 1);
    if (itemID >= 0 && NoDropForPickaxe(pickaxeID, itemID)) itemID = -1;
    if (itemID < 0)
    {
        OutputWarning(0x50010000, kMiningSource, __LINE__,
                      "经过长达8次的随机，还是没有从一个组ID(%d)中给我一个有效物品ExcelID", packID);
        return;
    }
    AutoItemOn(itemID, -1, 2, 0, nullptr, 0, 0, 0);
}
