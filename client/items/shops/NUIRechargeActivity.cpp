#include "client/items/shops/NUIRechargeActivity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <new>
#include <string>

#include "base/tables/ExcelTableMng.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/items/ShopCaptionTexts.h"
#include "client/items/boards/UIDispMessage.h"
#include "client/items/tooltips/GoodsTooltip.h"
#include "client/items/tooltips/ItemMessageFuncs.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/records/ActivityInfo.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlScrollBar.h"
#include "ui/text/UICtrlItemTootips.h"

namespace
{

// Record fields.
constexpr int kRecActivity = 0;
constexpr int kRecReward = 1;
constexpr int kRecDone = 2;
constexpr int kRecProgress = 3;

std::u16string RechargeText(uint32_t id)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text ? text : u"";
}

std::u16string RechargeNumber(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string RechargeRatio(int a, int b)
{
    return RechargeNumber(a) + u"/" + RechargeNumber(b);
}

int RechargeCell(CExcelTableMng& table, int row, int col)
{
    int value = -1;
    table.Get(row, col, value, -1);
    return value;
}

// A multibyte time text of the table (ASCII digits and separators) as UTF-16.
std::u16string RechargeCellText(CExcelTableMng& table, int row, int col)
{
    char buf[128] = {};
    table.Get(row, col, buf, sizeof(buf), "");
    std::u16string out;
    for (const char* p = buf; *p && p < buf + sizeof(buf); ++p) out += static_cast<char16_t>(static_cast<uint8_t>(*p));
    return out;
}

// An item's icon on a unit's picture, with the item's tooltip.
void ShowRechargeItem(CUIWndDialog& dlg, int picture, int itemId)
{
    CUIWndBase* child = dlg.GetChild(picture);
    if (!child || !child->IsPic()) return;
    auto* pic = static_cast<CUICtrlPic*>(child);
    float u = 0, v = 0, w = 0, h = 0, bu = 0, bv = 0, bw = 0, bh = 0;
    DWORD texture = 0xFFFFFFFFu, back = 0xFFFFFFFFu;
    if (g_SysGobals.pUITexMng && GetItemIconPics(itemId, u, v, w, h, texture, back, bu, bv, bw, bh) &&
        texture != 0xFFFFFFFFu)
        pic->SetPic(texture, g_SysGobals.pUITexMng, static_cast<int>(std::lround(u)), static_cast<int>(std::lround(v)),
                    static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)), 256, 256);
    UI_ITEM_TOOTIPS_DESC desc;
    BuildItemTooltipByID(itemId, &desc, 0, 0, 0);
    pic->SetItemTootips(&desc);
}

// A row dialog added to a list whose pictures are loaded loads its own; one that leaves it lets
// them go.
void AddRechargeRow(CNUICtrlListBoxEx& list, CUIWndDialog* row)
{
    list.AddWindowToList(1, row);
    if (list.IsQuery()) row->QueryPic();
}
template <class Row>
void ReleaseRechargeRows(const std::vector<std::unique_ptr<Row>>& rows)
{
    for (const auto& row : rows)
        if (row) row->ReleasePic();
}

void SendRewardRequest(WORD id, int rewardId)
{
    const int32_t body = rewardId;
    SYS_Message(id, 0xFFFF, 0xFFFF, 0xFFFF, &body, sizeof body);
}

void ShowRechargeBox(const char16_t* text)
{
    ShowMessageBoxEx(nullptr, text, nullptr, 1);
}

void AskRechargeBuy(CNUIRechargeActivity* owner, void (CNUIRechargeActivity::*onOK)(int), int rewardId)
{
    CUICtrlMessageBox* box = ShowMessageBoxEx(nullptr, CaptionText(kShopCaptionBuyQuestion, u"是否购买"), nullptr, 0);
    if (box && owner)
        box->SetOnOKFunction(new (std::nothrow)
                                 CCtrlMessageBoxMessage_1<CNUIRechargeActivity, int>(rewardId, owner, onOK));
}

