#include "client/hud/prizes/NUITurnTable.h"

#include <cstring>

#include "base/log/ErrorReport.h"
#include "client/common/ClientAccessors.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/common/UIEffectMng.h"
#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "client/hud/tasks/TaskCaptionTexts.h"
#include "client/items/tooltips/ItemTooltip.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/render/UIDriver_DX8.h"
#include "ui/text/UICtrlItemTootips.h"
#include "win32/clock.h"
#include "win32/crt.h"

namespace
{
constexpr WORD kTurnTableRequest = 4602;
constexpr DWORD kTurnStartInterval = 150;
constexpr DWORD kTurnRunAfter = 3000;
constexpr DWORD kTurnSlowAfter = 8000;

void TurnTableRequest(WORD p1, WORD p2)
{
    SYS_Message(kTurnTableRequest, p1, p2, 0xFFFF, nullptr, 0);
}

template <class Func>
void BindTurnTableOK(CUICtrlMessageBox* box, CNUITurnTable* dlg, Func func)
{
    if (!box) return;
    box->ClearOnOKFunction();
    box->SetOnOKFunction(new (std::nothrow) CCtrlMessageBoxMessage_0<CNUITurnTable>(dlg, func));
}

int GiftPicWidth(DWORD pic)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && pic && pic <= 4200 && drv->IsValid(pic) ? static_cast<int>(drv->GetPicWidth(pic)) : 0;
}
int GiftPicHeight(DWORD pic)
{
    CUIDriver* drv = CUIDriver::s_pDriver;
    return drv && pic && pic <= 4200 && drv->IsValid(pic) ? static_cast<int>(drv->GetPicHeight(pic)) : 0;
}
}  // namespace

// ---- CUIGiftPic ----

CUIGiftPic::~CUIGiftPic()
{
    if (CUIEffectMng* effects = CUIEffectMng::GetCurrent(); effects && m_dwEffect)
        effects->StopEffect(this, m_dwEffect);
}

void CUIGiftPic::SetItem(SPDItem* item)
{
    m_pItem = item;
    if (!item) return;
    m_bReset = 0;
    SetTreasureItemIcon(*this, item->GetExcelID());
    UI_ITEM_TOOTIPS_DESC desc;
    if (BuildItemTooltip(item, &desc, 0x40, 0, nullptr)) SetItemTootips(&desc);
}

void CUIGiftPic::Reset()
{
    m_bReset = 1;
    m_pItem = nullptr;
    m_bPathLight = 0;
    m_pPathLight.reset();
    if (CUIEffectMng* effects = CUIEffectMng::GetCurrent(); effects && m_dwEffect)
        effects->StopEffect(this, m_dwEffect);
    m_dwEffect = 0;
    DelPic();
}

void CUIGiftPic::SetPathLight(DWORD pathID, DWORD pic, DWORD speed, float scale)
{
    if (!m_pPathLight) m_pPathLight = std::make_unique<UIGfxPathInstance>();
    CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng;
    const DWORD points = gfx ? gfx->GetGfxPathPointNumb(pathID) : 0;
    m_pPathLight->dwPathID = pathID;
    m_pPathLight->dwPic = pic;
    m_pPathLight->dwSpeed = speed;
    m_pPathLight->dwTrailLength = static_cast<DWORD>(static_cast<float>(points) * scale);
    m_pPathLight->nOffsetX = 5 - GiftPicWidth(pic) / 2;
    m_pPathLight->nOffsetY = -GiftPicHeight(pic) / 2;
}

void CUIGiftPic::Render(LONG x, LONG y)
{
    CUICtrlPic::Render(x, y);
    const int sx = x + m_nX, sy = y + m_nY;
    const int w = static_cast<int>(m_dwWidth), h = static_cast<int>(m_dwHeight);
    if (m_pItem)
        if (CUIEffectMng* effects = CUIEffectMng::GetCurrent())
        {
            if (!m_dwEffect) m_dwEffect = effects->AddEffect(this, kGlowEffect);
            effects->RenderEffect(this, m_dwEffect, sx + w / 2 + 20, sy + h / 2 + 18, w, h, 0.6f, 0.6f);
        }
    if (m_bPathLight && m_pPathLight)
        if (CUIGfxMng* gfx = CUIGfxMng::s_pUIGfxMng) gfx->DrawGfxPath(*m_pPathLight, sx, sy);
}

