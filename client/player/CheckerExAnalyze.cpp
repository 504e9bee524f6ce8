// The local player controller's command analysis, its pick modes and the sending override.

#include <cmath>

#include "base/scene/SceneLib.h"
#include "client/common/ClientAccessors.h"
#include "client/common/ValueTests.h"
#include "client/hud/player/NUIPropPickUp.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CheckerEx.h"
#include "netclient/NewNetClient.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/ItemBox.h"
#include "objects/battle/Soldier.h"
#include "objects/playerdata/ClientStallMng.h"
#include "objects/playerdata/ItemExcelData.h"
#include "quillet/TextRes.h"
#include "rules/data/items/ItemIdentifiers.h"
#include "rules/records/SkillRows.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/scene/ClientScene.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/StallMng.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapBlock.h"
#include "system/scene/map/MapLink.h"
#include "system/scene/map/MapUnit.h"
#include "system/sceneobj/SceneObj.h"
#include "system/sound/PlaySoundInUI.h"
#include "ui/core/UIWndBase.h"
#include "ui/render/2DBillboardMng.h"

namespace
{
constexpr DWORD kPickUpRefusedSound = 570;
constexpr DWORD kPickUpRefusedText = 15349;
constexpr int kPickUpRefusedChannel = 9;
constexpr DWORD kDeadPlayerText = 15972;
constexpr DWORD kDeadTargetText = 15973;
constexpr DWORD kActionMining = 210;
constexpr DWORD kActionKindA = 204;
constexpr DWORD kActionKindB = 205;
constexpr int kBattleLogicDead = 8;

int BattleLogicOf(const CSceneObj* obj)
{
    const auto* unit = dynamic_cast<const CBattleUnit*>(obj);
    return unit ? unit->GetBattleUnitLogic() : -1;
}

CSceneObj* LivingObj(DWORD crid)
{
    return crid == CChecker::kNone ? nullptr : dynamic_cast<CSceneObj*>(GetLivingCmdReceiverByID(crid));
}

int BoxStateOf(const CSceneObj* obj)
{
    const auto* box = dynamic_cast<const CItemBox*>(obj);
    return box ? box->GetItemBoxState() : -1;
}

void SetCmdCursor(SDefaultCommand& cmd, int cursor)
{
    cmd.m_nFillKind = cursor;
}

// The cursors of the pick modes with a player target: valid, invalid, no battle unit.
struct SPickModeCursor
{
    DWORD mode;
    int valid;
    int invalid;
    int noUnit;
};
constexpr SPickModeCursor kPlayerPickModes[] = {
    {32, 13, 14, 12},  {43, 28, 27, 27},  {139, 13, 14, 12}, {141, 13, 14, 12},
    {147, 13, 14, 12}, {231, 26, 25, 25}, {342, 17, 32, 32}, {410, 10, 11, 11},
};

// The application kind of a social command; -1 for none.
int ApplicationKind(const SDefaultCommand& cmd)
{
    switch (cmd.m_dwCmdID)
    {
        case 231:
            return 0;
        case 139:
            return 1;
        case 43:
            return 2;
        case 410:
            return 3;
        case 141:
            return 4;
        case 147:
            return 5;
        case 32:
            if (cmd.m_dwParam[0] == kActionKindA) return 7;
            if (cmd.m_dwParam[0] == kActionKindB) return 8;
            return -1;
        default:
            return -1;
    }
}
// The loaded scene a valid map link of the scene leads to at (x, z); null for none.
CClientScene* LinkedSceneAt(const CScene* scene, float x, float z)
{
    const CMapLinkMng* links = scene->GetMapLinkMng();
    const SMapLinkInfoEx* link = links ? links->FindContextLinkByCheckPos(x, z) : nullptr;
    if (!link || !link->IsValid()) return nullptr;
    const CSceneMng* scenes = CSceneMng::GetSceneMng();
    auto* other = dynamic_cast<CClientScene*>(
        scenes ? scenes->FindSceneByID(link->GetRealSceneLink()->m_dwRemoteSceneID) : nullptr);
    return other && other->IsBuilt() ? other : nullptr;
}

// The scene's name from the scene library; empty when unknown.
std::u16string SceneName(DWORD sceneID)
{
    const SSceneAttrib* attrib = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(sceneID) : nullptr;
    const char16_t* name = attrib ? Quillet_GetStringW(attrib->m_dwNameTextID) : nullptr;
    return name ? std::u16string(name) : std::u16string();
}

// Login-layer command 207: the player count of a scene, sent at once.
void AskScenePlayerCount(DWORD sceneID)
{
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    if (!net) return;
    unsigned short params[4] = {207, static_cast<unsigned short>(sceneID), 0, 0};
    net->CommandSend(nullptr, 0, params);
    net->GetConnection()->SendNow();
}
}  // namespace

