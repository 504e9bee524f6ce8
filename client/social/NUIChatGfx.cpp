#include "client/social/NUIChatGfx.h"

#include <algorithm>

#include "client/social/NUICharDlg.h"

CNUIChatGfx* CNUIChatGfx::s_pChatGfx = nullptr;

CNUIChatGfx::CNUIChatGfx(CNUIChatDlgMng* owner) : m_pOwner(owner)
{
    s_pChatGfx = this;
}

CNUIChatGfx::~CNUIChatGfx()
{
    if (s_pChatGfx == this) s_pChatGfx = nullptr;
}

void CNUIChatGfx::SetArea(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
    {
        left = 5, top = 33, right = 269, bottom = 185;
    }
    m_nArea[0] = left, m_nArea[1] = top, m_nArea[2] = right, m_nArea[3] = bottom;
}

void CNUIChatGfx::Build(const std::vector<SChatGfxEntry>& entries)
{
    m_Pages.clear();
    m_nPage = 0;
    const int left = m_nArea[0], top = m_nArea[1], right = m_nArea[2], bottom = m_nArea[3];
    int x = left, y = top, rowHeight = 0;
    for (const SChatGfxEntry& source : entries)
    {
        SChatGfxEntry entry = source;
        if (entry.code.empty()) entry.code = ChatEmoticonCode(entry.id);
        if (m_Pages.empty())
            m_Pages.emplace_back();
        else
        {
            x += 32;
            if (x + 24 > right)
            {
                x = left;
                y += rowHeight + 6;
                rowHeight = 0;
                if (y + 24 > bottom)
                {
                    y = top;
                    m_Pages.emplace_back();
                }
            }
        }
        entry.x = x;
        entry.y = y;
        rowHeight = std::max(rowHeight, entry.height);
        m_Pages.back().push_back(entry);
    }
}

void CNUIChatGfx::Pick(int page, int entry, int caret, int shift)
{
    if (!m_pOwner || page < 0 || page >= static_cast<int>(m_Pages.size())) return;
    const std::vector<SChatGfxEntry>& list = m_Pages[static_cast<size_t>(page)];
    if (entry < 0 || entry >= static_cast<int>(list.size())) return;
    std::u16string text = m_pOwner->GetInputText();
    const size_t at = std::min(static_cast<size_t>(std::max(caret, 0)), text.size());
    const std::u16string& code = list[static_cast<size_t>(entry)].code;
    text.insert(at, code);
    m_pOwner->SetInputText(text);
    m_nCaret = static_cast<int>(at + code.size());
    if (!shift) m_bShown = 0;
}
