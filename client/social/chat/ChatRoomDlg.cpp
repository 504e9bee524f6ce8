#include "client/social/chat/ChatRoomDlg.h"

#include <algorithm>
#include <cstring>

#include "base/records/ChatRoomRecords.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/system/NUISoftKeyboard.h"
#include "client/social/chat/NUICharDlg.h"
#include "quillet/TextRes.h"
#include "system/core/SysMessage.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLine.h"
#include "ui/render/UIDriver_DX8.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kChatRoomNone = 0xFFFF;
// A join refused for the room's password: none given, or a wrong one; the prompt's words.
constexpr int kJoinNeedsPassword = 4, kJoinWrongPassword = 5;
constexpr DWORD kPasswordPromptLabel = 12;

std::u16string ChatRoomText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

// Text `id` with "&001" replaced by the name.
std::u16string ChatRoomTextWithName(uint32_t id, const std::u16string& name)
{
    std::u16string text = ChatRoomText(id);
    for (size_t at = text.find(u"&001"); at != std::u16string::npos; at = text.find(u"&001", at + name.size()))
        text.replace(at, 4, name);
    return text;
}

void ChatRoomBall(const std::u16string& text)
{
    ShowMsgBall(text.c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
}

void ChatRoomSend(WORD id, WORD p1, WORD p3, const void* body, WORD size)
{
    SYS_Message(id, p1, kChatRoomNone, p3, body, size);
}

// A fixed wide text up to its first 0.
template <size_t N>
std::u16string ChatRoomField(const char16_t (&text)[N])
{
    size_t n = 0;
    while (n < N && text[n]) ++n;
    return std::u16string(text, n);
}

uint32_t ChatRoomU32(const uint8_t* p)
{
    uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

// A name of 20 units, 0-terminated within them.
std::u16string ChatRoomName20(const uint8_t* p)
{
    char16_t units[20];
    std::memcpy(units, p, sizeof units);
    return ChatRoomField(units);
}

char16_t ChatRoomLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
}  // namespace

int CompareMembersByName(const SChatRoomMember& a, const SChatRoomMember& b)
{
    if (a.name.empty() || b.name.empty()) return a.name.empty() == b.name.empty() ? 0 : (a.name.empty() ? -1 : 1);
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i)
    {
        const char16_t x = ChatRoomLower(a.name[i]), y = ChatRoomLower(b.name[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.name.size() == b.name.size() ? 0 : (a.name.size() < b.name.size() ? -1 : 1);
}

void SChatRoomDetail::AddMember(uint32_t memberId, const std::u16string& memberName, int list)
{
    RemoveMember(memberId);
    std::vector<SChatRoomMember>& target = list == 1 ? black : members;
    SChatRoomMember entry{memberId, memberName};
    auto at = std::upper_bound(target.begin(), target.end(), entry,
                               [](const SChatRoomMember& a, const SChatRoomMember& b)
                               { return CompareMembersByName(a, b) < 0; });
    target.insert(at, std::move(entry));
}

int SChatRoomDetail::RemoveMember(uint32_t memberId)
{
    int removed = 0;
    for (std::vector<SChatRoomMember>* list : {&members, &black})
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->id == memberId)
            {
                list->erase(it);
                removed = 1;
                break;
            }
    return removed;
}

int CChatRoomDlg::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("ChatRoomDlg")) return 0;
    m_bCreated = 1;
    m_CreateDlg.Create();
    m_SetDlg.Create();
    m_LookDlg.Create();
    m_PasswardDlg.Create();
    for (const auto& [id, text] : {std::pair<DWORD, uint32_t>{kCreate, 35252},
                                   {kSettings, 35253},
                                   {kLeave, 35254},
                                   {kJoin, 35539},
                                   {59, 35497},
                                   {30, 35540},
                                   {88, 35541},
                                   {133, 35542}})
        if (CUIWndBase* child = GetChild(static_cast<int>(id))) child->SetCaption(Quillet_GetStringW(text));
    for (const SListIds& list : kLists)
    {
        SetChildWndBackColor(list.wheel, 0xFF000000u);
        GetScrollBar(list.scroll).AttachScrollBarEvent(this);
        for (int i = 0; i < kRows; ++i)
            if (CUIWndBase* row = GetChild(static_cast<int>(list.firstRow) + i))
            {
                row->RegistryWindow();
                row->SetWindowActive(1);
                row->SetBasePlusData(0xFFFFFFFFu);
            }
    }
    SetChildWndRenderState(static_cast<int>(kHidden), 0);
    SetWindowPosition(UI_WNDPOS_CENTER);
    LockButtons(0);
    return 1;
}

