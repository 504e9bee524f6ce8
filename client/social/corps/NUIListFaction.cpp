#include "client/social/corps/NUIListFaction.h"

#include <cstring>

#include "client/common/ClientAccessors.h"
#include "client/items/tooltips/ItemColors.h"
#include "client/social/corps/CorpsText.h"
#include "client/social/corps/NUICorps.h"
#include "client/social/corps/NUICreateFaction.h"
#include "objects/playerdata/PlayerData.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/controls/UICtrlButton.h"
#include "ui/controls/UICtrlLabel.h"
#include "win32/clock.h"

int CNUIListFaction::Create()
{
    if (IsBuild() && GetChildNumb() > 0) return 1;
    if (!InitUIWindow("ListFactionDlg") || GetChildNumb() <= 35) return 0;
    SetWindowPosition(UI_WNDPOS_CENTER);
    SetScreenMoveRange();
    CUICtrlListBox& list = GetListBox(kList);
    if (GetChild(kList) == &list)
    {
        m_pList = &list;
        list.SetWndBackColor(0xFF000000u);
        list.AttachListBoxEvent(this);
    }
    GetButton(kCreate).SetCaption(CorpsText(11006).c_str());
    GetButton(kApply).SetCaption(CorpsText(11026).c_str());
    const int labels[4] = {20, 22, 21, 35};
    for (int k = 0; k < 4; ++k) GetLabel(static_cast<DWORD>(labels[k])).SetCaption(CorpsText(11027 + k).c_str());
    GetLabel(25).SetCaption(CorpsText(18448).c_str());
    GetLabel(31).SetCaption(u"");
    GetLabel(27).SetCaptionStyle(0);
    return 1;
}

int CNUIListFaction::GetSelected() const
{
    return m_pList ? m_pList->GetCurSel() : -1;
}

void CNUIListFaction::ShowWindow(int show)
{
    if (show) RequestList();
    m_bShown = show ? 1 : 0;
    CUIWndDialog::ShowWindow(m_bShown);
}

void CNUIListFaction::RequestList()
{
    const DWORD now = GetTickCount();
    if (m_bRequested && now - m_dwLastRequest < 5000) return;
    const CNUICorps* corps = CNUICorps::GetInstance();
    const uint16_t key = corps ? corps->GetListKey() : 0;
    uint8_t body[2];
    CorpsPutU16(body, key);
    CNUICorps::Send(3, body, sizeof body);
    m_dwLastRequest = now;
    m_bRequested = 1;
}

void CNUIListFaction::AddEntry(const uint8_t* entry)
{
    if (!entry) return;
    SEntry e;
    std::memcpy(e.data(), entry, e.size());
    m_Entries.push_back(e);
    m_bListChanged = 1;
}

void CNUIListFaction::ClearList()
{
    m_Entries.clear();
    if (m_pList) m_pList->Empty();
}

void CNUIListFaction::RefreshList()
{
    if (m_pList)
    {
        m_pList->Empty();
        for (const SEntry& e : m_Entries) m_pList->AddString(CorpsWideField(e.data() + 4, 20).c_str());
    }
    if (!m_Entries.empty())
    {
        ShowDetails(0);
        if (m_pList) m_pList->SetCurSel(0);
    }
    m_bListChanged = 0;
}

void CNUIListFaction::ShowDetails(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Entries.size())) return;
    const uint8_t* e = m_Entries[static_cast<size_t>(index)].data();
    // The corps and its leader by name: their ids mean nothing to a person.
    GetLabel(23).SetCaption(CorpsWideField(e + 4, 20).c_str());
    GetLabel(24).SetCaption(CorpsWideField(e + 48, 20).c_str());
    int64_t founded = 0;
    std::memcpy(&founded, e + 88, 8);
    int year = 0, month = 0, day = 0;
    CorpsDate(founded, year, month, day);
    GetLabel(32).SetCaption(CorpsFormat(CorpsText(1848), {int64_t{year}, int64_t{month}, int64_t{day}}).c_str());
    const char16_t* group = GetCharGroupText(CorpsU16(e + 98));
    GetLabel(26).SetCaption(group ? group : u"");
}

void CNUIListFaction::ChangeSelect(DWORD, int previous, int current)
{
    if (current == -1 && m_pList) m_pList->SetCurSel(previous);
    ShowDetails(GetSelected());
}

void CNUIListFaction::Click(DWORD button, LONG x, LONG y)
{
    CUIWndDialog::Click(button, x, y);
    const int child = GetActiveChildWndIndex();
    if (button == 1 && child >= 0) OnChildClick(child);
}

void CNUIListFaction::OnChildClick(int id)
{
    if (!IsShown()) return;
    if (id == 0)
        ShowWindow(0);
    else if (id == kCreate)
    {
        CNUICreateFaction* create = CNUICreateFaction::GetInstance();
        if (create && create->CanCreateCorps(1))
        {
            ShowWindow(0);
            create->ShowWindow(1);
        }
    }
    else if (id == kApply)
    {
        CPlayerData* data = CPlayerData::GetPlayerData();
        CSceneObj* player = GetLocalPlayer();
        const int row = GetSelected();
        if (row < 0 || row >= static_cast<int>(m_Entries.size()) || !data || !player) return;
        uint8_t record[53] = {};
        CorpsPutU32(record + 4, CorpsU32(m_Entries[static_cast<size_t>(row)].data()));
        CorpsPutU32(record + 8, static_cast<uint32_t>(data->GetGlobleID()));
        const char16_t* name = player->GetNameText();
        CorpsPutWide(record + 12, 20, name ? name : u"");
        CNUICorps::Send(1000, record, sizeof record);
        m_nApplied = row;
    }
}

void CNUIListFaction::UpdateOwnCorps(const SOwnFactionInfo& info)
{
    if (GetChildNumb() <= kApply) return;
    const int active = info.byTrue == 0 ? 1 : 0;
    GetButton(kCreate).SetWindowActive(active);
    GetButton(kApply).SetWindowActive(active);
}

const uint8_t* CNUIListFaction::GetAppliedEntry() const
{
    if (m_nApplied < 0 || m_nApplied >= static_cast<int>(m_Entries.size())) return nullptr;
    return m_Entries[static_cast<size_t>(m_nApplied)].data();
}
