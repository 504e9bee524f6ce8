#pragma once
// CPlayerChatDlg: the dialogue window of inquiries that no NPC speaks ("PlayerChatDlg"): the
// NPC window without the NPC, only the player's portrait.

#include "client/common/DlgCallLog.h"
#include "client/items/shops/NpcChatDlg.h"

class CPlayerChatDlg : public TDlgSingleton<CPlayerChatDlg, CNpcChatDlg, EDlgInstance::Latest>
{
public:
    CPlayerChatDlg();
    ~CPlayerChatDlg() override;

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    int InitDialog() override;
    // Data: CRID, text value, then the option values.
    void ShowInquiry(int count, const uint8_t* data, int length) override;

protected:
    void RetryPortraits() override;
};
