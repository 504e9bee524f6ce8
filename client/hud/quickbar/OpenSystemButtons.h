#pragma once
// COpenSystemButtons: the 50 open-system slots. Each slot knows the button (or pair of
// buttons) standing for a game function, the tooltip texts of its dialog's two states, the
// two shortcut functions whose keys the tooltip names, and whether the dialog is hidden.
// Dialogs report their state with SetDialogHidden; the tooltip follows.

#include <cstdint>

#include "ui/text/UIEditString.h"
#include "win32/types.h"

class CUIWndBase;
struct UI_ITEM_TOOTIPS_DESC;

struct SSystemButtonSlot
{
    CUIEditString extraLine[3];
    CUIEditString openText;
    CUIEditString closeText;
    CUIEditString keyText;
    CUIWndBase* closedButton = nullptr;
    CUIWndBase* openButton = nullptr;
    int32_t dialogHidden = 1;
    uint32_t keyFunction1 = 0;
    uint32_t keyFunction2 = 0;
    int32_t plainTooltip = 0;
};

class COpenSystemButtons
{
public:
    static constexpr int kSlotCount = 50;
    static constexpr DWORD kTipsColor = 0xFFE7CD7Eu;

    COpenSystemButtons();
    ~COpenSystemButtons();
    COpenSystemButtons(const COpenSystemButtons&) = delete;
    COpenSystemButtons& operator=(const COpenSystemButtons&) = delete;

    // Ignores a slot outside 0..49.
    void SetDialogHidden(int slot, int hidden);
    void RefreshTooltip(int slot);
    // Fills the texts, key functions and tooltip kinds of all slots from the slot table; the
    // buttons are those the dialogs have handed over (SetSlotButtons).
    void BuildSlots();
    // The controls of a slot (closed, open; the same control for a one-button slot).
    void SetSlotButtons(int slot, CUIWndBase* closedButton, CUIWndBase* openButton);
    // Every slot's key text and tooltip, in slot order.
    void RefreshAllKeyTexts();
    void BuildKeyText(int slot);
    void BuildRichTooltip(int slot, UI_ITEM_TOOTIPS_DESC& desc) const;

    // Null outside 0..49.
    SSystemButtonSlot* GetSlot(int slot) { return slot >= 0 && slot < kSlotCount ? &m_Slots[slot] : nullptr; }

private:
    SSystemButtonSlot m_Slots[kSlotCount];
};

extern COpenSystemButtons g_OpenSystemButtons;
extern COpenSystemButtons* g_pOpenSystemButtons;

// Appends to the zero-terminated buffer (capacity in units, terminator included) the names
// of the keys of two shortcut functions, with their colour codes, in "(" and ")" when asked.
// Nothing without a buffer or a shortcut manager.
void AppendShortcutKeyText(char16_t* buffer, uint32_t capacity, uint32_t functionA, uint32_t functionB,
                           int parenthesise);
// Rebuilds every key text and tooltip of the open-system slots.
void RefreshSystemKeyTexts();
// An unsigned cell of the id's row in the expression-icon table; 0 when absent.
DWORD GetExcelTable18DWORD(DWORD id, int col, int* found);