// ---- CNUITurnTable ----

CNUITurnTable::~CNUITurnTable()
{
    StopAllEffects();
}

CUIWndBase* CNUITurnTable::NewWndBase(DWORD kind, int number)
{
    if (kind == 12)
    {
        if (number >= 1 && number <= kPositions) return &m_Wheel[number - 1];
        if (number == kPrizePic) return &m_PrizePic;
        if (number >= kFirstListPic && number < kFirstListPic + kListSize) return &m_List[number - kFirstListPic];
    }
    return CUIWndDialog::NewWndBase(kind, number);
}

int CNUITurnTable::InitDialog()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("NUI_ZhuanPan_Dlg")) return 0;
    for (int id = kFirstMark; id < kFirstMark + kPositions; ++id)
        if (CUIWndBase* mark = GetChild(id))
        {
            mark->RegistryWindow();
            mark->DisableWindow(1);
        }
    if (CUIWndBase* back = GetChild(0))
    {
        back->RegistryWindow();
        back->DisableWindow(1);
    }
    struct SLabelText
    {
        DWORD id;
        const char16_t* text;
        DWORD color;
    };
    for (const SLabelText& l : {SLabelText{53, CaptionText(kCaptionSecondPrize, u"二等奖"), 0xFF0000FFu},
                                SLabelText{55, CaptionText(kCaptionFirstPrize, u"一等奖"), 0xFF0000FFu},
                                SLabelText{56, CaptionText(kCaptionTopPrize, u"特等奖"), 0xFF0000FFu},
                                SLabelText{69, CaptionText(kCaptionWheelTitle, u"Tuvik转盘"), 0xFFFF00FFu}})
    {
        CUICtrlLabel& label = GetLabel(l.id);
        label.SetLabelString(l.text);
        label.SetTextColor(l.color);
        label.SetCaptionStyle(1);
        label.SetClipFlag(1);
    }
    GetButton(kButtonTurn).SetCaption(CaptionText(kCaptionTurn, u"转动"));
    GetButton(kButtonClaim).SetCaption(CaptionText(kCaptionTurnClaim, u"领取"));
    SetScreenMoveRange();
    m_bCreated = 1;
    CUIWndDialog::ShowWindow(0);
    return 1;
}

void CNUITurnTable::TurnTableRoll(const char16_t* text)
{
    if (CPlayerData* data = CPlayerData::GetPlayerData()) data->SetRollMessage(-1, text, 0, -1);
}

void CNUITurnTable::OnNotice(int subCode, int p2, int, const void* data, int length, const void*)
{
    if (!m_bCreated) return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if ((subCode == 0 && !m_bTableAsked) || (subCode == 1 && !m_bPrizeAsked))
    {
        OutputWarning(0x50010006, "NUITurnTable", 820, "turn table: %s nobody asked for",
                      subCode ? "a prize" : "a table");
        return;
    }
    if (subCode == 0)
        OnTable(p2, bytes, length);
    else if (subCode == 1)
        OnPrize(bytes, length);
}

