#pragma once
// CNUITurnTable: the turn-table lottery (layout "NUI_ZhuanPan_Dlg"). The server lists the
// goods that can be won; the player pays a ticket item or points and turns the wheel; a
// highlight runs over the sixteen positions (accelerating, running, slowing down two laps to
// its target), the server names the prize at the stop and the player claims it into the bag.
// CUIGiftPic is the picture of one good or of the prize.

#include <cstdint>
#include <memory>
#include <vector>

#include "client/common/DlgCallLog.h"
#include "client/hud/prizes/PrizeEscape.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/UIGfxMng.h"

struct SPDItem;

class CUIGiftPic : public CUICtrlPic
{
public:
    static constexpr DWORD kGlowEffect = 2885;

    CUIGiftPic() = default;
    ~CUIGiftPic() override;
    CUIGiftPic(const CUIGiftPic&) = delete;
    CUIGiftPic& operator=(const CUIGiftPic&) = delete;

    void Render(LONG x, LONG y) override;
    // The item shown (not owned); a non-null one gets its icon and item tooltip.
    void SetItem(SPDItem* item);
    SPDItem* GetItem() const { return m_pItem; }
    void Reset();
    int IsReset() const { return m_bReset; }
    void SetPathLight(DWORD pathID, DWORD pic, DWORD speed, float scale);
    const UIGfxPathInstance* GetPathLight() const { return m_pPathLight.get(); }
    void SetPathLightOn(int on) { m_bPathLight = on; }

private:
    SPDItem* m_pItem = nullptr;
    DWORD m_dwEffect = 0;
    int m_bPathLight = 0;
    std::unique_ptr<UIGfxPathInstance> m_pPathLight;
    int m_bReset = 0;
};

class CNUITurnTable : public TDlgSingleton<CNUITurnTable, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kPositions = 16;
    static constexpr int kListSize = 15;
    static constexpr int kFirstMark = 17;
    static constexpr int kPrizePic = 33;
    static constexpr int kFirstListPic = 34;
    static constexpr int kButtonTurn = 49;
    static constexpr int kButtonClaim = 50;
    static constexpr int kButtonClose = 68;
    static constexpr DWORD kPositionEffect = 2887;
    static constexpr DWORD kPrizeEffect = 2882;
    // Turn clicks this close to a paid turn are ignored.
    static constexpr DWORD kTurnGuardMs = 5000;

    ~CNUITurnTable() override;
    CNUITurnTable() = default;
    CNUITurnTable(const CNUITurnTable&) = delete;
    CNUITurnTable& operator=(const CNUITurnTable&) = delete;

    // Once; 0 when the layout is missing.
    int InitDialog();
    int IsCreated() const { return m_bCreated; }
    // Escape: what CLOSE does (the claim question with a prize waiting, else the close
    // question); 1 when the wheel is shown and took the key.
    int AskClose();

    CUIWndBase* NewWndBase(DWORD kind, int number) override;
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(DWORD key) override;
    using CUIWndDialog::KeyDown;
    void Render(LONG x, LONG y) override;

    // Notice 13805: sub-code 0 the table (p2 goods ids in the data), 1 the prize (its id first).
    // Each is taken only while asked for: the table from a show without one until it comes, the
    // prize from the wheel's stop until it comes; a hide ends both.
    void OnNotice(int subCode, int p2, int p3, const void* data, int length, const void* pack);
    void OnTable(int count, const uint8_t* data, int length);
    void OnPrize(const uint8_t* data, int length);
    void Claim();

    // State, read by the tests.
    int IsShown() const { return m_bShown; }
    int GetTarget() const { return m_nTarget; }
    int GetPhase() const { return m_nPhase; }
    int GetPosition() const { return m_nPos; }
    DWORD GetInterval() const { return m_dwInterval; }
    int IsSpinning() const { return m_bSpinning; }
    int IsTurned() const { return m_bTurned; }
    int HasTable() const { return m_bTable; }
    int IsPrizePending() const { return m_bPrizePending; }
    int IsTableAsked() const { return m_bTableAsked; }
    int IsPrizeAsked() const { return m_bPrizeAsked; }
    int GetPayMode() const { return m_nPayMode; }
    const std::vector<std::unique_ptr<SPDItem>>& GetGoods() const { return m_Goods; }
    const SPDItem* GetPrize() const { return m_pPrize.get(); }
    CUIGiftPic& GetListPic(int i) { return m_List[i]; }
    CUIGiftPic& GetPrizePic() { return m_PrizePic; }

private:
    void Turn();
    void StartSpin();
    void StopSpin();
    void StepSpin(DWORD now);
    void SlowDown();
    void ClearPrize();
    void ReenableTurn();
    void ReenableTurnAndShow();
    void CloseTable();
    void AskCloseQuestion();
    void AskClearBag();
    void StopAllEffects();
    static void TurnTableRoll(const char16_t* text);

    CUIGiftPic m_List[kListSize];
    CUIGiftPic m_Wheel[kPositions];
    CUIGiftPic m_PrizePic;
    std::vector<std::unique_ptr<SPDItem>> m_Goods;
    std::unique_ptr<SPDItem> m_pPrize;

    int m_bCreated = 0;
    int m_bShown = 0;
    int m_nTarget = -1;
    int m_nPhase = 0;
    int m_bSpinning = 0;
    CPrizeEscape m_Escape;
    int m_bTurned = 0;
    int m_bTable = 0;
    int m_bPrizePending = 0;
    int m_bTableAsked = 0;
    int m_bPrizeAsked = 0;
    int m_nPos = 0;
    DWORD m_dwStartTick = 0;
    DWORD m_dwNowTick = 0;
    DWORD m_dwLastStep = 0;
    DWORD m_dwInterval = 150;
    int m_nLapsLeft = 0;
    DWORD m_dwPosEffect[kPositions] = {};
    DWORD m_dwPrizeEffect = 0;
    int m_nPayMode = 0;
    // The tick of the last stored turn click (a monotonic clock: the hour's wrap cannot
    // shorten or lengthen the guard).
    DWORD m_dwTurnClickTick = 0;
    int m_bShowOnce = 1;
};

// A turn-table notice; nothing without the turn table.
inline void OnTurnTableNotice(int p1, int p2, int p3, const void* data, int length, const void* pack)
{
    if (CNUITurnTable* dlg = CNUITurnTable::GetInstance()) dlg->OnNotice(p1, p2, p3, data, length, pack);
}
