#pragma once
// CNUIReLive: the window shown while the local player is dead (layout "NUI_RELIVE"): relive at
// the scene's relive point or in the home city once the wait has passed, up to five relive
// items of the bag used by click, shortcut or automatically, the switch that allows other
// players to relive this one, and the message ball of another player's relive offer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlClock.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

struct SPDItem;

struct SReLiveIcon
{
    uint32_t itemId = 0;
    int32_t spare = -1;
    uint32_t waitSeconds = 0;
    uint32_t count = 0;
};

#pragma pack(push, 1)
// The body of message 4560: one pair per filled item slot in slot order, the rest zero.
struct SReLiveItemsBody
{
    struct SPair
    {
        uint32_t dwWord;  // the item record's word after its stack count
        uint32_t dwWait;  // its use-wait seconds
    };
    SPair pairs[6];
};
static_assert(sizeof(SReLiveItemsBody) == 48);
static_assert(offsetof(SReLiveItemsBody, pairs) == 0 && sizeof(SReLiveItemsBody::SPair) == 8);
#pragma pack(pop)

class CNUIReLive : public TDlgSingleton<CNUIReLive, CUIWndDialog, EDlgInstance::Latest>,
                   public ctrlMessageBoxEvent,
                   public CUICoreTask
{
public:
    static constexpr int kSlotCount = 5;

    static CNUIReLive* GetReLive() { return GetInstance(); }

    int IsInit() const { return m_bInit; }
    int InitDialog();

    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    int IsShown() const { return m_bShown; }

    // Mode 0: another player's offer (its ball, and the position when given); mode 1 removes the ball.
    void SetReliveWait(int mode, const int32_t* position);
    // Accepts the last offer: message-ball command 20.
    void OnMessageBoxOK(CUICtrlMessageBox*) override;
    void SetMessageText(const std::u16string& text) { m_strMessage = text; }
    const std::u16string& GetMessageText() const { return m_strMessage; }
    void SetWaitFactor(float factor) { m_fWaitFactor = factor; }
    float GetWaitFactor() const { return m_fWaitFactor; }
    int GetWaitMode() const { return m_nWaitMode; }
    int HasWaitPos() const { return m_bHasWaitPos; }
    const int32_t* GetWaitPos() const { return m_nWaitPos; }

    // Entry i of the list (not shifted by the scroll), when shown and its wait has passed.
    void UseReliveItem(int index);
    void AutoUseReliveItem();
    void RebuildItemList();
    void RefreshItemSlots();
    // The child the click at (x, y) lands on; the clicks of the tests name it.
    void ClickChild(int child, DWORD button);

    const std::vector<SReLiveIcon>& GetItems() const { return m_Items; }
    int GetFirstIndex() const { return m_nFirst; }
    float GetWait() const { return m_fWait; }
    float GetDeathTime() const { return m_fDeathTime; }
    int IsAutoUsed() const { return m_bAutoUsed; }
    // The cool-down clocks of buttons 5 and 13 (0, 1) and of the five item slots.
    CUICtrlClock& GetButtonClock(int i) { return m_ButtonClock[i]; }
    CUICtrlClock& GetSlotClock(int s) { return m_SlotClock[s]; }

private:
    void ResetOnShow();
    // The items of the bag panels in scan order.
    std::vector<SPDItem*> ScanBag() const;
    SPDItem* FindReliveItem(uint32_t itemId) const;
    // Game seconds since the death.
    float SinceDeath() const;
    int IsUsable(int index) const;
    void UseEntry(int index);

    int m_bInit = 0;
    float m_fDeathTime = 3.402823466e38f;
    int m_bAutoUsed = 0;
    int m_nFirst = 0;
    int m_nItemCount = 0;
    CUICtrlClock m_ButtonClock[2];
    CUICtrlClock m_SlotClock[kSlotCount];
    std::u16string m_strMessage;
    int32_t m_nWaitPos[3] = {};
    float m_fWait = 0.0f;
    float m_fWaitFactor = 1.0f;
    std::vector<SReLiveIcon> m_Items;
    int m_bShown = 0;
    int m_nWaitMode = -1;
    int m_bHasWaitPos = 0;
};
