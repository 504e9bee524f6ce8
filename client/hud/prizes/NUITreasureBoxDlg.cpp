#include "client/hud/prizes/NUITreasureBoxDlg.h"

#include <algorithm>
#include <string>

#include "base/records/StoreBoxRecords.h"
#include "client/common/CheckedFormatW.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/RandomInt.h"
#include "client/hud/map/NUIRadar.h"
#include "client/hud/tasks/TaskCaptionTexts.h"
#include "client/items/bag/NUIItem.h"
#include "client/social/chat/NUICharDlg.h"
#include "client/social/chat/NUIChatInput.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/TextRes.h"
#include "rules/functions/items/KVFunc_StoreBox.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "win32/clock.h"

namespace
{
constexpr WORD kTreasureClaim = 4563;
constexpr WORD kTreasureGiveUp = 4566;
constexpr DWORD kTreasureCaptionColor = 0xFFE9CEA9u;
constexpr DWORD kTreasureNameColor = 0xFFBA9B72u;
constexpr DWORD kTreasureStartInterval = 150;
constexpr DWORD kTreasureMaxInterval = 600;
constexpr DWORD kTreasureSlowAfter = 4000;
const char16_t* TreasureStart()
{
    return CaptionText(kCaptionBoxStart, u"开始猜宝");
}
const char16_t* TreasureStop()
{
    return CaptionText(kCaptionBoxStop, u"停止猜宝");
}
const char16_t* TreasureTake()
{
    return CaptionText(kCaptionBoxClaim, u"领取宝物");
}
const char16_t* TreasureExit()
{
    return CaptionText(kCaptionBoxExit, u"退出");
}

// The text of a refusal reason of notice 13793 (p1 0); 0 for a reason without one.
uint32_t TreasureReasonText(int reason)
{
    static constexpr uint32_t kTexts[27] = {0,     45167, 45167, 45218, 45219, 45220, 45221, 45222, 45223,
                                            45224, 45225, 45226, 45227, 0,     45229, 45234, 0,     45235,
                                            0,     45237, 45238, 45239, 45240, 45241, 45242, 45245, 45243};
    return reason >= 0 && reason < 27 ? kTexts[reason] : 0;
}

void TreasureNotice(uint32_t text)
{
    ShowMsgBall(Quillet_GetStringW(text), 0, 0xFFFFFFFFu, nullptr, -1);
}
}  // namespace

CNUITreasureBoxDlg::CNUITreasureBoxDlg()
{
    for (int i = 0; i < kSlotCount; ++i) m_Slots[i].SetSlot(i);
}

