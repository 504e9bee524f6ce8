// Skill use, pick-up and relations of the local player controller.

#include "client/common/ClientAccessors.h"
#include "client/common/ValueTests.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CheckerEx.h"
#include "client/player/CompetitionData.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/BattleUnitRelation.h"
#include "objects/battle/ItemObj.h"
#include "objects/battle/Soldier.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/SkillRows.h"
#include "sorrel/SorrelStream.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/config/SystemConfig.h"
#include "system/scene/SceneZone.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/MouseInput.h"

namespace
{
constexpr DWORD kZoneFlag = 0x100;
constexpr int kSelfSkillAttrib = 15;
constexpr int kGroundSkillAttrib = 13;
constexpr int kShiftGroundSkillAttrib = 14;
constexpr uint8_t kFightStateNoAttack = 2;
constexpr int kCounterSkillRecords = 24;

CSceneObj* LivingUnit(DWORD crid)
{
    return crid == CChecker::kNone ? nullptr : dynamic_cast<CSceneObj*>(GetLivingCmdReceiverByID(crid));
}

// The zone flag of a unit: set without a zone when `noZoneSet`.
bool ZoneFlag(CSceneObj* obj, bool noZoneSet)
{
    const CSceneZone* zone = obj ? obj->GetSceneZone() : nullptr;
    if (!zone) return noZoneSet;
    return (zone->m_dwAttrib & kZoneFlag) != 0;
}

DWORD FactionOf(const CSceneObj* obj)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(obj);
    return unit ? unit->GetFactionID() : 0xFFFFFFFFu;
}

int SameFactionRelation(const CSceneObj* a, const CSceneObj* b)
{
    return FactionOf(a) == FactionOf(b) ? 1 : 2;
}

bool HasFightStateNoAttack(const CSceneObj* player)
{
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    return soldier && soldier->IsHaveFightState(kFightStateNoAttack);
}

bool IsRidingOrState1718(const CSceneObj* player)
{
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    return soldier && soldier->GetRideState() != 0;
}

int BattleStateOf(const CSceneObj* obj)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(obj);
    return unit ? static_cast<int>(unit->GetBattleUnitState()) : -1;
}

bool IsUnitDead(const CSceneObj* obj)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(obj);
    return unit && unit->IsDeathLogic();
}

// Both units' levels against the PK limit of the player's scene: true when refused.
bool IsPKLevelLimited(const CSceneObj* player, const CSceneObj* target)
{
    if (!target || !target->IsPlayerObj()) return false;
    const SFormulaParameter& f = gFormulaParaSet;
    bool limited = f.KV_PKLimit_IsAllScene.IsAllLimit != 0;
    if (!limited)
    {
        const int count = f.KV_PKLimit_SceneCount.SceneCount;
        for (int i = 0; i < count && i < KV_PKLIMIT_MAX_SCENES; ++i)
            if (static_cast<DWORD>(f.KV_PKLimit_SceneID.SceneID[i]) == player->GetSceneID()) limited = true;
    }
    if (!limited) return false;
    const DWORD level = static_cast<DWORD>(f.KV_PKLimit_PlayerLevel.PlayerLevel);
    return target->GetLevel() < level || player->GetLevel() < level;
}
}  // namespace

int CCheckerEx::IsSkillAttribSet(const SPDItem* item, int number)
{
    if (!item) return 0;
    const CKVNewSkill* skill = g_KVSkillNewMng.GetSkillByExcelID(item->GetSkillID());
    return skill && skill->GetInt(number) > 0 ? 1 : 0;
}

int CCheckerEx::GetRelation(CSceneObj* target)
{
    CSceneObj* player = GetCurrentPlayer();
    if (!player) return 0;
    const int force = m_dwCtrl ? 1 : 0;
    if (!target) return player->GetRelation(nullptr, force);
    if (target->GetObjType() >= 1100 && target->GetObjType() <= 1399)
    {
        const auto* unit = dynamic_cast<const CBattleUnit*>(target);
        if (CSceneObj* hirer = unit ? LivingUnit(unit->GetHirerCRID()) : nullptr) target = hirer;
    }
    CCompetitionData& competition = GetCompetitionData();
    const SCompetitionPlayer* mine = competition.FindLocalPlayer();
    const SCompetitionPlayer* theirs = mine ? competition.FindPlayerByName(target->GetNameText()) : nullptr;
    if (theirs && CCompetitionData::IsFightingState(*mine) && CCompetitionData::IsFightingState(*theirs))
        return competition.GetTeamRelation(*mine, *theirs);
    const bool playerZone = ZoneFlag(player, true);
    const bool targetZone = ZoneFlag(target, true);
    if (player->GetPKType() == 2) return SameFactionRelation(player, target);
    if (target->GetPKType() == 2 && !playerZone && !targetZone) return SameFactionRelation(player, target);
    return player->GetRelation(target, force);
}

