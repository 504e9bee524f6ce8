// CBattleUnit: the name plate kept in the UI's plate manager, and the talk of NPCs shown on it.

#include <cmath>

#include "objects/battle/2DBillboardMngBase.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Monster.h"
#include "objects/battle/Soldier.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/playerdata/ClientStallMng.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorLib.h"
#include "system/actor/AttackPlayer.h"
#include "system/core/MathFunctions.h"
#include "system/env/RandIntBetween.h"
#include "system/input/Checker.h"

namespace
{
constexpr DWORD kPlateNone = 0xFFFFFFFFu;

int TalkTableInt(ENUM_EXCELTEXTTABLETYPE type, int row, int column, int fallback)
{
    if (row < 0) return fallback;
    int found = 0;
    const int value = GetExcelTextTableDataInt(type, static_cast<DWORD>(row), column, &found);
    return found ? value : fallback;
}

// The plate sits over the head, raised by the header height at the unit's scale.
D3DXVECTOR3 PlatePosOf(const CBattleUnit& unit)
{
    D3DXVECTOR3 pos = *unit.GetPos();
    pos.y += unit.GetHeaderNameHeight() * unit.GetRealScaling();
    return pos;
}

int PlateTrunc(float v)
{
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::trunc(std::fmax(std::fmin(v, 2.0e9f), -2.0e9f)));
}
}  // namespace

int CBattleUnit::RollNpcTalkChance(int chance)
{
    if (chance <= 0) return 0;
    return chance >= 100 || chance >= RandIntBetween(0, 99) ? 1 : 0;
}

void CBattleUnit::RequestBillboard()
{
    if (IsServer() || m_nBillboardIndex >= 0) return;
    const auto* soldier = IsPlayerObj() ? dynamic_cast<const CSoldier*>(this) : nullptr;
    if (!IsPlayerObj() && !IsItemBox() && (GetSafeAttrib()->m_dwFlags & 0x8000)) return;
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    if (!plates) return;
    CChecker* checker = CChecker::GetChecker();
    const bool own = checker && checker->GetCurrentPlayerCRID() == GetCRID();

    int type = 0;
    if (IsPlayerObj())
    {
        type = BB_TYPE_PLAYER | BB_TYPE_UNIT;
        if (soldier)
        {
            if (soldier->IsFriend()) type |= BB_TYPE_FRIEND;
            if (soldier->IsEnemy()) type |= BB_TYPE_ENEMY;
            if (soldier->IsConsort()) type |= BB_TYPE_CONSORT;
            if (soldier->GetPKValue() > 14.99f) type |= BB_TYPE_RED_NAME;
            if (soldier->GetProLevel() != 0) type |= BB_TYPE_VIP | BB_TYPE_PROLEVEL;
        }
        if (own) type |= BB_TYPE_FRIEND;
    }
    else
    {
        switch (m_nGameSide)
        {
            case -1:
                type = BB_TYPE_MONSTER | BB_TYPE_UNIT;
                break;
            case 1:
                type = BB_TYPE_FUNC_NPC | BB_TYPE_UNIT;
                break;
            case 0:
                type = BB_TYPE_NATURE | BB_TYPE_UNIT;
                break;
            default:
                type = IsMonster() ? BB_TYPE_MONSTER | BB_TYPE_UNIT : BB_TYPE_FUNC_NPC | BB_TYPE_UNIT;
                break;
        }
        if (IsBoss()) type |= BB_TYPE_BOSS;
        if (IsItemBox()) type |= BB_TYPE_HIDE_NAME;
    }

    m_nBillboardIndex =
        plates->AddBillboard(GetScene() ? GetSceneID() : kPlateNone, nullptr, 10, 200, static_cast<DWORD>(type));
    if (m_nBillboardIndex < 0)
    {
        m_nBillboardIndex = -1;
        return;
    }
    const int plate = m_nBillboardIndex;
    plates->SetBillboardCRID(plate, GetCRID());

    if (IsPlayerObj() && soldier)
    {
        plates->SetBillboardGlobleID(plate, soldier->GetIDCard());
        plates->SetBillboardCountry(plate, soldier->GetCountryID());
        if (CPlayerData* data = CPlayerData::GetPlayerData())
            if (data->GetFriendList().FindFriend(soldier->GetIDCard()) != -1)
                plates->AddBillboardType(plate, BB_TYPE_FRIEND);
        if (own) plates->SetOwnBillboard(plate);
    }
    else
    {
        plates->SetBillboardGlobleID(plate, kPlateNone);
    }

    if ((GetObjType() == 1152 || m_nGameSide == 1 || IsPlayerObj()) && !own)
        plates->SetBillboardMouseCallBack<CBattleUnit>(plate, this, &CBattleUnit::OnBillboardMsg, 0, GetCRID());

    if (GetObjType() == 1152 || IsMineNPC() || IsItemBox()) plates->AddBillboardType(plate, BB_TYPE_HIDE_BLOOD);

    if (soldier && soldier->GetProLevel() != 0)
        plates->SetBilloard(plate, GetNameText(), nullptr, GetProfession(), static_cast<int>(GetLevel()));
    else
        plates->SetBilloard(plate, GetNameText(), nullptr, -1, -1);

    D3DXVECTOR3 pos = PlatePosOf(*this);
    plates->SetBillboardPos(plate, pos, GetMBID());

    if (CClientStallMng* stalls = CClientStallMng::GetInstance())
        if (CClientStall* stall = stalls->GetStallPtrByOwner(static_cast<int32_t>(GetCRID())))
            plates->SetBillboardStallName(plate, stall->GetName());
}

