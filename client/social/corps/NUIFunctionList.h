#pragma once
// CNUIFunctionList: gives a member a set of the nine corps functions (the rights bits; layout
// "CorpsPlaceList", request 1005, operation 1) and stays busy until the answer. Rows r = 0..12:
// label 25 + r, check box 66 + r, picture 53 + r; scroll bar 38.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndDialog.h"

struct SCorpsFunction
{
    std::u16string name;
    uint32_t bit = 0;
    uint32_t ticked = 0;
};

class CNUIFunctionList : public CUIWndDialog, public ctrlScrollBarEvent
{
public:
    static constexpr int kRows = 13, kCancel = 22, kOK = 23, kCaption = 24, kFirstLabel = 25, kScroll = 38,
                         kFirstPicture = 53, kFirstCheck = 66;

    // Builds the dialog from its layout; 0 when the layout is missing.
    int Create();
    int IsCreated() const { return m_bCreated; }
    void Open(uint32_t memberId);
    void ShowWindow(int show) override;
    void RefreshRows();
    void ChangeScrollBar(DWORD = 0) override { RefreshRows(); }
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void OnChildClick(int id);
    void SendFunctions();
    void OnAppointResult(int success);
    uint32_t TickedBits() const;

    const std::vector<SCorpsFunction>& GetFunctions() const { return m_Functions; }
    int IsBusy() const { return m_bBusy; }
    int IsShown() const { return m_bShown; }
    CUICtrlScrollBar* GetScrollBarPtr() const { return m_pScroll; }

private:
    int FirstRow() const;

    std::vector<SCorpsFunction> m_Functions;
    int m_bCreated = 0;
    CUICtrlScrollBar* m_pScroll = nullptr;
    uint32_t m_dwMember = 0;
    int m_bBusy = 0;
    int m_bShown = 0;
};
