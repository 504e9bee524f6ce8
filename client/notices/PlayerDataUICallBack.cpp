#include "client/notices/PlayerDataUICallBack.h"

#include <cstdint>
#include <cstring>

#include "base/scene/SceneLib.h"
#include "brelix/BXSafeStr.h"
#include "client/hud/player/NUIPlayerState.h"
#include "client/hud/player/NUIReLive.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkill.h"
#include "client/hud/quickbar/NUISkillEx.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/tasks/NUITaskCue.h"
#include "client/hud/tasks/NUITaskList.h"
#include "client/hud/team/NUITeamAsk.h"
#include "client/hud/team/NUITeammate.h"
#include "client/items/bag/DepotDlg.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/MouseItemCursor.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIHorsePack.h"
#include "client/items/bag/NUIItem.h"
#include "client/items/bag/NUIItemEx.h"
#include "client/items/bag/PlayerBingHunEquip.h"
#include "client/items/forge/LookStarDlg.h"
#include "client/items/forge/NUICompoundDlg.h"
#include "client/items/forge/NUIConSolBookDlg.h"
#include "client/items/forge/NUIEquipCombineDlg.h"
#include "client/items/forge/NUIEquipConsolidateDlg.h"
#include "client/items/forge/NUIEquipDecomposeDlg.h"
#include "client/items/forge/NUIEquipRefineDlg.h"
#include "client/items/forge/NUIEquipStilettoDlg.h"
#include "client/items/forge/NUIFaBaoDlg.h"
#include "client/items/forge/NUIFuWenShengJiDlg.h"
#include "client/items/forge/NUIFuWenXiangQianDlg.h"
#include "client/items/forge/NUIFuWenZhaoHuanDlg.h"
#include "client/items/forge/NUIJiangHunUpdateLevelDlg.h"
#include "client/items/forge/NUISoldEffectInherit.h"
#include "client/items/forge/NUISoldierIntensify.h"
#include "client/items/forge/StarPlateDlg.h"
#include "client/items/trade/PlayerTradeDlg.h"
#include "client/items/trade/StallPrepareDlg.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/notices/UIWindowMng.h"
#include "client/player/CheckerEx.h"
#include "client/social/character/NUIAttribute.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "client/social/hirelings/NUIHireling.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "system/core/SysGlobals.h"
#include "ui/core/ScreenMsg.h"
#include "ui/core/UICore.h"
#include "vantor/TextureMng.h"

