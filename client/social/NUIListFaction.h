#pragma once
// CNUIListFaction: the corps of the world with their details (104-byte list entries). A player
// who is not a formal member applies to one here (request 1000) or goes on to found one. The
// list is asked for (request 3) at most once per 5000 ms.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"

struct SOwnFactionInfo;

class CNUIListFaction : public TDlgSingleton<CNUIListFaction>
{
public:
    static constexpr int kEntrySize = 104;
    static constexpr int kList = 12, kCreate = 33, kApply = 34;
    using SEntry = std::array<uint8_t, kEntrySize>;

    int Create();
    void ShowWindow(int show);
    void RequestList();
    void AddEntry(const uint8_t* entry);
    void ClearList();
    void RefreshList();
    void ShowDetails(int index);
    void ChangeSelect(int row);
    void Click(int id);
    void UpdateOwnCorps(const SOwnFactionInfo& info);
    // The entry applied to last; null when its position is outside the list.
    const uint8_t* GetAppliedEntry() const;

    const std::vector<SEntry>& GetEntries() const { return m_Entries; }
    const std::vector<std::u16string>& GetRows() const { return m_Rows; }
    int GetSelected() const { return m_nSelected; }
    int GetAppliedIndex() const { return m_nApplied; }
    int IsListChanged() const { return m_bListChanged; }
    int IsButtonActive(int id) const { return id == kCreate ? m_bCreateActive : m_bApplyActive; }
    // A label's text by id (23, 24, 32, 26).
    std::u16string Label(int id) const;

private:
    DWORD m_dwLastRequest = 0;
    int m_bRequested = 0;
    std::vector<SEntry> m_Entries;
    int m_nApplied = -1;
    int m_bListChanged = 0;
    std::vector<std::u16string> m_Rows;
    int m_nSelected = -1;
    int m_bCreateActive = 1;
    int m_bApplyActive = 1;
    std::map<int, std::u16string> m_Labels;
};