void CChatRoomDlg::ClearData()
{
    m_Rooms.clear();
    m_bHasOwnRoom = 0;
    m_dwCurrentRoom = 0xFFFFFFFFu;
    m_dwRoomListTime = m_dwOwnRoomTime = m_dwAnimTime = 0;
    m_nDots = 0;
    m_bListReceived = 0;
    m_dwSelected = m_dwHovered = 0xFFFFFFFFu;
    m_nWait = kWaitIdle;
    m_RequestData.clear();
    m_strWaitText.clear();
    FreeBackPic();
    if (!m_bCreated) return;
    m_CreateDlg.Reset();
    m_SetDlg.ClearData();
    m_LookDlg.ClearData();
    SetChildWndRenderState(static_cast<int>(kHidden), 0);
    LockButtons(0);
    for (const SListIds& list : kLists)
    {
        GetScrollBar(list.scroll).SetRange(0, 0, kRows);
        for (int i = 0; i < kRows; ++i)
            if (CUIWndBase* row = GetChild(static_cast<int>(list.firstRow) + i))
            {
                row->SetCaption(u"");
                row->SetBasePlusData(0xFFFFFFFFu);
            }
    }
}

void CChatRoomDlg::ShowWindow(int show)
{
    if (!show)
    {
        m_LookDlg.ShowWindow(0);
        ShowRoomList(0);
    }
    else if (m_dwCurrentRoom != 0xFFFFFFFFu)
        m_LookDlg.ShowWindow(1);
    else
        ShowRoomList(1);
}

void CChatRoomDlg::ShowRoomList(int show)
{
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->UpdateRoomButtonTip();
    if (!m_bShown)
    {
        FreeBackPic();
        return;
    }
    RequestRoomList();
    if (GetTickCount() - m_dwOwnRoomTime > 60000u) AskOwnRooms();
    RefreshRoomLists();
    if (CUIDriver* drv = CUIDriver::s_pDriver; drv && !m_hBackPic)
        m_hBackPic = drv->BuildPic(219, UI_TEXTUREMNG_UI, 0, 0, -1, -1, -1, -1);
}

void CChatRoomDlg::FreeBackPic()
{
    if (CUIDriver* drv = CUIDriver::s_pDriver; drv && m_hBackPic) drv->DelPic(m_hBackPic);
    m_hBackPic = 0;
}

void CChatRoomDlg::AskOwnRooms()
{
    ChatRoomSend(4513, kChatRoomNone, kChatRoomNone, nullptr, 0);
    m_dwOwnRoomTime = GetTickCount();
    m_OwnRooms.clear();
    RefreshMembers();
}

int CChatRoomDlg::SetWaitState(int kind, int begin, const void* data, int length, const char16_t* text)
{
    if (begin)
    {
        if (m_nWait != kWaitIdle) return 0;
        LockButtons(1);
        m_nWait = kind;
        if (data && length > 0)
        {
            // Kept as whole UTF-16 units.
            m_RequestData.assign(static_cast<const char*>(data), static_cast<size_t>(length));
            if (m_RequestData.size() % 2) m_RequestData.push_back('\0');
        }
        if (text) m_strWaitText = text;
        return 1;
    }
    if (m_nWait != kind) return 0;
    m_nWait = kWaitIdle;
    LockButtons(0);
    m_RequestData.clear();
    m_strWaitText.clear();
    if (m_bCreated) GetLabel(kWaitLabel).SetLabelString(u"");
    return 1;
}

void CChatRoomDlg::LockButtons(int lock)
{
    m_CreateDlg.LockControls(lock);
    m_SetDlg.LockControls(lock);
    if (!m_bCreated) return;
    GetButton(kCreate).DisableWindow(lock ? 1 : 0);
    GetButton(kSettings).DisableWindow(lock || !m_bHasOwnRoom ? 1 : 0);
    GetButton(kLeave).DisableWindow(lock || m_dwCurrentRoom == 0xFFFFFFFFu ? 1 : 0);
}

void CChatRoomDlg::RequestRoomList()
{
    const uint32_t now = GetTickCount();
    if (now - m_dwRoomListTime <= 5000u || m_nWait != kWaitIdle) return;
    const std::u16string text = ChatRoomText(35530);
    SetWaitState(kWaitRoomList, 1, nullptr, 0, text.c_str());
    ChatRoomSend(4512, kChatRoomNone, kChatRoomNone, nullptr, 0);
    m_dwRoomListTime = now;
    m_bListReceived = 0;
    m_Rooms.clear();
    RefreshRoomLists();
}