CUIWndBase* CNUITreasureBoxDlg::NewWndBase(DWORD kind, int number)
{
    if (kind == 12 && number >= 1 && number <= kSlotCount) return &m_Slots[number - 1];
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNUITreasureBoxDlg::InitDialog(int mode)
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_TreasureBox_Dlg_1")) return 0;
    SetAlphaFillFlag(0);
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetDialogModel(1);
    DWORD light = 0;
    if (CNUIRadar* radar = CNUIRadar::GetInstance())
        if (CUIWndBase* pic = radar->GetSafeChildWnd(22, 12)) light = static_cast<CUICtrlPic*>(pic)->GetPic();
    for (CUICtrlPicTreasure& slot : m_Slots)
    {
        slot.AssignWndNumber();
        slot.SetPicStyle(PIC_STYLE_ZOOM);
        slot.SetPathLight(4, light, 90, 0.74f);
        slot.m_bGlow = slot.m_bFlare = slot.m_bPathLight = 0;
    }
    for (int id : {kButtonStart, kButtonExit})
        GetButton(static_cast<DWORD>(id)).SetCaptionColor(kTreasureCaptionColor, 0);
    SetButton(kButtonStart, TreasureStart(), 1);
    SetButton(kButtonExit, TreasureExit(), 1);
    CUICtrlLabel& name = GetLabel(kLabelName);
    name.SetFont(1);
    name.SetTextColor(kTreasureNameColor);
    name.SetCaptionStyle(1);
    GetLabel(kLabelToday).SetCaptionStyle(1);
    GetLabel(kLabelCount).SetCaptionStyle(1);
    GetStaticPic(kAutoMark).SetRenderState(m_bAuto);
    RefreshLabels();
    m_nMode = mode;
    m_bCreated = 1;
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUITreasureBoxDlg::SetButton(int id, const char16_t* caption, int active)
{
    CUICtrlButton& button = GetButton(static_cast<DWORD>(id));
    if (caption) button.SetCaption(caption);
    button.SetWindowActive(active);
}

void CNUITreasureBoxDlg::Reset()
{
    m_dwStartTick = m_dwNowTick = m_dwLastStep = 0;
    m_dwInterval = kTreasureStartInterval;
    m_nCurSlot = m_nPrizeSlot = m_nSlowSlot = 0;
    m_nGleams = m_nLapsLeft = 0;
    m_ePhase = kPhaseNone;
    m_bSpinning = m_bStopped = m_bFinished = m_bAuto = m_bSpun = m_bClaimSent = m_bGiveUpSent = 0;
    m_bStopAsked = m_bOpening = m_bGoods = m_bAutoStarted = m_bAutoClaimed = m_bMiddleShown = 0;
    m_dwBoxItem = kNoBox;
    m_nGoods = 0;
    m_dwOpenedToday = 0;
    for (int i = 0; i < kSlotCount; ++i)
    {
        m_Items[i].Cleanup();
        m_bFilled[i] = 0;
        m_Slots[i].Clear();
    }
}

void CNUITreasureBoxDlg::OnGoodsNotice(const STOC_CStoreBoxGoods& goods)
{
    STOC_CStoreBoxGoods& record = const_cast<STOC_CStoreBoxGoods&>(goods);
    m_dwOpenedToday = goods.dwValue1;
    m_nCurSlot = RandomInt(0, 11);
    m_nPrizeSlot = RandomInt(0, 11);
    m_nSlowSlot = (m_nPrizeSlot + RandomInt(9, 11)) % kRingSlots;
    m_Items[m_nPrizeSlot].Init(record.sGoodsB);
    m_Items[kMiddleSlot].Init(record.sGoodsA);
    m_bFilled[m_nPrizeSlot] = 1;
    m_bMiddleShown = m_nMode;
    m_nGoods = static_cast<int>(std::min<size_t>(goods.vecValue.size(), kRingSlots - 1));
    size_t next = 0;
    for (int slot = 0; slot <= m_nGoods && slot < kRingSlots && next < static_cast<size_t>(m_nGoods); ++slot)
    {
        if (slot == m_nPrizeSlot) continue;
        m_Items[slot].CreateItemByExcelID(goods.vecValue[next++], 1);
        m_bFilled[slot] = 1;
    }
    m_bGoods = 1;
    m_bResultTaken = 0;
}

void CNUITreasureBoxDlg::ShowWindow(int show)
{
    if (!show)
    {
        Reset();
        m_bShown = 0;
        CUIWndDialog::ShowWindow(0);
        return;
    }
    if (!m_bCreated) return;
    if (m_bGoods)
        for (int i = 0; i < kRingSlots; ++i)
            if (m_bFilled[i]) m_Slots[i].SetItem(&m_Items[i], 1);
    if (m_bMiddleShown)
    {
        m_Slots[kMiddleSlot].SetItem(&m_Items[kMiddleSlot], 1);
        m_Slots[kMiddleSlot].m_bFlare = 1;
        m_Slots[kMiddleSlot].m_bPathLight = 1;
    }
    for (int i = 0; i < kSlotCount; ++i) m_Slots[i].m_bGlow = m_bFilled[i] ? 1 : 0;
    SetButton(kButtonStart, TreasureStart(), m_bGoods);
    SetButton(kButtonExit, TreasureExit(), 1);
    GetStaticPic(kAutoMark).SetRenderState(m_bAuto);
    RefreshLabels();
    m_bShown = 1;
    CUIWndDialog::ShowWindow(1);
}

const char16_t* CNUITreasureBoxDlg::BoxName()
{
    if (m_dwBoxItem == kNoBox) return nullptr;
    m_BoxName.m_dwExcelID = m_dwBoxItem;
    const char16_t* name = m_BoxName.GetName();
    return name ? name : u"";
}

void CNUITreasureBoxDlg::RefreshLabels()
{
    const char16_t* name = BoxName();
    if (!name)
    {
        for (int id : {kLabelName, kLabelToday, kLabelCount}) GetLabel(static_cast<DWORD>(id)).SetLabelString(u"");
        return;
    }
    GetLabel(kLabelName).SetLabelString(name);
    GetLabel(kLabelToday).SetLabelString(CaptionText(kCaptionBoxToday, u"今日已开宝箱"));
    GetLabel(kLabelCount)
        .SetLabelString(
            FormatCheckedW(CaptionText(kCaptionBoxCount, u"%d个"), {FmtInt(static_cast<int32_t>(m_dwOpenedToday))})
                .c_str());
}

void CNUITreasureBoxDlg::StartSpin()
{
    m_bSpinning = 1;
    m_dwInterval = kTreasureStartInterval;
    m_nGleams = 3;
    m_nLapsLeft = 2;
    m_dwStartTick = m_dwNowTick = m_dwLastStep = GetTickCount();
    m_bStopped = 0;
    m_bSpun = 1;
    m_ePhase = kPhaseAccelerate;
    m_Slots[kMiddleSlot].StopPrizeEffect();
    for (CUICtrlPicTreasure& slot : m_Slots) slot.m_bFlare = slot.m_bPathLight = 0;
    SetButton(kButtonStart, TreasureStop(), 1);
    SetButton(kButtonExit, nullptr, 0);
}

void CNUITreasureBoxDlg::StepSpin(DWORD now)
{
    m_dwNowTick = now;
    if (m_nCurSlot == m_nSlowSlot && (now - m_dwStartTick >= kTreasureSlowAfter || m_bStopAsked))
        m_ePhase = kPhaseDecelerate;
    const int next = (m_nCurSlot + 1) % kRingSlots;
    switch (m_ePhase)
    {
        case kPhaseAccelerate:
            if (now - m_dwLastStep >= m_dwInterval)
            {
                m_nCurSlot = next;
                m_dwLastStep = now;
                if (m_dwInterval <= 10)
                {
                    m_dwInterval = 0;
                    m_ePhase = kPhaseSteady;
                }
                else
                    m_dwInterval -= 10;
            }
            break;
        case kPhaseSteady:
            m_nCurSlot = next;
            m_dwLastStep = now;
            break;
        case kPhaseDecelerate:
            if (now - m_dwLastStep >= m_dwInterval)
            {
                m_nCurSlot = next;
                m_dwLastStep = now;
                m_dwInterval = std::min(m_dwInterval + 25, kTreasureMaxInterval);
                if (m_nCurSlot == (m_nPrizeSlot + 1) % kRingSlots && --m_nLapsLeft < 1) m_bStopped = 1;
            }
            break;
        default:
            break;
    }
}

void CNUITreasureBoxDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    m_Escape.Frame();
    if (!m_bCreated) return;
    if (!m_bSpinning && !m_bFinished && !m_bStopped && !m_bSpun && m_bAuto && !m_bAutoStarted)
    {
        m_bAutoStarted = 1;
        StartSpin();
    }
    if (!m_bSpinning)
    {
        CUICtrlPicTreasure& gleam = m_Slots[m_bSpun ? m_nPrizeSlot : kMiddleSlot];
        if (&gleam != &m_Slots[m_nCurSlot]) m_Slots[m_nCurSlot].StopPrizeEffect();
        if (m_nGleams < 3 && !gleam.GetPrizeHandle())
        {
            gleam.StartPrizeEffect();
            ++m_nGleams;
        }
        for (int i = 0; i < kSlotCount; ++i)
            if (m_bFilled[i]) m_Slots[i].RenderPrizeEffect();
        if (m_nGleams >= 3 && !gleam.GetPrizeHandle() && m_bFinished && m_bStopped && m_bSpun && m_bAuto &&
            !m_bAutoClaimed)
        {
            m_bAutoClaimed = 1;
            Claim();
        }
        return;
    }
    StepSpin(GetTickCount());
    if (!m_bStopped) m_Slots[m_nCurSlot].StartPrizeEffect();
    for (CUICtrlPicTreasure& slot : m_Slots) slot.RenderPrizeEffect();
    if (m_ePhase == kPhaseDecelerate && m_bStopped) Finish();
}