void CNUITurnTable::OnTable(int count, const uint8_t* data, int length)
{
    // The count comes from the notice: it must fit the data it names.
    if (count < 0 || (count > 0 && (!data || length < 0 || static_cast<int64_t>(count) * 4 > length)))
    {
        OutputError(0xE0010000, "NUITurnTable", 830, "turn table: %d goods do not fit %d bytes", count, length);
        return;
    }
    for (CUIGiftPic& pic : m_List) pic.Reset();
    m_Goods.clear();
    for (int i = 0; i < count; ++i)
    {
        uint32_t id = 0;
        std::memcpy(&id, data + 4 * i, sizeof id);
        auto item = std::make_unique<SPDItem>();
        item->CreateItemByExcelID(id, 1);
        m_Goods.push_back(std::move(item));
    }
    m_bTable = 1;
    m_bTableAsked = 0;
    m_bPrizePending = 0;
    for (int i = 0; i < kListSize && i < count; ++i)
    {
        CUIGiftPic& pic = m_List[i];
        pic.SetItem(m_Goods[static_cast<size_t>(i)].get());
        pic.SetPicStyle(PIC_STYLE_CENTER);
        pic.DisableWindow(0);
        pic.RegistryWindow();
    }
    m_nPhase = 0;
    m_nTarget = static_cast<int>(static_cast<int64_t>(msvc_rand()) * 16 / 32767);
    if (m_nTarget >= kPositions) m_nTarget = 0;
    for (int id = kFirstMark; id < kFirstMark + kPositions; ++id)
        if (CUIWndBase* mark = GetChild(id)) mark->SetRenderState(1);
    if (CUIWndBase* back = GetChild(0)) back->SetRenderState(1);
    m_bShown = 1;
    CUIWndDialog::ShowWindow(1);
    OutputError(0xE0010000, "NUITurnTable", 854, "box_rec_finish，data_size ");
}

void CNUITurnTable::OnPrize(const uint8_t* data, int length)
{
    if (!data || length < 4) return;
    uint32_t id = 0;
    std::memcpy(&id, data, sizeof id);
    m_PrizePic.Reset();
    m_pPrize = std::make_unique<SPDItem>();
    m_pPrize->CreateItemByExcelID(id, 1);
    m_PrizePic.SetItem(m_pPrize.get());
    m_PrizePic.SetPicStyle(PIC_STYLE_CENTER);
    m_PrizePic.DisableWindow(0);
    m_PrizePic.RegistryWindow();
    m_bPrizePending = 1;
    m_bPrizeAsked = 0;
}

void CNUITurnTable::ReenableTurn()
{
    GetButton(kButtonTurn).DisableWindow(0);
}

void CNUITurnTable::AskClearBag()
{
    TurnTableRoll(CaptionText(kCaptionBagFull, u"背包已满，先清理背包后再进行！"));
    BindTurnTableOK(ShowMessageBoxEx(nullptr, CaptionText(kCaptionClearBag, u"清理背包"), nullptr, 1), this,
                    &CNUITurnTable::ReenableTurnAndShow);
}

void CNUITurnTable::ReenableTurnAndShow()
{
    ReenableTurn();
    m_bShowOnce = 0;
}

void CNUITurnTable::Turn()
{
    CUICtrlButton& turn = GetButton(kButtonTurn);
    const DWORD now = GetTickCount();
    if (!m_bTurned)
        m_dwTurnClickTick = now;
    else if (now - m_dwTurnClickTick <= kTurnGuardMs)
    {
        turn.DisableWindow(1);
        return;
    }
    turn.DisableWindow(1);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return;
    if (!data->ComputeCanPutPDItemInPanel(1, 2, 4))
    {
        AskClearBag();
        return;
    }
    if (gFormulaParaSet.LetteryItemID != 0 &&
        data->GetCountByID(static_cast<DWORD>(gFormulaParaSet.LetteryItemID)) >= 1)
        m_nPayMode = 1;
    else if (static_cast<int64_t>(data->GetMoneyPoint()) > gFormulaParaSet.LetteryNeedMomey)
        m_nPayMode = 0;
    else
    {
        TurnTableRoll(CaptionText(kCaptionNoTicket, u"对不起，物品没有，点卡也不足!!!"));
        ReenableTurn();
        return;
    }
    TurnTableRequest(6, static_cast<WORD>(m_nPayMode));
    StartSpin();
    m_bTurned = 1;
}

