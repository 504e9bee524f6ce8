#pragma once
// Menus: the system menu of a dialog, its items appended in order.

#include <string>
#include <vector>

#include "win32/cstring.h"
#include "win32/types.h"

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;

class CMenu
{
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    struct Item
    {
        UINT flags;
        UINT_PTR id;
        std::string text;  // GBK
    };

    // MF_STRING with an id and a text, or MF_SEPARATOR.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCSTR text = nullptr);
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    // The command id of the item at `position`; 0 for a separator, -1 (as UINT) outside.
    UINT GetMenuItemID(int position) const;
    // The item's text by position (MF_BYPOSITION) or command id; returns its length.
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    const std::vector<Item>& Items() const { return m_items; }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<Item> m_items;
};
