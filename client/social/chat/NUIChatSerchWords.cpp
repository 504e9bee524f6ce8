#include "client/social/chat/NUIChatSerchWords.h"

#include <algorithm>

#include "base/tables/ExcelTableMng.h"
#include "client/social/chat/NUICharDlg.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/render/UIDriver_DX8.h"

namespace
{
constexpr int kWordFont = 2;

bool ActionWordLess(const SChatActionWord& a, const SChatActionWord& b)
{
    return a.Word() < b.Word();
}

char16_t ActionFold(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

int WordWidth(const std::u16string& text)
{
    CUIDriver* driver = CUIDriver::s_pDriver;
    return driver ? driver->GetStringWidthEx(text.c_str(), 2, 1, kWordFont) : static_cast<int>(text.size()) * 12;
}

bool IsBackslash(char16_t c)
{
    return c == u'\\' || c == u'＼';
}

}  // namespace

CNUIChatSerchWords::CNUIChatSerchWords(CNUIChatDlgMng* owner) : m_pOwner(owner) {}

int CNUIChatSerchWords::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("ChatActionWords")) return 0;
    m_bCreated = 1;
    if (CUIWndBase* area = GetChild(kAreaLabel))
    {
        m_nArea[0] = area->GetX();
        m_nArea[1] = area->GetY();
        m_nArea[2] = area->GetX() + static_cast<int>(area->GetWindowWidth());
        m_nArea[3] = area->GetY() + static_cast<int>(area->GetWindowHeight());
    }
    if (GetChild(kPrevLabel)) GetLabel(kPrevLabel).SetCaption(Quillet_GetStringW(15299));
    if (GetChild(kNextLabel)) GetLabel(kNextLabel).SetCaption(Quillet_GetStringW(15300));
    PlaceWords();
    CUIWndBase::ShowWindow(0);
    return 1;
}

void CNUIChatSerchWords::LoadActionWords()
{
    std::vector<SChatActionWord> words;
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_CHAT_ACTION_WORDS, nullptr);
    if (table && table->IsLoaded())
    {
        for (DWORD row = 0; row < table->GetMaxLn(); ++row)
        {
            SChatActionWord word;
            for (int col = 0; col < 7; ++col)
            {
                table->Get(static_cast<int>(row), col, word.dwTextIds[col], 0xFFFFFFFFu);
                if (word.dwTextIds[col] == 0xFFFFFFFFu) continue;
                const char16_t* text = Quillet_GetStringW(word.dwTextIds[col]);
                if (text) word.strTexts[col] = text;
            }
            std::erase(word.strTexts[0], u' ');
            if (word.dwTextIds[0] == 0xFFFFFFFFu || word.Word().empty()) continue;
            words.push_back(std::move(word));
        }
    }
    SetActionWords(std::move(words));
}

void CNUIChatSerchWords::SetActionWords(std::vector<SChatActionWord> words)
{
    m_Words = std::move(words);
    std::sort(m_Words.begin(), m_Words.end(), ActionWordLess);
    for (SChatActionWord& w : m_Words)
    {
        w.wordWidth = WordWidth(w.Word());
        w.descWidth = WordWidth(w.strTexts[5]);
    }
    PlaceWords();
}

void CNUIChatSerchWords::PlaceWords()
{
    // The page holds as many rows of 28 pixels as the list area's height allows, at most 6,
    // so paging and places agree.
    const int height = m_nArea[3] - m_nArea[1];
    m_nPerPage = height > 0 ? std::clamp(height / kRowStep, 1, kMaxPerPage) : kMaxPerPage;
    for (size_t i = 0; i < m_Words.size(); ++i)
    {
        m_Words[i].x = m_nArea[0];
        m_Words[i].y = m_nArea[1] + kRowStep * static_cast<int>(i % static_cast<size_t>(m_nPerPage));
    }
    m_nPage = std::clamp(m_nPage, 0, std::max(GetPageCount() - 1, 0));
    RefreshPageLabel();
}

int CNUIChatSerchWords::GetPageCount() const
{
    return (static_cast<int>(m_Words.size()) + m_nPerPage - 1) / m_nPerPage;
}

void CNUIChatSerchWords::SetPage(int page)
{
    m_nPage = std::clamp(page, 0, std::max(GetPageCount() - 1, 0));
    m_nHovered = -1;
    RefreshPageLabel();
}

void CNUIChatSerchWords::RefreshPageLabel()
{
    if (!m_bCreated || !GetChild(kPageLabel)) return;
    const std::string text = std::to_string(m_nPage + 1) + "/" + std::to_string(GetPageCount());
    GetLabel(kPageLabel).SetCaption(std::u16string(text.begin(), text.end()).c_str());
}

int CNUIChatSerchWords::FindActionWord(const std::u16string& word) const
{
    SChatActionWord key;
    key.strTexts[0] = word;
    auto at = std::lower_bound(m_Words.begin(), m_Words.end(), key, ActionWordLess);
    return at != m_Words.end() && at->Word() == word ? static_cast<int>(at - m_Words.begin()) : -1;
}

