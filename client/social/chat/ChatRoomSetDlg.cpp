#include "client/social/chat/ChatRoomSetDlg.h"

#include <new>
#include <string>

#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/modules/CreateNameFilter.h"
#include "client/social/chat/ChatRoomCreateDlg.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlMessageBox.h"

namespace
{
std::u16string SetDlgText(CUICtrlEditBox& box)
{
    const CUIEditString& text = box.GetText();
    return text.GetString() ? std::u16string(text.GetString(), static_cast<size_t>(text.GetLength())) : u"";
}
}  // namespace

int CChatRoomSetDlg::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("ChatRoomSetDlg")) return 0;
    m_bCreated = 1;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    GetButton(kOK).SetCaption(Quillet_GetStringW(18588));
    GetButton(kCancel).SetCaption(Quillet_GetStringW(18589));
    GetButton(kDissolve).SetCaption(Quillet_GetStringW(35312));
    for (const auto& [id, text] :
         {std::pair<DWORD, uint32_t>{14, 7221}, {15, 35306}, {16, 4882}, {17, 35307}, {18, 35308}})
        GetLabel(id).SetCaption(Quillet_GetStringW(text));
    for (DWORD id : {kName, kPassword, kPasswordAgain, kMaxMembers, kNotice})
    {
        GetEditBox(id).SetTextColor(0xFF000000u, 0);
        GetEditBox(id).AttachEditBoxEvent(this);
    }
    GetEditBox(kName).SetInputType(5);
    GetEditBox(kName).SetInputRange(0, 16, 1);
    for (DWORD id : {kPassword, kPasswordAgain})
    {
        GetEditBox(id).SetInputType(4);
        GetEditBox(id).SetInputRange(0, 8, 1);
    }
    GetEditBox(kMaxMembers).SetInputType(2);
    GetEditBox(kMaxMembers).SetNumbRange(1, 1000);
    GetEditBox(kMaxMembers).SetNumb(1);
    GetEditBox(kNotice).SetInputType(1);
    GetEditBox(kNotice).SetInputRange(0, 256, 1);
    GetEditBox(kNotice).SetAutoEnterType(1, 1);
    return 1;
}

void CChatRoomSetDlg::ClearData()
{
    m_dwRoom = 0xFFFFFFFFu;
    if (!m_bCreated) return;
    for (DWORD id : {kName, kPassword, kPasswordAgain, kNotice}) GetEditBox(id).SetText(u"", 0);
    GetEditBox(kMaxMembers).SetNumb(1);
    LockControls(0);
}

void CChatRoomSetDlg::ShowWindow(int show)
{
    if (show)
    {
        CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
        if (!m_bCreated || !rooms || !rooms->HasOwnRoom() || rooms->GetOwnRooms().empty()) return;
        const SChatRoomDetail& own = rooms->GetOwnRooms().front();
        m_dwRoom = own.id;
        for (DWORD id : {kName, kPassword, kPasswordAgain, kMaxMembers, kNotice}) GetEditBox(id).SetText(u"", 0);
        SetKeyFocusWnd(&GetEditBox(kName));
        CUICtrlEditBox& members = GetEditBox(kMaxMembers);
        members.SetNumbRange(1, GetChatRoomMemberLimit());
        members.SetNumb(GetChatRoomMemberLimit());
        GetEditBox(kName).SetText(own.name.c_str(), static_cast<int>(own.name.size()));
        members.SetNumb(own.maxMembers);
        GetEditBox(kNotice).SetText(own.notice.c_str(), static_cast<int>(own.notice.size()));
    }
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CChatRoomSetDlg::ShowSoftKeyboard()
{
    if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard()) keyboard->Show(1, &GetEditBox(kPassword));
}

void CChatRoomSetDlg::LockControls(int lock)
{
    if (!m_bCreated) return;
    for (DWORD id : {kName, kPassword, kPasswordAgain, kMaxMembers, kNotice, kOK, kCancel, kDissolve})
        if (CUIWndBase* wnd = GetChild(static_cast<int>(id))) wnd->DisableWindow(lock ? 1 : 0);
}

void CChatRoomSetDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CChatRoomSetDlg::OnChildClick(DWORD id)
{
    if (id == kClose || id == kCancel)
    {
        ShowWindow(0);
        return;
    }
    if (id == kPassword || id == kPasswordAgain)
    {
        if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard(); keyboard && !keyboard->IsShown())
            ShowSoftKeyboard();
        return;
    }
    if (id == kDissolve)
    {
        if (m_dwRoom == 0xFFFFFFFFu)
        {
            ShowMsgBall(Quillet_GetStringW(35490), 0, 0xFFFFFFFFu, nullptr, -1);
            return;
        }
        const uint32_t room = m_dwRoom;
        SYS_Message(4535, 2, 0xFFFF, 0xFFFF, &room, 4);
        ShowWindow(0);
        return;
    }
    if (id != kOK) return;
    CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    if (!rooms || rooms->GetWaitState() != CChatRoomDlg::kWaitIdle) return;
    if (CheckForbiddenWords(&GetEditBox(kName), 1) || CheckForbiddenWords(&GetEditBox(kNotice), 1)) return;
    const std::u16string password = SetDlgText(GetEditBox(kPassword));
    if (password != SetDlgText(GetEditBox(kPasswordAgain)))
    {
        GetEditBox(kPassword).SetText(u"", 0);
        GetEditBox(kPasswordAgain).SetText(u"", 0);
        SetKeyFocusWnd(&GetEditBox(kPassword));
        if (CUICtrlMessageBox* box = ShowMessageBox(Quillet_GetStringW(35311)))
            box->SetOnOKFunction(
                new (std::nothrow) CCtrlMessageBoxMessage_0<CChatRoomSetDlg>(this, &CChatRoomSetDlg::ShowSoftKeyboard));
        return;
    }
    const SChatRoomDetail* own = rooms->FindOwnRoom(m_dwRoom);
    if (!GetLocalPlayer() || !own) return;
    const std::u16string name = SetDlgText(GetEditBox(kName));
    uint8_t record[328];
    const int length = SaveChatRoomRecord(own->kind, static_cast<int32_t>(m_dwRoom), GetEditBox(kMaxMembers).GetNumb(),
                                          name, SetDlgText(GetEditBox(kNotice)), password, record);
    if (!length) return;
    const char16_t* format = Quillet_GetStringW(35489);
    std::u16string wait = format ? format : u"";
    const std::u16string shownName = name.substr(0, 9);
    for (size_t at = wait.find(u"&001"); at != std::u16string::npos; at = wait.find(u"&001", at + shownName.size()))
        wait.replace(at, 4, shownName);
    if (!rooms->SetWaitState(CChatRoomDlg::kWaitChange, 1, record, length, wait.c_str())) return;
    SYS_Message(4536, 2, 0xFFFF, 0xFFFF, record, static_cast<WORD>(length));
    ShowWindow(0);
}
