#pragma once
// CNUIChatList: the chat list window above the input line. Its top edge is dragged to resize
// it with the bottom edge fixed; a click on a line's label, a name, or a web or mail address
// acts on it; a right click on a name opens the player menu.

#include <string>
#include <vector>

#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlMenu.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UICtrlItemTootips.h"
#include "win32/types.h"

class CNUIChatDlgMng;

class CNUIChatList : public CUIWndDialog, public ctrlListBoxEvent, public CUICoreTask, public ctrlMenuEvent
{
public:
    static constexpr int kMinWidth = 367;
    static constexpr int kMaxWidth = 630;
    static constexpr int kMinHeight = 82;
    static constexpr int kMaxHeight = 370;

    static constexpr int kListChild = 4;
    static constexpr int kScrollChild = 5;

    explicit CNUIChatList(CNUIChatDlgMng* owner = nullptr) : m_pOwner(owner) {}
    CNUIChatList(const CNUIChatList&) = delete;
    CNUIChatList& operator=(const CNUIChatList&) = delete;
    ~CNUIChatList() override;
    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }

    // Builds layout "NUI_TALK_LIST" at (x, y) once, 82 pixels high with the layout's bottom
    // edge kept; 0 without an owner or the layout.
    int Create(int x, int y);
    int IsCreated() const { return m_bCreated; }
    // The list box of the layout; null before it is built.
    CUICtrlListBox* GetList();
    // A drag of the top edge (event 6) by (dx, dy), while the size is not locked.
    void MoveWindowEvent(int event, LONG dx, LONG dy) override;
    void ResizeKeepBottom(int width, int height);
    void SetSizeLocked(int locked) { m_bSizeLocked = locked ? 1 : 0; }
    int IsSizeLocked() const { return m_bSizeLocked; }
    int GetWidth() const { return static_cast<int>(GetWindowWidth()); }
    int GetHeight() const { return static_cast<int>(GetWindowHeight()); }
    // Adds a coloured row to the list box (row 0 goes first once it holds more than 100).
    int AddLine(const char16_t* text, DWORD color, DWORD bkColor, DWORD frame, int flash, int itemData);
    // Empties the list (the HUD's clear-chat key).
    void ClearList();
    // Every row's message ball removed, then the list emptied (the manager menu's item 2).
    void ClearAllLines();
    void ShowWindow(int show) override;
    int IsShown() const { return m_bShown; }
    // The list box's click: the link or label under the pointer of the selected row.
    void ClickListBox() override;
    // Hovering: over the list box with no link under the pointer, a line's label under it
    // marks that line's channel (the hovered line; -1 for none).
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    using ctrlListBoxEvent::MouseOn;
    void MouseOut() override;
    // The channel of row `row` when x (from the list box's left) lies within its label.
    int LabelChannelAt(int row, int x) const;
    int GetHoveredLine() const { return m_nHoveredLine; }

    // A click on a hyperlink of a line (button 1 left, 3 right); `text` is the link's visible
    // text (a player card's name).
    void ClickLink(DWORD linkId, int button, int ctrl, const char16_t* text = nullptr);
    // The tooltip lines shown by the last click (a player card's seven lines).
    const std::vector<std::u16string>& GetTooltip() const { return m_Tooltip; }
    // The item tooltip built by the last click on an item link; its line count 0 otherwise.
    const UI_ITEM_TOOTIPS_DESC& GetItemTooltip() const { return m_ItemTip; }
    // The UI core task step: the whisper delivery check.
    void uicore_task() override;
    // A click on a line's label: its channel becomes current.
    void ClickLabel(int channel);

    // The player menu of a name: items 5-12 by the player's relation, shown when it has any;
    // nothing for one's own or an unknown name.
    void PopupPlayerMenu(const char16_t* name);
    std::vector<int> GetMenuItems() const;
    CUICtrlMenu& GetPlayerMenu() { return m_PlayerMenu; }
    void ClickMenu(int item) override;
    DWORD GetMenuTargetId() const { return m_dwMenuId; }
    DWORD GetMenuTargetObject() const { return m_dwMenuObject; }

private:
    void FillPlayerMenu();

    CNUIChatDlgMng* m_pOwner = nullptr;
    int m_bCreated = 0;
    int m_bShown = 0;
    int m_bTask = 0;
    int m_bSizeLocked = 0;
    int m_nHoveredLine = -1;
    CUICtrlMenu m_PlayerMenu;
    DWORD m_dwMenuId = 0xFFFFFFFFu;
    DWORD m_dwMenuObject = 0xFFFFFFFFu;
    std::u16string m_strMenuName;
    std::vector<std::u16string> m_Tooltip;
    UI_ITEM_TOOTIPS_DESC m_ItemTip;
};
