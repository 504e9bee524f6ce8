#include "client/hud/system/NUIIndivTab.h"

#include <algorithm>

#include "client/hud/map/NUIBigRaderMap.h"
#include "client/hud/quickbar/NUIFaceTab.h"
#include "client/hud/quickbar/NUIQuickBar.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "client/hud/system/NUIControl.h"
#include "client/items/bag/HorseEquip.h"
#include "client/items/bag/NUIEquip.h"
#include "client/items/bag/NUIItem.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"

namespace
{
enum EIndivMap
{
    kIndivSame,      // state = value
    kIndivInverted,  // state = 1 - value
    kIndivFps,       // the three frame-rate switches
};

struct SIndivRow
{
    int32_t label, first, second;
    int32_t SConfigUI::*key;
    int32_t SConfigDefaultOpt::*def;  // null: the default is the fixed state below
    EIndivMap map;
    int32_t fixedDefault;  // -1 unchanged
};

const SIndivRow kIndivRows[CNUIIndivTab::kItemCount] = {
    {35600, 4910, 4911, &SConfigUI::ui_HideFriendCountryPlayerName, &SConfigDefaultOpt::ui_HideFriendCountryPlayerName,
     kIndivSame, 0},
    {35601, 4910, 4911, &SConfigUI::ui_HideNatureCountryPlayerName, &SConfigDefaultOpt::ui_HideNatureCountryPlayerName,
     kIndivSame, 0},
    {35602, 4910, 4911, &SConfigUI::ui_HideEnemyCountryPlayerName, &SConfigDefaultOpt::ui_HideEnemyCountryPlayerName,
     kIndivSame, 0},
    {4902, 4910, 4911, &SConfigUI::ui_HideMonsterName, &SConfigDefaultOpt::ui_HideMonsterName, kIndivSame, 0},
    {6551, 4910, 4911, &SConfigUI::ui_HideChaHeadInfo_Soliloquy, &SConfigDefaultOpt::ui_HideChaHeadInfo_Soliloquy,
     kIndivSame, 0},
    {31774, 4910, 4911, &SConfigUI::ui_HideChatPic, &SConfigDefaultOpt::ui_HideChatPic, kIndivSame, 0},
    {6552, 4910, 4911, &SConfigUI::ui_HideChaHeadInfo_Speak, &SConfigDefaultOpt::ui_HideChaHeadInfo_Speak, kIndivSame,
     0},
    {4903, 4910, 4911, &SConfigUI::ui_HideRadarMark, &SConfigDefaultOpt::ui_HideRadarMark, kIndivSame, 0},
    {31952, 4910, 4911, &SConfigUI::ui_HidePlayerRadarMark, &SConfigDefaultOpt::ui_HidePlayerRadarMark, kIndivSame, 0},
    {31953, 4910, 4911, &SConfigUI::ui_HideMonsterRadarMark, &SConfigDefaultOpt::ui_HideMonsterRadarMark, kIndivSame,
     0},
    {31954, 4910, 4911, &SConfigUI::ui_HideNPCRadarMark, &SConfigDefaultOpt::ui_HideNPCRadarMark, kIndivSame, 0},
    {4906, 4910, 4911, &SConfigUI::ui_HidePlayerAbnormityFlag, &SConfigDefaultOpt::ui_HidePlayerAbnormityFlag,
     kIndivSame, 0},
    {4907, 4910, 4911, &SConfigUI::ui_HideDamageNumber, &SConfigDefaultOpt::ui_HideDamageNumber, kIndivSame, 0},
    {7071, 4910, 4911, &SConfigUI::ui_HideDeadBlood, &SConfigDefaultOpt::ui_HideDeadBlood, kIndivSame, 0},
    {7942, 4910, 4911, &SConfigUI::ui_HideSysMsgChannel, &SConfigDefaultOpt::ui_HideSysMsgChannel, kIndivSame, 0},
    {31955, 4910, 4911, &SConfigUI::ui_HideShortcut, &SConfigDefaultOpt::ui_HideShortcut, kIndivSame, 0},
    {4908, 4912, 4913, &SConfigUI::ui_MouseButtonMode, &SConfigDefaultOpt::ui_MouseButtonMode, kIndivSame, 0},
    {4909, 4912, 4913, &SConfigUI::ui_InfoWndClearMode, &SConfigDefaultOpt::ui_InfoWndClearMode, kIndivInverted, 0},
    {7259, 4910, 4911, &SConfigUI::ui_HideAttrHPData, &SConfigDefaultOpt::ui_HideAttrHPData, kIndivSame, 0},
    {20322, 4910, 4911, &SConfigUI::ui_HideAttrMPData, &SConfigDefaultOpt::ui_HideAttrMPData, kIndivSame, 0},
    {20323, 4910, 4911, &SConfigUI::ui_HideAttrStrData, &SConfigDefaultOpt::ui_HideAttrStrData, kIndivSame, 0},
    {20324, 4910, 4911, &SConfigUI::ui_HideExpDetailData, &SConfigDefaultOpt::ui_HideExpDetailData, kIndivSame, 0},
    {35478, 4910, 4911, &SConfigUI::ui_ShowDisplayFps, nullptr, kIndivFps, 1},
    {35479, 4910, 4911, &SConfigUI::ui_ShowPing, nullptr, kIndivInverted, 1},
    {8982, 8985, 8986, &SConfigUI::ui_IsEyeCustomLimitPitch, &SConfigDefaultOpt::ui_IsEyeCustomLimitPitch,
     kIndivInverted, 0},
    {8983, 8985, 8986, &SConfigUI::ui_IsEyeCustomLimitZoom, &SConfigDefaultOpt::ui_IsEyeCustomLimitZoom, kIndivInverted,
     0},
    {8984, 8985, 8986, &SConfigUI::ui_IsEyeCustomLimitYaw, &SConfigDefaultOpt::ui_IsEyeCustomLimitYaw, kIndivInverted,
     0},
    {18063, 18064, 18065, &SConfigUI::ui_SkillUseMode, &SConfigDefaultOpt::ui_SkillUseMode, kIndivSame, 0},
    {35177, 35179, 35178, &SConfigUI::ui_ChgHourShow, nullptr, kIndivSame, -1},
    {35239, 4910, 4911, &SConfigUI::ui_NoTimeShow, nullptr, kIndivSame, -1},
};

constexpr DWORD kIndivHeaders[3] = {116, 117, 118};
constexpr DWORD kIndivButtons[3] = {31, 30, 29};  // close, apply, default
constexpr DWORD kIndivScrollBar = 115;

// The state of a stored value by the row's mapping; -1 when the value is neither 0 nor 1.
int IndivStateOf(const SIndivRow& row, int32_t value)
{
    if (value != 0 && value != 1) return -1;
    return row.map == kIndivSame ? value : 1 - value;
}
}  // namespace

