#pragma once
// The character attribute window CNUIAttribute: three tabs that replace each other at one
// screen place, the state tab CStateTab (identity, level, experience, prestige, title), the
// attribute tab CAttributeTab (base attributes, derived values, attribute points) and the
// spouse tab CSpouseTab (the partner). The bodyguard dialogs live in HousecarlDlg.h.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "client/notices/NoticeRecords.h"
#include "client/social/character/ChengHao.h"
#include "client/social/character/NameModifyDlg.h"
#include "client/social/hirelings/HousecarlDlg.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UICoreTask.h"
#include "ui/core/UIWndDialog.h"

class CNUIAttribute;
class CUICtrlRadioButton;

// Writes the value as decimal characters grouped by three with ","; a text longer than 20
// characters gives an empty output. The sign stands outside the grouping.
std::u16string FormatThousands(int64_t value);
// The experience of a level: column 0 of row level - 1 of data table 13.
uint64_t GetExcelTable13Value64(int level, int* found);

// One auto-assign step: the attribute furthest below its weighted share gets a point.
int CalcAttribPointShares(int& points, int& a, int& b, int& c, int& d, const float* w);
// Spends `points` by the weights; a..d come in as totals and go out as increments.
int AutoAssignAttribPoints(int points, int& a, int& b, int& c, int& d, float* w);

class CStateTab : public TDlgSingleton<CStateTab, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kClose = 0, kTitleButton = 91, kRadioState = 111, kRadioAttribute = 112, kRadioSpouse = 113;

    int Create(CNUIAttribute* owner);
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    using CUIWndBase::KeyDown;
    void ShowWindow(int show) override;
    // The action of a click on child `child`.
    void OnChildClick(int child);

    void SetGradeOrder(int order) { m_nGradeOrder = order; }
    int GetGradeOrder() const { return m_nGradeOrder; }
    // `length` is the data's byte count (-1 when unknown: records are then refused).
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length = -1);
    void RefreshValues();

    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    CChengHao& GetTitles() { return m_Titles; }
    CNameModifyDlg& GetNameModify() { return m_NameModify; }

private:
    void SetLabel(int child, const char16_t* text);
    void SetNumber(int child, int64_t value);

    CChengHao m_Titles;
    CNameModifyDlg m_NameModify;
    int m_bCreated = 0;
    int m_nPortrait = -1;
    int m_nExpLevel = -1;
    uint64_t m_qwExp = ~0ull;
    uint64_t m_qwDebtExp = ~0ull;
    int m_nProfession = -1;
    int m_nProLevel = 0;
    int m_nCountry = -1;
    int m_nGradeOrder = -1;
    float m_fAttack = -1.0f;
    float m_fDefense = -1.0f;
    float m_fPower = -1.0f;
    CNUIAttribute* m_pOwner = nullptr;
};

class CAttributeTab : public TDlgSingleton<CAttributeTab, CUIWndDialog, EDlgInstance::Latest>,
                      public ctrlMessageBoxEvent,
                      public CUICoreTask
{
public:
    static constexpr int kClose = 113, kRadioState = 121, kRadioAttribute = 122, kRadioSpouse = 123;
    static constexpr int kAutoAssign = 86, kBodyguard = 116, kFreePoints = 85;
    static constexpr int kMaxAutoSteps = 5000;

    CAttributeTab();
    ~CAttributeTab() override;

    int Create(CNUIAttribute* owner);
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    using CUIWndBase::KeyDown;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void uicore_task() override;
    // The action of a click (or, with `twice`, a double click) on child `child`.
    void OnChildClick(int child, bool twice = false);

    void OnSwitchNotice(const void* data, int length);
    void ClearData();
    int ComputeAutoAssign(int points, int& str, int& con, int& dex, int& wis);
    void RefreshValues();

    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    CUICtrlMessageBox& GetMessageBox() { return m_MessageBox; }
    int GetResetFlag(int code) const { return code >= 1 && code <= 4 ? m_bReset[code - 1] : 0; }

private:
    struct SShown
    {
        int value = -1;
        int extra = -1;
    };
    void ShowValue(int child, int total, double bonus, SShown& last, int extra = -1);
    void ApplyResetFlags();
    void AskAutoAssign(const char16_t* separator);

    CUICtrlMessageBox m_MessageBox;
    int m_bCreated = 0;
    int m_bReset[4] = {};  // by code: 1 strength, 2 dexterity, 3 constitution, 4 wisdom
    SShown m_Shown[24];
    int m_nSeen[7] = {-1, -1, -1, -1, -1, -1, -1};  // level, points, str, con, wis, dex, hunger
    CNUIAttribute* m_pOwner = nullptr;
};

class CSpouseTab : public TDlgSingleton<CSpouseTab, CUIWndDialog, EDlgInstance::Latest>
{
public:
    static constexpr int kClose = 0, kRadioState = 44, kRadioAttribute = 45, kRadioSpouse = 46;

    CSpouseTab();

    int Create(CNUIAttribute* owner);
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int a, int b, int c, int d) override;
    using CUIWndBase::KeyDown;
    void OnChildClick(int child);

    // Stores a copy of the record (null empties it) and redraws the tab.
    void SetSpouseInfo(const SProposeInfo* info);
    void SetMarriageState(int state);
    int GetMarriageState() const { return static_cast<int>(m_Info.dwValue >> 30); }
    const SProposeInfo& GetInfo() const { return m_Info; }

    int IsCreated() const { return m_bCreated; }
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
    SProposeInfo m_Info;
    CNUIAttribute* m_pOwner = nullptr;
    int m_bCreated = 0;
};

class CNUIAttribute : public TDlgSingleton<CNUIAttribute, SDlgNoBase, EDlgInstance::Latest>
{
public:
    CNUIAttribute();
    ~CNUIAttribute();

    int Create();
    void Show(int show);
    void SelectTab(int tab);
    void SelectNextTab();
    void ClearData();
    void RequestOwnTitles();

    int IsShown() const { return m_bShown; }
    int IsCreated() const { return m_bCreated; }
    int GetCurrentTab() const { return m_nCurTab; }
    void GetSavedPosition(LONG& x, LONG& y) const
    {
        x = m_nX;
        y = m_nY;
    }
    CStateTab& GetStateTab() { return m_StateTab; }
    CSpouseTab& GetSpouseTab() { return m_SpouseTab; }
    CAttributeTab& GetAttributeTab() { return m_AttributeTab; }

private:
    CUIWndDialog* TabDialog(int tab);
    void SaveTabPosition();

    CStateTab m_StateTab;
    CSpouseTab m_SpouseTab;
    CAttributeTab m_AttributeTab;
    int m_bShown = 0;
    int m_bCreated = 0;
    int m_nCurTab = 0;
    LONG m_nX = 0;
    LONG m_nY = 0;
};

extern CNUIAttribute* g_pNUIAttribute;
