#pragma once
// CNpcTradeBlacksmithDlg: the blacksmith's trade window.

#include "client/items/NpcTradeDlg.h"

class CNpcTradeBlacksmithDlg : public CNpcTradeDlg
{
public:
    CNpcTradeBlacksmithDlg() : CNpcTradeDlg(SDerived{})
    {
        if (!s_pBlacksmithDlg) s_pBlacksmithDlg = this;
    }
    ~CNpcTradeBlacksmithDlg() override
    {
        if (s_pBlacksmithDlg == this) s_pBlacksmithDlg = nullptr;
    }
    static CNpcTradeBlacksmithDlg* GetInstance() { return s_pBlacksmithDlg; }

private:
    inline static CNpcTradeBlacksmithDlg* s_pBlacksmithDlg = nullptr;
};
