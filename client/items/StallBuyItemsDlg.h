#pragma once
// CStallBuyItemsDlg: the window that shows another player's stall goods. Its own window is
// still to come: each operation here keeps what it receives, in order, and the shown flag;
// its goods records are what the item redraws walk.

#include <vector>

#include "client/common/DlgCallLog.h"
#include "system/core/SysMessage.h"
#include "win32/types.h"

struct SPDItem;

class CStallBuyItemsDlg : public TDlgSingleton<CStallBuyItemsDlg>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void ClealLogicData() { Record("ClealLogicData"); }
    struct SGoods
    {
        SPDItem* pItem = nullptr;
        int x = 0;
        int y = 0;
    };

    void Open(int stall, DWORD owner)
    {
        m_bShown = 1;
        Record("Open", stall, owner);
    }
    void Close()
    {
        m_bShown = 0;
        Record("Close");
    }
    void LoadItems(const void* data, int count) { Record("LoadItems", data, count); }
    void RemoveItem(DWORD itemID) { Record("RemoveItem", itemID); }
    void RefreshCell(int x, int y) { Record("RefreshCell", x, y); }

    std::vector<SGoods>& GetGoods() { return m_Goods; }

private:
    std::vector<SGoods> m_Goods;
};

// Tells the server the stall purchase window closed.
inline void SendStallBuyCloseMsg()
{
    SYS_Message(4269, 1, 0xFFFF, 0xFFFF, nullptr, 0);
}
