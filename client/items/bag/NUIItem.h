#pragma once
// CNUIItem: the player's bag ("NUI_ITEM"): a 10 x 6 item grid showing one bag panel at a
// time, the page tabs, the money labels and the tool buttons. Every item move goes through
// the player data; the window only mirrors the panel of its current page.

#include <cstdint>

#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UIWndDialog.h"

class CUICtrlButton;
class CUICtrlGrid;
class CUICtrlLabel;
class CUICtrlRadioButton;
struct SPDItem;
struct SPDItemPos;

class CNUIItem : public CUIWndDialog, public ctrlMessageBoxEvent
{
public:
    static constexpr int kTabCount = 5;
    static constexpr int kSpecialTab = 4;

    CNUIItem();
    ~CNUIItem() override;
    // The one instance (null when none exists).
    static CNUIItem* GetInstance();

    void Render(LONG x, LONG y) override;
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void KeyDown(int a, int b, int c, int d) override;
    void KeyDown(DWORD key) override { CUIWndDialog::KeyDown(key); }
    void HodKeyLogic() override;
    void ShowWindow(int show) override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override;

    // Builds the window once; 1 (also when already built), 0 when the layout cannot be built.
    int Create();
    int IsCreated() const { return m_bCreatedDlg; }
    int IsShown() const { return IsRender(); }
    void OpenAt(int x, int y, int show, int tooltipMode);
    void RefreshAll(int tooltipMode);
    void RefreshCell(int panel, int x, int y, int ignored);
    void RefreshCurPage();
    void RefreshTabPage();
    void RefreshPageTabs();
    void SwitchPage(int tab);
    int PutItemToFreeCell(SPDItem* item, int send);
    SPDItem* GetItemAtScreenPos(int x, int y, int panel);
    void UseStoreBox(SPDItem* box);
    void OnNotice(int id, int p1, int p2, int p3, const void* data);
    int IsInUseDelay() const;
    void RefreshHorseBagButton();
    void RefreshCompoundButton();
    static void SetActiveItemFrame(CUICtrlGrid* grid, const SPDItem* item, DWORD iconWidth, DWORD iconHeight);
    int TryInlayGem(SPDItem* equip, SPDItem* gem);
    // 1, taking it, while a strengthening of a soldier-soul set asked of the server awaits its answer; 0 otherwise.
    int TakeStrengthenAnswer();
    void SendUseGhostItem(DWORD kvid);

    // The item actions of the grid: button 1 (left) or 3 (right) at a screen point.
    void OnGridClick(DWORD button, int x, int y);
    // The right-click use of the item of `panel` under a screen point.
    void UseItemAt(int panel, int x, int y);
    // Equips an item from a bag cell; 1 when it was equipped.
    int EquipItem(SPDItem* item);
    void UseGhostItem(SPDItem* item);
    // Makes `member` (with `arg`) the box's OK answer, in place of the one it had.
    void BindMessageBoxOK(CUICtrlMessageBox* box, void (CNUIItem::*member)(DWORD), DWORD arg);

    int GetCurPanel() const { return m_nCurPanel; }
    int GetCurTab() const { return m_nCurTab; }
    int GetTooltipMode() const { return m_nTooltipMode; }
    int IsClosedByBag() const { return m_bClosedByBag; }
    // Game seconds of the last item use (the use delay runs from it) and the clock read.
    void SetLastUseTime(float seconds) { m_fLastUseTime = seconds; }
    static float GameSeconds();
    // A UI effect drawn over the bag while its time runs.
    void SetEffect(DWORD handle, float time)
    {
        m_dwEffect = handle;
        m_fEffectTime = time;
    }

private:
    void DrawItem(SPDItem* item, int& stopped);
    int IsGreyItem(SPDItem* item) const;
    int TabOfControl(int control) const;
    // The item in the bag cell under the mouse (dialog coordinates), or null.
    SPDItem* ItemUnderMouse(LONG x, LONG y);
    void OpenMoneyInput();
    void SortPage();
    int TryPutOnPage(int tab, SPDItem* item, int width, int height, int send);
    void OnGridLeftClick(int panel, int x, int y);
    void OnGridRightClick(int panel, int x, int y);
    void PutIntoTreasureSlots(SPDItem* item);
    void UseTeleportStone(SPDItem* item, int panel);
    int EquipWeapon(SPDItem* item, int slot, const SPDItemPos& source, int fromBag);
    int EquipSwap(SPDItem* item, int panel, int slot, SPDItem* fitted, const SPDItemPos& source, int fromBag);

    int m_nStrengthenAsked = 0;  // strengthenings asked and not yet answered
    SPDItem* m_pInlayEquip = nullptr;
    SPDItem* m_pInlayGem = nullptr;
    CUICtrlButton* m_pCloseButton = nullptr;
    CUICtrlButton* m_pButton9 = nullptr;
    CUICtrlGrid* m_pGrid = nullptr;
    CUICtrlLabel* m_pMoneyLabel = nullptr;
    CUICtrlLabel* m_pLabel15 = nullptr;
    uint32_t m_dwLastMoney = 0xFFFFFFFFu;
    CUICtrlLabel* m_pMoneyPointLabel = nullptr;
    CUICtrlLabel* m_pLabel28 = nullptr;
    uint32_t m_dwLastMoneyPoint = 0xFFFFFFFFu;
    CUICtrlButton* m_pMoneyButton = nullptr;
    CUICtrlButton* m_pHorseBagButton = nullptr;
    CUICtrlButton* m_pCompoundButton = nullptr;
    CUICtrlRadioButton* m_pTabs[kTabCount] = {};
    int m_nTooltipMode = 0;
    int m_bClosedByBag = 0;
    float m_fNextEquipTime = 0.0f;
    float m_fLastUseTime = 0.0f;
    int m_bSortFlag = 1;
    uint32_t m_dwLastSortTime = 0;
    DWORD m_dwEffect = 0;
    float m_fEffectTime = 0.0f;
    int m_nCurPanel = 1;
    int m_nCurTab = 0;
    CUICtrlButton* m_pExtendButton = nullptr;
    int m_bCreatedDlg = 0;
    [[maybe_unused]] uint32_t m_dwLastRenderTick = 0;
};