HRESULT CCheckerEx::AnalyzeCmd(SDefaultCommand* cmd, SDefaultCommand* rightCmd, int* produced, int*)
{
    CSceneObj* player = GetCurrentPlayer();
    if (!cmd || !player || !player->GetScene())
    {
        if (produced) *produced = 0;
        return E_FAIL;
    }
    const int overUI = CUIWndBase::IsMouseOnWindow();
    if (overUI) SetBeActiveUnitCRID(kNone);
    m_dwRefusalText = 0;

    HRESULT hr = E_FAIL;
    if (m_bAbsCmd)
    {
        hr = AnalyzePickMode(*cmd, player);
    }
    else if (overUI)
    {
        cmd->m_dwCmdID = 0;
        int cursor = InterfaceCursor();
        if (cursor < 0) cursor = 0;
        if (const CNUIPropPickUp* pick = CNUIPropPickUp::GetInstance(); pick && pick->IsPickFlag()) cursor = 1;
        SetCmdCursor(*cmd, cursor);
    }
    else
    {
        const DWORD targetCRID = m_dwUIBeActiveUnitCRID != kNone ? m_dwUIBeActiveUnitCRID : m_dwBeActiveUnitCRID;
        CSceneObj* target = LivingObj(targetCRID);
        bool ground = true;
        if (!m_dwAlt && target)
        {
            if (target->IsBattleUnit() && BattleLogicOf(target) == kBattleLogicDead)
            {
                if (targetCRID == m_dwUIBeActiveUnitCRID) UnUIBeActiveUnitCRID();
            }
            else
            {
                ground = false;
                hr = AnalyzeTarget(*cmd, target, player);
            }
        }
        if (ground) hr = AnalyzeGround(*cmd, rightCmd, player);
    }
    if (produced) *produced = hr == 0 ? 1 : 0;
    return hr;
}

void CCheckerEx::MakeAttack(SDefaultCommand& cmd, CSceneObj* target)
{
    cmd.m_dwCmdID = kCmdSkill;
    cmd.m_dwParam[0] = static_cast<DWORD>(GetFirstAttackSkillKVID(dynamic_cast<CSoldier*>(GetCurrentPlayer()), target));
    cmd.m_dwParam[1] = ModifierFlags();
    cmd.m_dwParam[2] = target->GetCRID();
    cmd.SetParamFloat(3, -1.0f);
    cmd.SetParamFloat(4, -1.0f);
    SetCmdCursor(cmd, 3);
}

