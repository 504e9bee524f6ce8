#include "client/social/hirelings/NUIHireling.h"

#include <string>

#include "client/common/CaptionTexts.h"
#include "client/common/SetPicByItem.h"
#include "client/social/CorpsCaptionTexts.h"
#include "client/social/hirelings/HousecarlDlg.h"
#include "objects/playerdata/PDItem.h"
#include "objects/playerdata/PlayerData.h"
#include "system/core/SysMessage.h"
#include "ui/controls/UICtrlPic.h"
#include "ui/controls/UICtrlRadioButton.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"

namespace
{
const char16_t* HirelingReviveTip()
{
    return CaptionText(kCaptionGuardReviveCell, u"复活使用栏(请右击使用)");
}

const char16_t* HirelingHealTip()
{
    return CaptionText(kCaptionGuardHealCell, u"药品使用栏(请右击使用)");
}

int HirelingSlotOf(int picture)
{
    return picture == CNUIHireling::kReviveCell ? 1 : picture == CNUIHireling::kHealCell ? 2 : -1;
}

SPDItem* HirelingItem(int slot)
{
    CPlayerData* pd = CPlayerData::GetPlayerData();
    return pd ? pd->GetPDItem(22, slot, 0) : nullptr;
}
}  // namespace

int CNUIHireling::Create()
{
    if (IsBuild()) return 1;
    if (!InitUIWindow("HirelingControl", 0, 0)) return 0;
    const char16_t* tips[3] = {CaptionText(kCaptionGuardAutoAttack, u"自动攻击"),
                               CaptionText(kCaptionGuardAssistAttack, u"辅助攻击"),
                               CaptionText(kCaptionGuardRest, u"休息")};
    for (int i = 0; i < 3; ++i)
    {
        m_pRadio[i] = &GetRadioButton(i + 1);
        m_pRadio[i]->SetItemTips(tips[i]);
    }
    m_pHealPic = &GetStaticPic(kHealCell);
    m_pRevivePic = &GetStaticPic(kReviveCell);
    m_pHealPic->SetItemTips(HirelingHealTip());
    m_pRevivePic->SetItemTips(HirelingReviveTip());
    for (int pic : {kReviveCell, kHealCell})
    {
        RegistryAndActiveChild(pic, 1);
        CUICtrlPic& cell = GetStaticPic(pic);
        cell.SetPicStyle(static_cast<ENUM_PIC_STYLE>(1));
        cell.SetPanel(22, HirelingSlotOf(pic), 0);
    }
    m_pRadio[0]->AddChild(m_pRadio[1]);
    m_pRadio[0]->AddChild(m_pRadio[2]);
    for (int i = 0; i < 3; ++i) m_pRadio[i]->SetTab(i);
    m_bCreated = 1;
    if (m_bWantsShown) ShowWindow(1);
    return 1;
}

void CNUIHireling::ClearData()
{
    if (m_pHealPic) m_pHealPic->SetPic(0);
    if (m_pRevivePic) m_pRevivePic->SetPic(0);
    m_strRevive.clear();
    m_strHeal.clear();
}

void CNUIHireling::ShowWindow(int show)
{
    if (m_bCreated && m_pRadio[0]) m_pRadio[0]->ActiveTab(1);
    const ENUM_VANTOR_RESOLUTION res = Vantor_GetCfg()->eResolution;
    const LONG cx = Vantor_GetWinCxByRes(res);
    const LONG cy = Vantor_GetWinCyByRes(res);
    SetWindowPosition((cx - static_cast<LONG>(GetWindowWidth())) / 2, cy - kBottomGap);
    CUIWndDialog::ShowWindow(show);
}

void CNUIHireling::Render(LONG x, LONG y)
{
    CUIWndDialog::Render(x, y);
    if (!m_strRevive.empty()) DrawSlotCountText(m_pRevivePic, m_strRevive.c_str(), GetX(), GetY());
    if (!m_strHeal.empty()) DrawSlotCountText(m_pHealPic, m_strHeal.c_str(), GetX(), GetY());
}

