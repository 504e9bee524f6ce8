#pragma once
// CPresentMng: the gift manager (may be null). Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "win32/types.h"

class CPresentMng : public TDlgSingleton<CPresentMng>
{
public:
    void RemoveGift(DWORD id, int reason) { Record("RemoveGift", id, reason); }
    void ClearGifts() { Record("ClearGifts"); }
    void SetGiftList(int count, const void* data) { Record("SetGiftList", count, data); }
    void ShowGiftNotices() { Record("ShowGiftNotices"); }
    void AddGifts(int count, const void* data) { Record("AddGifts", count, data); }
    void AskAcceptGift(DWORD id) { Record("AskAcceptGift", id); }
};
