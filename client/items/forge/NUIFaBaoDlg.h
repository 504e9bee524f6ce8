#pragma once
// CNUIFaBaoDlg: the magic-treasure upgrade window ("NUI_FABAO"). The treasure lies in cell 0
// and up to six experience items in cells 1-6 of item panel 31; the window shows the
// treasure's name, grade, experience against the cap of its grade and the experience the
// items would give, and its button asks the server for the upgrade.

#include <cstdint>
#include <string>

#include "client/items/forge/AwaitedAnswers.h"
#include "client/items/forge/UpgradeCellWindow.h"
#include "win32/types.h"

class CNUIFaBaoDlg : public CUpgradeCellWindow
{
public:
    // The requests of its action awaiting the server's result.
    CAwaitedAnswers& Awaited() { return m_Awaited; }
    static constexpr int kPanel = 31;
    static constexpr int kCells = 7;
    static constexpr int kActionButton = 3;
    static constexpr int kCellPictures[kCells] = {82, 85, 120, 118, 121, 119, 122};
    static constexpr int kCellLabels[kCells] = {80, 84, 91, 92, 93, 94, 95};
    static constexpr int kExpLabel = 135;
    static constexpr int kGainLabel = 140;
    static constexpr int kInfoLabel = 76;
    static constexpr int kNameLabel = 77;
    static constexpr int kGradeLabel = 78;
    static constexpr int kStatusLabel = 79;
    static constexpr int kTitleLabel = 81;
    static constexpr WORD kUpgradeRequest = 4582;

    CNUIFaBaoDlg();
    ~CNUIFaBaoDlg() override;
    static CNUIFaBaoDlg* GetInstance();

    int Create();

    void RefreshInfo() override;
    void DoUpgrade();
    void OnNotice(int result, int code, int third);

    // The grade of a treasure by its id and the experience cap of that grade (0 when none).
    static int GetTreasureGrade(DWORD excelID, int& cap);

    int GetValue() const { return m_nValue; }
    int GetGain() const { return m_nGain; }
    int GetGrade() const { return m_nGrade; }

protected:
    bool IsGuardedChild(int child) const override;
    void OnAction() override { DoUpgrade(); }

private:
    std::u16string m_strName;
    std::u16string m_strGrade;
    int m_nValue = 0;
    int m_nGain = 0;
    int m_nGrade = 0;
    CAwaitedAnswers m_Awaited;
};
