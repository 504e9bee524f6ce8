#pragma once
// CNUIChatList: the chat list window above the input line. Its top edge is dragged to resize
// it with the bottom edge fixed; a click on a line's label, a name, or a web or mail address
// acts on it; a right click on a name opens the player menu.

#include <string>
#include <vector>

#include "win32/types.h"

class CNUIChatDlgMng;

class CNUIChatList
{
public:
    static constexpr int kMinWidth = 367;
    static constexpr int kMaxWidth = 630;
    static constexpr int kMinHeight = 82;
    static constexpr int kMaxHeight = 370;

    explicit CNUIChatList(CNUIChatDlgMng* owner = nullptr) : m_pOwner(owner) {}
    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }

    // Places the window by its layout's rectangle: 82 pixels high, bottom edge kept.
    int Create(int x, int y, int layoutWidth, int layoutHeight);
    // A drag of the top edge (event 6) by (dx, dy), while the size is not locked.
    void MoveWindowEvent(int event, int dx, int dy);
    void ResizeKeepBottom(int width, int height);
    void SetSizeLocked(int locked) { m_bSizeLocked = locked ? 1 : 0; }
    int IsSizeLocked() const { return m_bSizeLocked; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    // A click on a hyperlink of a line (button 1 left, 3 right); `text` is the link's visible
    // text (a player card's name).
    void ClickLink(DWORD linkId, int button, int ctrl, const char16_t* text = nullptr);
    // The tooltip lines shown by the last click (a player card's seven lines).
    const std::vector<std::u16string>& GetTooltip() const { return m_Tooltip; }
    // The UI core task step: the whisper delivery check.
    void uicore_task();
    // A click on a line's label: its channel becomes current.
    void ClickLabel(int channel);

    // The player menu of a name: items 5-12 by the player's relation; empty for one's own or
    // an unknown name.
    void PopupPlayerMenu(const char16_t* name);
    const std::vector<int>& GetMenuItems() const { return m_MenuItems; }
    void ClickMenu(int item);
    DWORD GetMenuTargetId() const { return m_dwMenuId; }

private:
    CNUIChatDlgMng* m_pOwner = nullptr;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = kMinWidth;
    int m_nHeight = kMinHeight;
    int m_bSizeLocked = 0;
    std::vector<int> m_MenuItems;
    DWORD m_dwMenuId = 0xFFFFFFFFu;
    DWORD m_dwMenuObject = 0xFFFFFFFFu;
    std::u16string m_strMenuName;
    std::vector<std::u16string> m_Tooltip;
};
