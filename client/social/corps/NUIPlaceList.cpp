#include "client/social/corps/NUIPlaceList.h"

#include "client/common/CaptionTexts.h"
#include "client/social/SocialCaptionTexts.h"
#include "client/social/corps/NUICorps.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

int CNUIPlaceList::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("PlaceList") || GetChildNumb() <= kCaption) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetDialogModel(1);
    GetLabel(kCaption).SetCaption(CaptionText(kCaptionPositionList, u"职位列表"));
    GetButton(kOK).SetCaption(CaptionText(kCaptionOk, u"确定"));
    GetButton(kCancel).SetCaption(CaptionText(kCaptionCancel, u"取消"));
    m_Codes = {0, 910, 999};
    CUICtrlListBox& list = GetListBox(kList);
    if (GetChild(kList) == &list)
    {
        m_pList = &list;
        list.SetWndBackColor(0x80000000u);
        list.SetTextColor(list.GetTxtColor(), 0xFF80C000u);
        list.SetKeenColor(0xFFC08000u);
        list.AttachListBoxEvent(this);
        for (const char16_t* row :
             {CaptionText(kCaptionPositionMember, u"普通成员"), CaptionText(kCaptionPositionOfficer, u"普通官员"),
              CaptionText(kCaptionPositionDeputy, u"副军团长")})
            list.AddString(row);
    }
    m_bCreated = 1;
    return 1;
}

int CNUIPlaceList::GetSelected() const
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    return row >= 0 && row < static_cast<int>(m_Codes.size()) ? row : -1;
}

void CNUIPlaceList::Open(uint32_t memberId)
{
    if (m_bBusy)
    {
        CNUICorps::Ball(CaptionText(kCaptionWaitLastAnswer, u"请等待上一个操作返回！"));
        return;
    }
    m_dwMember = memberId;
    int row = -1;
    CNUICorps* corps = CNUICorps::GetInstance();
    if (const SCorpsMember* m = corps ? corps->FindMember(memberId) : nullptr)
        for (size_t i = 0; i < m_Codes.size(); ++i)
            if (m_Codes[i] == m->job) row = static_cast<int>(i);
    if (m_pList) m_pList->SetCurSel(row);
    GetButton(kOK).SetWindowActive(GetSelected() >= 0 ? 1 : 0);
    ShowWindow(1);
}

void CNUIPlaceList::ChangeSelect(DWORD, int previous, int current)
{
    if (current == -1 && m_pList) m_pList->SetCurSel(previous);
    GetButton(kOK).SetWindowActive(GetSelected() >= 0 ? 1 : 0);
}

void CNUIPlaceList::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUIPlaceList::OnChildClick(int id)
{
    if (id == kCancel)
        ShowWindow(0);
    else if (id == kOK)
        SendPosition();
}

void CNUIPlaceList::KeyDown(DWORD key)
{
    if (key == 0x0D && GetSelected() >= 0)
        SendPosition();
    else if (key == 0x1B)
        ShowWindow(0);
}

void CNUIPlaceList::SendPosition()
{
    const int row = GetSelected();
    if (row < 0) return;
    CNUICorps* corps = CNUICorps::GetInstance();
    const SCorpsMember* m = corps ? corps->FindMember(m_dwMember) : nullptr;
    if (!m) return;
    corps->SendAppoint(m->id, static_cast<uint16_t>(m_Codes[static_cast<size_t>(row)]), m->rights, m->title, 0);
    ShowWindow(0);
    m_bBusy = 1;
}

void CNUIPlaceList::OnAppointResult(int success)
{
    m_bBusy = 0;
    CNUICorps* corps = CNUICorps::GetInstance();
    const int row = GetSelected();
    if (!success || row < 0 || !corps) return;
    if (SCorpsMember* m = corps->FindMember(m_dwMember))
    {
        m->job = static_cast<uint16_t>(m_Codes[static_cast<size_t>(row)]);
        corps->RefreshMemberPage();
    }
}
