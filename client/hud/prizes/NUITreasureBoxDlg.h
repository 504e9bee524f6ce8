#pragma once
// CNUITreasureBoxDlg: the treasure-box guessing game (layout "NUI_TreasureBox_Dlg_1"). Twelve
// item slots form a ring around a middle slot; the server names the box's goods and the
// prize, a highlight runs around the ring (speeding up, running, slowing down) and stops one
// slot past the prize, which is then shown in the middle and claimed. An auto mode starts
// each game by itself, claims the prize and opens the player's next box. The bag marks the
// opening and reports its own refusals through OpenBox.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "client/hud/prizes/PrizeEscape.h"
#include "client/hud/prizes/UICtrlPicTreasure.h"
#include "objects/playerdata/PDItem.h"
#include "ui/core/UIWndDialog.h"

class STOC_CStoreBoxGoods;

class CNUITreasureBoxDlg : public TDlgSingleton<CNUITreasureBoxDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kRingSlots = 12;
    static constexpr int kMiddleSlot = 12;
    static constexpr int kSlotCount = 13;
    static constexpr int kButtonStart = 14;
    static constexpr int kButtonExit = 15;
    static constexpr int kAutoMark = 16;
    static constexpr int kLabelName = 17;
    static constexpr int kLabelToday = 18;
    static constexpr int kLabelCount = 19;
    static constexpr DWORD kNoBox = 0xFFFFFFFFu;

    enum EPhase
    {
        kPhaseNone,
        kPhaseAccelerate,
        kPhaseSteady,
        kPhaseDecelerate,
    };

    CNUITreasureBoxDlg();
    CNUITreasureBoxDlg(const CNUITreasureBoxDlg&) = delete;
    CNUITreasureBoxDlg& operator=(const CNUITreasureBoxDlg&) = delete;

    // Once; 0 when the layout is missing.
    int InitDialog(int mode);
    int IsCreated() const { return m_bCreated; }

    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void Render(LONG x, LONG y) override;

    // The treasure-box notices (id, p1, p2, p3) and the bag's refusals.
    void OpenBox(const uint16_t* record);
    // Whether a server's treasure-box notice answers what this window asked or shows: the
    // goods open a game; a refusal answers a box being opened or shown; a claim's result
    // needs the claim sent, a give-up's result the give-up sent, each with the game shown;
    // the notes after a result follow a result taken.
    int TakesServerNotice(const uint16_t* record) const;
    // Fills the ring from the goods record (notice 13793 with p1 1, before OpenBox).
    void OnGoodsNotice(const STOC_CStoreBoxGoods& goods);
    // The bag's opening state and box.
    void SetBoxItem(DWORD excelID) { m_dwBoxItem = excelID; }
    void SetOpening(int on, DWORD boxID)
    {
        m_bOpening = on;
        m_dwBoxItem = boxID;
    }
    int IsOpening() const { return m_bOpening; }
    DWORD GetOpeningBox() const { return m_dwBoxItem; }
    // Escape: what EXIT does (the prize claimed once the ring stopped, else the give-up
    // question); 1 when the window is shown and took the key.
    int AskClose();
    // Opens the next box the player holds with a key for it: 1, or 0 when none.
    int OpenNextBox();

    // State, read by the tests.
    int IsShown() const { return m_bShown; }
    int GetMode() const { return m_nMode; }
    int GetCurrentSlot() const { return m_nCurSlot; }
    int GetPrizeSlot() const { return m_nPrizeSlot; }
    int GetSlowSlot() const { return m_nSlowSlot; }
    int GetGoodsCount() const { return m_nGoods; }
    DWORD GetOpenedToday() const { return m_dwOpenedToday; }
    DWORD GetInterval() const { return m_dwInterval; }
    EPhase GetPhase() const { return m_ePhase; }
    int IsSpinning() const { return m_bSpinning; }
    int IsFinished() const { return m_bFinished; }
    int IsAutoMode() const { return m_bAuto; }
    int IsClaimSent() const { return m_bClaimSent; }
    int IsGiveUpSent() const { return m_bGiveUpSent; }
    int IsMiddleShown() const { return m_bMiddleShown; }
    int IsFilled(int slot) const { return slot >= 0 && slot < kSlotCount ? m_bFilled[slot] : 0; }
    const SPDItem& GetSlotItem(int slot) const { return m_Items[slot]; }
    CUICtrlPicTreasure& GetSlot(int slot) { return m_Slots[slot]; }

private:
    void Reset();
    void RefreshLabels();
    void StartSpin();
    void StepSpin(DWORD now);
    void Finish();
    void ShowPrize(int putInMiddle);
    void Exit();
    void Claim();
    void GiveUp();
    void ToggleAuto();
    // The box item's name; null without one.
    const char16_t* BoxName();
    void SendOpenBoxNews(int kind, SPDItem* prize);
    void OnBoxOpened(const uint16_t* record);
    void SetButton(int id, const char16_t* caption, int active);

    CUICtrlPicTreasure m_Slots[kSlotCount];
    SPDItem m_Items[kSlotCount];
    int m_bFilled[kSlotCount] = {};
    SPDItem m_BoxName;  // the box made from its id when no record holds it

    int m_bCreated = 0;
    int m_bShown = 0;
    int m_nMode = 1;
    int m_bMiddleShown = 0;
    int m_nGoods = 0;
    DWORD m_dwOpenedToday = 0;
    DWORD m_dwBoxItem = kNoBox;

    DWORD m_dwStartTick = 0;
    DWORD m_dwNowTick = 0;
    DWORD m_dwLastStep = 0;
    DWORD m_dwInterval = 150;
    int m_nCurSlot = 0;
    int m_nPrizeSlot = 0;
    int m_nSlowSlot = 0;
    int m_nGleams = 0;
    int m_nLapsLeft = 0;

    EPhase m_ePhase = kPhaseNone;
    int m_bSpinning = 0;
    int m_bStopped = 0;
    int m_bFinished = 0;
    int m_bAuto = 0;
    int m_bSpun = 0;
    int m_bClaimSent = 0;
    int m_bGiveUpSent = 0;
    // A claim's or give-up's result was taken; cleared by the next game's goods. Kept over a hide.
    int m_bResultTaken = 0;
    int m_bStopAsked = 0;
    int m_bOpening = 0;
    int m_bGoods = 0;
    CPrizeEscape m_Escape;
    int m_bAutoStarted = 0;
    int m_bAutoClaimed = 0;
};

// The goods a store box gave, to the treasure box; nothing without it.
inline void OnTreasureBoxNotice(const STOC_CStoreBoxGoods& goods)
{
    if (CNUITreasureBoxDlg* dlg = CNUITreasureBoxDlg::GetInstance()) dlg->OnGoodsNotice(goods);
}
