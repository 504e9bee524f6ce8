#include "client/social/corps/NUIAppellationList.h"

#include <algorithm>
#include <new>

#include "client/common/CaptionTexts.h"
#include "client/common/CtrlMessageBoxMessage.h"
#include "client/hud/system/NUIInputBox.h"
#include "client/social/SocialCaptionTexts.h"
#include "client/social/corps/CorpsText.h"
#include "client/social/corps/NUICorps.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"

namespace
{
constexpr DWORD kTitleKeyEnter = 0x0D, kTitleKeyEscape = 0x1B;
const char16_t* TitleEditName(int operation)
{
    switch (operation)
    {
        case 0:
            return CaptionText(kCaptionTitleNew, u"新建职称");
        case 1:
            return CaptionText(kCaptionTitleRename, u"修改职称");
        default:
            return CaptionText(kCaptionTitleDelete, u"删除职称");
    }
}
}  // namespace

int CNUIAppellationList::Create()
{
    if (m_bCreated) return 1;
    if (!InitUIWindow("AppellationList") || GetChildNumb() <= kCaption) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    SetDialogModel(1);
    GetLabel(kCaption).SetCaption(CaptionText(kCaptionTitleList, u"职称列表"));
    GetButton(kOK).SetCaption(CaptionText(kCaptionOk, u"确定"));
    GetButton(kCancel).SetCaption(CaptionText(kCaptionCancel, u"取消"));
    GetButton(kNew).SetTootips(TitleEditName(0));
    GetButton(kRename).SetTootips(TitleEditName(1));
    GetButton(kDelete).SetTootips(TitleEditName(2));
    CUICtrlListBox& list = GetListBox(kList);
    if (GetChild(kList) == &list)
    {
        m_pList = &list;
        list.SetWndBackColor(0x60000000u);
        list.SetTextColor(list.GetTxtColor(), 0xFF80C000u);
        list.SetKeenColor(0xFFC08000u);
        list.AttachListBoxEvent(this);
    }
    m_bCreated = 1;
    return 1;
}

std::u16string CNUIAppellationList::TitleName(uint32_t id) const
{
    for (const SCorpsTitle& t : m_Titles)
        if (t.id == id) return t.name;
    return {};
}

int CNUIAppellationList::GetSelected() const
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    return row >= 0 && row < static_cast<int>(m_Titles.size()) ? row : -1;
}

void CNUIAppellationList::ShowEditButtons(int shown)
{
    for (int id : {kNew, kRename, kDelete})
        if (CUIWndBase* button = GetChild(id))
        {
            button->SetRenderState(shown);
            button->SetWindowActive(shown);
        }
}

void CNUIAppellationList::SetEditButtonsActive(int active)
{
    for (int id : {kNew, kRename, kDelete}) GetButton(static_cast<DWORD>(id)).SetWindowActive(active);
}

void CNUIAppellationList::SetSelectable(int active)
{
    GetButton(kOK).SetWindowActive(active);
    if (m_pList) m_pList->SetWindowActive(active);
}

void CNUIAppellationList::Open(int mode, const uint32_t* memberId)
{
    m_nMode = mode;
    if (mode == 0)
    {
        ShowEditButtons(1);
        SetSelectable(1);
    }
    else
    {
        m_bHasMember = memberId ? 1 : 0;
        m_dwMember = memberId ? *memberId : 0;
        int row = -1;
        CNUICorps* corps = CNUICorps::GetInstance();
        if (const SCorpsMember* m = corps && memberId ? corps->FindMember(*memberId) : nullptr)
            for (size_t i = 0; i < m_Titles.size(); ++i)
                if (m_Titles[i].id == m->title)
                {
                    row = static_cast<int>(i);
                    break;
                }
        if (m_pList) m_pList->SetCurSel(row);
        ShowEditButtons(0);
        SetSelectable(m_bBusy ? 0 : 1);
    }
    ShowWindow(1);
}

void CNUIAppellationList::ChangeSelect(DWORD, int previous, int current)
{
    if (current == -1 && m_pList) m_pList->SetCurSel(previous);
    GetButton(kOK).SetWindowActive(GetSelected() >= 0 ? 1 : 0);
}

void CNUIAppellationList::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (child >= 0) OnChildClick(child);
}