int CNUIChatSerchWords::FindCompletion(const std::u16string& typed) const
{
    if (typed.empty()) return -1;
    for (size_t i = 0; i < m_Words.size(); ++i)
    {
        const std::u16string& w = m_Words[i].Word();
        if (w.size() < typed.size()) continue;
        bool same = true;
        for (size_t k = 0; k < typed.size() && same; ++k) same = ActionFold(w[k]) == ActionFold(typed[k]);
        if (same) return static_cast<int>(i);
    }
    return -1;
}

void CNUIChatSerchWords::AddName(const char16_t* name)
{
    if (!name || !*name || m_Names.size() >= static_cast<size_t>(kMaxNames)) return;
    const std::u16string key(name);
    auto at = std::lower_bound(m_Names.begin(), m_Names.end(), key);
    if (at != m_Names.end() && *at == key) return;
    m_Names.insert(at, key);
}

int CNUIChatSerchWords::CompleteText(std::u16string& text, int caret, const std::u16string& name)
{
    m_nOffered = -1;
    m_nOfferedName = -1;
    const size_t end = std::min(static_cast<size_t>(std::max(caret, 0)), text.size());
    size_t slash = std::u16string::npos;
    for (size_t i = end; i > 0; --i)
    {
        const char16_t c = text[i - 1];
        if (IsBackslash(c))
        {
            slash = i - 1;
            break;
        }
        if (c == u' ') break;
    }
    if (slash != std::u16string::npos)
    {
        const std::u16string typed = text.substr(slash + 1, end - slash - 1);
        const int index = FindCompletion(typed);
        if (index < 0) return -1;
        text.insert(end, m_Words[static_cast<size_t>(index)].Word().substr(typed.size()));
        m_nOffered = index;
        m_nSelected = index;
        return index;
    }
    if (name.empty() || end < name.size() || text.compare(end - name.size(), name.size(), name) != 0) return -1;
    auto at = std::lower_bound(m_Names.begin(), m_Names.end(), name);
    if (at == m_Names.end() || at->compare(0, name.size(), name) != 0 || *at == name) return -1;
    text.insert(end, at->substr(name.size()));
    m_nOfferedName = static_cast<int>(at - m_Names.begin());
    return m_nOfferedName;
}

std::u16string CNUIChatSerchWords::EditText() const
{
    if (!m_pEdit) return m_pOwner ? m_pOwner->GetInputText() : std::u16string();
    const CUIEditString& text = m_pEdit->GetText();
    return std::u16string(text.GetString() ? text.GetString() : u"", static_cast<size_t>(text.GetLength()));
}

void CNUIChatSerchWords::ReplaceOffer(const std::u16string& from, const std::u16string& next)
{
    std::u16string line = EditText();
    const size_t at = line.rfind(from);
    if (at == std::u16string::npos) return;
    line.replace(at, from.size(), next);
    if (m_pOwner) m_pOwner->SetInputText(line);
    if (m_pEdit) m_pEdit->SetCursorInsertPos(static_cast<int>(at + next.size()), 0);
}

int CNUIChatSerchWords::TakeRecallKey(int key)
{
    if (key != 38 && key != 40) return 0;
    const int step = key == 38 ? -1 : 1;
    const std::u16string line = EditText();
    if (m_nOffered >= 0 && m_nOffered < static_cast<int>(m_Words.size()))
    {
        const std::u16string& word = m_Words[static_cast<size_t>(m_nOffered)].Word();
        if (line.find(u"\\" + word) == std::u16string::npos && line.find(u"＼" + word) == std::u16string::npos)
            return 0;
        const int next = m_nOffered + step;
        if (next < 0 || next >= static_cast<int>(m_Words.size())) return 1;
        ReplaceOffer(word, m_Words[static_cast<size_t>(next)].Word());
        m_nOffered = m_nSelected = next;
        return 1;
    }
    if (m_nOfferedName >= 0 && m_nOfferedName < static_cast<int>(m_Names.size()))
    {
        const std::u16string& name = m_Names[static_cast<size_t>(m_nOfferedName)];
        if (line.find(name) == std::u16string::npos) return 0;
        const int next = m_nOfferedName + step;
        if (next < 0 || next >= static_cast<int>(m_Names.size())) return 1;
        ReplaceOffer(name, m_Names[static_cast<size_t>(next)]);
        m_nOfferedName = next;
        return 1;
    }
    return 0;
}

int CNUIChatSerchWords::HitTest(int x, int y) const
{
    if (x < m_nArea[0] || x >= m_nArea[2] || y < m_nArea[1] || y >= m_nArea[3]) return -1;
    CUIDriver* driver = CUIDriver::s_pDriver;
    const int fontHeight = driver ? driver->GetFontHeight() : 12;
    const int first = m_nPage * m_nPerPage;
    const int last = std::min(first + m_nPerPage, static_cast<int>(m_Words.size()));
    for (int i = first; i < last; ++i)
        if (y >= m_Words[static_cast<size_t>(i)].y && y < m_Words[static_cast<size_t>(i)].y + fontHeight) return i;
    return -1;
}

