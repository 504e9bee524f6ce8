#include "client/hud/map/NUIPushpinEdit.h"

#include <cstdio>
#include <cstring>

#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/HudCaptionTexts.h"
#include "client/hud/map/NUIRadar.h"
#include "client/notices/UIWindowMng.h"
#include "quillet/TextRes.h"
#include "system/config/SystemConfig.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/SectionLib.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "vantor/VantorConfig.h"

namespace
{
constexpr WORD kPushpinEditMsg = 4532;

void PushpinBall(uint32_t text)
{
    ShowMsgBall(Quillet_GetStringW(text), 0, 0xFFFFFFFFu, nullptr, -1);
}

bool SamePushpin(const SPushpinRecord& a, const SPushpinRecord& b)
{
    return a.byIcon == b.byIcon && std::memcmp(a.szName, b.szName, sizeof(a.szName)) == 0;
}
}  // namespace

int CNUIPushpinEdit::InitDialog()
{
    if (m_bBuilt) return 1;
    if (!InitUIWindow("PushpinEdit") || GetChildNumb() <= ID_PLACE) return 0;
    SetScreenMoveRange();
    SetDialogModel(1);
    GetButton(ID_DELETE).SetCaption(Quillet_GetStringW(7160));
    GetButton(ID_CONFIRM).SetCaption(Quillet_GetStringW(18588));
    GetEditBox(ID_NAME).SetInputRange(0, kMaxNameChars, 0);
    SetChildWndBackColor(ID_NAME, 0xFF000000u);
    for (int id = ID_FIRST_ICON; id <= ID_LAST_ICON; ++id)
    {
        CUICtrlPic& icon = GetStaticPic(static_cast<DWORD>(id));
        icon.RegistryWindow();
        icon.SetWindowActive(1);
    }
    GetStaticPic(ID_SELECTION).SetRenderState(0);
    m_bBuilt = 1;
    return 1;
}

void CNUIPushpinEdit::PlaceAtCursor(int mouseX, int mouseY, int width, int height, int screenW, int screenH, int& x,
                                    int& y)
{
    x = mouseX - width / 2;
    y = mouseY - height / 2;
    if (x >= screenW - width) x = screenW - width;
    if (y >= screenH - height) y = screenH - height;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
}

void CNUIPushpinEdit::ShowAtCursor(int show, int place)
{
    if (show && place)
    {
        const int screenW = Vantor_GetWinCxByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        const int screenH = Vantor_GetWinCyByRes(g_CfgMirvane.m_VantorCfg.eResolution);
        int x = 0, y = 0;
        PlaceAtCursor(CUICore::s_info.x, CUICore::s_info.y, static_cast<int>(GetWindowWidth()),
                      static_cast<int>(GetWindowHeight()), screenW, screenH, x, y);
        SetWindowPosition(x, y);
    }
    ShowWindow(show);
}

void CNUIPushpinEdit::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(show);
}

void CNUIPushpinEdit::OpenFor(const SPushpinRecord& record, int isNew)
{
    if (m_bPending) return;
    if (!InitDialog()) return;
    m_Marker = record;
    m_bNew = isNew ? 1 : 0;
    if (!m_bNew)
    {
        m_SavedCopy = record;
        m_nSelectedIcon = record.byIcon;
    }
    GetButton(ID_DELETE).DisableWindow(m_bNew);
    GetButton(ID_DELETE).SetButtonState(m_bNew ? UI_BUTTON_DISABLED : UI_BUTTON_NORMAL);
    CUICtrlEditBox& edit = GetEditBox(ID_NAME);
    edit.SetText(record.szName, -1);
    float x = -1.0f, z = -1.0f;
    DWORD scene = 0xFFFFFFFFu;
    if (g_pSectionLib)
        g_pSectionLib->GetScenePosFromSection(record.dwSection, static_cast<float>(record.wX),
                                              static_cast<float>(record.wY), x, z, scene);
    std::u16string place;
    const SSceneAttrib* attrib = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(scene) : nullptr;
    if (attrib)
        if (const char16_t* name = Quillet_GetStringW(attrib->m_dwNameTextID)) place = name;
    char coords[40];
    std::snprintf(coords, sizeof(coords), "(%d, %d)", TruncToInt32(x), TruncToInt32(z));
    for (const char* c = coords; *c; ++c) place.push_back(static_cast<char16_t>(*c));
    GetLabel(ID_PLACE).SetCaption(place.c_str());
    CUIWndBase::SetCurEditBox(&edit);
    ShowAtCursor(1, 1);
}

int CNUIPushpinEdit::HasNameFocus()
{
    return m_bBuilt && CUIWndBase::GetCurEditBox() == GetChild(ID_NAME) ? 1 : 0;
}

std::u16string CNUIPushpinEdit::NameText()
{
    if (!m_bBuilt) return {};
    const char16_t* text = GetEditBox(ID_NAME).GetText().GetString();
    return text ? text : u"";
}

