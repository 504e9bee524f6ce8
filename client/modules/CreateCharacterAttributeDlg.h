#pragma once
// CCreateCharacterAttributeDlg: the free attribute points of a new character, spread over four
// attributes with a spin bar each, with the values the rules derive from them and a
// recommended spread ("OuterCreateAttriDlg" and its left-bottom part).

#include <cstdint>

#include "ui/controls/UICtrlSpinBar.h"
#include "ui/core/UIWndDialog.h"
#include "ui/text/UICtrlItemTootips.h"

// One profession's points: 29 values.
struct SCreateProfessionAttrib
{
    int32_t nRecommended[4] = {};
    int32_t nFreePoints = 0;
    int32_t nBase[4] = {};
    int32_t nCoeff[10] = {};
    int32_t nCurrent[4] = {};
    int32_t nAdded[4] = {};
    int32_t nHP = 0;
    int32_t nMP = 0;
};
static_assert(sizeof(SCreateProfessionAttrib) == 29 * 4);

class CPlayerAttrib;

class CCreateCharacterAttributeDlg : public CUIWndDialog, public ctrlSpinBarEvent
{
public:
    static constexpr int kProfessions = 6;
    static constexpr int kFreeLabel = 15;
    static constexpr int kRecommendButton = 62;
    static constexpr int kSpinMax = 200;
    // Spin bars of attributes 1 to 4.
    static constexpr int kSpinBar[4] = {17, 18, 19, 20};

    // Builds the dialog once; 1.
    int Create();
    // A profession's record from its table values: base and current values, free points,
    // coefficients and the recommended points (attributes passed 1, 2, 4, 3).
    static SCreateProfessionAttrib MakeRecord(const CPlayerAttrib& table);
    // Loads the six professions' records (a profession without a table row keeps zeros).
    void InitProfessionData();
    void SetProfessionRecord(int profession, const SCreateProfessionAttrib& record);
    // Shows profession 1.
    void InitSpinBars();
    void SetProfession(int profession);
    void ApplyRecommended();
    // Attribute k of 1 to 4.
    void RefreshAttribute(int k);
    // A click on the left (take back) or right (add) button of attribute k's bar.
    void OnSpinLeft(int k);
    void OnSpinRight(int k);

    void ClickLeft() override { OnSpinLeft(AttributeOfChild(GetActiveChildWndIndex())); }
    void ClickRight() override { OnSpinRight(AttributeOfChild(GetActiveChildWndIndex())); }
    void Click(DWORD button, LONG x, LONG y) override;
    // The tooltip of the first of labels 63 to 77 that holds the point; the recommend button's
    // text over it when the mouse is on the button.
    void UpdateTooltip(LONG x, LONG y);
    // The tooltip text of label 63 + i; -1 outside the table.
    static int32_t TooltipTextId(int i);
    void MouseOn(LONG x, LONG y, LONG wheel) override;
    void MouseOut() override;
    int IsTooltipShown() const { return m_bTipShown; }
    void Render(LONG x, LONG y) override;
    void QueryPic() override;
    void ReleasePic() override;

    int GetProfession() const { return m_nProfession; }
    const SCreateProfessionAttrib& GetRecord(int profession) const
    {
        return m_Records[profession >= 0 && profession < kProfessions ? profession : 0];
    }
    // The value last written into a derived-value label (22 to 57) or the free-points label.
    int32_t GetShownValue(int label) const { return label >= 0 && label < 64 ? m_nShown[label] : 0; }
    // The enabled state of attribute k's left and right buttons as last set.
    int IsLeftEnabled(int k) const { return k >= 1 && k <= 4 ? m_bLeft[k - 1] : 0; }
    int IsRightEnabled(int k) const { return k >= 1 && k <= 4 ? m_bRight[k - 1] : 0; }

private:
    static int AttributeOfChild(int id);
    SCreateProfessionAttrib* Current();
    void ShowValue(int label, int32_t value);
    void SetLeft(int k, int on);
    void SetRight(int k, int on);

    CUIWndDialog m_LeftBottom;
    UI_ITEM_TOOTIPS_DESC m_Tips;
    int m_bTipShown = 0;
    SCreateProfessionAttrib m_Records[kProfessions];
    int32_t m_nFreeShown = 0;
    int32_t m_nProfession = 1;
    int32_t m_nShown[64] = {};
    int m_bLeft[4] = {};
    int m_bRight[4] = {};
    int m_bCreated = 0;
};
