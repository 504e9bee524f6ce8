#pragma once
// CNUIChatInput: the chat input line (layout "NUI_TALK_INPUT"), its edit box (child 2) and the
// buttons beside it. The edit box tells the input of Enter, of every change of its text and of
// the keys before it handles them; the input hands them to the chat window manager.

#include <string>

#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

class CNUIChatDlgMng;
struct SPDItem;

class CNUIChatInput : public CUIWndDialog, public ctrlEditBoxEvent
{
public:
    static constexpr int kEditChild = 2;
    static constexpr int kInputBytes = 360;
    static constexpr int kMuteMark = 13;

    explicit CNUIChatInput(CNUIChatDlgMng* owner = nullptr) : m_pOwner(owner) {}
    CNUIChatInput(const CNUIChatInput&) = delete;
    CNUIChatInput& operator=(const CNUIChatInput&) = delete;
    void SetOwner(CNUIChatDlgMng* owner) { m_pOwner = owner; }

    // Builds the layout at (x, y) once; 0 when the layout is missing.
    int Create(int x, int y);
    int IsCreated() const { return m_bCreated; }
    // The edit box of the layout; null before it is built.
    CUICtrlEditBox* GetEdit();

    // The typed line (the edit box's text once built).
    const std::u16string& GetText();
    void SetText(const std::u16string& text);
    // Gives the edit box the edit focus; releases it when it holds it.
    void FocusEdit();
    void ReleaseEdit();
    int HasEditFocus() const;

    int IsShown() const { return m_bShown; }
    void ShowWindow(int show) override;
    // Shows the channel's button alone (channels 14-16 show channel 3's; others none), the
    // mute mark while the channel is not shown, and the channel's colours in the edit box.
    void SetChannel(int channel);
    // The layout child of a channel's button; -1 for a channel without one.
    static int ChannelButtonOf(int channel);
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child, DWORD button);
    // A link to the local player's position into the line.
    void InsertPositionLink();

    // Puts a link to an item of the player's bag into the line (nothing when its record does not
    // fit the link's 512 bytes); the last item asked for.
    void InsertItemLink(SPDItem* item);
    const SPDItem* GetLinkedItem() const { return m_pLinkedItem; }

    // The open-box news of kinds 14 to 16 (the box and the item it gave): sent at once on the
    // channel of the kind with links to both; the typed line is kept.
    void InsertOpenBoxNews(int kind, const SPDItem* box, const SPDItem* item);
    int GetOpenBoxNewsKind() const { return m_nOpenBoxNewsKind; }

    // Places a side window just above the action-word button.
    void PlaceAboveActionButton(CUIWndBase& wnd);

    // Edit box notices: keys go to the phrase window (to the emoticon window first while it is
    // shown), typed text to the emoticon and then the action-word window.
    void KeyDownReturn() override;
    void ChangeData() override;
    void KeyDownBefore(int key) override;
    void KeyDownAfter(int key) override;
    void ReceiveIMEBefore(int msg, uintptr_t data) override;
    void ReceiveIMEAfter(int msg, uintptr_t data) override;

private:
    CNUIChatDlgMng* m_pOwner = nullptr;
    int m_bCreated = 0;
    int m_bShown = 0;
    int m_bSetting = 0;
    std::u16string m_strText;
    int m_nOpenBoxNewsKind = 0;
    SPDItem* m_pLinkedItem = nullptr;
};