void CChatRoomDlg::JoinRoom(uint32_t room)
{
    const SChatRoomBrief* brief = FindRoom(room);
    if (!brief) return;
    if (room == m_dwCurrentRoom)
    {
        ChatRoomBall(ChatRoomText(35528));
        return;
    }
    const std::u16string text = ChatRoomTextWithName(35529, brief->name);
    if (!SetWaitState(kWaitJoin, 1, &room, 4, text.c_str())) return;
    ChatRoomSend(4515, kChatRoomNone, kChatRoomNone, &room, 4);
    if (m_bCreated) GetLabel(kRoomName).SetLabelString(brief->name.c_str());
    if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->GetChatData().SetChannel(17);
}

void CChatRoomDlg::AskPassword(uint32_t room, uint32_t text)
{
    const SChatRoomBrief* brief = FindRoom(room);
    if (!brief || !m_bCreated) return;
    m_dwPasswordRoom = room;
    m_PasswardDlg.SetCallBack(this);
    m_PasswardDlg.GetLabel(kPasswordPromptLabel).SetLabelString(ChatRoomTextWithName(text, brief->name).c_str());
    m_PasswardDlg.GetEditBox(CPasswardValidateDlg::kPassword).SetText(u"", 0);
    m_PasswardDlg.ShowWindow(1);
}

void CChatRoomDlg::ClosePasswordPrompt()
{
    m_dwPasswordRoom = 0xFFFFFFFFu;
    if (m_PasswardDlg.GetCallBack() == this) m_PasswardDlg.SetCallBack(nullptr);
    if (!m_bCreated) return;
    // The soft keyboard typed into the prompt goes with it.
    CUIWndBase* box = &m_PasswardDlg.GetEditBox(CPasswardValidateDlg::kPassword);
    if (CNUISoftKeyboard* keyboard = CNUISoftKeyboard::GetSoftKeyboard();
        keyboard && keyboard->IsShown() && keyboard->GetTarget() == box)
        keyboard->Show(0, nullptr);
    m_PasswardDlg.ShowWindow(0);
}

void CChatRoomDlg::OnPasswardAccept(const void* data, int bytes)
{
    const uint32_t room = m_dwPasswordRoom;
    const SChatRoomBrief* brief = FindRoom(room);
    if (!brief || !data || bytes < 16) return;
    // The join again, with the password's digest behind the room id.
    uint8_t body[20] = {};
    std::memcpy(body, &room, 4);
    std::memcpy(body + 4, data, 16);
    const std::u16string text = ChatRoomTextWithName(35529, brief->name);
    if (!SetWaitState(kWaitJoin, 1, &room, 4, text.c_str())) return;
    ChatRoomSend(4515, kChatRoomNone, kChatRoomNone, body, sizeof body);
}

void CChatRoomDlg::OnPasswardCancel()
{
    ClosePasswordPrompt();
}

SChatRoomBrief* CChatRoomDlg::FindRoom(uint32_t room)
{
    for (SChatRoomBrief& r : m_Rooms)
        if (r.id == room) return &r;
    return nullptr;
}

SChatRoomDetail* CChatRoomDlg::FindOwnRoom(uint32_t room)
{
    for (SChatRoomDetail& r : m_OwnRooms)
        if (r.id == room) return &r;
    return nullptr;
}

std::u16string CChatRoomDlg::GetRoomName(uint32_t room) const
{
    for (const SChatRoomBrief& r : m_Rooms)
        if (r.id == room) return r.name;
    return {};
}

namespace
{
std::u16string ChatRoomFindName(const std::vector<SChatRoomMember>& list, uint32_t id, bool& found)
{
    for (const SChatRoomMember& m : list)
        if (m.id == id)
        {
            found = true;
            return m.name;
        }
    return {};
}
}  // namespace

std::u16string CChatRoomDlg::GetMemberName(uint32_t room, uint32_t id) const
{
    bool found = false;
    for (const SChatRoomDetail& own : m_OwnRooms)
        if (own.id == room)
        {
            std::u16string name = ChatRoomFindName(own.members, id, found);
            if (found) return name;
            break;
        }
    return m_Viewed.id == room ? ChatRoomFindName(m_Viewed.members, id, found) : std::u16string();
}