CSceneObj* CCheckerEx::GetKeenMouseUnit() const
{
    const CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    if (!mouse || mouse->IsDraging()) return nullptr;
    CSceneObj* unit = LivingUnit(m_dwBeActiveUnitCRID);
    if (!unit || unit->GetCRID() == m_dwCurrentPlayerCRID) return nullptr;
    if (!unit->IsPlayerObj())
        return IsMonsterType(unit->GetObjType()) || unit->GetObjType() == 1152 || unit->IsItemBox() ? unit : nullptr;
    const auto* battle = dynamic_cast<const CBattleUnit*>(unit);
    return battle && battle->GetBattleUnitLogic() == 8 ? nullptr : unit;
}

int CCheckerEx::IsDefaultSkill(unsigned long kvid)
{
    return static_cast<int32_t>(kvid) == GetDefaultSkillPDItem()->GetKVID() ? 1 : 0;
}

int CCheckerEx::IsMustDopeOutCmd(SDefaultCommand* cmd)
{
    const auto* player = dynamic_cast<const CBattleUnit*>(GetCurrentPlayer());
    if (!cmd || !player) return 0;
    const int state = static_cast<int>(player->GetBattleUnitState());
    if (player->GetPlayerState() == 2 || state == 17 || state == 18 || player->IsDeathLogic()) return 0;
    if (cmd->m_dwCmdID == kCmdMove && cmd->m_nFillKind != 2 && cmd->m_nFillKind != 22)
    {
        const int logic = player->GetBattleUnitLogic();
        if (logic == 2) return player->GetDynamicState() == 1 || player->GetDynamicState() == 2 ? 1 : 0;
        return logic == 9 || logic == 7 ? 0 : 1;
    }
    if (cmd->m_dwCmdID == kCmdSkill && (cmd->m_dwParam[1] & 6u) == 0)
    {
        const int32_t kvid = static_cast<int32_t>(cmd->m_dwParam[0]);
        return kvid != GetOnHorseRunAttackSkillPDItem()->GetKVID() && IsDefaultSkill(static_cast<unsigned long>(kvid))
                   ? 1
                   : 0;
    }
    return 0;
}

int CCheckerEx::CanUseSkillOn(SPDItem* skill, CSceneObj* target, int* relation, int force)
{
    CSceneObj* player = GetCurrentPlayer();
    if (!player || !skill || !target) return 0;
    if (target->IsMonster() && HasFightStateNoAttack(player)) return 0;
    if (target->IsItemBox() || target->IsItemObj()) return 0;
    const CKVNewSkill* row = g_KVSkillNewMng.GetSkillByExcelID(skill->GetSkillID());
    return IsCanUseSkillToOther(player, target, row, force, relation);
}

HRESULT CCheckerEx::UseRightSkillInsideABS(int& errorText)
{
    errorText = 0;
    if (m_bAbsCmd) return E_FAIL;
    SPDItem* skill = GetTruePDItem(8, 0, 0);
    if (!skill) return E_FAIL;
    if (skill->GetState() == 1 || skill->GetState() == 2)
    {
        errorText = 41218;
        return E_FAIL;
    }
    int code = 0;
    if (!skill->IsCanUse(code)) return E_FAIL;
    CSceneObj* player = GetCurrentPlayer();
    if (!player) return E_FAIL;
    const int mode = g_CfgMirvane.m_UI.ui_SkillUseMode;
    CSceneObj* target = mode == 0 || mode == 1 ? LivingUnit(m_dwBeActiveUnitCRID) : nullptr;
    if (IsPKLevelLimited(player, target))
    {
        ShowPlainMsgBallText(44203);
        return E_FAIL;
    }
    SDefaultCommand& cmd = GetRightCmd();
    cmd.m_dwCmdID = kCmdSkill;
    cmd.m_dwParam[0] = static_cast<DWORD>(skill->GetKVID());
    cmd.m_nFillKind = 13;
    cmd.m_dwExecutorCRID = player->GetCRID();
    if (IsSkillAttribSet(skill, kSelfSkillAttrib))
    {
        cmd.m_dwParam[1] = m_dwCtrl ? 1u : 0u;
        cmd.m_dwParam[2] = kNone;
        cmd.SetParamFloat(3, -1.0f);
        cmd.SetParamFloat(4, -1.0f);
        return S_OK;
    }
    if (target)
    {
        if (HasFightStateNoAttack(player))
        {
            errorText = 41253;
            return E_FAIL;
        }
        int relation = GetRelation(target);
        if (CanUseSkillOn(skill, target, &relation, m_dwCtrl ? 1 : 0))
        {
            cmd.m_dwParam[1] = ModifierFlags();
            cmd.m_dwParam[2] = target->GetCRID();
            cmd.SetParamFloat(3, -1.0f);
            cmd.SetParamFloat(4, -1.0f);
            return S_OK;
        }
        errorText = target->IsItemBox() || target->IsItemObj() || relation != 0 ? 41252 : 41248;
    }
    if (!IsSkillAttribSet(skill, kGroundSkillAttrib) &&
        !(m_dwShift && IsSkillAttribSet(skill, kShiftGroundSkillAttrib)))
        return E_FAIL;
    if (HasFightStateNoAttack(player))
    {
        errorText = 41253;
        return E_FAIL;
    }
    cmd.m_dwParam[1] = ModifierFlags();
    cmd.m_dwParam[2] = kNone;
    cmd.SetParamFloat(3, m_vPickedPoint.x);
    cmd.SetParamFloat(4, m_vPickedPoint.z);
    return S_OK;
}