int PlayerPoints()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    return data ? static_cast<int>(data->GetMoneyPoint()) : 0;
}

void ShowCtrl(CUIWndDialog& dlg, int id, int show)
{
    dlg.SetChildWndRenderState(id, show);
}
void EnableButton(CUIWndDialog& dlg, int id, int on)
{
    dlg.GetButton(static_cast<DWORD>(id)).DisableWindow(on ? 0 : 1);
}
}  // namespace

// --- activity button

void CButtonListUnit::Build(int index, int textId, int activityId)
{
    m_nIndex = index;
    m_nTextId = textId;
    m_nActivityId = activityId;
    InitUIWindow("RECHARGEACTIVITY_Button_UNIT");
    ShowCtrl(*this, 1, 0);
    GetLabel(2).SetCaption(RechargeText(static_cast<uint32_t>(textId)).c_str());
}

void CButtonListUnit::SetSelected(int on)
{
    m_bSelected = on;
    ShowCtrl(*this, 1, on);
}

void CButtonListUnit::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CButtonListUnit::OnChildClick(int child)
{
    if (child == 0 && m_pOwner) m_pOwner->SelectActivity(m_nIndex);
}

// --- reward unit

void CTongbaoListUnit::Build()
{
    InitUIWindow("RECHARGEACTIVITY_ITEM_UNIT");
    EnableButton(*this, 15, 0);
    for (int frame : {5, 4, 3, 2}) ShowCtrl(*this, frame, 0);
    static constexpr int kPairs[4][3] = {{6, 10, 5}, {7, 12, 4}, {8, 11, 3}, {9, 13, 2}};
    for (int k = 0; k < 4; ++k)
    {
        const auto& [pic, label, frame] = kPairs[k];
        if (m_nItem[k] == -1)
        {
            ShowCtrl(*this, pic, 0);
            ShowCtrl(*this, frame, 0);
            continue;
        }
        ShowRechargeItem(*this, pic, m_nItem[k]);
        SetChildWndActiveState(pic, 1);
        if (CUIWndBase* p = GetChild(pic)) p->RegistryWindow();
        GetLabel(static_cast<DWORD>(label)).SetCaption(RechargeNumber(m_nCount[k]).c_str());
        ShowCtrl(*this, frame, 1);
    }
    GetLabel(17).SetCaption(RechargeText(55330).c_str());
    GetLabel(18).SetCaption(RechargeText(16063).c_str());
    const int claim = m_nPrice == -1;
    ShowCtrl(*this, 16, claim ? 0 : 1);
    ShowCtrl(*this, 14, claim);
    for (int id = 17; id <= 20; ++id) ShowCtrl(*this, id, claim ? 0 : 1);
    if (!claim) GetLabel(20).SetCaption(RechargeNumber(m_nPrice).c_str());
}

void CTongbaoListUnit::Refresh()
{
    if (!m_pOwner) return;
    int done = 0, reached = 0, below = 0, progress = 0;
    for (const SCurrencyActivityEntry& r : m_pOwner->GetRecords())
    {
        if (r.nValue[kRecReward] != m_nRewardId) continue;
        if (r.nValue[kRecDone] == 1) done = 1;
        if (r.nValue[kRecProgress] >= m_nLimit) reached = 1;
        if (r.nValue[kRecProgress] < m_nLimit) below = 1;
        progress = r.nValue[kRecProgress];
    }
    const int claim = m_nPrice == -1;
    if (done)
    {
        ShowCtrl(*this, 15, 0);
        ShowCtrl(*this, 16, 0);
        ShowCtrl(*this, 1, claim);
        ShowCtrl(*this, 21, claim ? 0 : 1);
    }
    else
    {
        ShowCtrl(*this, 15, claim);
        ShowCtrl(*this, 16, claim ? 0 : 1);
        ShowCtrl(*this, 1, 0);
        ShowCtrl(*this, 21, 0);
        if (claim)
            EnableButton(*this, 15, reached);
        else
            EnableButton(*this, 16, below);
    }
    if (claim)
        GetLabel(14).SetCaption(RechargeRatio(std::min(progress, m_nLimit), m_nLimit).c_str());
    else
        GetLabel(19).SetCaption((done ? RechargeRatio(m_nLimit, m_nLimit) : RechargeRatio(progress, m_nLimit)).c_str());
}