std::u16string CChatRoomDlg::GetBlackName(uint32_t room, uint32_t id) const
{
    bool found = false;
    for (const SChatRoomDetail& own : m_OwnRooms)
        if (own.id == room)
        {
            std::u16string name = ChatRoomFindName(own.black, id, found);
            if (found) return name;
            break;
        }
    return m_Viewed.id == room ? ChatRoomFindName(m_Viewed.black, id, found) : std::u16string();
}

void CChatRoomDlg::AddMember(uint32_t room, uint32_t id, const std::u16string& name, int list)
{
    if (SChatRoomBrief* brief = FindRoom(room)) ++brief->members;
    if (SChatRoomDetail* own = FindOwnRoom(room)) own->AddMember(id, name, list);
    if (m_Viewed.id == room) m_Viewed.AddMember(id, name, list);
}

void CChatRoomDlg::RemoveMember(uint32_t room, uint32_t id, const std::u16string&)
{
    if (SChatRoomBrief* brief = FindRoom(room); brief && brief->members > 0) --brief->members;
    if (SChatRoomDetail* own = FindOwnRoom(room)) own->RemoveMember(id);
    if (m_Viewed.id == room) m_Viewed.RemoveMember(id);
    if (id == OwnId())
    {
        if (m_Viewed.id == room)
        {
            ResetViewedRoom();
            m_LookDlg.ShowWindow(0);
        }
        if (room == m_dwCurrentRoom) m_dwCurrentRoom = 0xFFFFFFFFu;
    }
}

void CChatRoomDlg::RemoveRoom(uint32_t room)
{
    std::erase_if(m_OwnRooms, [room](const SChatRoomDetail& r) { return r.id == room; });
    std::erase_if(m_Rooms, [room](const SChatRoomBrief& r) { return r.id == room; });
    if (m_Viewed.id == room) ResetViewedRoom();
    if (room == m_dwCurrentRoom)
    {
        m_dwCurrentRoom = 0xFFFFFFFFu;
        m_LookDlg.ShowWindow(0);
    }
    RefreshRoomLists();
    RefreshMembers();
}

uint32_t CChatRoomDlg::OwnId() const
{
    const CSceneObj* player = GetLocalPlayer();
    return player ? player->GetGlobalID() : 0xFFFFFFFFu;
}

std::u16string CChatRoomDlg::OwnName() const
{
    const CSceneObj* player = GetLocalPlayer();
    const char16_t* name = player ? player->GetNameText() : nullptr;
    return name ? name : u"";
}