int CNUIIndivTab::Create(CNUIOptionWnd* owner)
{
    m_pOwner = owner;
    if (m_bCreated) return 1;
    if (!LoadOptionPageLayout(*this, "NUI_INDIV")) return 0;
    SetUpOptionPage(*this, kIndivHeaders, 2, kIndivButtons);
    for (int r = 0; r < kVisibleRows; ++r)
    {
        GetLabel(42 + r).SetPanel(0, 6, 0);
        for (DWORD caption : {static_cast<DWORD>(92 + 2 * r), static_cast<DWORD>(93 + 2 * r)})
            if (CUIWndBase* pic = GetChild(static_cast<int>(caption)))
            {
                pic->SetWindowActive(1);
                pic->RegistryWindow();
                pic->SetRenderState(1);
            }
        CUICtrlRadioButton& first = GetRadioButton(52 + 2 * r);
        CUICtrlRadioButton& second = GetRadioButton(53 + 2 * r);
        if (GetChild(52 + 2 * r) == &first && GetChild(53 + 2 * r) == &second) first.AddChild(&second);
        if (GetChild(52 + 2 * r) == &first) first.SetState(1);
    }
    for (int k = 0; k < kItemCount; ++k)
    {
        m_Items[k].labelText = kIndivRows[k].label;
        m_Items[k].firstText = kIndivRows[k].first;
        m_Items[k].secondText = kIndivRows[k].second;
    }
    CUICtrlScrollBar& bar = GetScrollBar(kIndivScrollBar);
    bar.SetRange(0, kMaxScroll);
    bar.SetPos(0);
    bar.AttachScrollBarEvent(this);
    m_nScroll = 0;
    m_bCreated = 1;
    return 1;
}

void CNUIIndivTab::Refresh()
{
    if (!m_bCreated) return;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    for (int k = 0; k < kItemCount; ++k)
    {
        const SIndivRow& row = kIndivRows[k];
        if (row.map == kIndivFps)
        {
            ui.ui_ShowLogicFps = ui.ui_ShowDisplayFps;
            ui.ui_ShowNetFps = ui.ui_ShowDisplayFps;
            const int state = IndivStateOf({0, 0, 0, nullptr, nullptr, kIndivInverted, 0}, ui.ui_ShowDisplayFps);
            if (state >= 0) m_Items[k].state = state;
            continue;
        }
        const int state = IndivStateOf(row, ui.*row.key);
        if (state >= 0) m_Items[k].state = state;
    }
    RefreshRows();
}