void CTongbaoListUnit::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CTongbaoListUnit::OnChildClick(int child)
{
    if (m_bPending) return;
    if (child == 15)
    {
        SendRewardRequest(4918, m_nRewardId);
        m_bPending = 1;
    }
    else if (child == 16)
    {
        if (PlayerPoints() < m_nPrice)
        {
            ShowRechargeBox(RechargeText(54894).c_str());
            return;
        }
        const CPlayerData* data = CPlayerData::GetPlayerData();
        if (m_nProfession != 0xFFFF && (!data || data->GetPro() != m_nProfession))
        {
            ShowRechargeBox(RechargeText(55331).c_str());
            return;
        }
        AskRechargeBuy(m_pOwner, &CNUIRechargeActivity::OnConfirmRedeem, m_nRewardId);
    }
}

// --- purchase unit

void CTongbaoListUnitbuy::Build()
{
    InitUIWindow("RECHARGEACTIVITY_ITEM_UNIT_BUY");
    EnableButton(*this, 8, 0);
    ShowCtrl(*this, 3, 0);
    if (m_nItem != -1)
    {
        ShowRechargeItem(*this, 4, m_nItem);
        GetLabel(5).SetCaption(RechargeNumber(m_nCount).c_str());
        ShowCtrl(*this, 3, 1);
    }
    else
    {
        ShowCtrl(*this, 4, 0);
        ShowCtrl(*this, 3, 0);
    }
    GetLabel(7).SetCaption(RechargeNumber(m_nPrice).c_str());
    GetLabel(9).SetCaption(RechargeText(55330).c_str());
    GetLabel(10).SetCaption(RechargeText(16063).c_str());
}

void CTongbaoListUnitbuy::Refresh()
{
    if (!m_pOwner) return;
    int done = 0, below = 0, progress = 0;
    for (const SCurrencyActivityEntry& r : m_pOwner->GetRecords())
    {
        if (r.nValue[kRecReward] != m_nRewardId) continue;
        if (r.nValue[kRecDone] == 1) done = 1;
        if (r.nValue[kRecProgress] < m_nLimit) below = 1;
        progress = r.nValue[kRecProgress];
    }
    if (done)
    {
        ShowCtrl(*this, 8, 0);
        ShowCtrl(*this, 2, 1);
        EnableButton(*this, 8, 0);
    }
    else
    {
        ShowCtrl(*this, 2, 0);
        ShowCtrl(*this, 8, 1);
        EnableButton(*this, 8, below);
    }
    GetLabel(6).SetCaption(RechargeRatio(std::min(progress, m_nLimit), m_nLimit).c_str());
}

void CTongbaoListUnitbuy::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CTongbaoListUnitbuy::OnChildClick(int child)
{
    if (child != 8 || m_bPending) return;
    if (PlayerPoints() < m_nPrice)
    {
        ShowDispMessage(0, RechargeText(22176).c_str(), -1, 13, -1, nullptr, 0, 0, 1);
        return;
    }
    AskRechargeBuy(m_pOwner, &CNUIRechargeActivity::OnConfirmBuy, m_nRewardId);
}

// --- the window

CNUIRechargeActivity::~CNUIRechargeActivity()
{
    m_RewardList.Empty();
    m_ActivityList.Empty();
}

CUIWndBase* CNUIRechargeActivity::NewWndBase(DWORD kind, int number)
{
    if (number == kRewardList) return &m_RewardList;
    if (number == kActivityList) return &m_ActivityList;
    return CUIWndDialog::NewWndBase(kind, number);
}

