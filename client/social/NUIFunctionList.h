#pragma once
// CNUIFunctionList: gives a member a set of the nine corps functions (the rights bits,
// request 1005, operation 1) and stays busy until the answer.

#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"

struct SCorpsFunction
{
    std::u16string name;
    uint32_t bit = 0;
    uint32_t ticked = 0;
};

class CNUIFunctionList : public CDlgCallLog
{
public:
    static constexpr int kRows = 13, kCancel = 22, kOK = 23, kCaption = 24, kFirstLabel = 25, kScroll = 38,
                         kFirstPicture = 53, kFirstCheck = 66;

    int Create();
    int IsCreated() const { return m_bCreated; }
    void Open(uint32_t memberId);
    void ShowWindow(int show);
    void RefreshRows();
    void ChangeScrollBar() { RefreshRows(); }
    // A click; a check box's state comes with it.
    void Click(int id, int checked = 0);
    void KeyDown(int key);
    void SendFunctions();
    void OnAppointResult(int success);
    uint32_t TickedBits() const;

    const std::vector<SCorpsFunction>& GetFunctions() const { return m_Functions; }
    int IsBusy() const { return m_bBusy; }
    int GetScrollMax() const { return m_nScrollMax; }
    // Rows as shown: label text, check box shown and ticked.
    struct SRow
    {
        std::u16string label;
        int checkShown = 0;
        int checked = 0;
        int pictureShown = 1;
    };
    const SRow& Row(int r) const { return m_Rows[r]; }

private:
    std::vector<SCorpsFunction> m_Functions;
    int m_bCreated = 0;
    uint32_t m_dwMember = 0;
    int m_bBusy = 0;
    int m_nScroll = 0;
    int m_nScrollMax = 0;
    SRow m_Rows[kRows];
};
