// The local player controller's frame step, its message handler and the drop of the item held
// on the mouse.

#include <cstdint>
#include <string>

#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/ValueTests.h"
#include "client/console/ConsoleTestCmd.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/shops/NpcTradeDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/player/CheckerEx.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "objects/battle/BattleUnit.h"
#include "objects/playerdata/ClientStallMng.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/AttackPlayer.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/core/CursorManager.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UIWndBase.h"
#include "win32ui/messages.h"
#include "win32ui/pointer.h"
#include "win32ui/window.h"

namespace
{
constexpr DWORD kDropConfirmTextA = 32956;
constexpr DWORD kDropConfirmTextB = 32957;
constexpr int kHeldItemKindQuest = 42;
constexpr int kProtectionColumn = 21;

// "%s\n%s" of the two texts (a missing one counts as empty).
std::u16string JoinDropTexts(const char16_t* a, const char16_t* b)
{
    std::u16string text = a ? a : u"";
    text += u'\n';
    if (b) text += b;
    return text;
}

bool IsDraggingOrNoMouse()
{
    const CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    return !mouse || mouse->IsDraging();
}

DWORD ModifierState(const CKBManager* keys, UINT vk)
{
    return keys ? static_cast<DWORD>(keys->GetKeyState(vk) & 0xF0) : 0u;
}
}  // namespace

float CCheckerEx::Now() const
{
    return GetGameTime();
}

int CCheckerEx::IsClientPoint(const RECT& client) const
{
    return m_nMouseX >= client.left && m_nMouseX < client.right && m_nMouseY >= client.top && m_nMouseY < client.bottom
               ? 1
               : 0;
}

HRESULT CCheckerEx::FrameMove()
{
    // 1. Repeats of a held movement key or a held left button.
    const float now = Now();
    SDefaultCommand& analysed = GetAnalysedCmd();
    if (m_bKeyMoving && now - m_fLastSendCmdTime >= kRepeatInterval)
    {
        m_fLastSendCmdTime = now;
        MovePlayerByKey();
    }
    else if (!CUIWndBase::IsMouseOnWindow() && (GetAsyncKeyState(static_cast<int>(VK_LBUTTON)) & 0x8000) &&
             !IsDraggingOrNoMouse() && g_bGameActive && analysed.m_dwCmdID == kCmdMove &&
             now > m_fLastSendCmdTime + kRepeatInterval && CheckCmdBeforeExecute(nullptr, nullptr))
    {
        ExtendMoveTarget();
        m_fLastSendCmdTime = now;
        const HRESULT hr = ExecuteCmd(&analysed);
        if (FAILED(hr)) return hr;
    }

    // 2. The mouse in client coordinates.
    POINT at{0, 0};
    if (GetCursorPos(&at))
    {
        ScreenToClient(GetAppMainWnd(), &at);
        SetMousePos(at.x, at.y);
    }

    // 3. The base step: the ground point and the marker effects.
    const HRESULT base = CChecker::FrameMove();
    if (FAILED(base)) return base;

    // 4. Modifiers.
    const CKBManager* keys = GetAppKBMng();
    m_dwShift = ModifierState(keys, VK_SHIFT);
    m_dwCtrl = ModifierState(keys, VK_CONTROL);
    m_dwAlt = ModifierState(keys, VK_MENU);

    // 5. The camera follows the player.
    CSceneObj* player = GetCurrentPlayer();
    CGameEye* eye = CGameEye::GetEye();
    if (g_CfgMirvane.m_UI.ui_LimitView && GetActiveScene() && player && eye)
    {
        const auto* unit = dynamic_cast<const CBattleUnit*>(player);
        const int moving = unit && unit->GetDynamicState() == 1 ? 1 : 0;
        const float dir = moving ? unit->GetTargetDir() : player->GetDir();
        // Bit 5 of the first flag byte and bit 4 of the second.
        const int attacking = unit && unit->GetBattleUnitLogic() == 2 ? player->IsNeedUpdateFog() : 0;
        eye->SetPlayerDir(dir, moving, attacking, player->IsBarelyCreated());
        D3DXVECTOR3 look = *player->GetPos();
        look.y += LOOK_AT_POS_ALT;
        eye->SetDestLookAtPos(&look);
    }

    // 6. Hover.
    if (!CUIWndBase::IsMouseOnWindow())
    {
        if (IsDraggingOrNoMouse())
            SetBeActiveUnitCRID(kNone);
        else
            SelectObj();
    }

    // 7. What a left click would do now.
    AnalyzeCmd(&analysed, &GetRightCmd(), &m_CmdSlots[1].nValue, &m_CmdSlots[2].nValue);

    // 8. The cursor.
    if (CCursorManager* cursors = CCursorManager::GetCursorManager())
    {
        int id = static_cast<int>(analysed.m_nFillKind);
        const CUIWndBase* focus = CUIWndBase::GetScreenFocus();
        const CUIWndBase* top = focus;
        while (top && top->GetFatherWnd()) top = top->GetFatherWnd();
        if (focus && focus->GetMouseID() != -1 && top->IsRender())
            id = focus->GetMouseID();
        else if (CUIWndBase::IsMouseOnWindow() && InterfaceCursor() >= 0)
            id = InterfaceCursor();
        if (id != cursors->GetCurrentCursorID()) cursors->SetCurrentCursor(static_cast<ENUM_CURSOR_ID>(id));
    }

    // 9. The counter-skill.
    const HRESULT result = AutoCounterSkill();

    // 10. The scene-mouse id.
    CUIWndBase::SetSenceMouseID(static_cast<int>(analysed.m_nFillKind));

    // 11. Path following.
    if (g_nAutoPathState == 2) FollowAutoPath();
    return result;
}

