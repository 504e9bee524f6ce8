#include "client/social/friends/NUILeaveWord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "client/common/ChatSaveMng.h"
#include "client/common/ClientAccessors.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/friends/NUIMakeFriendDlg.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/records/OfflineMessage.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/text/UIMessageBallMng.h"
#include "ui/text/UIMessageBoxDlg.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kLeaveWordMsg = 18134;

std::u16string LeaveWordText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

void LeaveWordBall(const std::u16string& text)
{
    ShowMsgBall(text.c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
}

std::u16string LeaveWordField(const char16_t* units, size_t count)
{
    size_t n = 0;
    while (n < count && units[n]) ++n;
    return std::u16string(units, n);
}

std::u16string LeaveWordNumber(long long v)
{
    const std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}
}  // namespace

int CNUILeaveWord::Create()
{
    if (!m_bCreated && InitUIWindow("NewLeaveWord"))
    {
        m_bCreated = 1;
        SetScreenMoveRange();
        SetWindowPosition(UI_WNDPOS_CENTER);
        GetButton(kReply).SetCaption(Quillet_GetStringW(30696));
        GetLabel(21).SetCaption(Quillet_GetStringW(11036));
        GetLabel(23).SetCaption(Quillet_GetStringW(2174));
        for (int id = 25; id <= 28; ++id)
            if (CUIWndBase* area = GetChild(id))
            {
                area->RegistryWindow();
                area->SetWindowActive(1);
            }
        // The rows' dates and previews over the areas take no mouse: a click on them is the row's.
        for (int id = 29; id <= 36; ++id)
            if (CUIWndBase* text = GetChild(id)) text->SetWindowActive(0);
        CUICtrlEditBox& text = GetEditBox(kText);
        text.SetTextColor(0xFF000000u, 0);
        text.SetCtrlInfo(1, 1, 1);
        text.SetAutoEnterType(1, 0);
        text.SetInputRange(0, 512, 0);
        text.SetWindowActive(0);
        GetScrollBar(15).AttachScrollBarEvent(this);
        m_Menu.InitCtrl(nullptr, 0, 0);
        m_Menu.AttachMenuEvent(this);
        BuildMenu();
    }
    if (!m_bRequested)
    {
        SYS_Message(kLeaveWordMsg, 0, 0xFFFF, 0xFFFF, nullptr, 0);
        m_bRequested = 1;
        m_dwRequestTime = GetTickCount();
    }
    return 1;
}

void CNUILeaveWord::ClearData()
{
    m_Persons.clear();
    m_nSelected = -1;
    m_nFirstRow = 0;
    m_bRequested = 0;
    m_bSystemContact = 0;
    RefreshRows();
    if (m_bCreated) GetEditBox(kText).SetText(u"", 0);
}

int CNUILeaveWord::SetCurrentPerson(uint32_t id, const std::u16string& name)
{
    m_dwPerson = id;
    m_strName = name;
    BuildMenu();
    if (m_bCreated) SetChildWndRenderState(static_cast<int>(kReply), id == kSystem ? 0 : 1);
    return 1;
}

SLeaveWordPerson* CNUILeaveWord::FindPerson(uint32_t id)
{
    for (SLeaveWordPerson& p : m_Persons)
        if (p.id == id) return &p;
    return nullptr;
}

int CNUILeaveWord::HasUnreadFrom(uint32_t id) const
{
    for (const SLeaveWordPerson& p : m_Persons)
        if (p.id == id) return p.read == 0 ? 1 : 0;
    return 0;
}

int CNUILeaveWord::SendLeaveWord(const std::u16string& name, uint32_t secondId, uint32_t globalId,
                                 const std::u16string& text)
{
    if (secondId == 0xFFFFFFFFu || globalId == 0xFFFFFFFFu || name.empty() || text.empty()) return 0;
    if (text.size() > kMaxText)
    {
        std::u16string refusal = LeaveWordText(26591);
        for (size_t at = refusal.find(u"&001"); at != std::u16string::npos; at = refusal.find(u"&001", at + 3))
            refusal.replace(at, 4, u"101");
        LeaveWordBall(refusal);
        return 0;
    }
    OFFLINE_MESSAGE_LEAVE_CTOS record;
    record.nFormat = 1;
    record.nFirstID = static_cast<int32_t>(secondId);
    record.nSecondID = static_cast<int32_t>(globalId);
    std::memcpy(record.szName, name.data(), std::min<size_t>(name.size(), kMaxName) * 2);
    std::memcpy(record.szText, text.data(), text.size() * 2);
    SYS_Message(kLeaveWordMsg, 3, 0xFFFF, 0xFFFF, &record, sizeof record);
    return 1;
}