HRESULT CCheckerEx::AnalyzeTarget(SDefaultCommand& cmd, CSceneObj* target, CSceneObj* player)
{
    cmd.m_dwCmdID = 0;
    SetCmdCursor(cmd, 0);
    const DWORD crid = target->GetCRID();
    if (!target->IsPlayerObj() && target->IsMineNPC())
    {
        cmd.m_dwCmdID = kCmdAction;
        cmd.m_dwParam[0] = kActionMining;
        cmd.m_dwParam[1] = crid;
        SetCmdCursor(cmd, 29);
    }
    else if (target->GetObjType() == 1152)
    {
        cmd.m_dwCmdID = kCmdTalk;
        cmd.m_dwParam[0] = crid;
        SetCmdCursor(cmd, 8);
    }
    else if (target->IsItemObj())
    {
        cmd.m_dwCmdID = kCmdPickUp;
        cmd.m_dwParam[0] = crid;
        SetCmdCursor(cmd, 1);
    }
    else if (target->IsItemBox() && BoxStateOf(target) == 0)
    {
        cmd.m_dwCmdID = kCmdTalk;
        cmd.m_dwParam[0] = crid;
        SetCmdCursor(cmd, 1);
    }
    else
    {
        int relation = GetRelation(target);
        if (!target->IsMonster())
        {
            const CClientStallMng* stalls = CClientStallMng::GetInstance();
            const int stall =
                target->IsPlayerObj() && stalls ? stalls->GetStallIndexByOwner(static_cast<int32_t>(crid)) : -1;
            if (stall >= 0 && CClientStallMng::GetStallOwner(stall) != kNone)
            {
                cmd.m_dwCmdID = kCmdStall;
                cmd.m_dwParam[0] = static_cast<DWORD>(stall);
                SetCmdCursor(cmd, 1);
            }
            else if (target->IsPlayerObj() && target->IsBattleUnit() &&
                     CanUseSkillOn(GetDefaultSkillPDItem(), target, &relation, m_dwCtrl ? 1 : 0))
            {
                MakeAttack(cmd, target);
            }
        }
        else
        {
            const int pk = player->GetPKType();
            if ((pk == 0 && relation != 2) || (pk > 0 && relation == 1))
            {
                cmd.m_dwCmdID = kCmdTalk;
                cmd.m_dwParam[0] = crid;
                SetCmdCursor(cmd, 8);
            }
            else if (target->IsBattleUnit() &&
                     CanUseSkillOn(GetDefaultSkillPDItem(), target, &relation, m_dwCtrl ? 1 : 0))
            {
                MakeAttack(cmd, target);
            }
        }
    }
    if (cmd.m_dwCmdID == 0) return E_FAIL;
    cmd.m_dwExecutorCRID = player->GetCRID();
    return 0;
}

