#include "client/social/chat/NUIChatMemoryWords.h"

#include <algorithm>

#include "client/social/chat/NUICharDlg.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UIEditString.h"
#include "ui/text/UIHyperlinkMng.h"
#include "win32/clock.h"

namespace
{
constexpr int kChatCycle[8] = {1, 3, 4, 13, 12, 2, 17, 5};

int ChatCycleIndex(int channel)
{
    if (channel >= 14 && channel <= 16) channel = 3;
    for (int i = 0; i < 8; ++i)
        if (kChatCycle[i] == channel) return i;
    return -1;
}

void ChatLinksOf(std::u16string& line, bool copy)
{
    CUIHyperlinkMng* links = CUIHyperlinkMng::GetUIHyperlinkMng();
    if (!links) return;
    CUIEditString text;
    text.SetString(line.c_str(), 0, static_cast<int>(line.size()));
    if (copy)
    {
        links->ScanfAndCopyHyperlink(text);
        line.assign(text.GetString(), static_cast<size_t>(text.GetLength()));
    }
    else
        links->ScanfAndDelHyperlink(text);
}
}  // namespace

int NextChatChannel(int channel)
{
    const int at = ChatCycleIndex(channel);
    return at < 0 ? channel : kChatCycle[(at + 1) % 8];
}

int PrevChatChannel(int channel)
{
    if (channel >= 14 && channel <= 16) return 1;
    const int at = ChatCycleIndex(channel);
    return at < 0 ? channel : kChatCycle[(at + 7) % 8];
}

CNUIChatMemoryWords::CNUIChatMemoryWords(CNUIChatDlgMng* owner) : m_pOwner(owner) {}

int CNUIChatMemoryWords::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("ChatWordsDlg")) return 0;
    m_bCreated = 1;
    int height = 0;
    if (CUIWndBase* bar = GetChild(kScrollChild))
    {
        m_nScrollTop = bar->GetY();
        height = static_cast<int>(bar->GetWindowHeight());
    }
    m_nVisibleRows = std::max(height / LineHeight(), 2);
    RefreshScroll();
    CUIWndBase::ShowWindow(0);
    return 1;
}

int CNUIChatMemoryWords::LineHeight() const
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    return (driver ? driver->GetFontHeight() : 12) + 2;
}

void CNUIChatMemoryWords::RefreshScroll()
{
    const int count = static_cast<int>(m_Lines.size());
    const int range = std::max(count - m_nVisibleRows, 0);
    m_nFirstRow = std::clamp(m_nFirstRow, 0, range);
    if (!m_bCreated || !GetChild(kScrollChild)) return;
    CUICtrlScrollBar& bar = GetScrollBar(kScrollChild);
    bar.SetRange(0, range);
    bar.SetPos(m_nFirstRow);
}

int CNUIChatMemoryWords::RowAt(int y) const
{
    if (m_Lines.empty() || y < m_nScrollTop) return -1;
    const int row = m_nFirstRow + (y - m_nScrollTop) / LineHeight();
    return std::min(row, static_cast<int>(m_Lines.size()) - 1);
}

void CNUIChatMemoryWords::PickLine(int row)
{
    if (!m_pOwner || row < 0 || row >= static_cast<int>(m_Lines.size())) return;
    m_nCursor = row;
    m_pOwner->SetInputText(m_Lines[static_cast<size_t>(row)]);
    ShowWindow(0);
    m_pOwner->ChangeData();
}

void CNUIChatMemoryWords::CheckFocus(DWORD now)
{
    if (!m_bShown) return;
    if (m_pEdit && CUIWndBase::GetCurEditBox() == m_pEdit)
    {
        m_dwUnfocusedSince = 0;
        return;
    }
    if (m_dwUnfocusedSince == 0)
        m_dwUnfocusedSince = now ? now : 1;
    else if (now - m_dwUnfocusedSince >= kHideAfterMs)
        ShowWindow(0);
}

void CNUIChatMemoryWords::Render(LONG x, LONG y)
{
    CheckFocus(GetTickCount());
    if (!m_bShown) return;
    CUIWndDialog::Render(x, y);
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver) return;
    const int X = static_cast<int>(x + GetX()) + 8, Y = static_cast<int>(y + GetY()) + m_nScrollTop;
    const int count = std::min(static_cast<int>(m_Lines.size()) - m_nFirstRow, m_nVisibleRows);
    for (int i = 0; i < count; ++i)
    {
        const int row = m_nFirstRow + i;
        const std::u16string& line = m_Lines[static_cast<size_t>(row)];
        const bool hovered = row == m_nHovered;
        driver->ShowString(line.c_str(), static_cast<int>(line.size()), X, Y + i * LineHeight(),
                           hovered ? kHoverColor : kLineColor, hovered ? kHoverBkColor : 0, 2, 0);
    }
}

