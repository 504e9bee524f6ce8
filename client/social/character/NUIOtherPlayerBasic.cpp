#include "client/social/character/NUIOtherPlayerBasic.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "client/common/CaptionTexts.h"
#include "client/common/TableLookups.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/character/NUIOtherPlayerMng.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "vantor/Vantor.h"

namespace
{
const char16_t* LookTextOf(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

std::u16string LookNumber(int64_t v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}
}  // namespace

void PlaceLookTab(CUIWndDialog& dlg)
{
    if (dlg.GetX() != 0 && dlg.GetY() != 0) return;
    int w = 0, h = 0;
    if (CModuleMng* modules = CModuleMng::GetModuleMng(); modules && modules->GetClientCx() && modules->GetClientCy())
    {
        w = static_cast<int>(modules->GetClientCx());
        h = static_cast<int>(modules->GetClientCy());
    }
    else
    {
        w = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        h = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
    }
    dlg.SetWindowPosition((w - 320) / 2, (h - 416) / 2);
}

int CNUIOtherPlayerBasic::Create(CNUIOtherPlayerMng* manager)
{
    if (m_bCreated) return 1;
    m_bCreated = 1;
    if (!manager) return 1;
    m_pMng = manager;
    InitUIWindow("NUI_LOOK02", 0, 0);
    PlaceLookTab(*this);
    SetScreenMoveRange();
    CUIWndDialog::ShowWindow(0);
    for (int pic = 65; pic <= 71; ++pic) SetChildWndRenderState(pic, 0);
    for (int label : {61, 52, 53, 54, 55, 59, 56, 57, 58, 63, 38}) GetLabel(label).SetTextBkColor(0xFF000000u);
    CUICtrlRadioButton& basic = GetRadioButton(kRadioBasic);
    CUICtrlRadioButton& equip = GetRadioButton(kRadioEquip);
    basic.SetCaption(LookTextOf(2181));
    equip.SetCaption(LookTextOf(2151));
    // The tabs' words in black, as the character window's, readable on the pale tab face.
    basic.SetCaptionColor(0xFF000000u, 0);
    equip.SetCaptionColor(0xFF000000u, 0);
    basic.AddChild(&equip);
    basic.SetState(1);
    basic.LockPicState(0);
    equip.LockPicState(1);
    SetChildWndCaption(75, CaptionText(kCaptionAttack, u"武"));
    SetChildWndCaption(76, CaptionText(kCaptionDefence, u"防"));
    SetChildWndCaption(77, CaptionText(kCaptionPower, u"威"));
    const uint32_t heads[4] = {32962, 32963, 32964, 2179};
    for (int i = 0; i < 4; ++i) SetChildWndCaption(40 + i, LookTextOf(heads[i]));
    const int labels[8] = {44, 45, 46, 47, 51, 48, 49, 50};
    const uint32_t texts[8] = {2092, 2093, 2173, 2174, 2178, 2168, 2199, 2200};
    for (int i = 0; i < 8; ++i) SetChildWndCaption(labels[i], LookTextOf(texts[i]));
    SetChildWndCaption(kWhisper, LookTextOf(7148));
    SetChildWndCaption(kApply3, LookTextOf(7149));
    SetChildWndCaption(kApply0, LookTextOf(16120));
    return 1;
}

void CNUIOtherPlayerBasic::ShowWindow(int show)
{
    if (show && m_pMng && IsBuild())
    {
        m_pMng->RequestLook();
        GetRadioButton(kRadioBasic).SetState(1);
        GetRadioButton(kRadioBasic).LockPicState(0);
        GetRadioButton(kRadioEquip).LockPicState(1);
    }
    CUIWndDialog::ShowWindow(show);
}

void CNUIOtherPlayerBasic::ClearData()
{
    if (!IsBuild()) return;
    for (int label : {60, 61, 62, 63, 52, 53, 54, 55, 59, 56, 57, 58}) SetChildWndCaption(label, u"");
    for (int pic = 65; pic <= 71; ++pic) SetChildWndRenderState(pic, 0);
    if (m_nPortrait != -1)
    {
        GetStaticPic(37).DelPic();
        m_nPortrait = -1;
    }
}

void CNUIOtherPlayerBasic::SetHeldLabelCaption(const char16_t* text)
{
    if (IsBuild()) SetChildWndCaption(kTitle, text);
}

void CNUIOtherPlayerBasic::Refresh()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data)
    {
        ClearData();
        return;
    }
    if (!m_pMng || !IsBuild()) return;
    const SOtherPlayerSummary r = SummaryFromRecord(data->GetOtherPlayerInfo());
    const SOtherPlayerSummary& s = m_pMng->GetSummary();
    const size_t split = r.nPrefix < 0                                       ? 0
                         : static_cast<size_t>(r.nPrefix) > r.strName.size() ? r.strName.size()
                                                                             : static_cast<size_t>(r.nPrefix);
    SetChildWndCaption(60, r.strName.substr(0, split).c_str());
    SetChildWndCaption(61, r.strName.substr(split).c_str());
    SetChildWndCaption(62, r.strAlias.c_str());
    const char16_t* profession =
        r.nProfession == -1 ? u"" : GetProfessionText(static_cast<uint32_t>(r.nProfession), r.nAltProfession);
    SetChildWndCaption(52, profession ? profession : u"");
    SetChildWndCaption(53, s.nLevel == -1 ? u"" : LookNumber(s.nLevel).c_str());
    SetChildWndCaption(54, s.nAge == -1 ? u"" : LookNumber(s.nAge).c_str());
    SetChildWndCaption(55, LookNumber(m_pMng->GetTargetID()).c_str());
    // The three ratings travel as the floats of second-mask bits 0 to 2.
    for (int i = 0; i < 3; ++i)
    {
        float rating = 0.0f;
        std::memcpy(&rating, &data->GetOtherPlayerInfo().nSecondBit[i], sizeof(rating));
        char text[48];
        std::snprintf(text, sizeof text, "%0.1f", static_cast<double>(rating));
        const std::string s(text);
        SetChildWndCaption(static_cast<DWORD>(81 + i), std::u16string(s.begin(), s.end()).c_str());
    }
    for (int pic = 65; pic <= 71; ++pic) SetChildWndRenderState(pic, 0);
    if (r.nPrestige == -1)
        SetChildWndCaption(59, u"");
    else
    {
        SetChildWndCaption(59, LookNumber(r.nPrestige).c_str());
        if (const int k = CalcPrestigeLevel(r.nPrestige); k >= 1 && k <= 7) SetChildWndRenderState(64 + k, 1);
    }
    switch (s.nCountry)
    {
        case -1:
            SetChildWndCaption(kCountry, u"");
            break;
        case 0:
        case 1:
        case 2:
            SetChildWndCaption(kCountry, LookTextOf(15573 + static_cast<uint32_t>(s.nCountry)));
            break;
        default:
            if (s.nCountry < 3 || s.nCountry > 63) SetChildWndCaption(kCountry, LookTextOf(15576));
            break;
    }
    SetChildWndCaption(57, LookNumber(r.nValue[0] == -1 ? 0 : r.nValue[0]).c_str());
    SetChildWndCaption(58, LookNumber(r.nValue[1] == -1 ? 0 : r.nValue[1]).c_str());
    if (r.nPortrait != m_nPortrait)
    {
        GetStaticPic(37).SetPic(static_cast<DWORD>(r.nPortrait), g_SysGobals.pUITexMng, 0, 0, 45, 70, -1, -1);
        m_nPortrait = r.nPortrait;
    }
}

void CNUIOtherPlayerBasic::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CNUIOtherPlayerBasic::OnChildClick(int child)
{
    if (!m_pMng) return;
    switch (child)
    {
        case kRadioEquip:
            m_pMng->SwitchTab(1);
            break;
        case kWhisper:
            m_pMng->Whisper();
            break;
        case kApply3:
            m_pMng->ApplyKind3();
            break;
        case kApply0:
            m_pMng->ApplyKind0();
            break;
        case kClose:
            m_pMng->Show(0);
            break;
        default:
            break;
    }
}

void CNUIOtherPlayerBasic::KeyDown(int, int, int, int)
{
    if (m_pMng && IsBuild() && GetRadioButton(kRadioEquip).IsActive()) m_pMng->ToggleTab();
}
