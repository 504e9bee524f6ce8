#pragma once
// CStarPlateDlg: the star-soul plate window (layout "StarPlateDlg"). Seven plates (item
// panels 40-46) of 3 x 3 cells, some locked; a plate opens at a player level. Souls lie in the
// star-map bag (panel 47, 4 x 6) and the upgrade slot (panel 48). The window shows one plate,
// moves souls between the stores and asks the server to compose them. It opens only while
// the formula parameter XingChenOpen is 1.

#include "client/common/DlgCallLog.h"
#include "ui/core/UIWndDialog.h"

struct SPDItem;

class CStarPlateDlg : public TDlgSingleton<CStarPlateDlg, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kFirstPlateButton = 25;
    static constexpr int kComposeAll = 32;
    static constexpr int kClosedFeature = 33;
    static constexpr int kFirstLock = 34;
    static constexpr int kFirstBagCell = 43;
    static constexpr int kFirstPlateCell = 67;
    static constexpr int kUpgradeSlot = 76;
    static constexpr int kFirstLevelLabel = 89;
    static constexpr int kClose = 106;
    static constexpr int kOpenDivination = 114;
    static constexpr int kFirstPlatePanel = 40;
    static constexpr int kBagPanel = 47;
    static constexpr int kSlotPanel = 48;

    ~CStarPlateDlg() override;
    CStarPlateDlg() = default;
    CStarPlateDlg(const CStarPlateDlg&) = delete;
    CStarPlateDlg& operator=(const CStarPlateDlg&) = delete;

    // Builds the window once; false when the layout cannot be built.
    bool InitDialog();
    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return m_bShown; }
    // The player-data callback for panels 40-48.
    void UpdateSlot(int panel, int x, int y);
    void Render(LONG x, LONG y) override;
    // Notice 13281: the low 16 bits of its first value.
    void ShowStarSoulUpgradeResult(int p1, int p2, int p3, const void* data, int length);
    void ShowStarSoulUpgradeResult(int result);
    void ShowPlate(int panel);
    int GetPlatePanel() const { return m_nPlatePanel; }
    int GetTopPlate() const { return m_nTopPlate; }
    // The plate's level: the smallest soul level of exactly five souls, else 0.
    static int GetPlateLevel(int panel);
    // The lock mask value of a plate cell (1 = locked).
    static int IsCellLocked(int panel, int x, int y);

    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void OnChildClick(int child, DWORD button);
    // The confirmed compose of the soul on the cursor into the bag soul at (x, y).
    void OnComposeConfirmed(int cell);

private:
    void RefreshPlateButtons();
    void RefreshLevelLabels();
    // Labels 80-88 (even): the attribute lines of the first five souls of the plate shown.
    void RefreshAttribLabels();
    // The picture of a cell of a shown panel (plate shown, bag, upgrade slot), or -1.
    int CellPicture(int panel, int x, int y) const;
    // A cell picture shows its soul's icon and tooltip, or nothing (always nothing with `clear`).
    void ShowCell(int panel, int x, int y, int clear = 0);
    void ShowStore(int panel, int clear);
    void StopEffects();
    // The panel and cell of a cell control; false for other controls.
    bool CellOf(int child, int& panel, int& x, int& y) const;
    void MoveToOtherStore(SPDItem* item, int panel);
    static void Roll(const char16_t* text);

    int m_bCreated = 0;
    int m_bShown = 0;
    int m_nPlatePanel = kFirstPlatePanel;
    int m_nTopPlate = 0;
    DWORD m_hCrystalEffect = 0;
    DWORD m_hPlateEffect[7] = {};
};
