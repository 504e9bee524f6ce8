#include "client/social/chat/ChatRoomCreateDlg.h"

#include <cstring>
#include <vector>

#include "base/records/ChatRoomRecords.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/modules/CreateNameFilter.h"
#include "client/notices/UIWindowMng.h"
#include "client/social/chat/ChatRoomDlg.h"
#include "md5/Md5.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "win32ui/messages.h"
#include "win32ui/pointer.h"

std::array<uint8_t, 16> GetPasswordDigest(const std::u16string& password)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(password.size() * 2);
    for (char16_t unit : password)
    {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    char hex[36] = {};
    GetMD5Data(hex, bytes.data(), static_cast<uint32_t>(bytes.size()));
    std::array<uint8_t, 16> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(hex[2 * i]);
    return out;
}

int GetChatRoomMemberLimit()
{
    return gFormulaParaSet.FreeMemberNum < 1 ? 1 : gFormulaParaSet.FreeMemberNum;
}

int SaveChatRoomRecord(int kind, int32_t room, int maxMembers, const std::u16string& name, const std::u16string& notice,
                       const std::u16string& password, uint8_t (&out)[328])
{
    SCTOSChatRoomCreateInfo info;
    info.nType = kind;
    info.nRoomID = room;
    info.wFlag = static_cast<WORD>(maxMembers);
    const std::array<uint8_t, 16> digest = GetPasswordDigest(password);
    std::memcpy(info.byData, digest.data(), digest.size());
    const size_t nameUnits = std::min<size_t>(name.size(), 9), noticeUnits = std::min<size_t>(notice.size(), 127);
    std::memset(info.wszRoomName, 0, sizeof info.wszRoomName);
    std::memset(info.wszText, 0, sizeof info.wszText);
    std::memcpy(info.wszRoomName, name.data(), nameUnits * 2);
    std::memcpy(info.wszText, notice.data(), noticeUnits * 2);
    std::memset(out, 0, sizeof out);
    const int length = info.SaveToBuffer(out, sizeof out);
    return length > 0 ? length : 0;
}

namespace
{
// The ball of a room asked for without a name.
constexpr uint32_t kRoomNeedsNameText = 60863;

std::u16string CreateDlgText(CUICtrlEditBox& box)
{
    const CUIEditString& text = box.GetText();
    return text.GetString() ? std::u16string(text.GetString(), static_cast<size_t>(text.GetLength())) : u"";
}
}  // namespace

int CChatRoomCreateDlg::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("ChatRoomCreatDlg")) return 0;
    m_bCreated = 1;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    GetButton(kOK).SetCaption(Quillet_GetStringW(18588));
    GetButton(kCancel).SetCaption(Quillet_GetStringW(18589));
    for (const auto& [id, text] :
         {std::pair<DWORD, uint32_t>{17, 35305}, {20, 7221}, {21, 35306}, {22, 4882}, {23, 35307}, {24, 35308}})
    {
        GetLabel(id).SetCaption(Quillet_GetStringW(text));
        GetLabel(id).SetTextColor(0xFF000000u);
    }
    for (const auto& [id, text] : {std::pair<DWORD, uint32_t>{18, 35309}, {19, 35310}})
        if (CUIWndBase* label = GetChild(static_cast<int>(id)))
        {
            label->SetCaption(Quillet_GetStringW(text));
            label->RegistryWindow();
            label->SetWindowActive(1);
        }
    // Private rooms cannot be opened: their word is greyed as its box is disabled.
    GetLabel(19).SetTextColor(kDisabledWords);
    for (DWORD id = kName; id <= kNotice; ++id)
    {
        CUICtrlEditBox& box = GetEditBox(id);
        box.SetTextColor(0xFF000000u, 0);
        box.AttachEditBoxEvent(this);
    }
    GetEditBox(kName).SetInputType(5);
    GetEditBox(kName).SetInputRange(0, 16, 1);
    for (DWORD id : {kPassword, kPasswordAgain})
    {
        GetEditBox(id).SetInputType(4);
        GetEditBox(id).SetInputRange(0, 8, 1);
    }
    CUICtrlEditBox& members = GetEditBox(kMaxMembers);
    members.SetInputType(2);
    members.SetNumbRange(1, GetChatRoomMemberLimit());
    members.SetNumb(GetChatRoomMemberLimit());
    CUICtrlEditBox& notice = GetEditBox(kNotice);
    notice.SetInputType(1);
    notice.SetInputRange(0, 256, 1);
    notice.SetAutoEnterType(1, 1);
    Reset();
    return 1;
}

void CChatRoomCreateDlg::Reset()
{
    if (!m_bCreated) return;
    GetCheckBox(kKind2).SetState(1);
    GetCheckBox(kKind1).SetState(0);
    LockControls(0);
}

