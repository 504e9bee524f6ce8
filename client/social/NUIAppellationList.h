#pragma once
// CNUIAppellationList: the corps's officer titles. Edit mode (0) creates, renames and deletes
// titles (request 1010); appoint mode (1) gives the selected title to one member (request
// 1005, operation 2) and stays busy until the answer. Owns the title list the member page
// reads. The member is kept by its global id, so a list that grows meanwhile leaves no stale
// reference.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"

struct SCorpsTitle
{
    uint32_t id = 0;
    std::u16string name;  // at most 10 units with the terminator on the wire
};

class CNUIAppellationList : public CDlgCallLog
{
public:
    static constexpr int kList = 13, kCancel = 14, kOK = 15, kRename = 16, kNew = 17, kDelete = 18, kCaption = 19;

    int Create();
    int IsCreated() const { return m_bCreated; }
    void Open(int mode, const uint32_t* memberId);
    // The list box's selection (-1 none); OK is active exactly with a selected row.
    void ChangeSelect(int row);
    void Click(int id);
    void KeyDown(int key);
    // The input box's OK: the pending operation with the typed text.
    void SendTitleEdit(const std::u16string& input);
    void Appoint();
    void OnEditResult(int result);
    void OnTitleChanged(const uint8_t* record, int length);
    void OnAppointResult(int success);
    void AddTitle(uint32_t id, const std::u16string& name);
    void FillList();
    void Clear();

    const std::vector<SCorpsTitle>& GetTitles() const { return m_Titles; }
    const std::vector<std::u16string>& GetRows() const { return m_Rows; }
    // The name of the first title with this id; empty when none has it.
    std::u16string TitleName(uint32_t id) const;
    int GetMode() const { return m_nMode; }
    int GetSelected() const { return m_nSelected; }
    int IsBusy() const { return m_bBusy; }
    int IsOKActive() const { return m_bOKActive; }
    int IsListActive() const { return m_bListActive; }
    int AreEditButtonsShown() const { return m_bEditShown; }
    int AreEditButtonsActive() const { return m_bEditActive; }
    int GetPendingOperation() const { return m_nPending; }

private:
    std::vector<SCorpsTitle> m_Titles;
    std::vector<std::u16string> m_Rows;  // the list box's rows
    int m_bCreated = 0;
    int m_nMode = 1;
    int m_nPending = 0;
    uint32_t m_dwMember = 0;
    int m_bHasMember = 0;
    int m_bBusy = 0;
    int m_nSelected = -1;
    int m_bOKActive = 0;
    int m_bListActive = 1;
    int m_bEditShown = 1;
    int m_bEditActive = 1;
};