void CNUIAppellationList::OpenInput(const char16_t* text, int operation)
{
    CNUIInputBox* input = CNUIInputBox::GetInstance();
    if (!input) return;
    input->Open(CaptionText(kCaptionTitleAsk, u"请您输入新的职称"), text, 8);
    input->SetOkCallback(new (std::nothrow)
                             CCtrlMessageBoxMessage_0<CNUIAppellationList>(this, &CNUIAppellationList::SendTitleEdit));
    m_nPending = operation;
}

void CNUIAppellationList::OnChildClick(int id)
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
            OpenInput(nullptr, 0);
            break;
        case kRename:
            if (GetSelected() >= 0) OpenInput(m_Titles[static_cast<size_t>(GetSelected())].name.c_str(), 1);
            break;
        case kDelete:
            m_nPending = 2;
            SendTitleEdit();
            break;
        default:
            break;
    }
}

void CNUIAppellationList::KeyDown(DWORD key)
{
    if (key == kTitleKeyEnter && GetSelected() >= 0)
        Appoint();
    else if (key == kTitleKeyEscape)
        ShowWindow(0);
}

void CNUIAppellationList::SendTitleEdit()
{
    CNUICorps* corps = CNUICorps::GetInstance();
    if (!corps) return;
    const CNUIInputBox* box = CNUIInputBox::GetInstance();
    const std::u16string input = box && m_nPending != 2 ? box->GetText() : std::u16string();
    const int row = GetSelected();
    const SCorpsTitle* title = row >= 0 ? &m_Titles[static_cast<size_t>(row)] : nullptr;
    uint32_t id = 0xFFFFFFFFu;
    if (m_nPending == 1)
    {
        if (!title || input == title->name) return;
        id = title->id;
    }
    else if (m_nPending == 2)
    {
        if (!title) return;
        id = title->id;
    }
    SetEditButtonsActive(0);
    corps->SendTitleEdit(id, input, static_cast<uint8_t>(m_nPending));
}

void CNUIAppellationList::Appoint()
{
    if (m_nMode == 1)
    {
        const int row = GetSelected();
        if (row < 0) return;
        CNUICorps* corps = CNUICorps::GetInstance();
        const SCorpsMember* m = corps && m_bHasMember ? corps->FindMember(m_dwMember) : nullptr;
        if (m)
        {
            m_dwAppointTitle = m_Titles[static_cast<size_t>(row)].id;
            m_dwAppointMember = m->id;
            corps->SendAppoint(m->id, m->job, m->rights, m_dwAppointTitle, 2);
            m_bBusy = 1;
        }
    }
    ShowWindow(0);
}

void CNUIAppellationList::OnEditResult(int result)
{
    const int op = std::clamp(m_nPending, 0, 2);
    CNUICorps::Ball(std::u16string(TitleEditName(op)) +
                    (result == 0 ? CaptionText(kCaptionEditDone, u"成功") : CaptionText(kCaptionEditFailed, u"失败")));
    SetEditButtonsActive(1);
}

void CNUIAppellationList::OnTitleChanged(const uint8_t* record, int length)
{
    if (!record || length < 33) return;
    const uint32_t id = CorpsU32(record + 8);
    const std::u16string name = CorpsWideField(record + 12, 10);
    auto it = std::find_if(m_Titles.begin(), m_Titles.end(), [id](const SCorpsTitle& t) { return t.id == id; });
    const int at = static_cast<int>(it - m_Titles.begin());
    if (record[32] == 0)
    {
        m_Titles.push_back({id, name});
        if (m_pList) m_pList->AddString(name.c_str());
    }
    else if (record[32] == 1 && it != m_Titles.end())
    {
        it->name = name;
        if (m_pList) m_pList->SetString(at, name.c_str());
    }
    else if (record[32] == 2 && it != m_Titles.end())
    {
        m_Titles.erase(it);
        if (m_pList) m_pList->DelString(at);
    }
    if (CNUICorps* corps = CNUICorps::GetInstance()) corps->RefreshMemberPage();
}

void CNUIAppellationList::OnAppointResult(int success)
{
    SetSelectable(1);
    m_bBusy = 0;
    CNUICorps* corps = CNUICorps::GetInstance();
    // The title and member of the request answered: the selection may have moved since.
    SCorpsMember* target = corps ? corps->FindMember(m_dwAppointMember) : nullptr;
    if (!success || !target) return;
    const uint32_t title = m_dwAppointTitle;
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
    if (!m_pList) return;
    m_pList->Empty();
    for (const SCorpsTitle& t : m_Titles) m_pList->AddString(t.name.c_str());
}

void CNUIAppellationList::Clear()
{
    m_Titles.clear();
    if (m_pList) m_pList->Empty();
}