std::u16string CNUILeaveWord::DateText(int year, int month, int day, int hour, int minute, int second)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d  %02d:%02d:%02d", year, month, day, hour, minute, second);
    const std::string s(buf);
    return std::u16string(s.begin(), s.end());
}

void CNUILeaveWord::OnNotice(int id, int p1, int p2, int, const void* data, int length)
{
    if (id != 13524) return;
    if (p2 == 3 || p2 == 4)
    {
        LeaveWordBall(LeaveWordText(p2 == 3 ? 26588 : 26589));
        return;
    }
    if (p2 != 0) return;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    const size_t size = bytes && length > 0 ? static_cast<size_t>(length) : 0;
    uint32_t count = 0;
    if ((p1 == 0 || p1 == 2) && size >= 4) std::memcpy(&count, bytes, 4);
    if (count > static_cast<uint32_t>(kMaxEntries)) count = kMaxEntries;
    if (p1 == 0)
    {
        for (uint32_t i = 0; i < count && 4 + (i + 1) * sizeof(MSGLEAVERINFO) <= size; ++i)
        {
            MSGLEAVERINFO entry;
            std::memcpy(&entry, bytes + 4 + i * sizeof(MSGLEAVERINFO), sizeof entry);
            const uint32_t person = static_cast<uint32_t>(entry.nID);
            if (FindPerson(person)) continue;
            SLeaveWordPerson added;
            added.id = person;
            added.name = person == kSystem ? LeaveWordText(7184) : LeaveWordField(entry.szName, 20);
            auto at = std::upper_bound(m_Persons.begin(), m_Persons.end(), person,
                                       [](uint32_t v, const SLeaveWordPerson& p) { return v < p.id; });
            m_Persons.insert(at, std::move(added));
        }
    }
    else if (p1 == 2)
    {
        SLeaveWordPerson* person = FindPerson(m_dwPerson);
        if (!person) return;
        person->loaded = 1;
        for (uint32_t i = 0; i < count && 4 + (i + 1) * sizeof(OFFLINE_MESSAGE_SNAPSHOT) <= size; ++i)
        {
            const uint8_t* raw = bytes + 4 + i * sizeof(OFFLINE_MESSAGE_SNAPSHOT);
            char16_t preview[6];
            std::memcpy(preview, raw, sizeof preview);
            uint16_t year = 0;
            std::memcpy(&year, raw + 12, 2);
            uint32_t msgId = 0, flags = 0;
            std::memcpy(&msgId, raw + 19, 4);
            std::memcpy(&flags, raw + 23, 4);
            if (std::any_of(person->messages.begin(), person->messages.end(),
                            [msgId](const SLeaveWordMsg& m) { return m.id == msgId; }))
                continue;
            SLeaveWordMsg msg;
            msg.id = msgId;
            msg.flags = flags;
            msg.date = DateText(year, raw[14], raw[15], raw[16], raw[17], raw[18]);
            const std::u16string text = LeaveWordField(preview, 6);
            if (!text.empty()) msg.preview = text[0] == u'0' ? text.substr(1) : u"......";
            auto at = std::upper_bound(person->messages.begin(), person->messages.end(), msgId,
                                       [](uint32_t v, const SLeaveWordMsg& m) { return v < m.id; });
            person->messages.insert(at, std::move(msg));
        }
        RefreshRows();
    }
    else if (p1 == 4)
        OnReadAnswer(bytes, size);
    else if (p1 == 5)
        LeaveWordBall(LeaveWordText(26590));
}

