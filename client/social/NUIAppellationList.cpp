#include "client/social/NUIAppellationList.h"

#include <algorithm>

#include "client/social/CorpsText.h"
#include "client/social/NUICorps.h"

namespace
{
constexpr int kTitleKeyEnter = 0x0D, kTitleKeyEscape = 0x1B;
const char16_t* const kTitleEditNames[3] = {u"新建职称", u"修改职称", u"删除职称"};
}  // namespace

int CNUIAppellationList::Create()
{
    m_bCreated = 1;
    return 1;
}

std::u16string CNUIAppellationList::TitleName(uint32_t id) const
{
    for (const SCorpsTitle& t : m_Titles)
        if (t.id == id) return t.name;
    return {};
}

void CNUIAppellationList::Open(int mode, const uint32_t* memberId)
{
    m_nMode = mode;
    if (mode == 0)
    {
        m_bEditShown = 1;
        m_bOKActive = 1;
        m_bListActive = 1;
    }
    else
    {
        m_bHasMember = memberId ? 1 : 0;
        m_dwMember = memberId ? *memberId : 0;
        m_nSelected = -1;
        CNUICorps* corps = CNUICorps::GetInstance();
        if (const SCorpsMember* m = corps && memberId ? corps->FindMember(*memberId) : nullptr)
            for (size_t i = 0; i < m_Titles.size(); ++i)
                if (m_Titles[i].id == m->title)
                {
                    m_nSelected = static_cast<int>(i);
                    break;
                }
        m_bEditShown = 0;
        m_bOKActive = m_bBusy ? 0 : 1;
        m_bListActive = m_bBusy ? 0 : 1;
    }
    ShowWindow(1);
}

void CNUIAppellationList::ChangeSelect(int row)
{
    m_nSelected = row >= 0 && row < static_cast<int>(m_Titles.size()) ? row : -1;
    m_bOKActive = m_nSelected >= 0 ? 1 : 0;
}

void CNUIAppellationList::Click(int id)
{
    switch (id)
    {
        case kCancel:
            ShowWindow(0);
            break;
        case kOK:
            Appoint();
            break;
        case kNew:
            Record("OpenInputBox", 8, static_cast<const char16_t*>(u"请您输入新的职称"));
            m_nPending = 0;
            break;
        case kRename:
            if (m_nSelected < 0) break;
            Record("OpenInputBox", 8, m_Titles[static_cast<size_t>(m_nSelected)].name.c_str());
            m_nPending = 1;
            break;
        case kDelete:
            m_nPending = 2;
            SendTitleEdit(u"");
            break;
        default:
            break;
    }
}

void CNUIAppellationList::KeyDown(int key)
{
    if (key == kTitleKeyEnter && m_nSelected >= 0)
        Appoint();
    else if (key == kTitleKeyEscape)
        ShowWindow(0);
}

void CNUIAppellationList::SendTitleEdit(const std::u16string& input)
{
    CNUICorps* corps = CNUICorps::GetInstance();
    if (!corps) return;
    const SCorpsTitle* row = m_nSelected >= 0 ? &m_Titles[static_cast<size_t>(m_nSelected)] : nullptr;
    uint32_t id = 0xFFFFFFFFu;
    if (m_nPending == 1)
    {
        if (!row || input == row->name) return;
        id = row->id;
    }
    else if (m_nPending == 2)
    {
        if (!row) return;
        id = row->id;
    }
    m_bEditActive = 0;
    corps->SendTitleEdit(id, input, static_cast<uint8_t>(m_nPending));
}

void CNUIAppellationList::Appoint()
{
    if (m_nMode == 1)
    {
        if (m_nSelected < 0) return;
        CNUICorps* corps = CNUICorps::GetInstance();
        const SCorpsMember* m = corps && m_bHasMember ? corps->FindMember(m_dwMember) : nullptr;
        if (m)
        {
            corps->SendAppoint(m->id, m->job, m->rights, m_Titles[static_cast<size_t>(m_nSelected)].id, 2);
            m_bBusy = 1;
        }
    }
    ShowWindow(0);
}

void CNUIAppellationList::OnEditResult(int result)
{
    const int op = std::clamp(m_nPending, 0, 2);
    CNUICorps::Ball(std::u16string(kTitleEditNames[op]) + (result == 0 ? u"成功" : u"失败"));
    m_bEditActive = 1;
}

void CNUIAppellationList::OnTitleChanged(const uint8_t* record, int length)
{
    if (!record || length < 33) return;
    const uint32_t id = CorpsU32(record + 8);
    const std::u16string name = CorpsWideField(record + 12, 10);
    auto it = std::find_if(m_Titles.begin(), m_Titles.end(), [id](const SCorpsTitle& t) { return t.id == id; });
    const size_t at = static_cast<size_t>(it - m_Titles.begin());
    if (record[32] == 0)
    {
        m_Titles.push_back({id, name});
        m_Rows.push_back(name);
    }
    else if (record[32] == 1 && it != m_Titles.end())
    {
        it->name = name;
        if (at < m_Rows.size()) m_Rows[at] = name;
    }
    else if (record[32] == 2 && it != m_Titles.end())
    {
        m_Titles.erase(it);
        if (at < m_Rows.size()) m_Rows.erase(m_Rows.begin() + static_cast<std::ptrdiff_t>(at));
        if (m_nSelected >= static_cast<int>(m_Titles.size())) m_nSelected = -1;
    }
    if (CNUICorps* corps = CNUICorps::GetInstance()) corps->RefreshMemberPage();
}

void CNUIAppellationList::OnAppointResult(int success)
{
    m_bOKActive = 1;
    m_bListActive = 1;
    m_bBusy = 0;
    CNUICorps* corps = CNUICorps::GetInstance();
    if (!success || m_nSelected < 0 || !corps || !m_bHasMember) return;
    SCorpsMember* target = corps->FindMember(m_dwMember);
    if (!target) return;
    const uint32_t title = m_Titles[static_cast<size_t>(m_nSelected)].id;
    if (target->job == 0)
    {
        for (SCorpsMember& m : corps->GetMembers())
            if (m.job == 0) m.title = title;
    }
    else
        target->title = title;
    corps->RefreshMemberPage();
}

void CNUIAppellationList::AddTitle(uint32_t id, const std::u16string& name)
{
    m_Titles.push_back({id, name});
}

void CNUIAppellationList::FillList()
{
    m_Rows.clear();
    for (const SCorpsTitle& t : m_Titles) m_Rows.push_back(t.name);
}

void CNUIAppellationList::Clear()
{
    m_Titles.clear();
    m_Rows.clear();
    m_nSelected = -1;
}