void CChatRoomDlg::OnNotice(int id, int p1, int p2, int p3, const void* data, int length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const size_t size = bytes && length > 0 ? static_cast<size_t>(length) : 0;
    switch (id)
    {
        case 13734:
        {
            if (p1 == 1)
            {
                if (m_dwCurrentRoom != 0xFFFFFFFFu) RemoveMember(m_dwCurrentRoom, OwnId(), OwnName());
                ChatRoomBall(ChatRoomText(35318));
                SJoinChatRoom_R joined;
                if (size && joined.LoadFromBuffer(bytes, static_cast<unsigned>(size)) > 0)
                {
                    const uint32_t room = static_cast<uint32_t>(joined.dwRoomID);
                    m_dwCurrentRoom = room;
                    m_Viewed.id = room;
                    if (const SChatRoomBrief* brief = FindRoom(room))
                    {
                        m_Viewed.kind = brief->kind;
                        m_Viewed.name = brief->name;
                    }
                    AddMember(room, OwnId(), OwnName(), 0);
                    ClosePasswordPrompt();
                    const std::u16string notice = ChatRoomField(joined.wszText);
                    if (notice.find_first_not_of(u' ') != std::u16string::npos) ChatRoomBall(notice);
                }
            }
            else if (p1 == 0)
            {
                if (p2 == 1)
                    ChatRoomBall(ChatRoomText(35512));
                else if (p2 == 2)
                    ChatRoomBall(ChatRoomText(35513));
                else if (p2 == 3)
                    ChatRoomBall(ChatRoomText(35546));
                else if (p2 == kJoinNeedsPassword || p2 == kJoinWrongPassword)
                {
                    // The room asks for its password, or the one given was wrong: the prompt
                    // asks (again), naming the room.
                    const uint32_t room = size >= 4 ? ChatRoomU32(bytes) : m_dwPasswordRoom;
                    ChatRoomBall(ChatRoomText(p2 == kJoinNeedsPassword ? 35561 : 35562));
                    AskPassword(room, p2 == kJoinNeedsPassword ? 35563 : 35564);
                }
                else
                    ChatRoomBall(ChatRoomText(35319));
            }
            RefreshMembers();
            RefreshRoomLists();
            RefreshChannelMenu();
            SetWaitState(kWaitJoin, 0, nullptr, 0, nullptr);
            // A room that is gone: the list again, now that the join no longer waits.
            if (p1 == 0 && p2 == 2) RequestRoomList();
            break;
        }
        case 13735:
        {
            const uint32_t room = size >= 4 ? ChatRoomU32(bytes) : 0xFFFFFFFFu;
            if (p2 == 1)
            {
                if (p1 == 1)
                    ChatRoomBall(ChatRoomText(35320));
                else if (p1 == 2)
                {
                    ChatRoomBall(ChatRoomText(35514));
                    RemoveRoom(room);
                }
                RemoveMember(room, OwnId(), OwnName());
                RefreshRoomLists();
                RefreshChannelMenu();
            }
            else if (p2 == 0)
            {
                if (p1 == 1)
                    ChatRoomBall(ChatRoomText(35515));
                else if (p1 == 2)
                {
                    ChatRoomBall(ChatRoomText(35516));
                    if (GetTickCount() - m_dwOwnRoomTime > 60000u) AskOwnRooms();
                }
                else
                    ChatRoomBall(ChatRoomText(35321));
            }
            SetWaitState(kWaitLeave, 0, nullptr, 0, nullptr);
            break;
        }
        case 13736:
        {
            if (size < 48) break;
            const uint32_t room = ChatRoomU32(bytes), member = ChatRoomU32(bytes + 4);
            std::u16string name = ChatRoomName20(bytes + 8);
            if (member == OwnId()) name = ChatRoomText(35517);
            std::u16string message;
            if (p2 == 1)
            {
                switch (p1)
                {
                    case 1:
                        message = ChatRoomText(35518);
                        RemoveMember(room, member, name);
                        SetWaitState(64, 0, nullptr, 0, nullptr);
                        break;
                    case 2:
                        message = ChatRoomText(35519);
                        RemoveMember(room, member, name);
                        AddMember(room, member, name, 1);
                        SetWaitState(128, 0, nullptr, 0, nullptr);
                        break;
                    case 3:
                        message = ChatRoomText(35520);
                        RemoveMember(room, member, name);
                        SetWaitState(256, 0, nullptr, 0, nullptr);
                        break;
                    case 7:
                        message = ChatRoomText(35521);
                        if (member == OwnId())
                        {
                            m_dwCurrentRoom = room;
                            m_Viewed.id = room;
                            if (const SChatRoomBrief* brief = FindRoom(room))
                            {
                                m_Viewed.kind = brief->kind;
                                m_Viewed.name = brief->name;
                            }
                        }
                        AddMember(room, member, name, 0);
                        SetWaitState(kWaitJoin, 0, nullptr, 0, nullptr);
                        break;
                    case 8:
                        message = ChatRoomText(35522);
                        RemoveMember(room, member, name);
                        SetWaitState(kWaitLeave, 0, nullptr, 0, nullptr);
                        break;
                    case 9:
                        message = ChatRoomText(35523);
                        RemoveRoom(room);
                        break;
                    default:
                        break;
                }
                for (size_t at = message.find(u"&001"); at != std::u16string::npos;
                     at = message.find(u"&001", at + name.size()))
                    message.replace(at, 4, name);
            }
            RefreshMembers();
            RefreshRoomLists();
            RefreshChannelMenu();
            if (p2 == 0) message = ChatRoomText(p3 == 1 ? 35524 : p3 == 2 ? 35525 : p3 == 3 ? 35526 : 35527);
            if (!message.empty()) ChatRoomBall(message);
            break;
        }
        case 13755:
        {
            if (p2 == 0 || size < static_cast<size_t>(p2) * 44 + 4)
            {
                // An empty last member pack still ends the wait for it.
                if (p2 == 0 && p3 == 0) SetWaitState(kWaitMembers, 0, nullptr, 0, nullptr);
                break;
            }
            const uint32_t room = ChatRoomU32(bytes);
            SChatRoomDetail* target = FindOwnRoom(room);
            const bool own = target != nullptr;
            if (!target && m_Viewed.id == room) target = &m_Viewed;
            if (target)
            {
                if (!target->received)
                {
                    target->received = 1;
                    target->members.clear();
                    target->black.clear();
                }
                for (int i = 0; i < p2; ++i)
                {
                    const uint8_t* entry = bytes + 4 + static_cast<size_t>(i) * 44;
                    target->AddMember(ChatRoomU32(entry), ChatRoomName20(entry + 4), p3 == 1 ? 1 : 0);
                }
                if (own && m_Viewed.id == room) m_Viewed = *target;
                RefreshMembers();
            }
            RefreshRoomLists();
            if (p1 == 1 && p3 == 0) SetWaitState(kWaitMembers, 0, nullptr, 0, nullptr);
            break;
        }
        case 13756:
        {
            if (p2 != 0)
            {
                if (!m_bListReceived)
                {
                    m_bListReceived = 1;
                    m_Rooms.clear();
                }
                size_t at = 0;
                for (int i = 0; i < p2 && at < size; ++i)
                {
                    SSimpleChatRoomInfo info;
                    const int used = info.LoadFromBuffer(bytes + at, static_cast<unsigned>(size - at));
                    if (used <= 0 || static_cast<size_t>(used) > size - at) break;
                    at += static_cast<size_t>(used);
                    SChatRoomBrief brief;
                    brief.id = static_cast<uint32_t>(info.nValue);
                    brief.kind = info.byType;
                    brief.members = std::max(0, static_cast<int>(static_cast<int16_t>(info.wValue2)));
                    brief.maxMembers = static_cast<int16_t>(info.wValue1);
                    brief.name = ChatRoomField(info.wszRoomName);
                    m_Rooms.push_back(std::move(brief));
                }
            }
            m_bHasOwnRoom = !m_OwnRooms.empty();
            RefreshMembers();
            RefreshRoomLists();
            if (p1 == 1 || p2 == 0) SetWaitState(kWaitRoomList, 0, nullptr, 0, nullptr);
            break;
        }
        case 13757:
        {
            if (p2 == 1)
            {
                SCTOSChatRoomCreateInfo info;
                if (size && info.LoadFromBuffer(bytes, static_cast<unsigned>(size)) > 0)
                {
                    SChatRoomDetail room;
                    room.id = static_cast<uint32_t>(info.nRoomID);
                    room.kind = info.nType;
                    room.maxMembers = info.wFlag;
                    room.name = ChatRoomField(info.wszRoomName);
                    room.notice = ChatRoomField(info.wszText);
                    room.digest.assign(reinterpret_cast<const char16_t*>(info.byData), 8);
                    m_OwnRooms.push_back(std::move(room));
                    RefreshMembers();
                    RefreshRoomLists();
                }
            }
            m_bHasOwnRoom = !m_OwnRooms.empty();
            if (p1 == 1 || p2 == 0) SetWaitState(kWaitMembers, 0, nullptr, 0, nullptr);
            break;
        }
        case 13758:
        {
            SCTOSChatRoomCreateInfo info;
            const bool decoded = size && info.LoadFromBuffer(bytes, static_cast<unsigned>(size)) > 0;
            if (p1 == 1 && decoded)
            {
                const uint32_t room = static_cast<uint32_t>(info.nRoomID);
                if (p3 == 1)
                {
                    ChatRoomBall(ChatRoomText(35314));
                    SChatRoomDetail detail;
                    detail.id = room;
                    m_OwnRooms.push_back(std::move(detail));
                    m_bHasOwnRoom = 1;
                }
                else if (p3 == 2)
                {
                    ChatRoomBall(ChatRoomText(35315));
                    m_bHasOwnRoom = 1;
                }
                if (SChatRoomBrief* brief = FindRoom(room))
                {
                    brief->name = ChatRoomField(info.wszRoomName);
                    brief->maxMembers = info.wFlag;
                    brief->id = room;
                    brief->kind = info.nType;
                }
                else if (p3 == 1)
                {
                    SChatRoomBrief brief;
                    brief.id = room;
                    brief.kind = info.nType;
                    brief.maxMembers = info.wFlag;
                    brief.name = ChatRoomField(info.wszRoomName);
                    m_Rooms.push_back(std::move(brief));
                    RefreshChannelMenu();
                }
                if (SChatRoomDetail* own = FindOwnRoom(room))
                {
                    own->maxMembers = info.wFlag;
                    own->kind = info.nType;
                    own->digest.assign(reinterpret_cast<const char16_t*>(info.byData), 8);
                    own->name = ChatRoomField(info.wszRoomName);
                    own->notice = ChatRoomField(info.wszText);
                }
                RefreshMembers();
                RefreshRoomLists();
            }
            else if (p1 == 0)
            {
                uint32_t text = p3 == 1 ? 35316 : p3 == 2 ? 35317 : 35511;
                switch (p2)
                {
                    case 1:
                        text = 35505;
                        break;
                    case 2:
                        text = 35506;
                        break;
                    case 3:
                        text = 35507;
                        break;
                    case 6:
                        text = 35508;
                        break;
                    case 7:
                        text = 35509;
                        break;
                    case 8:
                        text = 35510;
                        break;
                    case 19:
                        text = 35544;
                        break;
                    case 20:
                        text = 35545;
                        break;
                    default:
                        break;
                }
                ChatRoomBall(ChatRoomText(text));
                RefreshMembers();
            }
            if (p3 == 1) SetWaitState(kWaitCreate, 0, nullptr, 0, nullptr);
            if (p3 == 2) SetWaitState(kWaitChange, 0, nullptr, 0, nullptr);
            break;
        }
        default:
            break;
    }
}