bool CNUIRechargeActivity::Create()
{
    if (m_bCreated)
    {
        Refresh();
        return true;
    }
    if (!InitUIWindow("RechargeActivity")) return false;
    SetScreenMoveRange();
    SetWindowPosition((GetAppWinCx() - static_cast<int>(GetWindowWidth())) / 2,
                      (GetAppWinCy() - static_cast<int>(GetWindowHeight())) / 2);
    m_RewardList.AttachListBoxEvent(this);
    m_ActivityList.AttachListBoxEvent(this);
    m_RewardList.AttachDialog("RECHARGEACTIVITY_ITEM_UNIT");
    if (GetChildNumb() > kRewardScroll) m_RewardList.AttachScrollBar(&GetScrollBar(kRewardScroll));
    ShowCtrl(*this, kCloseButton, 1);
    GetLabel(kTimeLabel).SetCaption(u"");
    m_bCreated = 1;
    Refresh();
    return true;
}

void CNUIRechargeActivity::SetActivityList(const STOC_CurrencyActivityInfo& info)
{
    m_Records = info.lstActivity;
    if (m_Records.empty())
    {
        m_ShownActivities.clear();
        m_RewardIds.clear();
        ShowRechargeBox(CaptionText(kShopCaptionActivityEnded, u"当前活动已经结束！！"));
    }
    Refresh();
}

void CNUIRechargeActivity::RefreshActivityList(const STOC_CurrencyActivityInfo& info)
{
    m_Records = info.lstActivity;
}

void CNUIRechargeActivity::Refresh()
{
    // Each activity once, the first record deciding, in ascending order of the order key.
    std::map<int, int> byKey;
    CExcelTableMng* summary = GetExcelTextTableFromType(ETT_ACTIVITY_SUMMARY, nullptr);
    const int rows = summary ? static_cast<int>(summary->GetMaxLn()) : 0;
    for (const SCurrencyActivityEntry& r : m_Records)
    {
        int key = -1;
        for (int row = 0; row < rows; ++row)
            if (RechargeCell(*summary, row, 0) == r.nValue[kRecActivity])
            {
                key = RechargeCell(*summary, row, 5);
                break;
            }
        byKey.emplace(key, r.nValue[kRecActivity]);
    }
    m_ShownActivities.clear();
    for (const auto& [key, id] : byKey) m_ShownActivities.push_back(id);
    BuildActivityButtons();
    SelectActivity(0);
}

void CNUIRechargeActivity::BuildActivityButtons()
{
    m_ActivityList.Empty();
    ReleaseRechargeRows(m_Buttons);
    m_Buttons.clear();
    m_nSelected = -1;
    CExcelTableMng* summary = GetExcelTextTableFromType(ETT_ACTIVITY_SUMMARY, nullptr);
    if (!summary) return;
    const int rows = static_cast<int>(summary->GetMaxLn());
    for (const int id : m_ShownActivities)
        for (int row = 0; row < rows; ++row)
        {
            // One button per shown activity: a duplicate summary row adds none.
            if (RechargeCell(*summary, row, 0) != id) continue;
            auto button = std::make_unique<CButtonListUnit>(this);
            button->Build(static_cast<int>(m_Buttons.size()), RechargeCell(*summary, row, 4), id);
            AddRechargeRow(m_ActivityList, button.get());
            m_Buttons.push_back(std::move(button));
            break;
        }
}

CButtonListUnit* CNUIRechargeActivity::GetActivityButton(int i) const
{
    return i >= 0 && i < static_cast<int>(m_Buttons.size()) ? m_Buttons[static_cast<size_t>(i)].get() : nullptr;
}

CTongbaoListUnit* CNUIRechargeActivity::GetRewardUnit(int i) const
{
    return i >= 0 && i < GetUnitCount() ? m_RewardUnits[static_cast<size_t>(i)].get() : nullptr;
}

