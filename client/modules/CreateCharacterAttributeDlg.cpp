#include "client/modules/CreateCharacterAttributeDlg.h"

#include <string>

#include "client/common/ClientAccessors.h"
#include "client/common/DistributeAttribPoints.h"
#include "client/modules/CharacterCreate.h"
#include "quillet/TextRes.h"
#include "rules/data/PlayerAttrib.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLine.h"

namespace
{
struct SAttribCaption
{
    int label;
    uint32_t text;
};
constexpr SAttribCaption kAttribCaptions[] = {{10, 2132}, {7, 2137},  {26, 2133}, {11, 2186}, {6, 2094},
                                              {30, 2136}, {32, 2134}, {34, 2139}, {38, 2138}, {42, 2095},
                                              {46, 2135}, {48, 2142}, {52, 2141}, {55, 2185}, {16, 2143}};

std::u16string AttribNumberText(int32_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Truncated toward zero, kept within int.
int32_t AttribTruncate(float value)
{
    if (!(value == value)) return 0;
    if (value >= 2147483520.0f) return INT32_MAX;
    if (value <= -2147483520.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}
}  // namespace

int CCreateCharacterAttributeDlg::Create()
{
    if (m_bCreated) return 1;
    m_bCreated = InitUIWindow("OuterCreateAttriDlg", 200, 200);
    const int h = GetAppWinCy();
    if (m_bCreated)
    {
        const int layoutHeight = static_cast<int>(GetWindowHeight());
        ReSetWindowSize(GetWindowWidth(), static_cast<DWORD>(h));  // as high as the screen
        if (CUIWndBase* button = GetChild(kRecommendButton))
            button->SetWindowPosition(button->GetX(), button->GetY() + (h - layoutHeight) / 2);
        // The dialog draws the button's tip itself (UpdateTooltip): the button keeps none of its own, so
        // that one tip shows.
        m_LeftBottom.InitUIWindow("OuterCreateAttriDlgLB", 0, 0);
        m_LeftBottom.SetAlphaFillFlag(0);
        m_LeftBottom.SetWindowPosition(static_cast<LONG>(GetX()) - static_cast<LONG>(m_LeftBottom.GetWindowWidth()),
                                       h - static_cast<LONG>(m_LeftBottom.GetWindowHeight()));
    }
    for (const SAttribCaption& c : kAttribCaptions)
        if (GetChild(c.label)) GetLabel(static_cast<DWORD>(c.label)).SetCaption(Quillet_GetStringW(c.text));
    for (const int id : kSpinBar) GetSpinBar(static_cast<DWORD>(id)).SetTxtColor(0xFFFFFFFF);
    return 1;
}

SCreateProfessionAttrib CCreateCharacterAttributeDlg::MakeRecord(const CPlayerAttrib& table)
{
    SCreateProfessionAttrib r;
    for (int i = 0; i < 4; ++i) r.nBase[i] = r.nCurrent[i] = r.nRecommended[i] = table.m_nValue[i];
    r.nFreePoints = table.m_nValue[4];
    for (int i = 0; i < 10; ++i) r.nCoeff[i] = table.m_nValue[5 + i];
    // Attributes 1, 2, 4, 3 with their weights (table values 21, 20, 23, 22).
    const float weights[4] = {table.m_fValue[1], table.m_fValue[0], table.m_fValue[3], table.m_fValue[2]};
    int a1 = r.nRecommended[0], a2 = r.nRecommended[1], a4 = r.nRecommended[3], a3 = r.nRecommended[2];
    DistributeAttribPoints(r.nFreePoints, &a1, &a2, &a4, &a3, weights);
    r.nRecommended[0] = a1;
    r.nRecommended[1] = a2;
    r.nRecommended[2] = a3;
    r.nRecommended[3] = a4;
    return r;
}

void CCreateCharacterAttributeDlg::InitProfessionData()
{
    for (int p = 0; p < kProfessions; ++p)
    {
        CPlayerAttrib table;
        m_Records[p] =
            GetPlayerAttrib(static_cast<ENUM_PROFESSION>(p), table) ? MakeRecord(table) : SCreateProfessionAttrib{};
    }
}

void CCreateCharacterAttributeDlg::SetProfessionRecord(int profession, const SCreateProfessionAttrib& record)
{
    if (profession >= 0 && profession < kProfessions) m_Records[profession] = record;
}

SCreateProfessionAttrib* CCreateCharacterAttributeDlg::Current()
{
    return m_nProfession >= 0 && m_nProfession < kProfessions ? &m_Records[m_nProfession] : nullptr;
}

void CCreateCharacterAttributeDlg::InitSpinBars()
{
    m_nProfession = 1;
    m_nFreeShown = m_Records[1].nFreePoints;
    for (int k = 0; k < 4; ++k)
    {
        CUICtrlSpinBar& bar = GetSpinBar(static_cast<DWORD>(kSpinBar[k]));
        bar.SetMaxValue(kSpinMax);
        bar.SetMinValue(m_Records[1].nBase[k]);
        bar.SetCurValue(m_Records[1].nCurrent[k]);
        bar.AttachSpinBarEvent(this);
    }
    ShowValue(kFreeLabel, m_nFreeShown);
    for (int k = 4; k >= 1; --k) RefreshAttribute(k);
}

void CCreateCharacterAttributeDlg::SetProfession(int profession)
{
    m_nProfession = profession;
    SCreateProfessionAttrib* r = Current();
    if (!r) return;
    for (int k = 0; k < 4; ++k)
    {
        CUICtrlSpinBar& bar = GetSpinBar(static_cast<DWORD>(kSpinBar[k]));
        bar.SetMinValue(r->nBase[k]);
        bar.SetCurValue(r->nCurrent[k]);
    }
    for (int k = 4; k >= 1; --k) RefreshAttribute(k);
}

void CCreateCharacterAttributeDlg::ShowValue(int label, int32_t value)
{
    if (label >= 0 && label < 64) m_nShown[label] = value;
    if (GetChild(label)) GetLabel(static_cast<DWORD>(label)).SetCaption(AttribNumberText(value).c_str());
}

void CCreateCharacterAttributeDlg::SetLeft(int k, int on)
{
    m_bLeft[k - 1] = on;
    GetSpinBar(static_cast<DWORD>(kSpinBar[k - 1])).SetLeftButtonState(on);
}

void CCreateCharacterAttributeDlg::SetRight(int k, int on)
{
    m_bRight[k - 1] = on;
    GetSpinBar(static_cast<DWORD>(kSpinBar[k - 1])).SetRightButtonState(on);
}

void CCreateCharacterAttributeDlg::RefreshAttribute(int k)
{
    SCreateProfessionAttrib* r = Current();
    if (!r || k < 1 || k > 4) return;
    SetRight(k, r->nFreePoints != 0 ? 1 : 0);
    SetLeft(k, r->nAdded[k - 1] != 0 ? 1 : 0);
    GetSpinBar(static_cast<DWORD>(kSpinBar[k - 1])).SetCurValue(r->nCurrent[k - 1]);
    ShowValue(kFreeLabel, r->nFreePoints);
    const int v = r->nCurrent[k - 1], p = m_nProfession;
    const auto c = [r](int i) { return static_cast<float>(r->nCoeff[i]); };
    switch (k)
    {
        case 1:
            ShowValue(22, AttribTruncate(KVF_Attrib_Calc_BaseAttackPointP(v, p, c(0))));
            ShowValue(24, AttribTruncate(KVF_Attrib_Calc_BaseGBHCushion(v, c(5))));
            break;
        case 2:
            r->nHP = AttribTruncate(KVF_Attrib_Calc_HPMax(1, v, p, c(4)));
            ShowValue(28, r->nHP);
            ShowValue(9, AttribTruncate(KVF_Attrib_Calc_BaseDefencePointP(v, p, c(1))));
            break;
        case 3:
            ShowValue(36, AttribTruncate(KVF_Attrib_Calc_BaseAttackPointM(v, p, c(2))));
            ShowValue(40, AttribTruncate(KVF_Attrib_Calc_BaseDefencePointM(v, p, c(3))));
            r->nMP = AttribTruncate(KVF_Attrib_Calc_MPMax(1, v, p, c(8)));
            ShowValue(44, r->nMP);
            break;
        default:
            ShowValue(53, AttribTruncate(KVF_Attrib_Calc_BaseHitProb(v, p, r->nCoeff[6])));
            ShowValue(50, AttribTruncate(KVF_Attrib_Calc_BaseHideProb(v, p, r->nCoeff[7])));
            ShowValue(57, AttribTruncate(KVF_Attrib_Calc_BaseMagicAbility(v, c(9))));
            break;
    }
}

int CCreateCharacterAttributeDlg::AttributeOfChild(int id)
{
    for (int k = 0; k < 4; ++k)
        if (kSpinBar[k] == id) return k + 1;
    return 0;
}

void CCreateCharacterAttributeDlg::OnSpinLeft(int k)
{
    SCreateProfessionAttrib* r = Current();
    if (!r || k < 1 || k > 4) return;
    if (r->nAdded[k - 1] > 0)
    {
        --r->nAdded[k - 1];
        --r->nCurrent[k - 1];
        ++r->nFreePoints;
        if (r->nAdded[k - 1] == 0) SetLeft(k, 0);
        for (int i = 1; i <= 4; ++i) SetRight(i, 1);
    }
    RefreshAttribute(k);
}

void CCreateCharacterAttributeDlg::OnSpinRight(int k)
{
    SCreateProfessionAttrib* r = Current();
    if (!r || k < 1 || k > 4) return;
    if (r->nFreePoints > 0)
    {
        ++r->nAdded[k - 1];
        ++r->nCurrent[k - 1];
        --r->nFreePoints;
        if (r->nFreePoints == 0)
            for (int i = 1; i <= 4; ++i) SetRight(i, 0);
        SetLeft(k, 1);
    }
    RefreshAttribute(k);
}

void CCreateCharacterAttributeDlg::ApplyRecommended()
{
    SCreateProfessionAttrib* r = Current();
    if (!r) return;
    r->nFreePoints = 0;
    for (int i = 0; i < 4; ++i)
    {
        r->nCurrent[i] = r->nBase[i] + r->nRecommended[i];
        r->nAdded[i] = r->nRecommended[i];
    }
    for (int k = 4; k >= 1; --k) RefreshAttribute(k);
}

void CCreateCharacterAttributeDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button == 1 && GetActiveChildWndIndex() == kRecommendButton && CheckCreateNetReady()) ApplyRecommended();
}