void CCheckerEx::StepTestAction(int key)
{
    if (g_dwTestObjCRID == kNone) return;
    auto* obj = dynamic_cast<CSceneObj*>(GetCmdReceiverByID(g_dwTestObjCRID));
    const CKBManager* keys = GetAppKBMng();
    if (!obj || ModifierState(keys, VK_CONTROL) == 0) return;
    CAttackPlayer* player = obj->GetAttackPlayer();
    const CActorFigure* figure = player ? player->GetActorFigure() : nullptr;
    if (!figure) return;
    // Normal actions 0 to N-1, special actions 10000 to 9999+M, stepped round.
    const int64_t normal = figure->GetNormalAttackCount();
    const int64_t special = figure->GetSkillAttackCount();
    const int64_t lastSpecial = CActorFigure::kSkillAttackBase - 1 + special;
    const int64_t current = g_dwTestAction;
    int64_t next = 0;
    if (key == static_cast<int>(VK_PRIOR))
    {
        if (current == CActorFigure::kSkillAttackBase)
            next = normal - 1;
        else if (current == 0)
            next = lastSpecial;
        else
            next = current - 1;
    }
    else
    {
        if (current == normal - 1)
            next = CActorFigure::kSkillAttackBase;
        else if (current == lastSpecial)
            next = 0;
        else
            next = current + 1;
    }
    if (next != -1) g_dwTestAction = static_cast<DWORD>(next);
    player->Play(g_dwTestAction, 1.0f, static_cast<ENUM_ANIPLAY_MODE>(1), 0.0f, kNone);
}

int CCheckerEx::ReceiveMsg(UINT msg, int wParam, int lParam)
{
    if (!g_bGameActive || g_bDemo) return 1;
    if (msg == WM_KEYDOWN && (wParam == static_cast<int>(VK_PRIOR) || wParam == static_cast<int>(VK_NEXT)))
    {
        StepTestAction(wParam);
        return CChecker::ReceiveMsg(msg, wParam, lParam);
    }
    const bool uiUnit = m_dwUIBeActiveUnitCRID != kNone;
    if (CUIWndBase::IsMouseOnWindow() && !uiUnit) return 1;

    RECT client{0, 0, 0, 0};
    GetClientRect(GetAppMainWnd(), &client);
    switch (msg)
    {
        case WM_LBUTTONDOWN:
            if (IsHaveMousePDItem())
                DropMouseItem();
            else
                OnLButtonDown(client, lParam);
            return 1;
        case WM_RBUTTONUP:
        {
            SPDItem* held = GetMousePDItem();
            if (held && held->GetType() == kHeldItemKindQuest)
            {
                DiscardPDItem(held, 0, 0);
                return 1;
            }
            OnRButtonUp(client, lParam);
            return 1;
        }
        case kMsgMouseMoved:
        {
            POINT at{static_cast<LONG>(lParam & 0xFFFF), static_cast<LONG>((lParam >> 16) & 0xFFFF)};
            ScreenToClient(GetAppMainWnd(), &at);
            SetMousePos(at.x, at.y);
            return 1;
        }
        case kMsgLButtonReleased:
            m_bLButtonDown = 0;
            return 1;
        case kMsgLoseUnitA:
        case kMsgLoseUnitB:
            if (IsClientPoint(client) && m_dwBeActiveUnitCRID != m_dwCurrentPlayerCRID) LostUnit(m_dwBeActiveUnitCRID);
            return 1;
        default:
            break;
    }
    return CChecker::ReceiveMsg(msg, wParam, lParam);
}

void CCheckerEx::PickAt(int x, int y)
{
    SetMousePos(x, y);
    if (!m_bKeepPick) GetMouseClickPoint(m_nMouseX, m_nMouseY, &m_vPickedPoint, &m_vPickRay);
    if (!CUIWndBase::IsMouseOnWindow() && !IsDraggingOrNoMouse()) SelectObj();
    AnalyzeCmd(&GetAnalysedCmd(), &GetRightCmd(), &m_CmdSlots[1].nValue, &m_CmdSlots[2].nValue);
}