DWORD CChatRoomDlg::KindColor(int kind)
{
    return kind == 0 ? 0xFFE7CD7Eu : kind == 1 ? 0xFFFFFF00u : 0xFFFFFFFFu;
}

void CChatRoomDlg::RefreshRoomLists()
{
    m_bHasOwnRoom = !m_OwnRooms.empty();
    if (!m_bCreated) return;
    const SChatRoomBrief* current = FindRoom(m_dwCurrentRoom);
    GetLabel(kRoomName).SetLabelString(current ? current->name.c_str() : u"");
    if (m_nWait == kWaitIdle) LockButtons(0);
    for (const SListIds& list : kLists)
    {
        std::vector<const SChatRoomBrief*> rooms;
        for (const SChatRoomBrief& r : m_Rooms)
            if (r.kind == list.kind) rooms.push_back(&r);
        std::stable_sort(rooms.begin(), rooms.end(),
                         [](const SChatRoomBrief* a, const SChatRoomBrief* b) { return a->members > b->members; });
        CUICtrlScrollBar& bar = GetScrollBar(list.scroll);
        const long pos = bar.GetPos();
        const long count = static_cast<long>(rooms.size());
        bar.SetRange(0, count > kRows ? count - kRows : 0, kRows);
        bar.SetPos(pos);
        FillRoomList(list, rooms, static_cast<int>(bar.GetPos()));
    }
}