int32_t CCreateCharacterAttributeDlg::TooltipTextId(int i)
{
    static const int32_t kTips[15] = {29381, 29366, 29371, 29370, 29369, 29372, 29373, 29367,
                                      29375, 29376, 29374, 29368, 29379, 29378, 29377};
    return i >= 0 && i < 15 ? kTips[i] : -1;
}

void CCreateCharacterAttributeDlg::UpdateTooltip(LONG x, LONG y)
{
    m_bTipShown = 0;
    int32_t text = -1;
    CUIWndBase* anchor = nullptr;
    for (int i = 0; i < 15 && text < 0; ++i)
    {
        CUIWndBase* label = GetChild(63 + i);
        if (label && label->IsLabel() && label->IsOnWindowEx(x, y))
        {
            text = TooltipTextId(i);
            anchor = label;
        }
    }
    if (CUIWndBase* button = GetChild(kRecommendButton); button && button->IsOnWindowEx(x, y))
    {
        text = 29380;
        anchor = button;
    }
    if (text < 0 || !anchor) return;
    m_bTipShown = 1;
    m_Tips.ClearString();
    m_Tips.m_nPosX = 0;
    m_Tips.m_nPosY = static_cast<int>(anchor->GetY());
    m_Tips.m_nTipsWidth = GetWindowWidth() > 4 ? GetWindowWidth() - 4 : 0;
    m_Tips.m_nTextMargin = 4;
    m_Tips.AddString(Quillet_GetStringW(static_cast<uint32_t>(text)), 0xFFE7CD7Eu, 0, 0, 0, 0);
}

void CCreateCharacterAttributeDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    UpdateTooltip(x, y);
}

void CCreateCharacterAttributeDlg::MouseOut()
{
    CUIWndDialog::MouseOut();
    m_bTipShown = 0;
}

void CCreateCharacterAttributeDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (m_bCreated) m_LeftBottom.Render(x, y);
    if (m_bTipShown) m_Tips.Render(m_Tips.m_nPosX, m_Tips.m_nPosY);
}

void CCreateCharacterAttributeDlg::QueryPic()
{
    CUIWndDialog::QueryPic();
    m_LeftBottom.QueryPic();
}

void CCreateCharacterAttributeDlg::ReleasePic()
{
    CUIWndDialog::ReleasePic();
    m_LeftBottom.ReleasePic();
}