HRESULT CCheckerEx::SetAbsCmd_UseKVItem(int kvid, SPDItem* item)
{
    if (kvid == -1) return E_FAIL;
    EnterPickMode(kCmdSkill, static_cast<DWORD>(kvid), true);
    SDefaultCommand& cmd = GetAnalysedCmd();
    int produced = 0;
    AnalyzeCmd(&cmd, &GetRightCmd(), &produced, nullptr);
    if (produced)
    {
        if (!CheckCmdBeforeExecute(&cmd, item))
        {
            cmd.m_dwCmdID = 0;
            m_bAbsCmd = 0;
            return 0;
        }
        AutoSwitchPKForAttack(&cmd);
        if (FAILED(ExecuteCmd(&cmd))) return 0;
        cmd.m_dwCmdID = 0;
        m_bAbsCmd = 0;
        return 0;
    }
    if (CMouseInput* mouse = CMouseInput::GetStaticMouseInput(); mouse && mouse->IsDraging()) mouse->CancelDraging();
    if (cmd.m_nFillKind == 14)
    {
        if (m_dwRefusalText) SetRollMessage(static_cast<uint16_t>(m_dwRefusalText & 0xFFFF), 0, 0, nullptr, 0);
        CancelABSCommand();
        return E_FAIL;
    }
    return 0;
}

int CCheckerEx::CheckCmdBeforeExecute(SDefaultCommand* cmd, SPDItem* item)
{
    if (!cmd) cmd = &GetAnalysedCmd();
    CSceneObj* player = GetCurrentPlayer();
    const bool skillCmd = cmd->m_dwCmdID == kCmdSkill;
    SPDItem* record = item;
    if (skillCmd && !record) record = GetPDItemByKVID(static_cast<int32_t>(cmd->m_dwParam[0]));
    if (skillCmd && m_bKeyMoving)
    {
        const bool instant =
            record && (record->GetType() == 41 || record->IsItemSkill()) &&
            (record->GetSkillType() == 1 || IsDunJiaTianShuSkill(static_cast<int>(record->GetSkillID())));
        if (!instant)
        {
            m_QueuedSkill = *cmd;
            m_fQueuedSkillTime = Now();
            return 0;
        }
    }
    if (!player || IsUnitDead(player)) return 0;
    const bool riding = IsRidingOrState1718(player) || BattleStateOf(player) == 17 || BattleStateOf(player) == 18;
    if (skillCmd && riding)
    {
        const int version = gFormulaParaSet.g_CustomVersion;
        if (version >= 1 && version <= 3)
        {
            SetRollMessage(8705, 0, 0, nullptr, 0);
            return 0;
        }
        if (player->GetUseWeaponState() == 0 && !(record && (record->IsHaleOrStateSkill() || record->IsAlcohol())))
        {
            SetRollMessage(8706, 0, 0, nullptr, 0);
            return 0;
        }
    }
    if (cmd->m_dwCmdID != kCmdPickUp) return 1;
    const DWORD crid = m_dwUIBeActiveUnitCRID != kNone ? m_dwUIBeActiveUnitCRID : m_dwBeActiveUnitCRID;
    CSceneObj* obj = LivingUnit(crid);
    if (!obj || !obj->IsItemObj() || !CheckPickUp(obj)) return 0;
    SendUpdatePDItemPosMsgToServer();
    PlayPickUpSound(obj);
    return 1;
}