void CNUIHireling::ClearCellHighlight(int picture)
{
    if (picture == kReviveCell || picture == kHealCell) SetChildWndBackColor(picture, 0);
}

void CNUIHireling::MouseOn(LONG x, LONG y, LONG wheel)
{
    CUIWndDialog::MouseOn(x, y, wheel);
    ClearCellHighlight(kReviveCell);
    ClearCellHighlight(kHealCell);
    const int over = GetActiveChildWndIndex();
    if ((over == kReviveCell || over == kHealCell) && m_pHealPic && m_pRevivePic)
    {
        m_pHealPic->SetItemTips(HirelingHealTip());
        m_pRevivePic->SetItemTips(HirelingReviveTip());
    }
}

void CNUIHireling::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    OnChildClick(GetActiveChildWndIndex(), button);
}

void CNUIHireling::OnChildClick(int child, DWORD button)
{
    if (child >= 1 && child <= 3)
    {
        SYS_Message(18136, 0, static_cast<WORD>(child - 1), 0, nullptr, 0);
        return;
    }
    const int slot = HirelingSlotOf(child);
    CPlayerData* pd = CPlayerData::GetPlayerData();
    if (slot < 0 || !pd) return;
    SPDItem* item = HirelingItem(slot);
    SPDItem* held = pd->GetMousePDItem();
    CUICtrlPic& pic = GetStaticPic(child);
    if (button == 1 && !held)
    {
        if (!item) return;
        pd->TakeupPDItem(item, 1);
        if (CHousecarlDlg* dlg = CHousecarlDlg::GetInstance()) dlg->RefreshItemSlots();
        pic.DelPic();
    }
    else if (button == 1)
    {
        if (pd->PutPDItemTo(held, 22, static_cast<BYTE>(slot), 0, item, 1) != E_FAIL) ClearCellHighlight(child);
    }
    else if (button == 3 && item && pic.GetPic() != 0)
    {
        const uint32_t id = static_cast<uint32_t>(item->GetKVID());
        SYS_Message(4557, static_cast<WORD>(slot == 2 ? 3 : 2), 0xFFFF, 0xFFFF, &id, 4);
    }
}

void CNUIHireling::SetCount(std::u16string& text, int slot)
{
    const SPDItem* item = HirelingItem(slot);
    const int count = item ? item->GetContain() : 0;
    if (count > 1)
    {
        const std::string digits = std::to_string(count);
        text.assign(digits.begin(), digits.end());
    }
    else
        text.clear();
}

void CNUIHireling::OnHirelingNotice(int x, int)
{
    if (!IsBuild()) Create();
    switch (x)
    {
        case 1:
        case 2:
        {
            SetCount(x == 1 ? m_strRevive : m_strHeal, x);
            const int picture = x == 1 ? kReviveCell : kHealCell;
            if (SPDItem* item = HirelingItem(x))
            {
                ClearCellHighlight(picture);
                SetPicByItem(&GetStaticPic(picture), item);
            }
            return;
        }
        case 5:
            SetCount(m_strRevive, 1);
            return;
        case 7:
            SetCount(m_strHeal, 2);
            return;
        default:
            return;
    }
}

void CNUIHireling::RefreshPotionSlots()
{
    for (int picture : {kReviveCell, kHealCell})
    {
        ClearCellHighlight(picture);
        CUICtrlPic& pic = GetStaticPic(picture);
        if (SPDItem* item = HirelingItem(HirelingSlotOf(picture)))
            SetPicByItem(&pic, item);
        else
        {
            pic.DelPic();
            pic.SetItemTips(static_cast<const char16_t*>(nullptr));
        }
    }
}

void OnHirelingNotice(int x, int y)
{
    if (CNUIHireling* bar = CNUIHireling::GetInstance()) bar->OnHirelingNotice(x, y);
}