namespace
{
constexpr int kSceneTextUnits = 128;
constexpr uint32_t kSceneEnteredText = 26483;
constexpr int kSystemChatChannel = 7;

template <class T>
T* ShownDlg()
{
    T* dlg = T::GetInstance();
    return dlg && dlg->IsShown() ? dlg : nullptr;
}

void OnPanelOpened(int panel)
{
    if (panel == 67)
    {
        if (CNUIReLive* relive = CNUIReLive::GetReLive()) relive->ShowWindow(1);
    }
    else if (panel == 72)
    {
        auto* checker = dynamic_cast<CCheckerEx*>(CChecker::GetChecker());
        if (checker && !checker->IsChangingRoom()) checker->OnStartChangeRoom();
    }
}

void OnPanelClosed(int panel)
{
    if (panel == 0)
    {
        CUICore* core = CUICore::GetUICore();
        CTextureMng* textures = g_SysGobals.pUITexMng;
        if (!core || !textures) return;
        // The mouse holds nothing now: its picture goes whether or not a texture of its own was
        // kept (the icons' pictures keep none), so the plain cursor comes back.
        const DWORD texture = core->GetMouseTexture();
        if (texture != 0 && texture != 0xFFFFFFFFu)
        {
            textures->ReleaseTexture(texture, 1);
            core->SetMouseTexture(0xFFFFFFFFu);
        }
        core->SetMousePic(0, nullptr, 0, 0, 0, 0, 0, 0);
    }
    else if (panel == 72)
    {
        if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->Stop(0);
    }
}

// Runs the redraw when the dialog exists; true when it did.
template <class T, class F>
bool WithDlg(F redraw)
{
    T* dlg = T::GetInstance();
    if (!dlg) return false;
    redraw(*dlg);
    return true;
}

void RefreshStateIcons()
{
    if (CNUIPlayerState* state = CNUIPlayerState::GetInstance()) state->RefreshStateIcons();
}

void OnCellChanged(int panel, int x, int y, const char* text)
{
    const auto bx = static_cast<BYTE>(x);
    const auto by = static_cast<BYTE>(y);
    switch (panel)
    {
        case 0:
            UpdateMouseItemCursor();
            return;
        case 1:
        case 2:
        case 16:
        case 17:
        case 18:
            WithDlg<CNUIItem>([&](CNUIItem& d) { d.RefreshCell(panel, x, y, 1); });
            RefreshItemCopiesAt(panel, bx, by);
            RefreshStateIcons();
            return;
        case 32:
            WithDlg<CNUIItem>([&](CNUIItem& d) { d.RefreshCell(32, x, y, 1); });
            WithDlg<CNUIItemEx>([&](CNUIItemEx& d) { d.RefreshCell(32, x, y, 1); });
            RefreshItemCopiesAt(panel, bx, by);
            RefreshStateIcons();
            return;
        case 3:
            WithDlg<CNUIEquip>([&](CNUIEquip& d) { d.RefreshSlot(x, y, 0); });
            RefreshItemCopiesAt(panel, bx, by);
            return;
        case 4:
            WithDlg<CNUISkillTab>([](CNUISkillTab& d) { d.Refresh(); });
            return;
        case 5:
        case 6:
        case 7:
            WithDlg<CNUIQuickBar>([&](CNUIQuickBar& d) { d.RefreshSlot(panel, x, y); });
            return;
        case 8:
            WithDlg<CNUIQuickBar>([](CNUIQuickBar& d) { d.RefreshSlot(8, 0, 0); });
            return;
        case 9:
        case 19:
        case 20:
        case 21:
        case 33:
            WithDlg<CDepotDlg>([&](CDepotDlg& d) { d.RefreshCell(panel, x, y); });
            RefreshItemCopiesAt(panel, bx, by);
            return;
        case 10:
            if (CStallPrepareDlg* stall = ShownDlg<CStallPrepareDlg>())
            {
                stall->RefreshCell(x, y);
                RefreshItemCopiesAt(panel, bx, by);
            }
            return;
        case 11:
            WithDlg<CPlayerTradeDlg>([&](CPlayerTradeDlg& d) { d.RefreshCell(x, y); });
            RefreshItemCopiesAt(panel, bx, by);
            return;
        case 12:
            WithDlg<CNUICompoundDlg>([&](CNUICompoundDlg& d) { d.RefreshCell(12, x, y); });
            RefreshItemCopiesAt(panel, bx, by);
            return;
        case 13:
            WithDlg<CHorseEquip>([&](CHorseEquip& d) { d.RefreshSlot(x, y, 1); });
            return;
        case 15:
            WithDlg<CNUIHorsePack>([&](CNUIHorsePack& d) { d.RefreshCell(x, y); });
            RefreshItemCopiesAt(panel, bx, by);
            return;
        case 22:
            WithDlg<CHousecarlDlg>([&](CHousecarlDlg& d) { d.RefreshItemSlot(x, y); });
            OnHirelingNotice(x, y);
            return;
        case 23:
            WithDlg<CNUIHCEducate>([&](CNUIHCEducate& d) { d.RefreshItemSlot(x, y); });
            return;
        case 25:
            WithDlg<CNUIEquipRefineDlg>([&](CNUIEquipRefineDlg& d) { d.RefreshSlots(x, y); });
            return;
        case 26:
            WithDlg<CNUIEquipDecomposeDlg>([&](CNUIEquipDecomposeDlg& d) { d.RefreshSlots(x, y); });
            return;
        case 27:
            WithDlg<CNUIEquipCombineDlg>([&](CNUIEquipCombineDlg& d) { d.RefreshSlots(x, y); });
            return;
        case 28:
            WithDlg<CNUIEquipConsolidateDlg>([&](CNUIEquipConsolidateDlg& d) { d.RefreshSlots(x, y); });
            return;
        case 29:
            WithDlg<CNUIEquipStilettoDlg>([&](CNUIEquipStilettoDlg& d) { d.RefreshSlots(x, y); });
            return;
        case 30:
            WithDlg<CNUIConSolBookDlg>([&](CNUIConSolBookDlg& d) { d.RefreshSlots(x, y); });
            return;
        case 31:
            WithDlg<CNUIFaBaoDlg>([&](CNUIFaBaoDlg& d) { d.RefreshSlots(x, y); });
            return;
        case 34:
            WithDlg<CNUIFuWenXiangQianDlg>([&](CNUIFuWenXiangQianDlg& d) { d.RefreshSlot(x, y); });
            return;
        case 35:
            WithDlg<CNUIFuWenShengJiDlg>([&](CNUIFuWenShengJiDlg& d) { d.RefreshSlot(x, y); });
            return;
        case 36:
            WithDlg<CNUIFuWenZhaoHuanDlg>([&](CNUIFuWenZhaoHuanDlg& d) { d.RefreshSlot(x, y); });
            return;
        case 37:
            WithDlg<CPlayerBingHunEquip>([&](CPlayerBingHunEquip& d) { d.RefreshSlot(x, y, 1); });
            return;
        case 38:
            WithDlg<CNUISoldierIntensify>([&](CNUISoldierIntensify& d) { d.RefreshSlot(x, y, 1); });
            return;
        case 39:
            WithDlg<CNUISoldEffectInherit>([&](CNUISoldEffectInherit& d) { d.UpdateItemSlot(x, y); });
            return;
        case 49:
        case 50:
            WithDlg<CLookStarDlg>([&](CLookStarDlg& d) { d.RefreshSlot(panel, x, y); });
            return;
        case 51:
            WithDlg<CNUIJiangHunUpdateLevelDlg>([&](CNUIJiangHunUpdateLevelDlg& d) { d.RefreshSlots(x, y); });
            return;
        case 59:
            WithDlg<CNUITeamAsk>([&](CNUITeamAsk& d) { d.Refresh(x, y); });
            return;
        case 61:
            WithDlg<CNUIOtherPlayerMng>([&](CNUIOtherPlayerMng& d) { d.OnLookData(x, y); });
            return;
        case 62:
            WithDlg<CNUITeammate>([](CNUITeammate& d) { d.RefreshPositions(); });
            return;
        case 63:
            WithDlg<CNUIMakeFriendDlg>([&](CNUIMakeFriendDlg& d) { d.OnFriendUpdate(x, y); });
            return;
        case 66:
            WithDlg<CNUITaskList>([&](CNUITaskList& d) { d.RefreshList(x, y); });
            return;
        case 67:
            if (CNUIReLive* relive = CNUIReLive::GetReLive())
            {
                // The text slot carries three 32-bit values here, or nothing.
                int32_t position[3] = {};
                if (text) std::memcpy(position, text, sizeof(position));
                relive->SetReliveWait(x, text ? position : nullptr);
            }
            return;
        case 68:
            WithDlg<CNUIPlayerState>([](CNUIPlayerState& d) { d.RefreshMPBar(); });
            return;
        case 69:
            WithDlg<CNUIChatDlgMng>([](CNUIChatDlgMng& d) { d.OnChatMessage(); });
            return;
        case 70:
            WithDlg<CNUITaskCue>([&](CNUITaskCue& d) { d.RefreshCue(x, y); });
            return;
        default:
            if (panel >= 40 && panel <= 48)
                WithDlg<CStarPlateDlg>([&](CStarPlateDlg& d) { d.UpdateSlot(panel, x, y); });
            return;
    }
}

void OnPanelChanged(int panel)
{
    switch (panel)
    {
        case 0:
            UpdateMouseItemCursor();
            return;
        case 1:
        case 16:
        case 17:
        case 18:
        case 32:
            if (CNUIItem* bag = ShownDlg<CNUIItem>()) bag->RefreshAll(0);
            return;
        case 4:
            if (ShownDlg<CNUISkill>())
                WithDlg<CNUISkillTab>([](CNUISkillTab& d) { d.Refresh(); });
            else if (CNUISkillEx* ex = ShownDlg<CNUISkillEx>())
                ex->RefreshSkillIcons();
            return;
        case 5:
        case 6:
        case 7:
        case 8:
            WithDlg<CNUIQuickBar>([&](CNUIQuickBar& d) { d.RefreshPanel(panel); });
            return;
        default:
            return;
    }
}

void OnSceneEntered(int scene, int textID)
{
    char16_t buffer[kSceneTextUnits] = {};
    const auto id = static_cast<uint32_t>(textID);
    if (id != 0 && id != 0xFFFFFFFFu)
    {
        BX_SafeStrCpyW(buffer, kSceneTextUnits, Quillet_GetStringW(id));
    }
    else
    {
        BX_SafeStrCatW(buffer, kSceneTextUnits, Quillet_GetStringW(kSceneEnteredText));
        const SSceneAttrib* attrib =
            g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(static_cast<DWORD>(scene)) : nullptr;
        if (attrib)
        {
            const char16_t* name = Quillet_GetStringW(attrib->m_dwNameTextID);
            Quillet_CombineStringW(buffer, name, 1);
            if (CScreenMsg::s_pScreenMsg) CScreenMsg::s_pScreenMsg->ShowMessage(2, name, -1.0f);
        }
    }
    ShowResultCodeMsgBallEx(0xFFFFFFFFu, buffer, 0, 0xFFFFFFFFu, nullptr, 0);
}
}  // namespace