void CCheckerEx::AutoSwitchPKForAttack(SDefaultCommand* cmd)
{
    if (!cmd || cmd->m_dwCmdID != kCmdSkill || !(cmd->m_dwParam[1] & 1u) || cmd->m_dwParam[2] == kNone) return;
    CSceneObj* player = GetCurrentPlayer();
    CSceneObj* target = LivingUnit(cmd->m_dwParam[2]);
    if (!player || !target || !target->IsPlayerObj() || player->GetPKType() > 0) return;
    const int targetPK = target->GetPKType();
    bool switchOn = false;
    if (ZoneFlag(player, false))
        switchOn = targetPK > 0;
    else if (targetPK != 0)
        switchOn = targetPK > 0 && ZoneFlag(target, false);
    else
        switchOn = !ZoneFlag(target, false);
    if (!switchOn) return;
    CNUIQuickBar* bar = CNUIQuickBar::GetInstance();
    if (bar && bar->GetFirstFlag() == 0) bar->TogglePKSwitch();
}

void CCheckerEx::PickUpItem(DWORD crid)
{
    if (m_bAbsCmd) return;
    CSceneObj* player = GetCurrentPlayer();
    SDefaultCommand cmd;
    cmd.m_dwCmdID = kCmdPickUp;
    cmd.m_nFillKind = 1;
    cmd.m_dwExecutorCRID = player ? player->GetCRID() : kNone;
    cmd.m_dwParam[0] = crid;
    SendPlayerCmdToServer(&cmd);
    PlayPickUpSound(dynamic_cast<CSceneObj*>(GetCmdReceiverByID(crid)));
}

int CCheckerEx::CheckPickUp(CSceneObj* obj)
{
    CNUIPropPickUp* pick = CNUIPropPickUp::GetInstance();
    if (pick && pick->CanPickUp(obj)) return 1;
    PlaySoundInUI(570, 0, SORREL_PLAYMODE_ONCE);
    ShowChatSysText(15349, 9);
    return 0;
}

void CCheckerEx::PlayPickUpSound(CSceneObj* obj)
{
    const auto* item = dynamic_cast<const CItemObj*>(obj);
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    if (!item || !shapes) return;
    const SItemShape* shape = shapes->GetSafeItemShape(item->GetItemShapeID());
    if (!shape || shape->GetDropSoundIndex() == kNone) return;
    if (!Sorrel_STREAMSND_IsPlaying(shape->GetDropSoundIndex()))
        PlaySoundInUI(shape->GetDropSoundIndex(), 1, SORREL_PLAYMODE_ONCE);
}

HRESULT CCheckerEx::AutoCounterSkill()
{
    CSceneObj* selected = LivingUnit(m_dwBeSelectUnitCRID);
    if (!selected) return 0;
    if (selected->GetCRID() != m_dwLastAttackerCRID) return 1;
    const float now = Now();
    if (m_fLastCounterTime >= 0.0f && now - m_fLastCounterTime < kRepeatInterval) return 0;
    m_fLastCounterTime = now;
    CSceneObj* player = GetCurrentPlayer();
    if (!player) return E_FAIL;
    const auto* unit = dynamic_cast<const CBattleUnit*>(player);
    if (unit && (unit->IsDeathLogic() || unit->IsLieState())) return 1;
    SDefaultCommand& cmd = GetRightCmd();
    for (int i = 0; i < kCounterSkillRecords; ++i)
    {
        SPDItem* skill = GetSkillRecord(i);
        if (!skill || skill->GetExcelID() == kNone || !skill->IsInActivation() || skill->GetSkillLevel() == 0) continue;
        if ((skill->GetState() != 0 && skill->GetState() != 4) || !skill->IsCanUse()) continue;
        cmd.m_dwCmdID = kCmdSkill;
        cmd.m_dwParam[0] = static_cast<DWORD>(skill->GetKVID());
        cmd.m_dwParam[1] = 4;
        cmd.m_dwExecutorCRID = player->GetCRID();
        cmd.SetParamFloat(3, -1.0f);
        cmd.SetParamFloat(4, -1.0f);
        if (IsSkillAttribSet(skill, kSelfSkillAttrib))
        {
            cmd.m_dwParam[2] = kNone;
            ExecuteCmd(&cmd);
            return 0;
        }
        int relation = GetRelation(selected);
        const D3DXVECTOR3* a = player->GetPos();
        const D3DXVECTOR3* b = selected->GetPos();
        const float dx = a->x - b->x;
        const float dz = a->z - b->z;
        const float reach = player->GetCanBeHitRadius() + selected->GetCanBeHitRadius() + skill->GetSkillAttackDist();
        if (CanUseSkillOn(skill, selected, &relation, m_dwCtrl ? 1 : 0) && std::sqrt(dx * dx + dz * dz) < reach)
        {
            cmd.m_dwParam[2] = selected->GetCRID();
            ExecuteCmd(&cmd);
            return 0;
        }
    }
    cmd.m_dwCmdID = 0;
    return 0;
}