void CNUIChatSerchWords::PickWord(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Words.size())) return;
    const std::u16string text = u"\\" + m_Words[static_cast<size_t>(index)].Word();
    if (m_pEdit)
        m_pEdit->SafeInsert(text.c_str(), static_cast<int>(text.size()));
    else if (m_pOwner)
        m_pOwner->SetInputText(m_pOwner->GetInputText() + text);
    ShowWindow(0);
    if (m_pOwner) m_pOwner->ChangeData();
    if (m_pEdit) CUIWndBase::SetCurEditBox(m_pEdit);
}

void CNUIChatSerchWords::Render(LONG x, LONG y)
{
    if (!m_bShown) return;
    CUIWndDialog::Render(x, y);
    CUIDriver* driver = CUIDriver::s_pDriver;
    if (!driver) return;
    const int X = static_cast<int>(x + GetX()), Y = static_cast<int>(y + GetY());
    const int middle = (m_nArea[0] + m_nArea[2]) / 2;
    const int first = m_nPage * m_nPerPage;
    const int last = std::min(first + m_nPerPage, static_cast<int>(m_Words.size()));
    for (int i = first; i < last; ++i)
    {
        const SChatActionWord& w = m_Words[static_cast<size_t>(i)];
        driver->ShowString(w.strTexts[4].c_str(), static_cast<int>(w.strTexts[4].size()), X + w.x, Y + w.y, kTextColor,
                           0, 2, kWordFont);
        driver->ShowString(w.Word().c_str(), static_cast<int>(w.Word().size()), X + middle, Y + w.y, kTextColor, 0, 2,
                           kWordFont);
    }
    if (m_nHovered < first || m_nHovered >= last) return;
    const SChatActionWord& w = m_Words[static_cast<size_t>(m_nHovered)];
    driver->ShowString(w.Word().c_str(), static_cast<int>(w.Word().size()), X + middle, Y + w.y, kTextColor, 0, 2,
                       kWordFont);
    const int bx = X + std::max(w.x + w.wordWidth / 2 - w.descWidth / 2, 10);
    driver->FillScreen(bx, Y + w.y - 17, w.descWidth, 16, 0xFF000000u, 0.0f);
    CUICtrlFrame::DrawFrame(bx, Y + w.y - 20, w.descWidth + 8, 22);
    driver->ShowString(w.strTexts[5].c_str(), static_cast<int>(w.strTexts[5].size()), bx + 4, Y + w.y - 17, kTextColor,
                       0, 2, kWordFont);
}

void CNUIChatSerchWords::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    m_nHovered = HitTest(static_cast<int>(x), static_cast<int>(y));
    m_nSelected = -1;
    if (m_pEdit) CUIWndBase::SetCurEditBox(m_pEdit);
}

void CNUIChatSerchWords::MouseOut()
{
    CUIWndDialog::MouseOut();
    m_nHovered = -1;
}

void CNUIChatSerchWords::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button, static_cast<int>(x), static_cast<int>(y));
}

void CNUIChatSerchWords::OnChildClick(int child, DWORD button, int x, int y)
{
    (void)button;
    if (child == kPrevChild || child == kPrevLabel)
        SetPage(m_nPage - 1);
    else if (child == kNextChild || child == kNextLabel)
        SetPage(m_nPage + 1);
    else
        PickWord(HitTest(x, y));
}

void CNUIChatSerchWords::ReceiveIMEBefore(int, uintptr_t)
{
    if (m_pEdit) m_nKeptCaret = m_pEdit->GetCursorInsertPos();
}

void CNUIChatSerchWords::ReceiveIMEAfter(int, uintptr_t)
{
    if (!m_pEdit) return;
    // An emoticon offered by the same keystroke keeps its list mode.
    if (m_pOwner && m_pOwner->GetChatGfx().GetOffered() < 0) m_pOwner->GetMemoryWords().SetListMode(0);
    std::u16string line = EditText();
    const int caret = m_pEdit->GetCursorInsertPos();
    std::u16string name;
    if (m_pOwner)
    {
        std::u16string prefix, text;
        ParseChatInput(line.c_str(), prefix, name, text);
        // A name still being typed ends at the caret.
        if (!text.empty()) name.clear();
    }
    const size_t before = line.size();
    if (CompleteText(line, caret, name) < 0) return;
    const std::u16string rest = line.substr(static_cast<size_t>(caret), line.size() - before);
    m_pEdit->SafeInsertSelectStr(rest.c_str(), static_cast<int>(rest.size()));
    if (m_pOwner && m_nOffered >= 0) m_pOwner->GetMemoryWords().SetListMode(2);
    if (m_pOwner && m_nOfferedName >= 0) m_pOwner->GetMemoryWords().SetListMode(3);
}

void CNUIChatSerchWords::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    if (m_bCreated) CUIWndDialog::ShowWindow(m_bShown);
    if (!m_bShown)
    {
        m_nHovered = -1;
        return;
    }
    if (m_pOwner) m_pOwner->GetChatInput().PlaceAboveActionButton(*this);
    if (m_pEdit) CUIWndBase::SetCurEditBox(m_pEdit);
}