CTongbaoListUnitbuy* CNUIRechargeActivity::GetBuyUnit(int i) const
{
    return i >= 0 && i < static_cast<int>(m_BuyUnits.size()) ? m_BuyUnits[static_cast<size_t>(i)].get() : nullptr;
}

void CNUIRechargeActivity::SelectActivity(int index)
{
    CButtonListUnit* button = GetActivityButton(index);
    if (!button || index >= m_ActivityList.GetCount()) return;
    if (CButtonListUnit* old = GetActivityButton(m_nSelected)) old->SetSelected(0);
    button->SetSelected(1);
    if (index != m_nSelected)
    {
        m_nSelected = index;
        ShowActivity(index);
    }
}

void CNUIRechargeActivity::ShowActivity(int index)
{
    if (index < 0 || index >= GetButtonCount() || index >= static_cast<int>(m_ShownActivities.size())) return;
    const int activity = m_Buttons[static_cast<size_t>(index)]->m_nActivityId;
    m_RewardIds.clear();
    for (const SCurrencyActivityEntry& r : m_Records)
        if (r.nValue[kRecActivity] == activity) m_RewardIds.push_back(r.nValue[kRecReward]);
    BuildRewardUnits(static_cast<int>(m_RewardIds.size()));
}

void CNUIRechargeActivity::BuildRewardUnits(int count)
{
    m_RewardList.Empty();
    ReleaseRechargeRows(m_RewardUnits);
    ReleaseRechargeRows(m_BuyUnits);
    m_RewardUnits.clear();
    m_BuyUnits.clear();
    CExcelTableMng* summary = GetExcelTextTableFromType(ETT_ACTIVITY_SUMMARY, nullptr);
    CExcelTableMng* content = GetExcelTextTableFromType(ETT_ACTIVITY_CONTENT, nullptr);
    if (!summary || !content) return;
    const CButtonListUnit* selected = GetActivityButton(m_nSelected);
    const int activity = selected ? selected->m_nActivityId : -1;
    m_RewardUnits.resize(static_cast<size_t>(count));
    m_BuyUnits.resize(static_cast<size_t>(count));
    CActivityInfoTableMng* tables = CActivityInfoTableMng::GetInstance();
    int made = 0;
    const int rows = static_cast<int>(content->GetMaxLn());
    for (int row = 0; row < rows; ++row)
    {
        if (RechargeCell(*content, row, 1) != activity) continue;
        const int line = tables ? tables->GetActivitySummaryTableLine(activity) : -1;
        if (line < 0 || !tables->IsActivityTime(line) || RechargeCell(*summary, line, 1) != 1) continue;
        const int reward = RechargeCell(*content, row, 2);
        for (const SCurrencyActivityEntry& r : m_Records)
        {
            if (r.nValue[kRecActivity] != activity || r.nValue[kRecReward] != reward) continue;
            // Duplicate content rows would make more units than the records hold: the rest is dropped.
            if (made >= count) return;
            const int kind = RechargeCell(*content, row, 14);
            CUIWndDialog* unitDlg = nullptr;
            if (kind == 0 || kind == 2)
            {
                auto unit = std::make_unique<CTongbaoListUnit>(this);
                unit->m_nLimit = RechargeCell(*content, row, 3);
                unit->m_nRewardId = reward;
                for (int k = 0; k < 4; ++k)
                {
                    unit->m_nItem[k] = RechargeCell(*content, row, 4 + 2 * k);
                    unit->m_nCount[k] = RechargeCell(*content, row, 5 + 2 * k);
                }
                unit->m_nPrice = RechargeCell(*content, row, 15);
                unit->m_nProfession = RechargeCell(*content, row, 16);
                unit->Build();
                unitDlg = unit.get();
                m_RewardUnits[static_cast<size_t>(made)] = std::move(unit);
            }
            else if (kind == 1)
            {
                auto unit = std::make_unique<CTongbaoListUnitbuy>(this);
                unit->m_nLimit = RechargeCell(*content, row, 3);
                unit->m_nRewardId = reward;
                unit->m_nItem = RechargeCell(*content, row, 4);
                unit->m_nCount = RechargeCell(*content, row, 5);
                unit->m_nPrice = RechargeCell(*content, row, 15);
                unit->m_nTextId = RechargeCell(*content, row, 12);
                unit->Build();
                unitDlg = unit.get();
                m_BuyUnits[static_cast<size_t>(made)] = std::move(unit);
            }
            else
                continue;
            ++made;
            AddRechargeRow(m_RewardList, unitDlg);
            std::u16string time = CaptionText(kShopCaptionActivityTime, u"活动时间:") + std::u16string(u"&2000255000") +
                                  RechargeCellText(*summary, line, 2) + CaptionText(kShopCaptionTimeTo, u"至") +
                                  RechargeCellText(*summary, line, 3) +
                                  RechargeText(static_cast<uint32_t>(RechargeCell(*content, row, 12)));
            GetLabel(kTimeLabel).SetCaption(time.c_str());
        }
    }
}

