#include "client/social/corps/NUIFunctionList.h"

#include <algorithm>

#include "client/common/CaptionTexts.h"
#include "client/social/CorpsCaptionTexts.h"
#include "client/social/corps/NUICorps.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlCheckBox.h"
#include "ui/controls/UICtrlLabel.h"

int CNUIFunctionList::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("CorpsPlaceList") || GetChildNumb() < kFirstCheck + kRows) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetDialogModel(1);
    GetLabel(kCaption).SetCaption(CaptionText(kCaptionCorpsFunctionList, u"职能列表"));
    GetButton(kOK).SetCaption(CaptionText(kCaptionCorpsOk, u"确定"));
    GetButton(kCancel).SetCaption(CaptionText(kCaptionCorpsCancel, u"取消"));
    const char16_t* const kNames[9] = {CaptionText(kCaptionCorpsRecruit, u"招收新成员"),
                                       CaptionText(kCaptionCorpsExpelMembers, u"驱赶成员"),
                                       CaptionText(kCaptionCorpsReward, u"赏罚"),
                                       CaptionText(kCaptionCorpsEditNotice, u"修改公告"),
                                       CaptionText(kCaptionCorpsAppoint, u"任命官职"),
                                       CaptionText(kCaptionCorpsNameTitles, u"任命官职名称"),
                                       CaptionText(kCaptionCorpsMoveStation, u"修改驻扎地"),
                                       CaptionText(kCaptionCorpsLeadResearch, u"掌管科技走向"),
                                       CaptionText(kCaptionCorpsLeadWarfare, u"掌管军事走向")};
    m_Functions.clear();
    for (int i = 0; i < 9; ++i) m_Functions.push_back({kNames[i], 1u << i, 0});
    CUICtrlScrollBar& bar = GetScrollBar(kScroll);
    if (GetChild(kScroll) == &bar)
    {
        m_pScroll = &bar;
        bar.AttachScrollBarEvent(this);
        // The bar raises a maximum below its minimum to the minimum.
        bar.SetRange(0, static_cast<long>(m_Functions.size()) - kRows);
    }
    m_bCreated = 1;
    return 1;
}

int CNUIFunctionList::FirstRow() const
{
    const int pos = m_pScroll ? static_cast<int>(m_pScroll->GetPos()) : 0;
    return std::clamp(pos, 0, std::max(0, static_cast<int>(m_Functions.size()) - kRows));
}

void CNUIFunctionList::Open(uint32_t memberId)
{
    if (m_bBusy)
    {
        CNUICorps::Ball(CaptionText(kCaptionCorpsWaitAnswer, u"请等待上一个操作返回！"));
        return;
    }
    m_dwMember = memberId;
    CNUICorps* corps = CNUICorps::GetInstance();
    const SCorpsMember* m = corps ? corps->FindMember(memberId) : nullptr;
    for (SCorpsFunction& f : m_Functions) f.ticked = m ? (f.bit & m->rights) : 0;
    ShowWindow(1);
}

void CNUIFunctionList::ShowWindow(int show)
{
    if (show) RefreshRows();
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUIFunctionList::RefreshRows()
{
    const int n = static_cast<int>(m_Functions.size());
    const int first = FirstRow();
    int r = 0;
    for (; r < kRows && first + r < n; ++r)
    {
        const SCorpsFunction& f = m_Functions[static_cast<size_t>(first + r)];
        GetLabel(static_cast<DWORD>(kFirstLabel + r)).SetCaption(f.name.c_str());
        CUICtrlCheckBox& check = GetCheckBox(static_cast<DWORD>(kFirstCheck + r));
        check.SetState(f.ticked ? 1 : 0);
        check.SetRenderState(1);
        check.SetWindowActive(1);
    }
    for (; r < kRows; ++r)
    {
        GetLabel(static_cast<DWORD>(kFirstLabel + r)).SetCaption(u"");
        for (int id : {kFirstCheck + r, kFirstPicture + r})
            if (CUIWndBase* child = GetChild(id))
            {
                child->SetRenderState(0);
                child->SetWindowActive(0);
            }
    }
}

void CNUIFunctionList::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUIFunctionList::OnChildClick(int id)
{
    if (id >= kFirstCheck && id < kFirstCheck + kRows)
    {
        const int i = FirstRow() + id - kFirstCheck;
        if (i < static_cast<int>(m_Functions.size()))
            m_Functions[static_cast<size_t>(i)].ticked = GetCheckBox(static_cast<DWORD>(id)).IsSelect() ? 1 : 0;
    }
    else if (id == kCancel)
        ShowWindow(0);
    else if (id == kOK)
        SendFunctions();
}

void CNUIFunctionList::KeyDown(DWORD key)
{
    if (key == 0x0D)
        SendFunctions();
    else if (key == 0x1B)
        ShowWindow(0);
}

uint32_t CNUIFunctionList::TickedBits() const
{
    uint32_t bits = 0;
    for (const SCorpsFunction& f : m_Functions)
        if (f.ticked) bits |= f.bit;
    return bits;
}

void CNUIFunctionList::SendFunctions()
{
    CNUICorps* corps = CNUICorps::GetInstance();
    const SCorpsMember* m = corps ? corps->FindMember(m_dwMember) : nullptr;
    if (!m)
    {
        ShowWindow(0);
        return;
    }
    if (m->job == 0)
    {
        CNUICorps::Ball(CaptionText(kCaptionCorpsMemberNoDuties, u"普通成员不能设置职能"));
        ShowWindow(0);
        return;
    }
    corps->SendAppoint(m->id, m->job, TickedBits(), m->title, 1);
    ShowWindow(0);
    m_bBusy = 1;
}

void CNUIFunctionList::OnAppointResult(int success)
{
    m_bBusy = 0;
    CNUICorps* corps = CNUICorps::GetInstance();
    if (!success || !corps) return;
    if (SCorpsMember* m = corps->FindMember(m_dwMember)) m->rights = TickedBits();
}
