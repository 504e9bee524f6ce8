#pragma once
// COuterCreateCharacterEditNameDlg: the new character's name in two parts (edit boxes 6 and 7)
// and a short second name (box 8), joined, cut and filtered as they are typed.

#include <cstdint>
#include <string>

#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

class CCharacterCreate;

class COuterCreateCharacterEditNameDlg : public CUIWndDialog, public ctrlEditBoxEvent
{
public:
    static constexpr int kFirstPart = 6;
    static constexpr int kSecondPart = 7;
    static constexpr int kSecondName = 8;

    explicit COuterCreateCharacterEditNameDlg(CCharacterCreate* owner) : m_pOwner(owner) {}

    // Builds the dialog ("OuterCreateNameDlg"); 1 when it was built before.
    int Init();
    // Clears the composed name and empties boxes 6, 7 and 8.
    void Reset();
    // The low bytes of the text lengths of boxes 6, 7 and 8.
    void GetTextLengths(uint8_t& first, uint8_t& second, uint8_t& secondName);
    std::u16string GetSecondName() { return BoxText(kSecondName); }
    // The composed name (the character's name).
    const std::u16string& GetName() const { return m_strName; }

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void MouseOn(LONG, LONG, LONG) override {}
    void MouseOut() override {}
    void ChangeData() override;
    void KeyDownAfter(int key) override;

    // A box's text: the edit box's when the layout has it, else the dialog's own copy.
    std::u16string BoxText(int id);
    void SetBoxText(int id, const std::u16string& text);
    // The name box that has the keyboard focus (6, 7 or 8), or -1.
    int FocusedBox();
    void FocusBox(int id);
    // A box typed into: focus, text, then the change as the edit box reports it.
    void TypeText(int id, const std::u16string& text);

private:
    CUICtrlEditBox* Box(int id);
    int CursorOf(int id);
    void PutCursor(int id, int pos);

    CCharacterCreate* m_pOwner;
    std::u16string m_strName;
    std::u16string m_strBox[3];
    int m_nFocus = -1;
    int m_nBuilt = 0;
    int m_bInChange = 0;
};