HRESULT CCheckerEx::AnalyzeGround(SDefaultCommand& cmd, SDefaultCommand* rightCmd, CSceneObj* player)
{
    cmd.m_dwCmdID = 0;
    SetCmdCursor(cmd, 0);
    const float x = m_vPickedPoint.x;
    const float z = m_vPickedPoint.z;
    const DWORD self = player->GetCRID();
    // A stall place under the point, in a scene with stall places while the player owns none.
    int stallIndex = -1;
    const SStallEx* stallPlace = nullptr;
    const CScene* scene = player->GetScene();
    const CClientStallMng* stalls = CClientStallMng::GetInstance();
    if (!m_dwAlt && scene->IsHaveStall() && !(stalls && stalls->GetStallIndexByOwner(static_cast<int32_t>(self)) >= 0))
        stallPlace = scene->GetStallMng()->GetStall(WorldToCellCoord(x), WorldToCellCoord(z), &stallIndex);
    if (!m_dwAlt && m_dwShift)
    {
        cmd.m_dwCmdID = kCmdSkill;
        cmd.m_dwParam[0] = static_cast<DWORD>(GetDefaultSkillKVID());
        cmd.m_dwParam[1] = m_dwCtrl ? 3u : 2u;
        cmd.m_dwParam[2] = kNone;
        cmd.SetParamFloat(3, x);
        cmd.SetParamFloat(4, z);
        SetCmdCursor(cmd, 24);
        cmd.m_dwExecutorCRID = self;
        return 0;
    }
    if (stallPlace && stallIndex >= 0 && CClientStallMng::GetStallOwner(stallIndex) == kNone)
    {
        cmd.m_dwCmdID = kCmdStall;
        cmd.m_dwParam[0] = static_cast<DWORD>(stallIndex);
        SetCmdCursor(cmd, 1);
        cmd.m_dwExecutorCRID = self;
        return 0;
    }
    const CGameMap* map = scene->GetMap();
    const DWORD mode = static_cast<DWORD>(player->GetMoveMode());
    auto makeMove = [&](float tx, float tz)
    {
        cmd.m_dwCmdID = kCmdMove;
        cmd.SetParamFloat(0, tx);
        cmd.SetParamFloat(1, tz);
        cmd.m_dwParam[2] = 1;
        cmd.m_dwParam[3] = 1;
        cmd.m_dwExecutorCRID = self;
    };
    const bool inside = map && map->GetMUList() && map->left <= x && x < map->right && map->bottom <= z && z < map->top;
    const SMapUnitEx* unit = inside ? map->GetSafeMU(x, z) : nullptr;
    float wx = x;
    float wz = z;
    if (!inside)
    {
        // A loaded neighbour scene linked at the point.
        CClientScene* other = LinkedSceneAt(scene, x, z);
        const CGameMap* otherMap = other ? other->GetMap() : nullptr;
        wx = other ? x - other->GetRemoteOffsetX() : x;
        wz = other ? z - other->GetRemoteOffsetZ() : z;
        if (!otherMap || !otherMap->GetMUList() ||
            !(otherMap->left <= wx && wx < otherMap->right && otherMap->bottom <= wz && wz < otherMap->top))
        {
            if (rightCmd)
            {
                SetCmdCursor(*rightCmd, 0);
                rightCmd->m_dwCmdID = 0;
            }
            return E_FAIL;
        }
        if (!m_dwAlt && other->GetSvrPlayerCount() == -1)
        {
            AskScenePlayerCount(other->GetSceneID());
            other->SetSvrPlayerCount(-2);
        }
        unit = otherMap->GetSafeMU(wx, wz);
        if (unit && unit->IsPassFiatToMe(mode))
        {
            makeMove(x, z);
            const D3DXVECTOR3* at = player->GetPos();
            const float dx = x - at->x;
            const float dz = z - at->z;
            int cursor = 0;
            if (std::sqrt(dx * dx + dz * dz) < 0.6f * g_CfgMirvane.m_UI.ui_VisibleRange)
                cursor = !m_dwAlt && !other->IsCanAddPlayer() ? 2 : 22;
            if (cursor == 2) ShowHoverText(SceneName(other->GetSceneID()) + u"( Overflow!)", x, z);
            SetCmdCursor(cmd, cursor);
            return 0;
        }
    }
    else if (unit && unit->IsPassFiatToMe(mode))
    {
        makeMove(x, z);
        const CMapBlock* block = map->GetSafeBlock(x, z);
        const bool linkArea = block && block->IsHaveJumpLink();
        if (linkArea)
        {
            const CMapLinkMng* links = scene->GetMapLinkMng();
            const SMapLinkInfoEx* link = links ? links->FindContextLinkByCheckPos(x, z) : nullptr;
            if (link && link->IsValid()) ShowHoverText(SceneName(link->GetRealSceneLink()->m_dwRemoteSceneID), x, z);
        }
        SetCmdCursor(cmd, linkArea ? 2 : 0);
        return 0;
    }
    // Unwalkable: the nearest reachable point.
    int cursor = 4;
    if (const auto* soldier = dynamic_cast<const CSoldier*>(player))
        if (soldier->GetRideState() != 0 && unit && unit->IsPassFiatToMe(1)) cursor = 21;
    SetCmdCursor(cmd, cursor);
    if (rightCmd)
    {
        SetCmdCursor(*rightCmd, cursor);
        rightCmd->m_dwCmdID = 0;
    }
    float tx = x;
    float tz = z;
    const D3DXVECTOR3* at = player->GetPos();
    if (map && map->AdjustDestPos(&tx, &tz, at->x, at->z, mode, 0x3FF, ADT_STRAIGHT_LINE))
    {
        makeMove(tx, tz);
        return 0;
    }
    return E_FAIL;
}

