#include "client/social/NUIListFaction.h"

#include <cstring>

#include "client/common/ClientAccessors.h"
#include "client/hud/ItemColors.h"
#include "client/social/CorpsText.h"
#include "client/social/NUICorps.h"
#include "client/social/NUICreateFaction.h"
#include "objects/playerdata/PlayerData.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/clock.h"

int CNUIListFaction::Create()
{
    m_Labels[31].clear();
    return 1;
}

void CNUIListFaction::ShowWindow(int show)
{
    if (show) RequestList();
    CDlgCallLog::ShowWindow(show);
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
    m_Rows.clear();
    m_nSelected = -1;
}

void CNUIListFaction::RefreshList()
{
    m_Rows.clear();
    for (const SEntry& e : m_Entries) m_Rows.push_back(CorpsWideField(e.data() + 4, 20));
    if (!m_Entries.empty())
    {
        ShowDetails(0);
        m_nSelected = 0;
    }
    m_bListChanged = 0;
}

void CNUIListFaction::ShowDetails(int index)
{
    if (index < 0 || index >= static_cast<int>(m_Entries.size())) return;
    const uint8_t* e = m_Entries[static_cast<size_t>(index)].data();
    m_Labels[23] = CorpsFormat(u"%u/%s", {int64_t{CorpsU32(e)}, CorpsWideField(e + 4, 20)});
    m_Labels[24] = CorpsFormat(u"%u/%s", {int64_t{CorpsU32(e + 44)}, CorpsWideField(e + 48, 20)});
    int64_t founded = 0;
    std::memcpy(&founded, e + 88, 8);
    int year = 0, month = 0, day = 0;
    CorpsDate(founded, year, month, day);
    m_Labels[32] = CorpsFormat(CorpsText(1848), {int64_t{year}, int64_t{month}, int64_t{day}});
    const char16_t* group = GetCharGroupText(CorpsU16(e + 98));
    m_Labels[26] = group ? group : u"";
}

std::u16string CNUIListFaction::Label(int id) const
{
    auto it = m_Labels.find(id);
    return it == m_Labels.end() ? std::u16string() : it->second;
}

void CNUIListFaction::ChangeSelect(int row)
{
    if (row >= 0 && row < static_cast<int>(m_Entries.size())) m_nSelected = row;
    ShowDetails(m_nSelected);
}

void CNUIListFaction::Click(int id)
{
    if (!IsShown()) return;
    if (id == 0)
        ShowWindow(0);
    else if (id == kCreate && m_bCreateActive)
    {
        CNUICreateFaction* create = CNUICreateFaction::GetInstance();
        if (create && create->CanCreateCorps(1))
        {
            ShowWindow(0);
            create->ShowWindow(1);
        }
    }
    else if (id == kApply && m_bApplyActive)
    {
        CPlayerData* data = CPlayerData::GetPlayerData();
        CSceneObj* player = GetLocalPlayer();
        if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_Entries.size()) || !data || !player) return;
        uint8_t record[53] = {};
        CorpsPutU32(record + 4, CorpsU32(m_Entries[static_cast<size_t>(m_nSelected)].data()));
        CorpsPutU32(record + 8, static_cast<uint32_t>(data->GetGlobleID()));
        const char16_t* name = player->GetNameText();
        CorpsPutWide(record + 12, 20, name ? name : u"");
        CNUICorps::Send(1000, record, sizeof record);
        m_nApplied = m_nSelected;
    }
}

void CNUIListFaction::UpdateOwnCorps(const SOwnFactionInfo& info)
{
    m_bCreateActive = info.byTrue == 0 ? 1 : 0;
    m_bApplyActive = m_bCreateActive;
}

const uint8_t* CNUIListFaction::GetAppliedEntry() const
{
    if (m_nApplied < 0 || m_nApplied >= static_cast<int>(m_Entries.size())) return nullptr;
    return m_Entries[static_cast<size_t>(m_nApplied)].data();
}