void CChatRoomDlg::FillRoomList(const SListIds& list, const std::vector<const SChatRoomBrief*>& rooms, int first)
{
    CUIWndBase* bar = GetChild(static_cast<int>(list.bar));
    if (bar) bar->SetRenderState(0);
    for (int i = 0; i < kRows; ++i)
    {
        CUIWndBase* wnd = GetChild(static_cast<int>(list.firstRow) + i);
        CUICtrlLabel* row = dynamic_cast<CUICtrlLabel*>(wnd);
        if (!row) continue;
        const size_t at = static_cast<size_t>(first + i);
        if (first + i >= 0 && at < rooms.size())
        {
            const SChatRoomBrief& room = *rooms[at];
            const std::u16string caption = room.name + u"  " +
                                           [&]
            {
                const std::string n = std::to_string(room.members);
                return std::u16string(n.begin(), n.end());
            }();
            row->SetLabelString(caption.c_str());
            row->SetBasePlusData(room.id);
            row->SetTextBkColor(room.id == m_dwSelected ? kSelectedBack : 0);
            row->SetTextColor(KindColor(room.kind));
            if (bar && room.id == m_dwCurrentRoom)
            {
                bar->SetWindowPosition(bar->GetX(), row->GetY());
                bar->SetRenderState(1);
            }
        }
        else
        {
            row->SetLabelString(u"");
            row->SetBasePlusData(0xFFFFFFFFu);
            row->SetTextBkColor(0);
            row->SetTextColor(0);
        }
    }
}

void CChatRoomDlg::RefreshListMarks(const SListIds& list)
{
    CUIWndBase* bar = GetChild(static_cast<int>(list.bar));
    if (bar) bar->SetRenderState(0);
    for (int i = 0; i < kRows; ++i)
    {
        CUICtrlLabel* row = dynamic_cast<CUICtrlLabel*>(GetChild(static_cast<int>(list.firstRow) + i));
        if (!row) continue;
        const uint32_t room = row->GetBasePlusData();
        if (bar && room != 0xFFFFFFFFu && room == m_dwCurrentRoom)
        {
            bar->SetWindowPosition(bar->GetX(), row->GetY());
            bar->SetRenderState(1);
        }
        row->SetTextBkColor(room != 0xFFFFFFFFu && room == m_dwSelected ? kSelectedBack : 0);
        if (room == 0xFFFFFFFFu) continue;
        row->SetTextColor(room == m_dwHovered ? kHoverColor : KindColor(list.kind));
    }
}