void CNUIIndivTab::RefreshRows()
{
    ++m_nRefreshed;
    if (!m_bCreated) return;
    for (int r = 0; r < kVisibleRows; ++r)
    {
        const int k = m_nScroll + r;
        if (k < 0 || k >= kItemCount) continue;
        const SIndivItem& item = m_Items[k];
        GetLabel(42 + r).SetCaption(Quillet_GetStringW(static_cast<uint32_t>(item.labelText)));
        GetStaticPic(92 + 2 * r).SetCaption(Quillet_GetStringW(static_cast<uint32_t>(item.firstText)));
        GetStaticPic(93 + 2 * r).SetCaption(Quillet_GetStringW(static_cast<uint32_t>(item.secondText)));
        GetRadioButton(52 + 2 * r).SetButtonState(item.state == 0 ? 1 : 0);
        GetRadioButton(53 + 2 * r).SetButtonState(item.state == 0 ? 0 : 1);
    }
}

void CNUIIndivTab::LoadDefaults()
{
    if (!m_bCreated) return;
    const SConfigDefaultOpt& d = g_CfgMirvane.m_DefaultOpt;
    for (int k = 0; k < kItemCount; ++k)
    {
        const SIndivRow& row = kIndivRows[k];
        if (!row.def)
        {
            if (row.fixedDefault >= 0) m_Items[k].state = row.fixedDefault;
            continue;
        }
        const int state = IndivStateOf(row, d.*row.def);
        if (state >= 0) m_Items[k].state = state;
    }
    RefreshRows();
}

void CNUIIndivTab::Apply()
{
    if (!m_bCreated) return;
    SConfigUI& ui = g_CfgMirvane.m_UI;
    for (int k = 0; k < kItemCount; ++k)
    {
        const SIndivRow& row = kIndivRows[k];
        const int state = m_Items[k].state;
        if (state != 0 && state != 1) continue;
        if (row.map == kIndivFps)
        {
            ui.ui_ShowLogicFps = ui.ui_ShowDisplayFps = ui.ui_ShowNetFps = 1 - state;
            continue;
        }
        ui.*row.key = row.map == kIndivSame ? state : 1 - state;
    }
    if (!CNUIShellDlg::GetShellDlg()) return;
    if (CNUISkillTab* skills = CNUISkillTab::GetInstance()) skills->Refresh();
    if (CNUIFaceTab* actions = CNUIFaceTab::GetInstance()) actions->Refresh();
    if (CNUIItem* bag = CNUIItem::GetInstance()) bag->RefreshAll(0);
    if (CNUIEquip* equip = CNUIEquip::GetInstance()) equip->UpdateSlotTooltips();
    if (CHorseEquip* horse = CHorseEquip::GetInstance()) horse->UpdateSlotTooltips();
    if (CNUIQuickBar* bar = CNUIQuickBar::GetInstance()) bar->RefreshAllSlots();
    if (CNUIBigRaderMap* map = CNUIBigRaderMap::GetBigMap()) map->RefreshOptionMarks();
}

void CNUIIndivTab::Choose(int row, int state)
{
    const int k = m_nScroll + row;
    if (row < 0 || row >= kVisibleRows || k >= kItemCount) return;
    m_Items[k].state = state;
    GetRadioButton(52 + 2 * row).SetButtonState(state == 0 ? 1 : 0);
    GetRadioButton(53 + 2 * row).SetButtonState(state == 0 ? 0 : 1);
}

void CNUIIndivTab::SetScrollPos(int pos)
{
    m_nScroll = std::clamp(pos, 0, kMaxScroll);
    GetScrollBar(kIndivScrollBar).SetPos(m_nScroll);
    RefreshRows();
}

void CNUIIndivTab::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (wheel == 0 || GetActiveChildWndIndex() != 15) return;
    if (wheel > 0 && m_nScroll > 0) SetScrollPos(m_nScroll - 1);
    if (wheel < 0 && m_nScroll < kMaxScroll) SetScrollPos(m_nScroll + 1);
}

void CNUIIndivTab::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CNUIIndivTab::OnChildClick(DWORD id)
{
    if (id >= 52 && id <= 71)
        Choose(static_cast<int>(id - 52) / 2, static_cast<int>(id - 52) % 2);
    else if (id >= 92 && id <= 111)
        Choose(static_cast<int>(id - 92) / 2, static_cast<int>(id - 92) % 2);
    else if (id == 29)
        LoadDefaults();
    else if (id == 30)
        Apply();
    else if (id == 31)
        CNUIControl::ShowPanel(0);
    else if (id == 116)
        CNUIControl::ShowTab(0);
    else if (id == 117)
        CNUIControl::ShowTab(1);
}

void CNUIIndivTab::KeyDown(int, int, int c, int)
{
    SwitchOptionPageByKey(c != 0);
}

void CNUIIndivTab::ShowWindow(int show)
{
    m_bPageShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(show ? 1 : 0);
}

void CNUIIndivTab::ChanageScrollBar()
{
    m_nScroll = std::clamp(static_cast<int>(GetScrollBar(kIndivScrollBar).GetPos()), 0, kMaxScroll);
    RefreshRows();
}