HRESULT CCheckerEx::AnalyzePickMode(SDefaultCommand& cmd, CSceneObj* player)
{
    const DWORD mode = cmd.m_dwCmdID;
    switch (mode)
    {
        case 48:
            SetCmdCursor(cmd, m_bItemCellHover ? 31 : 30);
            return E_FAIL;
        case 151:
            SetCmdCursor(cmd, 33);
            return E_FAIL;
        case 341:
        case 344:
            SetCmdCursor(cmd, 6);
            return E_FAIL;
        case 343:
            SetCmdCursor(cmd, m_bItemCellHover ? 19 : 18);
            return E_FAIL;
        case kCmdSkill:
            return AnalyzeSkillMode(cmd, player);
        case kCmdStopUseItem:
        {
            const SPDItem* item = GetPDItemByKVID(static_cast<int32_t>(cmd.m_dwParam[0]));
            const int type = item ? item->GetSkillType() : -1;
            if (item && item->GetType() == 41 && item->GetExcelID() != kNone &&
                (type == 1 || type == 2 || type == 4 || type == 10))
            {
                SetCmdCursor(cmd, 0);
                cmd.m_dwExecutorCRID = player->GetCRID();
                return 0;
            }
            cmd.m_dwCmdID = 0;
            return E_FAIL;
        }
        default:
            break;
    }
    for (const SPickModeCursor& m : kPlayerPickModes)
    {
        if (m.mode != mode) continue;
        const DWORD targetCRID = m_dwUIBeActiveUnitCRID != kNone ? m_dwUIBeActiveUnitCRID : m_dwBeActiveUnitCRID;
        CSceneObj* target = LivingObj(targetCRID);
        if (!target || !target->IsBattleUnit())
        {
            SetCmdCursor(cmd, m.noUnit);
            return 1;
        }
        bool valid = target->IsPlayerObj() != 0;
        if (valid && mode == kCmdAction)
        {
            const auto* a = dynamic_cast<const CBattleUnit*>(target);
            const auto* b = dynamic_cast<const CBattleUnit*>(player);
            valid = a && b && a->IsMale() != b->IsMale();
        }
        if (!valid)
        {
            SetCmdCursor(cmd, m.invalid);
            return 1;
        }
        SetCmdCursor(cmd, m.valid);
        if (mode == kCmdLookOtherPlayer)
        {
            cmd.m_dwExecutorCRID = target->GetCRID();
        }
        else
        {
            cmd.m_dwParam[mode == kCmdAction ? 1 : 0] = target->GetCRID();
            cmd.m_dwExecutorCRID = player->GetCRID();
        }
        return 0;
    }
    // A mode outside the table.
    cmd.m_dwCmdID = 0;
    SetCmdCursor(cmd, 0);
    m_bAbsCmd = 0;
    return E_FAIL;
}