void CChatRoomCreateDlg::ShowWindow(int show)
{
    const CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    const bool fresh = m_bCreated && (!rooms || rooms->GetWaitState() == CChatRoomDlg::kWaitIdle);
    if (fresh)
    {
        for (DWORD id = kName; id <= kNotice; ++id) GetEditBox(id).SetText(u"", 0);
        GetCheckBox(kKind2).SetState(1);
        GetCheckBox(kKind1).SetState(0);
        if (show) ShowSoftKeyboard();
        CUICtrlEditBox& members = GetEditBox(kMaxMembers);
        members.SetNumbRange(1, GetChatRoomMemberLimit());
        members.SetNumb(GetChatRoomMemberLimit());
    }
    if (!show)
        if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard(); keyboard && keyboard->IsShown())
            keyboard->Show(0, nullptr);
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
    // After the dialog, which takes the key focus for itself as it shows.
    if (fresh && show)
    {
        SetKeyFocusWnd(&GetEditBox(kName));
        CUIWndBase::SetCurEditBox(&GetEditBox(kName));
    }
}

void CChatRoomCreateDlg::ShowSoftKeyboard()
{
    CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard();
    if (!keyboard) return;
    // The keyboard places itself; it types into the focused password box.
    keyboard->Show(1, &GetEditBox(kPassword));
}

void CChatRoomCreateDlg::AskPasswordAgain()
{
    if (!m_bCreated) return;
    SetKeyFocusWnd(&GetEditBox(kPassword));
    CUIWndBase::SetCurEditBox(&GetEditBox(kPassword));
    ShowSoftKeyboard();
}

void CChatRoomCreateDlg::LockControls(int lock)
{
    if (!m_bCreated) return;
    for (int id : {18, 19, 32, 33, 25, 26, 27, 28, 29, 30, 31}) SetChildWndActiveState(id, lock ? 0 : 1);
    for (int id : {19, 33})
        if (CUIWndBase* wnd = GetChild(id)) wnd->DisableWindow(1);
}

void CChatRoomCreateDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CChatRoomCreateDlg::OnChildClick(DWORD id)
{
    if (id == kClose || id == kCancel)
    {
        ShowWindow(0);
        return;
    }
    if (id == kKind2 || id == 18 || id == kKind1 || id == 19)
    {
        const int first = id == kKind2 || id == 18;
        GetCheckBox(kKind2).SetState(first);
        GetCheckBox(kKind1).SetState(!first);
        return;
    }
    if (id != kOK) return;
    CChatRoomDlg* rooms = CChatRoomDlg::GetInstance();
    if (!rooms || rooms->GetWaitState() != CChatRoomDlg::kWaitIdle) return;
    // A room needs a name: asked for before anything is sent, the box given the keyboard back.
    if (const std::u16string typed = CreateDlgText(GetEditBox(kName));
        typed.find_first_not_of(u" \t\u3000") == std::u16string::npos)
    {
        ShowPlainMsgBallText(kRoomNeedsNameText);
        SetKeyFocusWnd(&GetEditBox(kName));
        CUIWndBase::SetCurEditBox(&GetEditBox(kName));
        return;
    }
    if (CheckForbiddenWords(&GetEditBox(kName), 1) || CheckForbiddenWords(&GetEditBox(kNotice), 1)) return;
    const std::u16string password = CreateDlgText(GetEditBox(kPassword));
    if (password != CreateDlgText(GetEditBox(kPasswordAgain)))
    {
        GetEditBox(kPassword).SetText(u"", 0);
        GetEditBox(kPasswordAgain).SetText(u"", 0);
        SetKeyFocusWnd(&GetEditBox(kPassword));
        if (CUICtrlMessageBox* box = ShowMessageBox(Quillet_GetStringW(35311)))
            box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CChatRoomCreateDlg>(
                this, &CChatRoomCreateDlg::AskPasswordAgain));
        return;
    }
    if (!GetLocalPlayer()) return;
    const std::u16string name = CreateDlgText(GetEditBox(kName));
    uint8_t record[328];
    const int length = SaveChatRoomRecord(GetCheckBox(kKind1).IsSelect() ? 1 : 2, -1, GetEditBox(kMaxMembers).GetNumb(),
                                          name, CreateDlgText(GetEditBox(kNotice)), password, record);
    if (!length) return;
    const char16_t* format = Quillet_GetStringW(35486);
    std::u16string wait = format ? format : u"";
    const std::u16string shownName = name.substr(0, 9);
    for (size_t at = wait.find(u"&001"); at != std::u16string::npos; at = wait.find(u"&001", at + shownName.size()))
        wait.replace(at, 4, shownName);
    if (!rooms->SetWaitState(CChatRoomDlg::kWaitCreate, 1, record, length, wait.c_str())) return;
    SYS_Message(4536, 1, 0xFFFF, 0xFFFF, record, static_cast<WORD>(length));
    ShowWindow(0);
}

void CChatRoomCreateDlg::KeyDownAfter(int key)
{
    if (key != 9) return;
    CUIWndBase* focus = GetKeyFocusWnd();
    for (DWORD id = kName; id <= kNotice; ++id)
        if (focus && focus == GetChild(static_cast<int>(id)))
        {
            const bool back = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
            DWORD next = back ? (id == kName ? kNotice : id - 1) : (id == kNotice ? kName : id + 1);
            SetKeyFocusWnd(&GetEditBox(next));
            return;
        }
}
