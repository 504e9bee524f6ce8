#pragma once
// CNUIPushpinList: the marker list of the large map, and the marker record it keeps. The list
// is asked of the server once and then kept in step with the answers until the player leaves
// the game.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

// A map marker, unpacked.
struct SPushpinRecord
{
    static constexpr int kNameUnits = 31;  // 30 characters and the terminator

    uint32_t dwID = 0;       // 0..127
    uint32_t dwSection = 0;  // 0..1022
    uint16_t wX = 0;
    uint16_t wY = 0;
    uint8_t byIcon = 0;  // 0..7
    char16_t szName[kNameUnits] = {};
};

// The wire record: a word of bits (0-4 icon, 5-11 id, 12-20 name length with its terminator,
// 21-30 section), u16 x, u16 y, the name with its terminator and two spare bytes, little-endian.
std::vector<uint8_t> EncodePushpin(const SPushpinRecord& record);
// Reads the records of a list answer (a u32 count, then the records) into `out`. Stops at a
// record that runs past the body or whose name length is 0 or above 31; the number read.
uint32_t DecodePushpinPack(const void* body, uint32_t size, std::vector<SPushpinRecord>& out);

class CNUIPushpinList : public TDlgSingleton<CNUIPushpinList, CUIWndDialog, EDlgInstance::Latest>
{
public:
    // Child ids.
    enum
    {
        ID_CLOSE = 10,
        ID_HEADING = 16,
        ID_TITLE = 17,
        ID_LIST = 18,
    };

    CNUIPushpinList() = default;
    CNUIPushpinList(const CNUIPushpinList&) = delete;
    CNUIPushpinList& operator=(const CNUIPushpinList&) = delete;

    // Builds once from "PushpinList"; 0 without the layout.
    int InitDialog();
    // Shows the list, or asks the server for it once (the answer shows it).
    void Open();
    // One row per marker: "%-10d%s(%d, %d)" with its index, scene name and stored x and y;
    // the marker's name is the row's tooltip.
    void Refresh();
    // Leaving the game: the markers go and the list is asked for again on the next opening.
    void Clear();
    void AddPushpin(const SPushpinRecord& record, int refresh);
    void UpdatePushpin(const SPushpinRecord& record);
    void RemovePushpin(uint32_t id);
    // Close (10) hides; the list box (18) opens the editor for the selected row.
    void OnChildClick(int id);

    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    void ShowWindow(int show) override;

    int IsShown() const { return m_bShown; }
    const std::vector<SPushpinRecord>& GetPushpins() const { return m_Markers; }
    // The rows of the list box.
    std::vector<std::u16string> GetRows();
    int NeedsLoading() const { return m_bNeedsLoading; }
    int IsOpenWhenLoaded() const { return m_bOpenWhenLoaded; }

private:
    std::vector<SPushpinRecord> m_Markers;
    int m_bBuilt = 0;
    int m_bOpenWhenLoaded = 0;
    int m_bNeedsLoading = 1;
    int m_bShown = 0;
};
