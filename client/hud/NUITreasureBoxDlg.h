#pragma once
// CNUITreasureBoxDlg: the treasure box window. Its own window is still to come: each
// operation here keeps what it receives, in order, and the shown flag.

#include <cstdint>

#include "base/records/StoreBoxRecords.h"
#include "client/common/DlgCallLog.h"

class CNUITreasureBoxDlg : public TDlgSingleton<CNUITreasureBoxDlg>
{
public:
    int InitDialog(int mode)
    {
        Record("InitDialog", mode);
        return 1;
    }
    // Marked while a box is being opened, with the box's id.
    void SetOpening(int on, DWORD boxID)
    {
        m_bOpening = on;
        m_dwBoxID = boxID;
    }
    int IsOpening() const { return m_bOpening; }
    DWORD GetOpeningBox() const { return m_dwBoxID; }
    // The box notice: id, p1, p2, p3.
    void OpenBox(const uint16_t* record) { Record("OpenBox", record[0], record[1], record[2], record[3]); }
    void OnGoods(const STOC_CStoreBoxGoods& goods)
    {
        Record("OnTreasureBoxNotice", goods.dwValue1, goods.dwValue2, goods.vecValue.size());
    }

private:
    int m_bOpening = 0;
    DWORD m_dwBoxID = 0;
};

// The goods a store box gave; nothing without the treasure box window.
inline void OnTreasureBoxNotice(const STOC_CStoreBoxGoods& goods)
{
    if (CNUITreasureBoxDlg* dlg = CNUITreasureBoxDlg::GetInstance()) dlg->OnGoods(goods);
}