void CNUITurnTable::StartSpin()
{
    if (CUIWndBase* claim = GetChild(kButtonClaim)) claim->SetRenderState(0);
    if (CUIEffectMng* effects = CUIEffectMng::GetCurrent(); effects && m_dwPosEffect[0])
        effects->StopEffect(this, m_dwPosEffect[0]);
    m_nPos = 0;
    m_nPhase = 0;
    m_bPrizePending = 0;
    m_dwStartTick = m_dwLastStep = m_dwNowTick = GetTickCount();
    m_bSpinning = 1;
    m_dwInterval = kTurnStartInterval;
}

void CNUITurnTable::SlowDown()
{
    m_nPhase = 2;
    m_dwInterval = 0;
    m_nLapsLeft = 2;
}

void CNUITurnTable::StepSpin(DWORD now)
{
    m_dwNowTick = now;
    const DWORD elapsed = now - m_dwStartTick;
    if (elapsed < kTurnSlowAfter)
    {
        if (elapsed > kTurnRunAfter && m_nPhase == 0) m_nPhase = 1;
    }
    else if (m_nPhase != 2)
        SlowDown();
    const int next = (m_nPos + 1) % kPositions;
    switch (m_nPhase)
    {
        case 0:
            if (now - m_dwLastStep >= m_dwInterval)
            {
                m_nPos = next;
                m_dwLastStep = now;
                m_dwInterval = m_dwInterval >= 5 ? m_dwInterval - 5 : 0;
            }
            break;
        case 1:
            m_nPos = next;
            m_dwLastStep = now;
            break;
        default:
            if (now - m_dwLastStep >= m_dwInterval)
            {
                m_nPos = next;
                if (m_nPos == m_nTarget && --m_nLapsLeft < 1) StopSpin();
                m_dwInterval += 15;
                m_dwLastStep = now;
            }
            break;
    }
}

void CNUITurnTable::StopSpin()
{
    TurnTableRequest(1, 0xFFFF);
    m_bPrizeAsked = 1;
    m_bSpinning = 0;
    m_bPrizePending = 1;
    if (CUIWndBase* claim = GetChild(kButtonClaim)) claim->SetRenderState(1);
    m_PrizePic.SetRenderState(1);
}

void CNUITurnTable::Render(LONG x, LONG y)
{
    m_Escape.Frame();
    if (m_bSpinning) StepSpin(GetTickCount());
    CUIWndDialog::Render(x, y);
    CUIEffectMng* effects = CUIEffectMng::GetCurrent();
    if (!effects) return;
    if (m_bSpinning)
    {
        DWORD& handle = m_dwPosEffect[m_nPos];
        if (handle) effects->StopEffect(this, handle);
        handle = effects->AddEffect(this, kPositionEffect);
    }
    for (int i = 0; i < kPositions; ++i)
        if (m_dwPosEffect[i])
            if (CUIWndBase* mark = GetChild(kFirstMark + i))
                effects->RenderEffect(this, m_dwPosEffect[i], x + GetX() + mark->GetX() + 18,
                                      y + GetY() + mark->GetY() + 16, 10, 10, 1.0f, 1.0f);
    if (m_pPrize)
    {
        if (!m_dwPrizeEffect) m_dwPrizeEffect = effects->AddEffect(this, kPrizeEffect);
        effects->RenderEffect(this, m_dwPrizeEffect, x + GetX() + m_PrizePic.GetX() + 75,
                              y + GetY() + m_PrizePic.GetY() + 75, 90, 90, 1.5f, 1.9f);
    }
}

void CNUITurnTable::KeyDown(DWORD key)
{
    if ((key == 32 || key == 13) && m_bSpinning)
    {
        SlowDown();
        return;
    }
    CUIWndDialog::KeyDown(key);
}

void CNUITurnTable::ClearPrize()
{
    m_PrizePic.Reset();
    m_PrizePic.ClearItemTootips();
    m_pPrize.reset();
    m_bPrizePending = 0;
    if (CUIEffectMng* effects = CUIEffectMng::GetCurrent(); effects && m_dwPrizeEffect)
        effects->StopEffect(this, m_dwPrizeEffect);
    m_dwPrizeEffect = 0;
}