HRESULT CCheckerEx::AnalyzeSkillMode(SDefaultCommand& cmd, CSceneObj* player)
{
    SPDItem* item = GetPDItemByKVID(static_cast<int32_t>(cmd.m_dwParam[0]));
    if (!item)
    {
        cmd.m_dwCmdID = 0;
        return E_FAIL;
    }
    const int kind = item->GetType();
    const bool flagged = item->IsItemSkill() != 0;
    const bool ghost = IsGhostItem(item->GetExcelID()) != 0;
    const bool hasSkill = (!IsEquipmentKind(kind) || flagged || ghost) && (kind == 41 || flagged || ghost);
    cmd.m_dwParam[1] = ModifierFlags();
    cmd.m_dwExecutorCRID = player->GetCRID();
    if (!hasSkill)
    {
        if (IsEquipmentKind(kind) && item->GetExcelID() != kNone &&
            GetItemTableTypeByItemID(static_cast<int>(item->GetExcelID())) != 1)
        {
            cmd.m_dwParam[2] = kNone;
            cmd.SetParamFloat(3, -1.0f);
            cmd.SetParamFloat(4, -1.0f);
            SetCmdCursor(cmd, 0);
            return 0;
        }
        cmd.m_dwCmdID = 0;
        return E_FAIL;
    }
    // The target: with the skill-use mode 0 or a skill without cooldown the selected unit
    // first, else the hovered one; battle units only.
    CSceneObj* target = nullptr;
    if (g_CfgMirvane.m_UI.ui_SkillUseMode == 0 || item->GetSkillCoolDownTime() <= 0)
        target = LivingObj(m_dwBeSelectUnitCRID);
    if (!target || !target->IsBattleUnit()) target = LivingObj(m_dwBeActiveUnitCRID);
    if (target && !target->IsBattleUnit()) target = nullptr;
    if (item->GetState() == 2)
    {
        const DWORD kvid = cmd.m_dwParam[0];
        CancelABSCommand();
        cmd.m_dwCmdID = kCmdSkill;
        cmd.m_dwParam[0] = kvid;
    }
    if (IsDunJiaTianShuSkill(static_cast<int>(item->GetSkillID())))
    {
        cmd.m_dwParam[2] = kNone;
        cmd.SetParamFloat(3, m_vPickedPoint.x);
        cmd.SetParamFloat(4, m_vPickedPoint.z);
        SetCmdCursor(cmd, 13);
        return 0;
    }
    if (IsSkillAttribSet(item, 15))
    {
        cmd.m_dwParam[2] = kNone;
        cmd.SetParamFloat(3, -1.0f);
        cmd.SetParamFloat(4, -1.0f);
        SetCmdCursor(cmd, 13);
        return 0;
    }
    if (target)
    {
        int relation = GetRelation(target);
        const bool allowed = ghost ? target->IsMonster() && GetExcelTable10DWORD(target->GetExcelID(), 93, 1) == 0
                                   : CanUseSkillOn(item, target, &relation, m_dwCtrl ? 1 : 0) != 0;
        if (allowed)
        {
            if (IsDefaultSkill(static_cast<unsigned long>(item->GetKVID())))
                cmd.m_dwParam[0] = static_cast<DWORD>(GetFirstAttackSkillKVID(dynamic_cast<CSoldier*>(player), target));
            cmd.m_dwParam[2] = target->GetCRID();
            cmd.SetParamFloat(3, -1.0f);
            cmd.SetParamFloat(4, -1.0f);
            SetCmdCursor(cmd, 13);
            return 0;
        }
        m_dwRefusalText = relation == 0 ? 41248u : 41252u;
        SetCmdCursor(cmd, 14);
    }
    else
    {
        SetCmdCursor(cmd, 12);
    }
    if (IsSkillAttribSet(item, 13) || (m_dwShift && IsSkillAttribSet(item, 14)))
    {
        if (CUIWndBase::IsMouseOnWindow())
        {
            SetCmdCursor(cmd, 12);
            return 1;
        }
        cmd.m_dwParam[2] = kNone;
        cmd.SetParamFloat(3, m_vPickedPoint.x);
        cmd.SetParamFloat(4, m_vPickedPoint.z);
        SetCmdCursor(cmd, 13);
        return 0;
    }
    return 1;
}

void CCheckerEx::ShowHoverText(const std::u16string& text, float x, float z)
{
    auto* plates = dynamic_cast<C2DBillboardMng*>(C2DBillboardMngBase::m_pInstance);
    if (!plates || text.empty()) return;
    m_strHoverText = text;
    m_vHoverPos = D3DXVECTOR3(x, 0.0f, z);
    plates->SetPlacename(m_strHoverText.c_str(), &m_vHoverPos);
}

int CCheckerEx::InterfaceCursor()
{
    const auto* plates = dynamic_cast<const C2DBillboardMng*>(C2DBillboardMngBase::m_pInstance);
    if (plates && plates->GetPlacename()) return 20;
    const CUIWndBase* focus = CUIWndBase::GetScreenFocus();
    if (!focus) return -1;
    const int own = focus->GetMouseID();
    if (own >= 0 && own <= 34) return own;
    return focus->IsEditBox() ? 23 : -1;
}

