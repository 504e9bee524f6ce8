#include "client/social/NUICreateFaction.h"

#include "client/common/ClientAccessors.h"
#include "client/hud/NUITeammate.h"
#include "client/modules/CreateNameFilter.h"
#include "client/social/CorpsText.h"
#include "client/social/NUICorps.h"
#include "client/social/NUIListFaction.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/FormulaParameter.h"
#include "system/sceneobj/SceneObj.h"

int CNUICreateFaction::Create()
{
    m_wIcon = 0;
    m_strName.clear();
    return 1;
}

void CNUICreateFaction::ClealLogicData()
{
    m_bCreateActive = 1;
}

void CNUICreateFaction::Box(const std::u16string& text)
{
    m_strLastBox = text;
    Record("MessageBox", text.c_str());
    ShowMessageBox(text.c_str());
}

int CNUICreateFaction::CanCreateCorps(int show)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data || !GetLocalPlayer()) return 0;
    auto refuse = [&](const std::u16string& text)
    {
        if (show) Box(text);
        return 0;
    };
    const CNUICorps* corps = CNUICorps::GetInstance();
    if (corps && corps->GetOwnInfo().dwFactionID != 0xFFFFFFFFu)
        return refuse(CorpsFormat(CorpsText(26601), {int64_t{corps->GetOwnInfo().dwFactionID}}));
    const CNUITeammate* team = CNUITeammate::GetInstance();
    const int members = team ? team->GetMemberCount() : 0;
    if (members <= 0) return refuse(CorpsText(26597));
    if (members < 4) return refuse(CorpsText(26598));
    if (gFormulaParaSet.CreateFactionNeedItemID != -1 && data->GetNumbFactionItem() > 0) return 1;
    if (data->GetLevel() < gFormulaParaSet.CreateFactionNeedLevel)
        return refuse(CorpsFormat(CorpsText(26599), {int64_t{gFormulaParaSet.CreateFactionNeedLevel}}));
    if (static_cast<int64_t>(data->GetMoney()) < gFormulaParaSet.CreateFactionNeedMoney)
        return refuse(CorpsFormat(CorpsText(26600), {int64_t{gFormulaParaSet.CreateFactionNeedMoney}}));
    return 1;
}

void CNUICreateFaction::Click(int id)
{
    if (id == 0)
    {
        ShowWindow(0);
        if (CNUIListFaction* list = CNUIListFaction::GetInstance()) list->ShowWindow(1);
    }
    else if (id == kCreate)
    {
        SendCreate();
        ShowWindow(0);
    }
    else if (id == kNextIcon)
        m_wIcon = static_cast<uint16_t>(m_wIcon >= 4 ? 0 : m_wIcon + 1);
    else if (id == kPrevIcon)
        m_wIcon = static_cast<uint16_t>(m_wIcon == 0 ? 4 : m_wIcon - 1);
}

void CNUICreateFaction::SendCreate()
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    CSceneObj* player = GetLocalPlayer();
    if (!data || !player || !CanCreateCorps(1)) return;
    if (m_strName.empty())
    {
        Box(CorpsText(26602));
        return;
    }
    if (CheckForbiddenWords(m_strName.c_str(), 0))
    {
        Box(CorpsText(26603));
        return;
    }
    if (m_strName.size() >= 20)
    {
        Box(CorpsFormat(CorpsText(26604), {int64_t{20}}));
        return;
    }
    uint8_t record[102] = {};
    CorpsPutWide(record + 4, 20, m_strName);
    CorpsPutU32(record + 44, static_cast<uint32_t>(data->GetGlobleID()));
    CorpsPutU16(record + 48, m_wIcon);
    const char16_t* name = player->GetNameText();
    CorpsPutWide(record + 54, 20, name ? name : u"");
    CNUICorps::Send(0, record, sizeof record);
}
