#include "mfc/Menu.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, LPCSTR text)
{
    if (flags & MF_SEPARATOR)
    {
        m_items.push_back({flags, 0, std::string()});
        return TRUE;
    }
    if (!text) return FALSE;
    m_items.push_back({flags, id, text});
    return TRUE;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || position >= GetMenuItemCount()) return static_cast<UINT>(-1);
    return static_cast<UINT>(m_items[static_cast<size_t>(position)].id);
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const
{
    text.Empty();
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const bool match =
            (flags & MF_BYPOSITION) ? i == item : (m_items[i].id == item && !(m_items[i].flags & MF_SEPARATOR));
        if (match)
        {
            text = m_items[i].text.c_str();
            return text.GetLength();
        }
    }
    return 0;
}