void CCheckerEx::OnLButtonDown(const RECT& client, int lParam)
{
    StopAutoPath();
    // The press may come before any frame step saw the mouse reach its point (in the frame
    // of the move, or queued while a long frame ran): it acts on what lies under its own
    // point, not on the last frame's unit and command.
    PickAt(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
    if (!IsClientPoint(client)) return;
    m_bLButtonDown = 1;
    SDefaultCommand& cmd = GetAnalysedCmd();
    if (m_dwBeActiveUnitCRID != kNone && m_dwBeActiveUnitCRID != m_dwBeSelectUnitCRID)
    {
        SelectUnit(m_dwBeActiveUnitCRID);
        if (cmd.m_dwCmdID == kCmdMove)
        {
            cmd.m_dwCmdID = 0;
            return;
        }
    }
    if (!m_CmdSlots[1].nValue)
    {
        if (m_dwRefusalText) SetRollMessage(static_cast<uint16_t>(m_dwRefusalText & 0xFFFF), 0, 0, nullptr, 0);
    }
    else if (cmd.m_dwCmdID == kCmdLookOtherPlayer)
    {
        CNUIOtherPlayerMng* view = CNUIOtherPlayerMng::GetInstance();
        if (view && !view->IsShown())
        {
            view->SetTargetObj(cmd.m_dwExecutorCRID);
            view->Show(1);
        }
    }
    else if (cmd.m_dwCmdID == kCmdStall)
    {
        CClientStallMng* stalls = CClientStallMng::GetInstance();
        const CClientStall* stall = stalls ? stalls->GetStall(static_cast<int>(cmd.m_dwParam[0])) : nullptr;
        if (stall && stall->GetOwner() != -1)
            ExecuteCmd(&cmd);
        else if (CStallPrepareDlg* dlg = CStallPrepareDlg::GetInstance())
            dlg->RequestOpenStall(cmd);
    }
    else if (cmd.m_dwCmdID == kCmdSkill && cmd.m_nFillKind == 3)
    {
        return;  // a plain attack: the click selected the unit
    }
    else if (cmd.m_dwCmdID == kCmdMove)
    {
        m_fLastSendCmdTime = Now();
        ExecuteCmd(&cmd);
    }
    else if (CheckCmdBeforeExecute(nullptr, nullptr))
    {
        AutoSwitchPKForAttack(&cmd);
        ExecuteCmd(&cmd);
    }
    cmd.m_dwCmdID = 0;
    m_bAbsCmd = 0;
}

void CCheckerEx::OnRButtonUp(const RECT& client, int lParam)
{
    // As a left press: the release acts on what lies under its own point.
    PickAt(static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF));
    m_bRButtonDown = 0;
    if (!IsClientPoint(client)) return;
    m_bRButtonDown = 1;
    if (m_bAbsCmd)
    {
        CancelABSCommand();
        return;
    }
    if (const CMouseInput* mouse = CMouseInput::GetStaticMouseInput(); mouse && mouse->IsDraging()) return;
    int errorText = 0;
    SDefaultCommand& right = GetRightCmd();
    if (FAILED(UseRightSkillInsideABS(errorText)))
    {
        if (errorText) SetRollMessage(static_cast<uint16_t>(errorText & 0xFFFF), 0, 0, nullptr, 0);
        return;
    }
    if (!CheckCmdBeforeExecute(&right, nullptr)) return;
    AutoSwitchPKForAttack(&right);
    if (right.m_dwCmdID == kCmdSkill)
    {
        SPDItem* skill = GetPDItemByKVID(static_cast<int32_t>(right.m_dwParam[0]));
        if (skill && skill->GetSkillCoolDownTime() <= 0 && m_dwBeActiveUnitCRID != kNone)
            SelectUnit(m_dwBeActiveUnitCRID);
    }
    ExecuteCmd(&right);
}

void CCheckerEx::DropMouseItem()
{
    m_fLastSendCmdTime = Now();
    SPDItem* held = GetMousePDItem();
    if (!held) return;
    const CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg();
    const CNpcTradeDlg* trade = shell ? shell->GetCurNpcTradeWnd() : nullptr;
    const CDepotDlg* depot = CDepotDlg::GetInstance();
    if (((trade && trade->IsShown()) || (depot && depot->IsShown())) && held->GetType() != kHeldItemKindQuest)
    {
        PlayItemSound(held);
        return;
    }
    if (held->GetExcelID() != 0)
    {
        int protection = held->m_byFlag[1];
        if (protection < 1 || protection > 199)
            protection = GetItemExcelDataInt(static_cast<int32_t>(held->GetExcelID()), kProtectionColumn, 0);
        const bool destroy = gFormulaParaSet.DROPITEM.DropDestoryItem == 1 && held->GetType() != kHeldItemKindQuest;
        if (destroy || IsProtectedItemFlag(protection))
        {
            const std::u16string text =
                JoinDropTexts(Quillet_GetStringW(kDropConfirmTextA), Quillet_GetStringW(kDropConfirmTextB));
            if (CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, text.c_str(), nullptr, 1))
                box->SetOnOKFunction(new CCtrlMessageBoxMessage_0<CCheckerEx>(this, &CCheckerEx::DiscardMouseItem));
            return;
        }
    }
    DiscardMouseItem();
}

void CCheckerEx::DiscardMouseItem()
{
    SPDItem* held = GetMousePDItem();
    if (!held) return;
    if (DiscardPDItem(held, 0, 0) == 0)
        if (CNUITaskList* tasks = CNUITaskList::GetInstance()) tasks->RefreshIfShown();
}
