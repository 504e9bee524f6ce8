#include "client/social/NUIChatMemoryWords.h"

#include <algorithm>

#include "client/social/NUICharDlg.h"
#include "ui/text/UIEditString.h"
#include "ui/text/UIHyperlinkMng.h"

CNUIChatMemoryWords* CNUIChatMemoryWords::s_pMemoryWords = nullptr;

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

CNUIChatMemoryWords::CNUIChatMemoryWords(CNUIChatDlgMng* owner) : m_pOwner(owner)
{
    s_pMemoryWords = this;
}

CNUIChatMemoryWords::~CNUIChatMemoryWords()
{
    if (s_pMemoryWords == this) s_pMemoryWords = nullptr;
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
            Recall(-1);
            break;
        case 40:
            Recall(1);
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
    std::u16string text = m_strPrefix;
    if (m_nChannel == 5) text += u"/" + m_strName + u" ";
    m_pOwner->SetInputText(text + m_Lines[static_cast<size_t>(m_nCursor)]);
}
