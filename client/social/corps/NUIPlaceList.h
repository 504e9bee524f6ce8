#pragma once
// CNUIPlaceList: gives a member one of the positions 0, 910 and 999 (layout "PlaceList", list
// box 12; request 1005, operation 0) and stays busy until the answer.

#include <cstdint>
#include <vector>

#include "ui/controls/UICtrlListBox.h"
#include "ui/core/UIWndDialog.h"

class CNUIPlaceList : public CUIWndDialog, public ctrlListBoxEvent
{
public:
    static constexpr int kList = 12, kCancel = 13, kOK = 14, kCaption = 15;

    // Builds the dialog from its layout; 0 when the layout is missing.
    int Create();
    int IsCreated() const { return m_bCreated; }
    void Open(uint32_t memberId);
    void ChangeSelect(DWORD flags, int previous, int current) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void OnChildClick(int id);
    void SendPosition();
    void OnAppointResult(int success);

    const std::vector<uint32_t>& GetCodes() const { return m_Codes; }
    // The selected row of the list box, -1 for none.
    int GetSelected() const;
    int IsBusy() const { return m_bBusy; }
    void ShowWindow(int show) override
    {
        m_bShown = show ? 1 : 0;
        CUIWndDialog::ShowWindow(m_bShown);
    }
    int IsShown() const { return m_bShown; }

private:
    std::vector<uint32_t> m_Codes;
    int m_bCreated = 0;
    uint32_t m_dwMember = 0;
    CUICtrlListBox* m_pList = nullptr;
    int m_bBusy = 0;
    int m_bShown = 0;
};