void CNUILeaveWord::OnReadAnswer(const uint8_t* bytes, size_t size)
{
    if (!bytes)
    {
        if (CUIMessageBallMng* balls = CUIMessageBallMng::s_pMsgBallDlg)
            balls->AddMsgBall(u"Erro: OFFLINE_INFO_MESSAGE_TYPE_MSG_READ_RETURN , the buffer of data is NULL ", 9,
                              0xFFFFFFFFu, nullptr, -1);
        return;
    }
    if (size < 4 + sizeof(OFFLINE_MESSAGE)) return;
    uint32_t state = 0;
    std::memcpy(&state, bytes, 4);
    OFFLINE_MESSAGE msg;
    std::memcpy(&msg, bytes + 4, sizeof msg);
    std::u16string text = LeaveWordField(msg.szText, OFFLINE_MESSAGE::TEXT_LEN);
    if (static_cast<uint32_t>(msg.nSecondID) != kSystem)
    {
        std::u16string decoded;
        if (DecodeChatEmoticons(text, decoded)) text = decoded;
        if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->GetChatData().ExpandActionWord(text, nullptr);
    }
    SLeaveWordPerson* person = FindPerson(m_dwPerson);
    if (state == 0 && person) person->read = 1;
    SYSTEMTIME time{};
    time.wYear = msg.wStamp;
    time.wMonth = msg.byStamp[0];
    time.wDay = msg.byStamp[1];
    time.wHour = msg.byStamp[2];
    time.wMinute = msg.byStamp[3];
    time.wSecond = msg.byStamp[4];
    if (g_pChatSaveMng)
        g_pChatSaveMng->AddLine(LeaveWordField(msg.szFirstName, OFFLINE_MESSAGE::NAME_LEN).c_str(), m_dwPerson,
                                text.c_str(), &time);
    if (!person) return;
    const uint32_t msgId = static_cast<uint32_t>(msg.nTrailing);
    for (SLeaveWordMsg& m : person->messages)
        if (m.id == msgId)
        {
            m.read = 1;
            m.text = text;
            if (m_bCreated) GetEditBox(kText).SetText(text.c_str(), static_cast<int>(text.size()));
        }
}

void CNUILeaveWord::RefreshRows()
{
    if (!m_bCreated) return;
    SLeaveWordPerson* person = FindPerson(m_dwPerson);
    GetLabel(22).SetLabelString(m_strName.c_str());
    GetLabel(24).SetLabelString(m_dwPerson == kSystem ? u"" : LeaveWordNumber(m_dwPerson).c_str());
    const int count = person ? static_cast<int>(person->messages.size()) : 0;
    m_nFirstRow = std::clamp(m_nFirstRow, 0, count > 4 ? count - 4 : 0);
    GetScrollBar(15).SetRange(0, count > 4 ? count - 4 : 0, 4);
    GetScrollBar(15).SetPos(m_nFirstRow);
    for (int row = 0; row < 4; ++row)
    {
        CUICtrlLabel& date = GetLabel(static_cast<DWORD>(29 + 2 * row));
        CUICtrlLabel& preview = GetLabel(static_cast<DWORD>(30 + 2 * row));
        const int at = m_nFirstRow + row;
        if (person && at < count)
        {
            const SLeaveWordMsg& msg = person->messages[static_cast<size_t>(at)];
            date.SetLabelString(msg.date.c_str());
            preview.SetLabelString(msg.preview.c_str());
            const bool selected = at == m_nSelected;
            date.SetTextColor(selected ? 0xFFFF0000u : 0xFF1079FFu);
            preview.SetTextColor(selected ? 0xFFFF0000u : 0xFFE7CD7Eu);
            if (selected) GetEditBox(kText).SetText(msg.text.c_str(), static_cast<int>(msg.text.size()));
        }
        else
        {
            date.SetLabelString(u"");
            preview.SetLabelString(u"");
        }
    }
    GetLabel(38).SetLabelString((LeaveWordNumber(count) + u"/100").c_str());
}

void CNUILeaveWord::ShowWindow(int show)
{
    if (show && !m_bShown)
    {
        SLeaveWordPerson* person = FindPerson(m_dwPerson);
        if (person && !person->loaded)
        {
            const uint32_t id = m_dwPerson;
            SYS_Message(kLeaveWordMsg, 1, 0xFFFF, 0xFFFF, &id, 4);
            if (m_bCreated) GetEditBox(kText).SetText(u"", 0);
        }
        RefreshRows();
    }
    else if (!show)
    {
        const auto it = std::find_if(m_Persons.begin(), m_Persons.end(),
                                     [this](const SLeaveWordPerson& p) { return p.id == m_dwPerson; });
        if (it != m_Persons.end())
        {
            if (it->read)
                m_Persons.erase(it);
            else
            {
                std::erase_if(it->messages, [](const SLeaveWordMsg& m) { return m.read; });
                if (it->messages.empty() && it->loaded) m_Persons.erase(it);
            }
        }
        m_nSelected = -1;
        m_nFirstRow = 0;
        RefreshRows();
        if (m_bCreated) GetEditBox(kText).SetText(u"", 0);
    }
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUILeaveWord::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(static_cast<DWORD>(child), button);
}

