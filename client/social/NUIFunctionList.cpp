#include "client/social/NUIFunctionList.h"

#include "client/social/NUICorps.h"

int CNUIFunctionList::Create()
{
    static const char16_t* const kNames[9] = {u"招收新成员", u"驱赶成员",     u"赏罚",
                                              u"修改公告",   u"任命官职",     u"任命官职名称",
                                              u"修改驻扎地", u"掌管科技走向", u"掌管军事走向"};
    m_Functions.clear();
    for (int i = 0; i < 9; ++i) m_Functions.push_back({kNames[i], 1u << i, 0});
    m_nScrollMax = static_cast<int>(m_Functions.size()) - kRows;
    m_bCreated = 1;
    return 1;
}

void CNUIFunctionList::Open(uint32_t memberId)
{
    if (m_bBusy)
    {
        CNUICorps::Ball(u"请等待上一个操作返回！");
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
    CDlgCallLog::ShowWindow(show);
}

void CNUIFunctionList::RefreshRows()
{
    const int n = static_cast<int>(m_Functions.size());
    int r = 0;
    for (; r < kRows && m_nScroll + r < n; ++r)
    {
        const SCorpsFunction& f = m_Functions[static_cast<size_t>(m_nScroll + r)];
        m_Rows[r].label = f.name;
        m_Rows[r].checkShown = 1;
        m_Rows[r].checked = f.ticked ? 1 : 0;
    }
    for (; r < kRows; ++r)
    {
        m_Rows[r].label.clear();
        m_Rows[r].checkShown = 0;
        m_Rows[r].pictureShown = 0;
    }
}

void CNUIFunctionList::Click(int id, int checked)
{
    if (id >= kFirstCheck && id < kFirstCheck + kRows)
    {
        const int i = m_nScroll + id - kFirstCheck;
        if (i < static_cast<int>(m_Functions.size()))
        {
            m_Functions[static_cast<size_t>(i)].ticked = checked ? 1 : 0;
            m_Rows[id - kFirstCheck].checked = checked ? 1 : 0;
        }
    }
    else if (id == kCancel)
        ShowWindow(0);
    else if (id == kOK)
        SendFunctions();
}

void CNUIFunctionList::KeyDown(int key)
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
        CNUICorps::Ball(u"普通成员不能设置职能");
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
