#pragma once
// CNpcTradeDlg: the NPC trade window (the blacksmith window builds on it). Its own window is
// still to come: each operation keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "system/core/SysMessage.h"

class CNpcTradeDlg : public CDlgCallLog
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    CNpcTradeDlg()
    {
        if (!s_pNpcTradeDlg) s_pNpcTradeDlg = this;
    }
    ~CNpcTradeDlg() override
    {
        if (s_pNpcTradeDlg == this) s_pNpcTradeDlg = nullptr;
    }
    static CNpcTradeDlg* GetInstance() { return s_pNpcTradeDlg; }

    void OpenWithGoods(int kind, int pages, const void* goods)
    {
        m_bShown = 1;
        Record("OpenWithGoods", kind, pages, goods);
    }
    void CloseTrade()
    {
        m_bShown = 0;
        Record("CloseTrade");
    }
    // Ends the NPC trading (request 4275, no parameters, no body).
    void EndTrading() { SYS_Message(4275, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0); }
    // Leaves the window's item pick mode.
    void ResetMode(int value) { Record("ResetMode", value); }
    // The item-action mode: 1 repair, 2 sell, 3 special repair, 0 none.
    void SetItemActionMode(int mode) { m_nItemActionMode = mode; }
    int IsItemActionMode1() const { return m_nItemActionMode == 1; }
    int IsItemActionMode2() const { return m_nItemActionMode == 2; }
    int IsItemActionMode3() const { return m_nItemActionMode == 3; }
    // Leaves the repair or sell mode.
    void ResetItemActionMode(int flags)
    {
        m_nItemActionMode = 0;
        Record("ResetItemActionMode", flags);
    }
    // Asks the server to repair an item.
    void RepairItem(int panel, const void* item, int flag) { Record("RepairItem", panel, item, flag); }

protected:
    // For the windows built on this one: they are not the ordinary trade window.
    struct SDerived
    {
    };
    explicit CNpcTradeDlg(SDerived) {}

private:
    inline static CNpcTradeDlg* s_pNpcTradeDlg = nullptr;
    int m_nItemActionMode = 0;
};

// The NPC trade error of a result code; kept for the trade windows' texts to come.
inline int& NpcTradeErrorCell()
{
    static int code = 0;
    return code;
}
inline void ShowNpcTradeErrorBox(int code)
{
    NpcTradeErrorCell() = code;
}
