#include "client/modules/CreateCharacterCommandDlg.h"

#include <string>

#include "brelix/WordFilter.h"
#include "client/common/ClientAccessors.h"
#include "client/modules/CharacterCreate.h"
#include "client/notices/UIWindowMng.h"
#include "quillet/TextRes.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/core/ModuleMng.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlLabel.h"
#include "ui/controls/UICtrlLine.h"

namespace
{
constexpr int kCommandFaceLabel = 17;
constexpr int kCommandHairLabel = 18;
constexpr uint32_t kCommandFaceText = 2144;
constexpr uint32_t kCommandHairText = 2145;
constexpr int kCommandProfessionLabel = 31;
constexpr int kCommandEdgeLine = 21;
}  // namespace

int CCreateCharacterCommandDlg::Create()
{
    if (m_bCreated) return 1;
    m_bCreated = InitUIWindow("OuterCreateCommandDlg", 0, 0);
    if (m_bListBuilt) return m_bCreated;
    m_bListBuilt = 1;
    if (!m_bCreated) BuildProfessionList();  // the list stands without a layout too
    const int w = GetAppWinCx(), h = GetAppWinCy();
    if (m_bCreated)
    {
        const int layoutHeight = static_cast<int>(GetWindowHeight());
        SetWindowPosition(w - static_cast<int>(GetWindowWidth()), 0);
        // As high as the screen, the edge line and the buttons' move reckoning with its height.
        ReSetWindowSize(GetWindowWidth(), static_cast<DWORD>(h));
        for (const int id : {kConfirm, kBack})
            if (CUIWndBase* button = GetChild(id))
                button->SetWindowPosition(button->GetX(), button->GetY() + (h - layoutHeight) / 2);
        LONG lineX = 0;
        if (CUIWndBase* line = GetChild(kCommandEdgeLine); line && line->IsWindowStyle(2))
        {
            lineX = line->GetX();
            GetLine(kCommandEdgeLine).SetLineLength(static_cast<DWORD>(h - static_cast<int>(line->GetY())));
        }
        m_LeftBottom.InitUIWindow("OuterCreateCommandLBDlg", 0, 0);
        m_LeftBottom.SetAlphaFillFlag(0);
        m_LeftBottom.SetWindowPosition(GetX() + lineX, h - static_cast<LONG>(m_LeftBottom.GetWindowHeight()));
        GetLabel(35).SetCaption(Quillet_GetStringW(2092));
        GetLabel(37).SetCaption(Quillet_GetStringW(kCommandHairText));
        GetLabel(39).SetCaption(Quillet_GetStringW(kCommandFaceText));
        ShowProfessionName(m_nProfession);
        if (CUIWndBase* confirm = GetChild(kConfirm)) confirm->SetTootips(Quillet_GetStringW(2147));
        if (CUIWndBase* back = GetChild(kBack)) back->SetTootips(Quillet_GetStringW(2148));
        for (const int id : {3, 12, 32, 25, 26, 27, 28, 29, 30, 10, 11})
            if (CUIWndBase* child = GetChild(id)) child->ShowWindow(0);
    }
    m_nFace = 0;
    m_nHair = 0;
    ShowLookCaption(kCommandFaceLabel, kCommandFaceText, 0);
    ShowLookCaption(kCommandHairLabel, kCommandHairText, 0);
    return m_bCreated ? m_bCreated : 0;
}

void CCreateCharacterCommandDlg::BuildProfessionList()
{
    static const int32_t kLists[][6] = {
        {1}, {1, 2}, {1, 2, 0}, {1, 2, 0, 4, 3}, {1, 2, 0, 4, 5}, {1, 2, 0, 4, 5, 3}, {1, 2, 0, 4}};
    static const int32_t kCounts[] = {1, 2, 3, 5, 5, 6, 4};
    int row = 6;
    const int32_t version = gFormulaParaSet.g_CustomVersion;
    if (g_PathMng.IsLanguage(static_cast<ENUM_LANGUAGE_TYPE>(1)))
        row = 2;
    else if (version == 0)
        row = 0;
    else if (version >= 1 && version <= 3)
        row = 1;
    else if (version == 4 || version == 5)
        row = 2;
    else if (version >= 6 && version <= 11)
        row = 3;
    else if (version == 12)
        row = 4;
    else if (version == 13)
        row = 5;
    m_nCount = kCounts[row];
    for (int i = 0; i < 6; ++i) m_nList[i] = kLists[row][i];
}