void PlayerDataUICallBack(int kind, int a, int b, int c, const char* text, const char16_t* link, int n)
{
    const auto* wide = reinterpret_cast<const char16_t*>(text);
    switch (kind)
    {
        case 0:
            OnPanelOpened(a);
            return;
        case 1:
            OnPanelClosed(a);
            return;
        case 2:
            OnCellChanged(a, b, c, text);
            return;
        case 3:
            OnPanelChanged(a);
            return;
        case 4:
            if (wide)
                ShowResultCodeMsgBallEx(static_cast<uint32_t>(a), wide, static_cast<uint32_t>(b),
                                        static_cast<uint32_t>(c), link, n);
            else
                ShowResultCodeMsgBall(static_cast<uint32_t>(a), static_cast<uint32_t>(b), static_cast<uint32_t>(c),
                                      link, n);
            return;
        case 5:
            // Only what the window has open: a result nobody asked for shows nothing.
            if (a == 12)
                WithDlg<CNUICompoundDlg>(
                    [&](CNUICompoundDlg& d)
                    {
                        if (d.TakeAnswer(b)) d.OnNotice(b, n, c);
                    });
            return;
        case 6:
            AddChatChannelText(wide, kSystemChatChannel);
            return;
        case 7:
            OnSceneEntered(b, c);
            return;
        default:
            return;
    }
}
