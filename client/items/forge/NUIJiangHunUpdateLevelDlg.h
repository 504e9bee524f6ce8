#pragma once
// CNUIJiangHunUpdateLevelDlg: the general-soul upgrade window ("NUI_JiangHunUpdateLevel").
// The soul lies in cell 0 and an upgrade material in cell 1 of item panel 51; the material
// names which of the soul's eight attribute positions the next step raises. The window shows
// that position's strengthening count, the pieces the step costs and the attribute line it
// gives now, and its button asks the server for the step.

#include "client/items/forge/UpgradeCellWindow.h"
#include "win32/types.h"

struct SPDItem;

class CNUIJiangHunUpdateLevelDlg : public CUpgradeCellWindow
{
public:
    static constexpr int kPanel = 51;
    static constexpr int kCells = 2;
    static constexpr int kActionButton = 3;
    static constexpr int kCellPictures[kCells] = {81, 84};
    static constexpr int kCellLabels[kCells] = {79, 83};
    static constexpr int kEffectLabel = 100;
    static constexpr int kInfoLabel = 76;
    static constexpr int kCostLabel = 77;
    static constexpr int kCountLabel = 78;
    static constexpr int kTitleLabel = 80;
    static constexpr int kMaterialLabel = 101;
    static constexpr WORD kLevelUpRequest = 18143;

    CNUIJiangHunUpdateLevelDlg();
    ~CNUIJiangHunUpdateLevelDlg() override;
    static CNUIJiangHunUpdateLevelDlg* GetInstance();

    int Create();

    void RefreshInfo() override;
    void DoLevelUp();

    int GetPosition() const { return m_nPos; }
    int GetCount() const { return m_nCount; }
    int GetCost() const { return m_nCost; }

protected:
    void OnAction() override { DoLevelUp(); }

private:
    // The soul's strengthening count at a position (0 without its record).
    static int SoulCount(const SPDItem& soul, int pos);
    // Column 3 of the first step row of the material for step `step`; -1 when none.
    static int StepCost(DWORD materialID, int step);

    int m_nPos = 0;
    int m_nCount = 0;
    int m_nCost = 0;
};