void CNUIRechargeActivity::OnConfirmRedeem(int rewardId)
{
    for (const auto& unit : m_RewardUnits)
        if (unit && unit->m_nRewardId == rewardId && !unit->m_bPending)
        {
            SendRewardRequest(4937, rewardId);
            unit->m_bPending = 1;
            return;
        }
}

void CNUIRechargeActivity::OnConfirmBuy(int rewardId)
{
    for (const auto& unit : m_BuyUnits)
        if (unit && unit->m_nRewardId == rewardId && !unit->m_bPending)
        {
            SendRewardRequest(4920, rewardId);
            unit->m_bPending = 1;
            return;
        }
}

void CNUIRechargeActivity::ClearPendingBuy(int rewardId)
{
    for (int i = 0; i < GetUnitCount(); ++i)
    {
        if (CTongbaoListUnit* unit = GetRewardUnit(i); unit && unit->m_nRewardId == rewardId)
            unit->m_bPending = 0;
        else if (CTongbaoListUnitbuy* buy = GetBuyUnit(i); buy && buy->m_nRewardId == rewardId)
            buy->m_bPending = 0;
    }
}

int CNUIRechargeActivity::IsPending(int rewardId) const
{
    for (const auto& unit : m_RewardUnits)
        if (unit && unit->m_nRewardId == rewardId && unit->m_bPending) return 1;
    for (const auto& unit : m_BuyUnits)
        if (unit && unit->m_nRewardId == rewardId && unit->m_bPending) return 1;
    return 0;
}

void CNUIRechargeActivity::ShowResult(int code)
{
    static const struct
    {
        uint32_t id;
        const char16_t* chinese;
    } kResults[] = {{kShopCaptionActivityEnded, u"当前活动已经结束！！"},
                    {kShopCaptionClaimed, u"你已经领取了对应的奖励"},
                    {kShopCaptionNotMet, u"条件不足，不能领取"},
                    {kShopCaptionBought, u"已购买，不能重复购买"},
                    {kShopCaptionNoPoints, u"点数不足，无法购买"},
                    {kShopCaptionNotRunning, u"当前不在活动时间内"},
                    {kShopCaptionWrongProfession, u"您的职业不符合活动要求"}};
    if (code == 1)
        ShowRechargeBox(RechargeText(53309).c_str());
    else if (code >= 2 && code <= 8)
        ShowRechargeBox(CaptionText(kResults[code - 2].id, kResults[code - 2].chinese));
}

void CNUIRechargeActivity::ShowWindow(int show)
{
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUIRechargeActivity::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex());
}

void CNUIRechargeActivity::OnChildClick(int child)
{
    if (child == kCloseButton) ShowWindow(0);
}

void CNUIRechargeActivity::Render(LONG x, LONG y)
{
    for (const auto& unit : m_RewardUnits)
        if (unit) unit->Refresh();
    for (const auto& unit : m_BuyUnits)
        if (unit) unit->Refresh();
    CUIWndDialog::Render(x, y);
}
