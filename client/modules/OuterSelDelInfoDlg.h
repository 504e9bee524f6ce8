#pragma once
// COuterSelDelInfoDlg: the delete confirmation of the select screen ("OuterSelDelInfo"): the
// selected character's details and its figure; confirm deletes (through the password dialog
// for a protected character), cancel gives the controls back.

#include "client/modules/CharacterInfoDlg.h"
#include "ui/core/UIWndDialog.h"

class CShellMainDlg;

class COuterSelDelInfoDlg : public CUIWndDialog
{
public:
    static constexpr int kConfirm = 60;
    static constexpr int kCancel = 59;

    explicit COuterSelDelInfoDlg(CShellMainDlg* owner) : m_pOwner(owner) {}

    int Init(const char* layout);
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void OnCommand(int id);
    // The value labels for the current role.
    void FillInfo();
    void Show(int show);
    int IsShown() const { return m_bShown; }
    const SShellSummaryValues& GetValues() const { return m_Values; }

private:
    CShellMainDlg* m_pOwner;
    int m_nBuilt = 0;
    int m_bShown = 0;
    SShellSummaryValues m_Values;
};