void CNUITurnTable::Claim()
{
    if (!m_bTurned)
    {
        ShowMessageBoxEx(nullptr, CaptionText(kCaptionNotTurned, u"您还没有开始转动!!!"), nullptr, 1);
        return;
    }
    int height = 2, width = 8;  // in GetCubage's order: 2 x 8
    if (m_pPrize) m_pPrize->GetCubage(height, width);
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !data->ComputeCanPutPDItemInPanel(1, width, height))
    {
        AskClearBag();
        return;
    }
    ReenableTurn();
    ClearPrize();
    TurnTableRequest(2, 0xFFFF);
    m_bTurned = 0;
}

void CNUITurnTable::AskCloseQuestion()
{
    if (m_bPrizePending)
        BindTurnTableOK(
            ShowMessageBoxEx(nullptr, CaptionText(kCaptionPrizeWaiting, u"还有礼品没领取，确定领取"), nullptr, 0), this,
            &CNUITurnTable::Claim);
    else
        BindTurnTableOK(ShowMessageBoxEx(nullptr, CaptionText(kCaptionCloseWheel, u"确定关闭转盘"), nullptr, 0), this,
                        &CNUITurnTable::CloseTable);
}

int CNUITurnTable::AskClose()
{
    if (!m_bCreated || !m_bShown) return 0;
    // The wheel stops first, and a question on show answers the key itself.
    if (m_Escape.Take() && !m_bSpinning) AskCloseQuestion();
    return 1;
}

void CNUITurnTable::CloseTable()
{
    m_bTable = 0;
    ShowWindow(0);
    m_bShowOnce = 1;
}

void CNUITurnTable::Click(DWORD button, LONG x, LONG y)
{
    const int child = GetActiveChildWndIndex();
    CUIWndBase* wnd = GetChild(child);
    if (m_bCreated && wnd && !wnd->IsDisableWindow())
    {
        if (child == kButtonTurn)
            Turn();
        else if (child == kButtonClaim)
            Claim();
        else if (child == kButtonClose)
            AskCloseQuestion();
    }
    CUIWndDialog::Click(button, x, y);
}

void CNUITurnTable::StopAllEffects()
{
    CUIEffectMng* effects = CUIEffectMng::GetCurrent();
    for (DWORD& handle : m_dwPosEffect)
    {
        if (effects && handle) effects->StopEffect(this, handle);
        handle = 0;
    }
    if (effects && m_dwPrizeEffect) effects->StopEffect(this, m_dwPrizeEffect);
    m_dwPrizeEffect = 0;
}

void CNUITurnTable::ShowWindow(int show)
{
    if (!m_bCreated) return;
    if (show)
    {
        if (!m_bTable)
        {
            TurnTableRequest(0, 0xFFFF);
            m_bTableAsked = 1;
            if (CUIWndBase* back = GetChild(0)) back->SetRenderState(1);
        }
        if (!m_bShowOnce)
        {
            m_bShown = 1;
            CUIWndDialog::ShowWindow(1);
            m_bShowOnce = 1;
        }
        m_PrizePic.DelPic();
        for (CUIGiftPic& pic : m_Wheel) pic.DelPic();
        return;
    }
    StopAllEffects();
    ReenableTurn();
    for (CUIGiftPic* pic : {&m_PrizePic})
        if (pic->GetItem())
        {
            pic->Reset();
            pic->ClearItemTootips();
        }
    for (CUIGiftPic* group : {m_List, m_Wheel})
        for (int i = 0; i < (group == m_List ? kListSize : kPositions); ++i)
            if (group[i].GetItem())
            {
                group[i].Reset();
                group[i].ClearItemTootips();
            }
    m_Goods.clear();
    m_pPrize.reset();
    m_nPhase = 0;
    m_bSpinning = 0;
    m_bTurned = 0;
    m_bTable = 0;
    m_bTableAsked = m_bPrizeAsked = 0;
    m_bShown = 0;
    CUIWndDialog::ShowWindow(0);
}
