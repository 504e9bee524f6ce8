#pragma once
// CNUIChatMenu: the chat channel menu. It stacks the channels other than the current one,
// enables them by the player's rights, and flips a channel's show flag on a right click.

#include <vector>

#include "ui/core/UIWndDialog.h"

class CNUIChatDlgMng;

class CNUIChatMenu : public CUIWndDialog
{
public:
    static constexpr int kRows = 7;

    explicit CNUIChatMenu(CNUIChatDlgMng* owner = nullptr) : m_pOwner(owner) {}
    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }

    // Builds layout "NUI_TALK_MENU" at (x, y) once; 0 when the layout is missing.
    int Create(int x, int y);
    int IsCreated() const { return m_bCreated; }
    void ShowMenu(int show);
    int IsMenuShown() const { return m_bShown; }
    // The channel of a layout child; -1 for another child.
    static int ChannelOfChild(int child);
    // A click on a channel button: the left button picks its row, the right flips its flag.
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child, DWORD button);

    // Stacks 3, 4, 13, 12, 2, 17, 5, 1 from the top without the current channel (14-16 count
    // as 3); nothing when the channel is already the menu's.
    void SelectChannel(int channel);
    const std::vector<int>& GetRows() const { return m_Rows; }
    int GetChannel() const { return m_nChannel; }
    // Whether the player may pick the channel now.
    int IsChannelEnabled(int channel) const;
    // The right button on a row: flips the row's show flag; channels 3, 4, 13, 2, 12 and 5
    // tell the server (system message 4255).
    void RightClickRow(int row);
    // The left button on a row: an enabled channel becomes current.
    void ClickRow(int row);
    // Restarts the channels' repeat clocks from now (after a scene load).
    void ResetChannelClocks();

private:
    CNUIChatDlgMng* m_pOwner = nullptr;
    int m_bCreated = 0;
    int m_bShown = 0;
    std::vector<int> m_Rows;
    int m_nChannel = -1;
};
