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
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child, DWORD button);

    // Puts a link to an item of the player's bag into the line; the last item linked.
    void InsertItemLink(SPDItem* item) { m_pLinkedItem = item; }
    const SPDItem* GetLinkedItem() const { return m_pLinkedItem; }

    // Edit box notices.
    void KeyDownReturn() override;
    void ChangeData() override;
    void KeyDownAfter(int key) override;

private:
    CNUIChatDlgMng* m_pOwner = nullptr;
    int m_bCreated = 0;
    int m_bShown = 0;
    int m_bSetting = 0;
    std::u16string m_strText;
    SPDItem* m_pLinkedItem = nullptr;
};