void CCheckerEx::CancelABSCommand()
{
    SDefaultCommand& cmd = GetAnalysedCmd();
    switch (cmd.m_dwCmdID)
    {
        case 341:
        case 343:
        case 344:
        case 48:
        case 151:
            if (const CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
                if (CNpcTradeDlg* trade = shell->GetCurNpcTradeWnd()) trade->ResetItemActionMode(0x20);
            break;
        default:
            break;
    }
    cmd.m_dwCmdID = 0;
    m_bAbsCmd = 0;
}

HRESULT CCheckerEx::SetAbsCmd_StopUseKVItem(int kvid)
{
    if (kvid == -1) return E_FAIL;
    EnterPickMode(kCmdStopUseItem, static_cast<DWORD>(kvid), true);
    SDefaultCommand& cmd = GetAnalysedCmd();
    int produced = 0;
    AnalyzeCmd(&cmd, &GetRightCmd(), &produced, nullptr);
    if (produced && !FAILED(ExecuteCmd(&cmd)))
    {
        cmd.m_dwCmdID = 0;
        m_bAbsCmd = 0;
    }
    return 0;
}

HRESULT CCheckerEx::SendPlayerCmdToServer(SDefaultCommand* cmd)
{
    if (!cmd || cmd->m_dwCmdID == 0 || cmd->m_dwExecutorCRID == kNone) return 0;
    switch (cmd->m_dwCmdID)
    {
        case 32:
        case 43:
        case 139:
        case 141:
        case 147:
        case 231:
        case 410:
        {
            if (BattleLogicOf(GetCurrentPlayer()) == kBattleLogicDead)
            {
                ShowPlainMsgBallText(kDeadPlayerText);
                return 1;
            }
            const auto* receiver = dynamic_cast<const CSceneObj*>(g_CRTable.GetCmdReceiver(cmd->m_dwParam[0]));
            if (receiver && BattleLogicOf(receiver) == kBattleLogicDead)
            {
                ShowPlainMsgBallText(kDeadTargetText);
                return 1;
            }
            break;
        }
        case kCmdPickUp:
        {
            CNUIPropPickUp* pick = CNUIPropPickUp::GetInstance();
            auto* obj = dynamic_cast<CSceneObj*>(GetCmdReceiverByID(cmd->m_dwParam[0]));
            if (pick && pick->CanPickUp(obj)) return CChecker::SendPlayerCmdToServer(cmd);
            PlaySoundInUI(kPickUpRefusedSound, 0, SORREL_PLAYMODE_ONCE);
            ShowChatSysText(kPickUpRefusedText, kPickUpRefusedChannel);
            return 0;
        }
        default:
            return CChecker::SendPlayerCmdToServer(cmd);
    }
    const int kind = ApplicationKind(*cmd);
    if (kind >= 0)
    {
        const DWORD targetCRID = cmd->m_dwCmdID == kCmdAction ? cmd->m_dwParam[1] : cmd->m_dwParam[0];
        auto* target = dynamic_cast<CSceneObj*>(GetCmdReceiverByID(targetCRID));
        if (!target || !target->IsPlayerObj()) return 0;
        if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
            shell->ApplyToPlayer(static_cast<unsigned>(target->GetGlobalID()), static_cast<int>(target->GetCRID()),
                                 kind, target->GetNameText());
        return 0;
    }
    if (cmd->m_dwCmdID == kCmdAction && cmd->m_dwParam[0] == kActionMining)
    {
        const auto* mine = dynamic_cast<const CSceneObj*>(GetCmdReceiverByID(cmd->m_dwParam[1]));
        if (!mine || !mine->IsMineNPC() || !IsCanMining()) return 0;
    }
    return CChecker::SendPlayerCmdToServer(cmd);
}
