#pragma once
// CNUIListFaction: the corps of the world with their details (layout "ListFactionDlg", 104-byte
// list entries in list box 12). A player who is not a formal member applies to one here
// (request 1000) or goes on to found one. The list is asked for (request 3) at most once per
// 5000 ms.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlListBox.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

struct SOwnFactionInfo;

class CNUIListFaction : public TDlgSingleton<CNUIListFaction, CUIWndDialog, EDlgInstance::Latest>,
                        public CUICoreTask,
                        public ctrlListBoxEvent,
                        public ctrlMessageBoxEvent
{
public:
    static constexpr int kEntrySize = 104;
    static constexpr int kList = 12, kCreate = 33, kApply = 34;
    using SEntry = std::array<uint8_t, kEntrySize>;

    // Builds the dialog from its layout; 0 when the layout is missing.
    int Create();
    void Render(LONG x, LONG y) override { CUIWndDialog::Render(x, y); }
    void ShowWindow(int show) override;
    void RequestList();
    void AddEntry(const uint8_t* entry);
    void ClearList();
    void RefreshList();
    void ShowDetails(int index);
    void ChangeSelect(DWORD flags, int previous, int current) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int id);
    void UpdateOwnCorps(const SOwnFactionInfo& info);
    // The entry applied to last; null when its position is outside the list.
    const uint8_t* GetAppliedEntry() const;

    const std::vector<SEntry>& GetEntries() const { return m_Entries; }
    // The selected row of the list box, -1 for none.
    int GetSelected() const;
    int GetAppliedIndex() const { return m_nApplied; }
    int IsListChanged() const { return m_bListChanged; }
    int IsShown() const { return m_bShown; }

private:
    DWORD m_dwLastRequest = 0;
    int m_bRequested = 0;
    std::vector<SEntry> m_Entries;
    int m_nApplied = -1;
    int m_bListChanged = 0;
    CUICtrlListBox* m_pList = nullptr;

    int m_bShown = 0;
};
