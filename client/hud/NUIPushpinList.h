#pragma once
// CNUIPushpinList: the marker list of the large map, and the marker record it keeps. The list
// is asked of the server once and then kept in step with the answers until the player leaves
// the game.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"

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

class CNUIPushpinList : public TDlgSingleton<CNUIPushpinList>
{
public:
    int InitDialog()
    {
        m_bBuilt = 1;
        return 1;
    }
    // Shows the list, or asks the server for it once (the answer shows it).
    void Open();
    // One row per marker: "%-10d%s(%d, %d)" with its index, scene name and stored x and y.
    void Refresh();
    // Leaving the game: the markers go and the list is asked for again on the next opening.
    void Clear();
    void ShowWindow(int show);
    void AddPushpin(const SPushpinRecord& record, int refresh);
    void UpdatePushpin(const SPushpinRecord& record);
    void RemovePushpin(uint32_t id);
    // Close (10) hides; the list box (18) opens the editor for the selected row.
    void Click(int id, int selectedRow);
    void KeyDown(int key);

    const std::vector<SPushpinRecord>& GetPushpins() const { return m_Markers; }
    const std::vector<std::u16string>& GetRows() const { return m_Rows; }
    int NeedsLoading() const { return m_bNeedsLoading; }
    int IsOpenWhenLoaded() const { return m_bOpenWhenLoaded; }

private:
    std::vector<SPushpinRecord> m_Markers;
    std::vector<std::u16string> m_Rows;
    int m_bBuilt = 0;
    int m_bOpenWhenLoaded = 0;
    int m_bNeedsLoading = 1;
};