void CCreateCharacterCommandDlg::SelectProfessionIndex(int index)
{
    if (m_nCount <= 0) return;
    if (index < 0)
        index = m_nCount - 1;
    else if (index >= m_nCount)
        index = 0;
    m_nListIndex = index;
    const int profession = m_nList[index];
    ShowProfessionName(profession);
    if (m_pOwner)
    {
        m_pOwner->GetAttributeDlg().SetProfession(profession);
        m_pOwner->SetBackgroundByProfession(profession);
    }
    m_nProfession = profession;
}

void CCreateCharacterCommandDlg::ShowProfessionName(int profession)
{
    if (CUIWndBase* label = GetChild(kCommandProfessionLabel); label && label->IsLabel())
        GetLabel(kCommandProfessionLabel).SetCaption(GetProfessionText(static_cast<uint32_t>(profession), 0));
}

void CCreateCharacterCommandDlg::ShowLookCaption(int label, uint32_t text, int index)
{
    const std::string digits = std::to_string(index + 1);
    std::u16string caption = Quillet_GetStringW(text);
    caption.append(digits.begin(), digits.end());
    if (GetChild(label)) GetLabel(static_cast<DWORD>(label)).SetCaption(caption.c_str());
}

void CCreateCharacterCommandDlg::NextFace()
{
    m_nFace = m_nFace >= 2 ? 0 : m_nFace + 1;
    ShowLookCaption(kCommandFaceLabel, kCommandFaceText, m_nFace);
}

void CCreateCharacterCommandDlg::PrevFace()
{
    m_nFace = m_nFace <= 0 ? 2 : m_nFace - 1;
    ShowLookCaption(kCommandFaceLabel, kCommandFaceText, m_nFace);
}

void CCreateCharacterCommandDlg::NextHair()
{
    m_nHair = m_nHair >= 2 ? 0 : m_nHair + 1;
    ShowLookCaption(kCommandHairLabel, kCommandHairText, m_nHair);
}

void CCreateCharacterCommandDlg::PrevHair()
{
    m_nHair = m_nHair <= 0 ? 2 : m_nHair - 1;
    ShowLookCaption(kCommandHairLabel, kCommandHairText, m_nHair);
}

void CCreateCharacterCommandDlg::ConfirmCreate()
{
    if (!m_pOwner) return;
    CCreateCharacterAttributeDlg& attributes = m_pOwner->GetAttributeDlg();
    const int profession = attributes.GetProfession();
    if (profession < 0 || profession > 5) return;
    if (attributes.GetRecord(profession).nFreePoints != 0)
    {
        ShowCreateBox(1803);
        return;
    }
    const std::u16string& name = m_pOwner->GetNameDlg().GetName();
    if (name.empty())
    {
        ShowCreateBox(5077);
        return;
    }
    if (IWordFilter* filter = g_SysGobals.pWordFilter; filter && filter->CheckName(name.c_str()) == 0)
    {
        ShowCreateBox(5087);
        return;
    }
    m_pOwner->BeginPasswordStep();
}

void CCreateCharacterCommandDlg::OnButton(int id)
{
    if (id == kBack)
    {
        if (m_pOwner)
        {
            m_pOwner->SetDialogsActive(false);
            m_pOwner->GetConfirmDlg().ShowWindow(1);
        }
        return;
    }
    if (id != kPrevProfession && id != kNextProfession && id != kPrevHair && id != kNextHair && id != kPrevFace &&
        id != kNextFace && id != kConfirm)
        return;
    if (!CheckCreateNetReady()) return;
    switch (id)
    {
        case kPrevProfession:
            SelectProfessionIndex(m_nListIndex - 1);
            break;
        case kNextProfession:
            SelectProfessionIndex(m_nListIndex + 1);
            break;
        case kPrevHair:
            PrevHair();
            break;
        case kNextHair:
            NextHair();
            break;
        case kPrevFace:
            PrevFace();
            break;
        case kNextFace:
            NextFace();
            break;
        default:
            ConfirmCreate();
            break;
    }
}

void CCreateCharacterCommandDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    if (button == 1) OnButton(GetActiveChildWndIndex());
    UpdateTooltip(x, y);
}

int32_t CCreateCharacterCommandDlg::TooltipTextId(int i, int profession)
{
    static const int32_t kTips[9] = {-1, 29363, -1, -1, -1, -1, 29383, -1, -1};
    static const int32_t kDescriptions[6] = {29365, 29363, 29364, 29935, 32342, 29937};
    if (i < 0 || i >= 9) return -1;
    if (i == 1 && kTips[i] >= 0) return profession >= 0 && profession < 6 ? kDescriptions[profession] : -1;
    return kTips[i];
}

void CCreateCharacterCommandDlg::UpdateTooltip(LONG x, LONG y)
{
    m_bTipShown = 0;
    for (int i = 0; i < 9; ++i)
    {
        const int32_t text = TooltipTextId(i, m_nProfession);
        CUIWndBase* label = GetChild(35 + i);
        if (text < 0 || !label || !label->IsLabel() || !label->IsOnWindowEx(x, y)) continue;
        m_bTipShown = 1;
        m_Tips.ClearString();
        m_Tips.m_nPosX = static_cast<int>(GetX()) - 5;
        m_Tips.m_nPosY = static_cast<int>(label->GetY());
        m_Tips.m_nTipsWidth = GetWindowWidth() + 5;
        m_Tips.m_nTextMargin = 4;
        m_Tips.AddString(Quillet_GetStringW(static_cast<uint32_t>(text)), 0xFFE7CD7Eu, 0, 0, 0, 0);
        break;
    }
}

void CCreateCharacterCommandDlg::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    UpdateTooltip(x, y);
}

void CCreateCharacterCommandDlg::MouseOut()
{
    CUIWndDialog::MouseOut();
    m_bTipShown = 0;
}

void CCreateCharacterCommandDlg::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (m_bCreated) m_LeftBottom.Render(x, y);
    if (m_bTipShown) m_Tips.Render(m_Tips.m_nPosX, m_Tips.m_nPosY);
}

void CCreateCharacterCommandDlg::QueryPic()
{
    CUIWndDialog::QueryPic();
    m_LeftBottom.QueryPic();
}

void CCreateCharacterCommandDlg::ReleasePic()
{
    CUIWndDialog::ReleasePic();
    m_LeftBottom.ReleasePic();
}

int COuterCreateCharacterConfirmDlg::Create(const char* layout)
{
    if (!layout) return 0;
    m_bCreated = InitUIWindow(layout, 200, 200);
    if (!m_bCreated) return 0;
    SetWindowPosition((GetAppWinCx() - static_cast<int>(GetWindowWidth())) / 2,
                      (GetAppWinCy() - static_cast<int>(GetWindowHeight())) / 2);
    GetLabel(6).SetCaption(Quillet_GetStringW(5091));
    m_Frame.InitStandModel();
    m_Frame.ReSetWindowSize(GetWindowWidth(), GetWindowHeight());
    return m_bCreated;
}

void COuterCreateCharacterConfirmDlg::Render(LONG x, LONG y)
{
    m_Frame.SetWindowPosition(GetX(), GetY());
    m_Frame.Render(x, y);
    CUIWndDialog::Render(x, y);
}

void COuterCreateCharacterConfirmDlg::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnCommand(GetActiveChildWndIndex());
}

void COuterCreateCharacterConfirmDlg::KeyDown(DWORD key)
{
    if (key == 13)
        OnCommand(kLeave);
    else if (key == 27)
        OnCommand(kStay);
}

void COuterCreateCharacterConfirmDlg::OnCommand(int id)
{
    if (id == kLeave)
    {
        if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_SHELL);
        if (m_pOwner) m_pOwner->SetDialogsActive(true);
    }
    else if (id == kStay)
    {
        if (m_pOwner) m_pOwner->SetDialogsActive(true);
        ShowWindow(0);
    }
}
