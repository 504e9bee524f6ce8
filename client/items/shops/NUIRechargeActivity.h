#pragma once
// CNUIRechargeActivity: the recharge activities (layout "RechargeActivity"): on the left one
// button per running activity, on the right the rewards of the selected one. A reward is
// claimed when the progress reaches its threshold, redeemed for points, or bought for points a
// limited number of times; the server keeps the state and sends it as activity records.

#include <memory>
#include <vector>

#include "base/records/CurrencyActivityInfo.h"
#include "client/common/DlgCallLog.h"
#include "ui/controls/NUICtrlListBoxEx.h"
#include "ui/core/UIWndDialog.h"

class CNUIRechargeActivity;

// One activity button (layout "RECHARGEACTIVITY_Button_UNIT"): picture 1 marks the selection,
// label 2 the activity's text.
class CButtonListUnit : public CUIWndDialog
{
public:
    explicit CButtonListUnit(CNUIRechargeActivity* owner) : m_pOwner(owner) {}
    void Build(int index, int textId, int activityId);
    void SetSelected(int on);
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child);

    int m_nIndex = -1;
    int m_nTextId = -1;
    int m_nActivityId = -1;
    int m_bSelected = 0;

private:
    CNUIRechargeActivity* m_pOwner;
};

// A reward unit (layout "RECHARGEACTIVITY_ITEM_UNIT"): claimed by progress (price -1) or
// redeemed for points.
class CTongbaoListUnit : public CUIWndDialog
{
public:
    explicit CTongbaoListUnit(CNUIRechargeActivity* owner) : m_pOwner(owner) {}
    void Build();
    // The per-frame state and texts from the records of the reward.
    void Refresh();
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child);

    int m_nItem[4] = {-1, -1, -1, -1};
    int m_nCount[4] = {};
    int m_nLimit = 0;  // threshold (claim) or limit (redeem)
    int m_nRewardId = -1;
    int m_nPrice = -1;
    int m_nProfession = 0xFFFF;
    int m_bPending = 0;

private:
    CNUIRechargeActivity* m_pOwner;
};

// A purchase unit (layout "RECHARGEACTIVITY_ITEM_UNIT_BUY").
class CTongbaoListUnitbuy : public CUIWndDialog
{
public:
    explicit CTongbaoListUnitbuy(CNUIRechargeActivity* owner) : m_pOwner(owner) {}
    void Build();
    void Refresh();
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child);

    int m_nItem = -1;
    int m_nCount = 0;
    int m_nLimit = 0;
    int m_nRewardId = -1;
    int m_nPrice = -1;
    int m_nTextId = -1;
    int m_bPending = 0;

private:
    CNUIRechargeActivity* m_pOwner;
};

class CNUIRechargeActivity : public TDlgSingleton<CNUIRechargeActivity, CUIWndDialog, EDlgInstance::Latest>,
                             public ctrlListBoxExEvent
{
public:
    static constexpr int kRewardList = 1;
    static constexpr int kRewardScroll = 2;
    static constexpr int kActivityList = 3;
    static constexpr int kTimeLabel = 4;
    static constexpr int kCloseButton = 6;

    ~CNUIRechargeActivity() override;
    CNUIRechargeActivity() = default;
    CNUIRechargeActivity(const CNUIRechargeActivity&) = delete;
    CNUIRechargeActivity& operator=(const CNUIRechargeActivity&) = delete;

    // Builds the window once (later calls only refresh); false when the layout cannot be built.
    bool Create();
    // Notice 13283: the records replace the old ones and the lists are rebuilt; an empty
    // notice ends the display.
    void SetActivityList(const STOC_CurrencyActivityInfo& info);
    // Notice 13284: the records only.
    void RefreshActivityList(const STOC_CurrencyActivityInfo& info);
    // Notice 13286.
    void ShowResult(int code);
    void ClearPendingBuy(int rewardId);
    // Whether a redemption or purchase of the reward was asked and not yet answered.
    int IsPending(int rewardId) const;
    int IsOpen() const { return m_bShown; }
    int IsShown() const { return m_bShown; }

    void Refresh();
    void SelectActivity(int index);
    // The confirmed requests of a unit by reward id: 4937 (redeem) and 4920 (buy).
    void OnConfirmRedeem(int rewardId);
    void OnConfirmBuy(int rewardId);

    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child);
    void Render(LONG x, LONG y) override;

    const std::vector<SCurrencyActivityEntry>& GetRecords() const { return m_Records; }
    const std::vector<int>& GetShownActivities() const { return m_ShownActivities; }
    const std::vector<int>& GetRewardIds() const { return m_RewardIds; }
    int GetSelected() const { return m_nSelected; }
    int GetButtonCount() const { return static_cast<int>(m_Buttons.size()); }
    CButtonListUnit* GetActivityButton(int i) const;
    // The units at position i (null when that position holds the other kind).
    CTongbaoListUnit* GetRewardUnit(int i) const;
    CTongbaoListUnitbuy* GetBuyUnit(int i) const;
    int GetUnitCount() const { return static_cast<int>(m_RewardUnits.size()); }
    CNUICtrlListBoxEx& GetRewardList() { return m_RewardList; }
    CNUICtrlListBoxEx& GetActivityList() { return m_ActivityList; }

private:
    void BuildActivityButtons();
    void ShowActivity(int index);
    void BuildRewardUnits(int count);

    int m_bCreated = 0;
    int m_bShown = 0;
    std::vector<SCurrencyActivityEntry> m_Records;
    std::vector<int> m_ShownActivities;
    std::vector<int> m_RewardIds;
    CNUICtrlListBoxEx m_RewardList;
    CNUICtrlListBoxEx m_ActivityList;
    std::vector<std::unique_ptr<CButtonListUnit>> m_Buttons;
    int m_nSelected = -1;
    std::vector<std::unique_ptr<CTongbaoListUnit>> m_RewardUnits;
    std::vector<std::unique_ptr<CTongbaoListUnitbuy>> m_BuyUnits;
};