void CNUILeaveWord::OnChildClick(DWORD id, DWORD button)
{
    if (id == 0)
    {
        ShowWindow(0);
        return;
    }
    if (id == kReply)
    {
        ClickMenu(2);
        return;
    }
    if (id >= kRowArea && id < kRowArea + 4 && button == 1)
    {
        m_nSelected = m_nFirstRow + static_cast<int>(id - kRowArea);
        SLeaveWordPerson* person = FindPerson(m_dwPerson);
        if (person && m_nSelected < static_cast<int>(person->messages.size()))
        {
            const SLeaveWordMsg& msg = person->messages[static_cast<size_t>(m_nSelected)];
            if (!msg.read)
            {
                const uint32_t msgId = msg.id;
                SYS_Message(kLeaveWordMsg, 2, 0xFFFF, 0xFFFF, &msgId, 4);
            }
        }
        RefreshRows();
    }
    else if (id >= kRowArea && id < kRowArea + 4)
        m_Menu.ShowWindow(1);
}

void CNUILeaveWord::BuildMenu()
{
    m_Menu.DelAllMenuItem();
    m_Menu.AddMenuItem(Quillet_GetStringW(18460), 0);
    m_Menu.AddMenuItem(Quillet_GetStringW(30695), 1);
    if (m_dwPerson != kSystem) m_Menu.AddMenuItem(Quillet_GetStringW(30696), 2);
}

void CNUILeaveWord::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (!wheel || !m_bCreated) return;
    const SLeaveWordPerson* person = FindPerson(m_dwPerson);
    const int count = person ? static_cast<int>(person->messages.size()) : 0;
    if (wheel > 0 && m_nFirstRow > 0) --m_nFirstRow;
    if (wheel < 0 && m_nFirstRow < count - 4) ++m_nFirstRow;
    RefreshRows();
}

void CNUILeaveWord::ChanageScrollBar()
{
    if (!m_bCreated) return;
    m_nFirstRow = static_cast<int>(std::max(0L, GetScrollBar(15).GetPos()));
    RefreshRows();
}

void CNUILeaveWord::ClickMenu(int command)
{
    m_nMenuCommand = command;
    if (command == 0)
    {
        SLeaveWordPerson* person = FindPerson(m_dwPerson);
        if (person && m_nSelected >= 0 && m_nSelected < static_cast<int>(person->messages.size()))
            person->messages.erase(person->messages.begin() + m_nSelected);
        m_nSelected = -1;
        RefreshRows();
    }
    else if (command == 1)
    {
        if (CUIMessageBoxDlg* boxes = CUIMessageBoxDlg::GetMessageBoxDlg())
            boxes->MessageBoxA(this, 1, nullptr, Quillet_GetStringW(26587), nullptr, 0);
    }
    else if (command == 2)
    {
        if (CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance()) chat->BeginWhisper(m_strName.c_str());
        ShowWindow(0);
    }
}

void CNUILeaveWord::OnMessageBoxOK(CUICtrlMessageBox*)
{
    if (m_nMenuCommand == 1) ClearData();
}

int CNUILeaveWord::SendWhisperAsLeaveWord(const std::u16string& name, const std::u16string& text)
{
    if (gFormulaParaSet.g_CustomVersion < 3 || name.empty() || text.empty()) return 0;
    const CNUIMakeFriendDlg* friends = CNUIMakeFriendDlg::GetInstance();
    if (!friends) return 0;
    SLeaveWordHead entry;
    entry.strName = name;
    if (!CNUIMakeFriendDlg::FindFriendEntry(friends->GetGroupList(0), entry) || entry.dwOnline) return 0;
    return SendLeaveWord(name, entry.dwSecondId, entry.dwGlobalRoleId, text);
}

void CNUILeaveWord::VersionCtrl()
{
    if (gFormulaParaSet.g_CustomVersion <= 2) DisableWindow(1);
}
