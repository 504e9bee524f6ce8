#pragma once
// CNUIGameshop: the game shop (null until built). Its own window is still to come: each
// operation here keeps what it receives, in order, and the shown flag.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "win32/types.h"

// One goods entry of the shop as a purchase answer fills it.
struct SGameshopGoodsEntry
{
    uint32_t dwGoodsID = 0;
    uint16_t wPosition = 0;
    uint16_t wCount = 0;
    uint8_t byPage = 0;
    uint32_t dwPrice = 0;
    uint32_t dwPrice2 = 0;
};

class CNUIGameshop : public TDlgSingleton<CNUIGameshop>
{
public:
    int Create() { return RecordStep("Create"); }
    void ResetCreated() { Record("ResetCreated"); }
    void SetBalance(DWORD a, DWORD b, DWORD c) { Record("SetBalance", a, b, c); }
    void OnGoodsData(int result, const SGameshopGoodsEntry& entry)
    {
        m_LastEntry = entry;
        Record("OnGoodsData", result);
    }
    void SetGoodsList(int p1, int p2, int p3, const void* data, int length)
    {
        Record("SetGoodsList", p1, p2, p3, data, length);
    }
    // The shop discount and the amount it starts at.
    void SetDiscount(int discount, int threshold) { Record("SetDiscount", discount, threshold); }

    const SGameshopGoodsEntry& GetLastEntry() const { return m_LastEntry; }

private:
    SGameshopGoodsEntry m_LastEntry;
};