void CChatRoomDlg::RefreshAllListMarks()
{
    if (!m_bCreated) return;
    for (const SListIds& list : kLists) RefreshListMarks(list);
}

void CChatRoomDlg::Render(LONG x, LONG y)
{
    if (CUIDriver* drv = CUIDriver::s_pDriver; drv && m_hBackPic) drv->DrawPic(m_hBackPic, x + GetX(), y + GetY());
    CUIWndDialog::Render(x, y);
    const uint32_t now = GetTickCount();
    if (m_nWait != kWaitIdle)
    {
        if (now - m_dwAnimTime < 300u) return;
        m_dwAnimTime = now;
        const std::u16string shown = m_strWaitText + std::u16string(static_cast<size_t>(m_nDots), u'.');
        if (m_bCreated) GetLabel(kWaitLabel).SetLabelString(shown.c_str());
        m_nDots = m_nDots >= 12 ? 0 : m_nDots + 1;
    }
    else if (now - m_dwRoomListTime > 120000u)
    {
        m_dwRoomListTime = now;
        m_bListReceived = 0;
        ChatRoomSend(4512, kChatRoomNone, kChatRoomNone, nullptr, 0);
    }
}

int CChatRoomDlg::RowRoomAt(LONG x, LONG y)
{
    for (const SListIds& list : kLists)
        for (int i = 0; i < kRows; ++i)
            if (const CUIWndBase* row = GetChild(static_cast<int>(list.firstRow) + i))
                if (x >= row->Left() && x < row->Right() && y >= row->Top() && y < row->Bottom())
                    return static_cast<int>(row->GetBasePlusData());
    return -1;
}

void CChatRoomDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (!m_bCreated) return;
    if (wheel != 0)
        for (const SListIds& list : kLists)
            if (const CUIWndBase* area = GetChild(static_cast<int>(list.wheel));
                area && x >= area->Left() && x < area->Right() && y >= area->Top() && y < area->Bottom())
            {
                CUICtrlScrollBar& bar = GetScrollBar(list.scroll);
                bar.SetPos(bar.GetPos() + (wheel < 0 ? 1 : -1));
                RefreshRoomLists();
                break;
            }
    const uint32_t hovered = static_cast<uint32_t>(RowRoomAt(x, y));
    if (hovered != m_dwHovered)
    {
        m_dwHovered = hovered;
        RefreshAllListMarks();
    }
}

void CChatRoomDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child));
}

void CChatRoomDlg::OnChildClick(DWORD id)
{
    if (id == kClose)
    {
        ShowWindow(0);
        return;
    }
    if (id == kCreate)
    {
        m_CreateDlg.ShowWindow(1);
        return;
    }
    if (id == kSettings)
    {
        m_SetDlg.ShowWindow(1);
        return;
    }
    if (id == kLeave)
    {
        if (m_nWait != kWaitIdle) return;
        if (m_dwCurrentRoom == 0xFFFFFFFFu)
        {
            ChatRoomBall(ChatRoomText(35499));
            return;
        }
        const uint32_t room = m_dwCurrentRoom;
        const std::u16string text = ChatRoomTextWithName(35500, GetRoomName(room));
        if (!SetWaitState(kWaitLeave, 1, &room, 4, text.c_str())) return;
        ChatRoomSend(4535, 1, kChatRoomNone, &room, 4);
        ShowWindow(0);
        return;
    }
    if (id == kJoin)
    {
        if (m_dwSelected == 0xFFFFFFFFu)
            ChatRoomBall(ChatRoomText(35543));
        else
            JoinRoom(m_dwSelected);
        return;
    }
    for (const SListIds& list : kLists)
        if (id >= list.firstRow && id < list.firstRow + kRows)
        {
            if (const CUIWndBase* row = GetChild(static_cast<int>(id))) m_dwSelected = row->GetBasePlusData();
            RefreshAllListMarks();
            return;
        }
}

void CChatRoomDlg::ChangeScrollBar(DWORD bar)
{
    for (const SListIds& list : kLists)
        if (bar == list.scroll) RefreshRoomLists();
}