void CNUIPushpinEdit::Confirm()
{
    const std::u16string name = NameText();
    // A marker is named: a name of blanks alone is asked for again, the dialog staying open.
    if (name.find_first_not_of(u" \t") == std::u16string::npos)
    {
        ShowPlainMsgBall(CaptionText(kHudCaptionMarkerName, u"请输入标记的名字"));
        return;
    }
    std::memset(m_Marker.szName, 0, sizeof(m_Marker.szName));
    for (size_t i = 0; i < name.size() && i + 1 < SPushpinRecord::kNameUnits; ++i) m_Marker.szName[i] = name[i];
    m_Marker.byIcon = static_cast<uint8_t>(m_nSelectedIcon);
    if (!m_bNew && SamePushpin(m_Marker, m_SavedCopy))
    {
        ShowWindow(0);
        m_bPending = 0;
        return;
    }
    const std::vector<uint8_t> wire = EncodePushpin(m_Marker);
    SYS_Message(kPushpinEditMsg, m_bNew ? 0 : 1, 0xFFFF, 0xFFFF, wire.data(), static_cast<WORD>(wire.size()));
    m_bPending = 1;
    ShowWindow(0);
}

void CNUIPushpinEdit::Delete()
{
    SYS_Message(kPushpinEditMsg, 2, static_cast<WORD>(m_Marker.dwID), 0xFFFF, nullptr, 0);
    m_bPending = 1;
    ShowWindow(0);
}

void CNUIPushpinEdit::Click(DWORD button, LONG x, LONG y)
{
    const int id = GetActiveChildWndIndex();
    if (id == ID_CONFIRM || id == ID_DELETE)
        OnChildClick(id);
    else
        CUIWndDialog::Click(button, x, y);
    if (id >= ID_FIRST_ICON && id <= ID_LAST_ICON) m_nSelectedIcon = id - ID_FIRST_ICON;
}

void CNUIPushpinEdit::OnChildClick(int id)
{
    if (id == ID_CONFIRM)
        Confirm();
    else if (id == ID_DELETE && !m_bNew)
        Delete();
    else if (id >= ID_FIRST_ICON && id <= ID_LAST_ICON)
        m_nSelectedIcon = id - ID_FIRST_ICON;
}

void CNUIPushpinEdit::KeyDown(DWORD key)
{
    switch (key)
    {
        case 13:
            if (!HasNameFocus()) Confirm();
            break;
        case 27:
            ShowWindow(0);
            break;
        case 37:
            if (!HasNameFocus() && m_nSelectedIcon > 0) --m_nSelectedIcon;
            break;
        case 39:
            if (!HasNameFocus() && m_nSelectedIcon < 7) ++m_nSelectedIcon;
            break;
        default:
            break;
    }
}

void CNUIPushpinEdit::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (!m_bBuilt) return;
    // The selection frame around the selected icon, 2 pixels out.
    const CUIWndBase* icon = GetChild(ID_FIRST_ICON + m_nSelectedIcon);
    CUIWndBase* frame = GetChild(ID_SELECTION);
    if (!icon || !frame) return;
    frame->SetWindowPosition(icon->GetX() - 2, icon->GetY() - 2);
    frame->Render(x + GetX(), y + GetY());
}

void CNUIPushpinEdit::OnPushpinNotice(int operation, int result, int id)
{
    CNUIRadar* radar = CNUIRadar::GetInstance();
    std::vector<SPushpinRecord>* view = radar ? &radar->GetMapView().pushpins : nullptr;
    CNUIPushpinList* list = CNUIPushpinList::GetInstance();
    const bool listLoaded = list && !list->NeedsLoading();
    if (result == 0)
    {
        if (operation == 0)
        {
            m_Marker.dwID = static_cast<uint32_t>(id);
            if (view && static_cast<int32_t>(m_Marker.dwSection) == radar->GetMapView().sectionId)
                view->push_back(m_Marker);
            if (listLoaded) list->AddPushpin(m_Marker, list->IsShown());
        }
        else if (operation == 1)
        {
            if (view)
                for (SPushpinRecord& p : *view)
                    if (p.dwID == m_Marker.dwID)
                    {
                        p.byIcon = m_Marker.byIcon;
                        std::memcpy(p.szName, m_Marker.szName, sizeof(p.szName));
                        break;
                    }
            if (listLoaded) list->UpdatePushpin(m_Marker);
        }
        else if (operation == 2)
        {
            if (view)
                for (auto it = view->begin(); it != view->end(); ++it)
                    if (it->dwID == m_Marker.dwID)
                    {
                        view->erase(it);
                        break;
                    }
            if (listLoaded) list->RemovePushpin(m_Marker.dwID);
        }
    }
    else if (result == 1)
        PushpinBall(35473);
    else if (result == 2)
        PushpinBall(35472);
    else if (result == 3)
    {
        if (operation == 1) PushpinBall(35471);
        if (operation == 2) PushpinBall(35470);
    }
    else if (result == 4)
        PushpinBall(35469);
    m_bPending = 0;
}