void CBattleUnit::OnBillboardMsg(DWORD crid, DWORD arg)
{
    if (arg > 1) return;
    CChecker* checker = CChecker::GetChecker();
    if (!checker) return;
    const DWORD unit = arg == 0 ? crid : CChecker::kNone;
    if (unit == CChecker::kNone)
        checker->UnUIBeActiveUnitCRID();
    else
        checker->SetUIBeActiveUnitCRID(unit);
    checker->SetBeActiveUnitCRID(unit);
}

void CBattleUnit::SetShowTalk(const char16_t* text)
{
    if (IsServer() || !text || m_nBillboardIndex < 0) return;
    if (C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance())
        plates->SetBillboardContent(m_nBillboardIndex, text);
}

void CBattleUnit::ShowNpcTalk(int firstColumn)
{
    if (IsServer() || !(IsMonster() || GetObjType() == 1152)) return;
    if (m_nNpcTalkInterval <= 0 || m_nNpcTalkChance < 0) return;
    m_fNpcTalkCountdown -= GetClockLogicElapsedTime();
    if (m_fNpcTalkCountdown >= 0.0f) return;
    m_fNpcTalkCountdown = static_cast<float>(m_nNpcTalkInterval);
    if (!RollNpcTalkChance(m_nNpcTalkChance)) return;
    const int r = RandIntBetween(0, 5);
    const int text = TalkTableInt(ETT_NPC_TALK_INQUIRY, m_nNpcTalkTextID, firstColumn + r, -1);
    if (text > 0) SetShowTalk(Quillet_GetStringW(static_cast<uint32_t>(text)));
}

void CBattleUnit::ShowNpcHurtTalk()
{
    if (IsServer() || m_nNpcTalkGroupID == -1 || m_nNpcTalkTextID == -1) return;
    const int chance = TalkTableInt(ETT_NPC_TALK_PARA, m_nNpcTalkGroupID, 5, -1);
    if (chance < 0 || !RollNpcTalkChance(chance)) return;
    const int text = TalkTableInt(ETT_NPC_TALK_INQUIRY, m_nNpcTalkTextID, 13 + RandIntBetween(0, 5), -1);
    if (text >= 0) SetShowTalk(Quillet_GetStringW(static_cast<uint32_t>(text)));
}

