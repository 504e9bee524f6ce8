#include "client/social/NUIPlaceList.h"

#include "client/social/NUICorps.h"

int CNUIPlaceList::Create()
{
    m_Codes = {0, 910, 999};
    m_bCreated = 1;
    return 1;
}

void CNUIPlaceList::Open(uint32_t memberId)
{
    if (m_bBusy)
    {
        CNUICorps::Ball(u"请等待上一个操作返回！");
        return;
    }
    m_dwMember = memberId;
    m_nSelected = -1;
    CNUICorps* corps = CNUICorps::GetInstance();
    if (const SCorpsMember* m = corps ? corps->FindMember(memberId) : nullptr)
        for (size_t i = 0; i < m_Codes.size(); ++i)
            if (m_Codes[i] == m->job) m_nSelected = static_cast<int>(i);
    m_bOKActive = m_nSelected >= 0 ? 1 : 0;
    ShowWindow(1);
}

void CNUIPlaceList::ChangeSelect(int row)
{
    m_nSelected = row >= 0 && row < static_cast<int>(m_Codes.size()) ? row : -1;
    m_bOKActive = m_nSelected >= 0 ? 1 : 0;
}

void CNUIPlaceList::Click(int id)
{
    if (id == kCancel)
        ShowWindow(0);
    else if (id == kOK)
        SendPosition();
}

void CNUIPlaceList::KeyDown(int key)
{
    if (key == 0x0D && m_nSelected >= 0)
        SendPosition();
    else if (key == 0x1B)
        ShowWindow(0);
}

void CNUIPlaceList::SendPosition()
{
    if (m_nSelected < 0) return;
    CNUICorps* corps = CNUICorps::GetInstance();
    const SCorpsMember* m = corps ? corps->FindMember(m_dwMember) : nullptr;
    if (!m) return;
    corps->SendAppoint(m->id, static_cast<uint16_t>(m_Codes[static_cast<size_t>(m_nSelected)]), m->rights, m->title, 0);
    ShowWindow(0);
    m_bBusy = 1;
}

void CNUIPlaceList::OnAppointResult(int success)
{
    m_bBusy = 0;
    CNUICorps* corps = CNUICorps::GetInstance();
    if (!success || m_nSelected < 0 || !corps) return;
    if (SCorpsMember* m = corps->FindMember(m_dwMember))
    {
        m->job = static_cast<uint16_t>(m_Codes[static_cast<size_t>(m_nSelected)]);
        corps->RefreshMemberPage();
    }
}
