#include "client/social/NUIChatSerchWords.h"

#include <algorithm>

#include "base/tables/ExcelTableMng.h"
#include "client/social/NUICharDlg.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"

CNUIChatSerchWords* CNUIChatSerchWords::s_pSerchWords = nullptr;

namespace
{
bool ActionWordLess(const SChatActionWord& a, const SChatActionWord& b)
{
    return a.Word() < b.Word();
}

char16_t ActionFold(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}
}  // namespace

CNUIChatSerchWords::CNUIChatSerchWords()
{
    s_pSerchWords = this;
}

CNUIChatSerchWords::~CNUIChatSerchWords()
{
    if (s_pSerchWords == this) s_pSerchWords = nullptr;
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

int CNUIChatSerchWords::ReceiveIMEAfter(std::u16string& text, int caret)
{
    m_nOffered = -1;
    const size_t end = std::min(static_cast<size_t>(std::max(caret, 0)), text.size());
    size_t slash = std::u16string::npos;
    for (size_t i = end; i > 0; --i)
    {
        const char16_t c = text[i - 1];
        if (c == u'\\' || c == u'＼')
        {
            slash = i - 1;
            break;
        }
        if (c == u' ') break;
    }
    if (slash == std::u16string::npos) return -1;
    const std::u16string typed = text.substr(slash + 1, end - slash - 1);
    const int index = FindCompletion(typed);
    if (index < 0) return -1;
    text.insert(end, m_Words[static_cast<size_t>(index)].Word().substr(typed.size()));
    m_nOffered = index;
    return index;
}