void CNUITreasureBoxDlg::Finish()
{
    m_bSpinning = 0;
    m_bFinished = 1;
    m_nGleams = 0;
    m_ePhase = kPhaseNone;
    ShowPrize(m_nMode == 0);
    m_Slots[m_nPrizeSlot].m_bFlare = 1;
    m_Slots[m_nPrizeSlot].m_bPathLight = 1;
    SetButton(kButtonStart, TreasureTake(), 1);
    SetButton(kButtonExit, nullptr, 1);
}

void CNUITreasureBoxDlg::ShowPrize(int putInMiddle)
{
    if (!putInMiddle) return;
    CUICtrlPicTreasure& middle = m_Slots[kMiddleSlot];
    middle.Clear();
    middle.SetItem(&m_Items[m_nPrizeSlot], 1);
    middle.m_bGlow = 1;
    m_bMiddleShown = 1;
}

void CNUITreasureBoxDlg::Claim()
{
    if (m_bClaimSent) return;
    m_bClaimSent = 1;
    SetButton(kButtonStart, nullptr, 0);
    SYS_Message(kTreasureClaim, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
}

void CNUITreasureBoxDlg::GiveUp()
{
    if (m_bGoods)
    {
        if (m_bGiveUpSent) return;
        m_bGiveUpSent = 1;
        SYS_Message(kTreasureGiveUp, 0xFFFF, 0xFFFF, 0xFFFF, nullptr, 0);
    }
    else
        ShowWindow(0);
}

void CNUITreasureBoxDlg::Exit()
{
    if (m_bFinished)
        Claim();
    else if (CUICtrlMessageBox* box =
                 ShowMessageBoxEx(nullptr, Quillet_GetStringW(m_nMode == 1 ? 45233 : 45246), nullptr, 0))
    {
        box->ClearOnOKFunction();
        box->SetOnOKFunction(new (std::nothrow)
                                 CCtrlMessageBoxMessage_0<CNUITreasureBoxDlg>(this, &CNUITreasureBoxDlg::GiveUp));
    }
}

int CNUITreasureBoxDlg::AskClose()
{
    if (!m_bCreated || !m_bShown) return 0;
    // A spin ends first, and a question on show answers the key itself.
    if (m_Escape.Take() && !m_bSpinning) Exit();
    return 1;
}

void CNUITreasureBoxDlg::ToggleAuto()
{
    m_bAuto = m_bAuto ? 0 : 1;
    GetStaticPic(kAutoMark).SetRenderState(m_bAuto);
}

void CNUITreasureBoxDlg::Click(DWORD button, LONG x, LONG y)
{
    const int child = GetActiveChildWndIndex();
    CUIWndBase* wnd = GetChild(child);
    const bool active = wnd && wnd->IsActive();
    if (m_bCreated && child == kButtonStart && active)
    {
        if (m_bSpinning && !m_bFinished)
        {
            m_bStopAsked = 1;
            if (m_nCurSlot == m_nSlowSlot) m_ePhase = kPhaseDecelerate;
        }
        else if (!m_bSpinning)
        {
            if (!m_bFinished)
                StartSpin();
            else
                Claim();
        }
    }
    else if (m_bCreated && child == kButtonExit && active && !m_bSpinning)
        Exit();
    if (CUIWndBase* mark = GetChild(kAutoMark))
    {
        LONG left = 0, top = 0;
        mark->GetScreenPosition(left, top);
        if (x >= left && y >= top && x < left + static_cast<LONG>(mark->GetWindowWidth()) &&
            y < top + static_cast<LONG>(mark->GetWindowHeight()))
            ToggleAuto();
    }
    CUIWndDialog::Click(button, x, y);
}

void CNUITreasureBoxDlg::SendOpenBoxNews(int kind, SPDItem* prize)
{
    if (kind == 0) return;
    CNUIChatDlgMng* chat = CNUIChatDlgMng::GetInstance();
    if (!chat) return;
    chat->GetChatInput().InsertOpenBoxNews(kind, &m_Items[kMiddleSlot], prize);
}

void CNUITreasureBoxDlg::OnBoxOpened(const uint16_t* record)
{
    // The box the bag opened, or else the one the goods named; without a name nothing is said.
    const char16_t* name = BoxName();
    if (!name || !name[0]) name = m_Items[kMiddleSlot].GetName();
    if (name && name[0])
        ShowMsgBall(FormatCheckedW(Quillet_GetStringW(45231), {FmtText(name)}).c_str(), 0, 0xFFFFFFFFu, nullptr, -1);
    if (record[2] != 0) SendOpenBoxNews(record[2], &m_Items[m_nPrizeSlot]);
    if (!m_bAuto)
    {
        ShowWindow(0);
        return;
    }
    const DWORD box = m_dwBoxItem;
    ShowWindow(0);
    m_bAuto = 1;
    m_dwBoxItem = box;
    if (!OpenNextBox())
    {
        TreasureNotice(45232);
        m_bAuto = 0;
        m_dwBoxItem = kNoBox;
    }
}

int CNUITreasureBoxDlg::TakesServerNotice(const uint16_t* record) const
{
    if (!record) return 0;
    switch (record[0])
    {
        case 13793:
            return record[1] == 1 || m_bOpening || m_bShown;
        case 13795:
            return m_bShown && m_bClaimSent;
        case 13797:
            return m_bShown && m_bGiveUpSent;
        case 13800:
            return m_bResultTaken;
        default:
            return 0;
    }
}

void CNUITreasureBoxDlg::OpenBox(const uint16_t* record)
{
    if (!record) return;
    const int p1 = record[1], p2 = record[2];
    switch (record[0])
    {
        case 13793:
            if (p1 == 1)
                ShowWindow(1);
            else if (p1 == 0)
            {
                const uint32_t text = TreasureReasonText(p2);
                if (!text) return;
                TreasureNotice(text);
                if (p2 != 15) ShowWindow(0);
            }
            break;
        case 13795:
            m_bResultTaken = 1;
            if (p1 == 1)
                OnBoxOpened(record);
            else if (p1 == 0)
            {
                TreasureNotice(45230);
                ShowWindow(0);
            }
            break;
        case 13797:
            m_bResultTaken = 1;
            if (p1 == 0)
            {
                TreasureNotice(45230);
                ShowWindow(0);
            }
            else if (p1 == 1)
            {
                if (m_nMode == 1) SendOpenBoxNews(p2, m_Slots[kMiddleSlot].GetItem());
                ShowWindow(0);
            }
            break;
        case 13800:
            if (p2 == 13)
                TreasureNotice(45228);
            else if (p2 == 16)
                TreasureNotice(45244);
            break;
        default:
            break;
    }
}

int CNUITreasureBoxDlg::OpenNextBox()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CNUIItem* bag = CNUIItem::GetInstance();
    if (!data || !bag) return 0;
    const int lines = GetStoreBoxMaxLine();
    for (int line = 0; line < lines; ++line)
    {
        DWORD kind = 0, boxID = 0;
        if (!GetStoreBoxIdByLine(kind, boxID, line) || kind != 0 || boxID == 0 || boxID == kNoBox) continue;
        SPDItem box;
        if (data->GetItemPanelByExcelId(boxID, box) < 0) continue;
        DWORD id = 0, key = 0, uniKey1 = 0, uniKey2 = 0;
        WORD row = 0, uniRow1 = 0, uniRow2 = 0;
        GetKeyOrStoreBoxByItemId(boxID, id, key, uniKey1, uniKey2, row, uniRow1, uniRow2);
        SPDItem held;
        for (DWORD k : {key, uniKey1, uniKey2})
        {
            if (k == 0 || k == kNoBox || data->GetItemPanelByExcelId(k, held) < 0) continue;
            bag->UseStoreBox(&box);
            return 1;
        }
    }
    return 0;
}
