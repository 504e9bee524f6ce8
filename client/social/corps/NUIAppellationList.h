#pragma once
// CNUIAppellationList: the corps's officer titles (layout "AppellationList", list box 13). Edit
// mode (0) creates, renames and deletes titles (request 1010, the name typed in the input box);
// appoint mode (1) gives the selected title to one member (request 1005, operation 2) and stays
// busy until the answer. Owns the title list the member page reads. The member is kept by its
// global id, so a list that grows meanwhile leaves no stale reference.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UICtrlListBox.h"
#include "ui/core/UIWndDialog.h"

struct SCorpsTitle
{
    uint32_t id = 0;
    std::u16string name;  // at most 10 units with the terminator on the wire
};

class CNUIAppellationList : public CUIWndDialog, public ctrlListBoxEvent
{
public:
    static constexpr int kList = 13, kCancel = 14, kOK = 15, kRename = 16, kNew = 17, kDelete = 18, kCaption = 19;

    // Builds the dialog from its layout; 0 when the layout is missing.
    int Create();
    int IsCreated() const { return m_bCreated; }
    void Open(int mode, const uint32_t* memberId);
    // The list box's selection changed; OK is active exactly with a selected row.
    void ChangeSelect(DWORD flags, int previous, int current) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void OnChildClick(int id);
    // The input box's OK: the pending operation with the typed text.
    void SendTitleEdit();
    void Appoint();
    void OnEditResult(int result);
    void OnTitleChanged(const uint8_t* record, int length);
    void OnAppointResult(int success);
    void AddTitle(uint32_t id, const std::u16string& name);
    void FillList();
    void Clear();

    const std::vector<SCorpsTitle>& GetTitles() const { return m_Titles; }
    // The name of the first title with this id; empty when none has it.
    std::u16string TitleName(uint32_t id) const;
    int GetMode() const { return m_nMode; }
    // The selected row of the list box, -1 for none.
    int GetSelected() const;
    int IsBusy() const { return m_bBusy; }
    int GetPendingOperation() const { return m_nPending; }
    void ShowWindow(int show) override
    {
        m_bShown = show ? 1 : 0;
        CUIWndDialog::ShowWindow(m_bShown);
    }
    int IsShown() const { return m_bShown; }

private:
    void ShowEditButtons(int shown);
    void SetEditButtonsActive(int active);
    void SetSelectable(int active);
    void OpenInput(const char16_t* text, int operation);

    std::vector<SCorpsTitle> m_Titles;
    CUICtrlListBox* m_pList = nullptr;
    int m_bCreated = 0;
    int m_nMode = 1;
    int m_nPending = 0;
    uint32_t m_dwMember = 0;
    int m_bHasMember = 0;
    int m_bBusy = 0;
    uint32_t m_dwAppointTitle = 0;
    uint32_t m_dwAppointMember = 0;
    int m_bShown = 0;
};