void CBattleUnit::SayDeathTalkAndLetPlateGo()
{
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    bool spoke = false;
    if (m_nNpcTalkGroupID != -1 && m_nNpcTalkTextID != -1)
    {
        const int chance = TalkTableInt(ETT_NPC_TALK_PARA, m_nNpcTalkGroupID, 6, -1);
        if (chance >= 100 || chance >= RandIntBetween(0, 99))
        {
            const int text = TalkTableInt(ETT_NPC_TALK_INQUIRY, m_nNpcTalkTextID, 19 + RandIntBetween(0, 5), -1);
            if (text > 0)
            {
                SetShowTalk(Quillet_GetStringW(static_cast<uint32_t>(text)));
                spoke = true;
            }
        }
    }
    if (plates && m_nBillboardIndex >= 0)
    {
        if (spoke)
            plates->SetBillboardExitFlag(m_nBillboardIndex, 1);
        else
            plates->DeleteBillboard(m_nBillboardIndex);
    }
    m_nBillboardIndex = -1;
}

HRESULT CBattleUnit::Render(IDirect3DDevice8* device)
{
    const HRESULT hr = CDynamicObj::Render(device);
    C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance();
    if (IsServer() || !plates || m_nBillboardIndex < 0) return hr;
    const int plate = m_nBillboardIndex;
    if (m_eBattleUnitLogic != BUL_DEATH || plates->IsNeedRenderBillboard(plate, 1))
        plates->SetBillboardRenderState(plate, 1);
    const CAttackPlayer* player = GetAttackPlayer();
    if (player && player->GetSkinSetID(2) != kPlateNone)
    {
        D3DXVECTOR3 pos = PlatePosOf(*this);
        plates->SetBillboardPos(plate, pos, GetMBID());
        plates->SetBillboardBlood(plate, PlateTrunc(GetHP()), PlateTrunc(GetMaxHP0() + GetMaxHP()));
    }
    return hr;
}

void CBattleUnit::ReadNpcTalkPara()
{
    const DWORD excel = GetExcelID();
    int found = 0;
    const int group = GetExcelTextTableDataInt(ETT_NPC, excel, 83, &found);
    m_nNpcTalkGroupID = found ? group : -1;
    const int text = GetExcelTextTableDataInt(ETT_NPC, excel, 84, &found);
    m_nNpcTalkTextID = found ? text : -1;
    if (m_nNpcTalkGroupID != -1)
    {
        m_nNpcTalkChance = TalkTableInt(ETT_NPC_TALK_PARA, m_nNpcTalkGroupID, 2, m_nNpcTalkChance);
        if (m_nNpcTalkTextID != -1)
            m_nNpcTalkInterval = TalkTableInt(ETT_NPC_TALK_PARA, m_nNpcTalkGroupID, 1, m_nNpcTalkInterval);
    }
}

void CBattleUnit::OnAfterChangeExcelID()
{
    if (IsServer()) return;
    const DWORD excel = GetExcelID();
    int found = 0;
    ReadNpcTalkPara();
    if (m_nBillboardIndex >= 0)
        if (C2DBillboardMngBase* plates = C2DBillboardMngBase::GetInstance())
            plates->SetBilloard(m_nBillboardIndex, GetNameText(), nullptr, -1, -1);

    const int actor = IsPlayerObj() ? GetExcelTextTableDataInt(ETT_ROLE_ATTRIB, excel, 9, &found)
                                    : GetExcelTextTableDataInt(ETT_NPC, excel, 8, &found);
    CActorLib* lib = CActorLib::GetActorLib();
    SActorAttrib* attrib = lib ? lib->GetActorAttrib(static_cast<DWORD>(actor)) : CActorLib::GetDefaultAttib();
    SetAttrib(attrib);

    if (!IsPlayerObj() && excel != kPlateNone)
    {
        const int effects = GetExcelTextTableDataInt(ETT_NPC, excel, 92, &found);
        CreateNpcEffectListByID(found ? static_cast<DWORD>(effects) : kPlateNone);
    }
    const int boss = GetExcelTextTableDataInt(ETT_NPC, excel, 94, &found);
    m_nBossLevel = found ? boss : -1;
}