void CNUIChatMemoryWords::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    if (wheel != 0)
    {
        m_nFirstRow += wheel > 0 ? -1 : 1;
        RefreshScroll();
    }
    m_nHovered = RowAt(static_cast<int>(y));
}

void CNUIChatMemoryWords::MouseOut()
{
    CUIWndDialog::MouseOut();
    m_nHovered = -1;
}

void CNUIChatMemoryWords::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (GetActiveChildWndIndex() == kScrollChild) return;
    PickLine(RowAt(static_cast<int>(y)));
}

void CNUIChatMemoryWords::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    if (m_bCreated) CUIWndDialog::ShowWindow(m_bShown);
    m_dwUnfocusedSince = 0;
    if (!m_bShown)
    {
        m_nHovered = -1;
        return;
    }
    m_nListMode = 0;
    RefreshScroll();
    if (m_pOwner) m_pOwner->GetChatInput().PlaceAboveActionButton(*this);
    if (m_pEdit) CUIWndBase::SetCurEditBox(m_pEdit);
}

int CNUIChatMemoryWords::ParseInput()
{
    const std::u16string line = m_pOwner ? m_pOwner->GetInputText() : std::u16string();
    m_nChannel = ParseChatInput(line.c_str(), m_strPrefix, m_strName, m_strText);
    return m_nChannel;
}

int CNUIChatMemoryWords::IsWorthRemembering(const std::u16string& line)
{
    if (line.find_first_not_of(u' ') == std::u16string::npos) return 0;
    static const char16_t* const kBare[] = {u"/", u"@", u"~", u"!", u"／", u"＠", u"～", u"！", u"!!", u"!~"};
    for (const char16_t* bare : kBare)
        if (line == bare) return 0;
    return 1;
}

void CNUIChatMemoryWords::Remember(const std::u16string& line)
{
    if (!m_pOwner || !IsWorthRemembering(line)) return;
    auto known = std::find(m_Lines.begin(), m_Lines.end(), line);
    if (known != m_Lines.end())
    {
        std::rotate(known, known + 1, m_Lines.end());
        return;
    }
    std::u16string copy = line;
    ChatLinksOf(copy, true);
    m_Lines.push_back(copy);
    if (m_Lines.size() > static_cast<size_t>(kMaxLines))
    {
        ChatLinksOf(m_Lines.front(), false);
        m_Lines.erase(m_Lines.begin());
    }
    // The list scrolls to its end.
    m_nFirstRow = static_cast<int>(m_Lines.size());
    RefreshScroll();
}

void CNUIChatMemoryWords::KeyDownReturn()
{
    ParseInput();
    if (m_strText.empty()) return;
    Remember(m_strText);
    m_nCursor = static_cast<int>(m_Lines.size());
}

void CNUIChatMemoryWords::KeyDownAfter(int key)
{
    if (!m_pOwner) return;
    CChatDataMng& chat = m_pOwner->GetChatData();
    switch (key)
    {
        case 33:
            chat.SetChannel(PrevChatChannel(chat.GetCurChannel()));
            break;
        case 34:
            chat.SetChannel(NextChatChannel(chat.GetCurChannel()));
            break;
        case 35:
        case 36:
            m_nListMode = 0;
            break;
        case 38:
        case 40:
            // An offered emoticon or action word takes the arrows first.
            if (m_nListMode == 1 && m_pOwner->GetChatGfx().TakeRecallKey(key)) break;
            if ((m_nListMode == 2 || m_nListMode == 3) && m_pOwner->GetSerchWords().TakeRecallKey(key)) break;
            Recall(key == 38 ? -1 : 1);
            break;
        default:
            break;
    }
}

void CNUIChatMemoryWords::Recall(int step)
{
    m_nListMode = 0;
    ParseInput();
    if (!m_strText.empty() && std::find(m_Lines.begin(), m_Lines.end(), m_strText) == m_Lines.end())
    {
        const size_t before = m_Lines.size();
        Remember(m_strText);
        if (m_Lines.size() > before) m_nCursor = static_cast<int>(m_Lines.size());
    }
    if (m_Lines.empty()) return;
    m_nCursor = std::clamp(m_nCursor + step, 0, static_cast<int>(m_Lines.size()) - 1);
    if (m_nCursor < m_nFirstRow) m_nFirstRow = m_nCursor;
    if (m_nCursor >= m_nFirstRow + m_nVisibleRows) m_nFirstRow = m_nCursor - m_nVisibleRows + 1;
    RefreshScroll();
    std::u16string text = m_strPrefix;
    if (m_nChannel == 5) text += u"/" + m_strName + u" ";
    m_pOwner->SetInputText(text + m_Lines[static_cast<size_t>(m_nCursor)]);
}
