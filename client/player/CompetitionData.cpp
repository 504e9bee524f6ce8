#include "client/player/CompetitionData.h"

#include <cstring>
#include <utility>

#include "base/math/TruncToInt.h"
#include "base/scene/SceneLib.h"
#include "base/tables/ExcelTableMng.h"
#include "client/common/ClientAccessors.h"
#include "client/hud/team/NUICompetition.h"
#include "client/hud/team/NUIPKPrepare.h"
#include "client/hud/team/NUIPKState.h"
#include "objects/playerdata/PlayerData.h"
#include "rules/data/ExcelTextTableType.h"
#include "system/core/SysGlobals.h"
#include "system/scene/SectionLib.h"
#include "system/sceneobj/SceneObj.h"
#include "ui/core/ScreenMsg.h"

namespace
{
// Copies n units of a wide name from unaligned bytes, cut to fit and terminated.
void TakeCompetitionName(const uint8_t* from, uint32_t units, char16_t* out, int capacity)
{
    uint32_t n = 0;
    for (; n < units && n < static_cast<uint32_t>(capacity - 1); ++n)
    {
        uint16_t unit = 0;
        std::memcpy(&unit, from + 2 * n, sizeof(unit));
        out[n] = static_cast<char16_t>(unit);
    }
    for (; n < static_cast<uint32_t>(capacity); ++n) out[n] = 0;
}

bool SameCompetitionName(const char16_t* a, const char16_t* b)
{
    if (!a || !b) return false;
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

const char16_t* LocalUnitName()
{
    CSceneObj* player = GetLocalPlayer();
    return player ? player->GetNameText() : nullptr;
}

int CompetitionCell(CExcelTableMng& table, int row, int col)
{
    int value = -1;
    table.Get(row, col, value, -1);
    return value;
}

bool PrepareShowsTeam(uint32_t teamID)
{
    CNUIPKPrepare* prepare = CNUIPKPrepare::GetInstance();
    return prepare && prepare->IsShown() && prepare->GetTeamID() == teamID;
}

void RebuildTeamPage()
{
    CNUICompetition* window = CNUICompetition::GetInstance();
    if (window && window->GetPage() == 0) window->Refresh();
}
}  // namespace

CCompetitionData::CCompetitionData()
{
    for (int r = 0; r < kTeams; ++r)
        for (int c = 0; c < kTeams; ++c) m_Relations[r][c] = r == c ? 1 : 2;
}

void CCompetitionData::LoadScenes(CExcelTableMng* table)
{
    m_Scenes.clear();
    if (!table || !table->IsLoaded()) return;
    for (DWORD row = 0; row < table->GetNumItems(); ++row)
    {
        const int r = static_cast<int>(row);
        SCompetitionScene scene;
        scene.dwSceneID = static_cast<uint32_t>(CompetitionCell(*table, r, 0));
        scene.dwNameTextID = static_cast<uint32_t>(CompetitionCell(*table, r, 1));
        scene.dwColumn2 = static_cast<uint32_t>(CompetitionCell(*table, r, 2));
        scene.dwColumn47 = static_cast<uint32_t>(CompetitionCell(*table, r, 47));
        scene.dwColumn48 = static_cast<uint32_t>(CompetitionCell(*table, r, 48));
        for (int k = 0; k < SCompetitionScene::kMaxStartPoints; ++k)
        {
            if (CompetitionCell(*table, r, 5 * k + 7) == -1) continue;
            const uint32_t at = scene.dwStartPointCount++;
            scene.dwSlot[at] = static_cast<uint32_t>(k);
            for (int f = 0; f < 5; ++f)
                scene.dwStartPoint[f][at] = static_cast<uint32_t>(CompetitionCell(*table, r, 5 * k + 7 + f));
        }
        const auto named = static_cast<uint32_t>(CompetitionCell(*table, r, 3));
        SetSectionPos(scene, named, SectionOfScene(named));
        m_Scenes.push_back(scene);
    }
}

SSectionItem* CCompetitionData::SectionOfScene(uint32_t sceneID)
{
    const SSceneAttrib* attrib = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(sceneID) : nullptr;
    return attrib && g_pSectionLib ? g_pSectionLib->GetSectionItem(attrib->m_dwSectionID) : nullptr;
}

void CCompetitionData::SetSectionPos(SCompetitionScene& scene, uint32_t sceneID, const SSectionItem* section)
{
    float x = 0.0f;
    float y = 0.0f;
    DWORD index = 0;
    if (!section || !section->GetSectionPosFromScene(sceneID, 0.0f, 0.0f, x, y, index)) return;
    scene.nSectionPos[0] = TruncToInt32(x);
    scene.nSectionPos[1] = TruncToInt32(y);
}

const SCompetitionScene* CCompetitionData::FindScene(uint32_t sceneID) const
{
    for (const SCompetitionScene& scene : m_Scenes)
        if (scene.dwSceneID == sceneID) return &scene;
    return nullptr;
}

SCompetitionTeam* CCompetitionData::FindTeam(uint32_t teamID)
{
    for (SCompetitionTeam& team : m_Teams)
        if (team.dwTeamID == teamID) return &team;
    return nullptr;
}

SCompetitionPlayer* CCompetitionData::FindLocalPlayer()
{
    const char16_t* name = LocalUnitName();
    return name ? FindPlayerByName(name) : nullptr;
}

SCompetitionPlayer* CCompetitionData::FindPlayerByName(const char16_t* name)
{
    for (SCompetitionPlayer& player : m_Players)
        if (SameCompetitionName(player.szName, name)) return &player;
    return nullptr;
}

SCompetitionWeekPoint* CCompetitionData::FindLocalWeekInfo(uint32_t weekday)
{
    CPlayerData* data = CPlayerData::GetPlayerData();
    if (!data) return nullptr;
    const uint32_t id = static_cast<uint32_t>(data->GetGlobleID());
    for (SCompetitionWeekPoint& week : m_WeekPoints)
        if (week.dwWeekday == weekday && week.dwGlobalID == id) return &week;
    return nullptr;
}

bool CCompetitionData::IsWaitingState(const SCompetitionPlayer& player)
{
    return player.State() >= 2 && player.State() <= 5;
}

bool CCompetitionData::IsFightingState(const SCompetitionPlayer& player)
{
    return player.State() >= 6 && player.State() <= 9;
}

int CCompetitionData::GetTeamRelation(const SCompetitionPlayer& a, const SCompetitionPlayer& b) const
{
    return m_Relations[a.TeamIndex() & 7][b.TeamIndex() & 7];
}

void CCompetitionData::ClearPlayers()
{
    std::vector<SCompetitionPlayer>().swap(m_Players);
    m_bLocalFight = 0;
}

void CCompetitionData::ClearTeams()
{
    m_Teams.clear();
}

void CCompetitionData::Reset()
{
    ClearTeams();
    ClearPlayers();
    m_WeekPoints.clear();
    m_LocalFight = SCompetitionPlayer();
    for (int r = 0; r < kTeams; ++r)
        for (int c = 0; c < kTeams; ++c) m_Relations[r][c] = r == c ? 1 : 2;
}

int CCompetitionData::UpdateTeam(const uint8_t* data, int length)
{
    if (!data || length < SCompetitionTeam::kHeadBytes) return 0;
    SCompetitionTeam team;
    std::memcpy(static_cast<void*>(&team), data, SCompetitionTeam::kHeadBytes);
    const int bytes = SCompetitionTeam::kHeadBytes + 2 * static_cast<int>(team.NameLength());
    if (bytes > length) return 0;
    TakeCompetitionName(data + SCompetitionTeam::kHeadBytes, team.NameLength(), team.szName,
                        SCompetitionTeam::kNameUnits);
    if (SCompetitionTeam* held = FindTeam(team.dwTeamID))
        *held = team;
    else
        m_Teams.push_back(team);
    if (PrepareShowsTeam(team.dwTeamID))
    {
        CNUIPKPrepare::GetInstance()->LoadRoom();
        CNUIPKPrepare::GetInstance()->RefreshTeamList();
    }
    RebuildTeamPage();
    return bytes;
}

void CCompetitionData::RemoveTeam(uint32_t teamID)
{
    SCompetitionTeam* team = FindTeam(teamID);
    if (!team) return;
    if (PrepareShowsTeam(teamID)) CNUIPKPrepare::GetInstance()->ShowWindow(0);
    m_Teams.erase(m_Teams.begin() + (team - m_Teams.data()));
    CNUICompetition* window = CNUICompetition::GetInstance();
    if (!window) return;
    if (window->GetPage() == 0) window->Refresh();
    if (!window->IsShown() && !m_Teams.empty()) window->ShowWindow(1);
}

int CCompetitionData::UpdatePlayer(const uint8_t* data, int length)
{
    if (!data || length < SCompetitionPlayer::kHeadBytes) return 0;
    SCompetitionPlayer record;
    std::memcpy(static_cast<void*>(&record), data, SCompetitionPlayer::kHeadBytes);
    const int bytes = SCompetitionPlayer::kHeadBytes + 2 * static_cast<int>(record.NameLength());
    if (bytes > length) return 0;
    TakeCompetitionName(data + SCompetitionPlayer::kHeadBytes, record.NameLength(), record.szName,
                        SCompetitionPlayer::kNameUnits);
    const bool local = SameCompetitionName(record.szName, LocalUnitName());

    bool refreshPrepare = false;
    size_t at = m_Players.size();
    if (SCompetitionPlayer* held = FindPlayerByName(record.szName))
    {
        refreshPrepare = IsWaitingState(*held) && PrepareShowsTeam(held->dwTeamID);
        *held = record;
        at = static_cast<size_t>(held - m_Players.data());
    }
    else
        m_Players.push_back(record);

    if (record.KeepPlace() == 0)
        for (size_t first = 0; first < at; ++first)
            if (m_Players[first].dwTeamID == record.dwTeamID)
            {
                std::swap(m_Players[first], m_Players[at]);
                break;
            }

    CNUIPKPrepare* prepare = CNUIPKPrepare::GetInstance();
    CNUICompetition* window = CNUICompetition::GetInstance();
    CNUIPKState* state = CNUIPKState::GetInstance();
    if (local)
    {
        if (IsWaitingState(record))
        {
            if (prepare)
            {
                prepare->SetRoom(record.dwTeamID);
                prepare->LoadRoom();
                prepare->ShowWindow(1);
            }
            if (window) window->ShowWindow(0);
            if (state) state->ShowWindow(0);
        }
        else if (IsFightingState(record))
        {
            if (!m_bLocalFight)
            {
                m_LocalFight = record;
                m_bLocalFight = 1;
            }
            if (prepare) prepare->ShowWindow(0);
            if (state) state->ShowWindow(1);
        }
        else
        {
            if (prepare) prepare->ShowWindow(0);
            if (state) state->ShowWindow(0);
            if (record.State() == 1 && window) window->ShowWindow(1);
        }
        if (window) window->RefreshPoints();
    }
    if (refreshPrepare || (IsWaitingState(record) && PrepareShowsTeam(record.dwTeamID))) prepare->RefreshTeamList();
    if (window)
    {
        if (window->GetPage() == 0)
            window->Refresh();
        else if (window->GetPage() == 1)
            window->RefreshPlayerList();
    }

    static const char16_t* const kResultTexts[] = {u"竞技结束：胜利", u"竞技结束：败北", u"竞技结束：平局"};
    const uint32_t result = record.Result();
    if (result >= 1 && result <= 3 && CScreenMsg::s_pScreenMsg)
        CScreenMsg::s_pScreenMsg->ShowMessage(0, kResultTexts[result - 1], -1.0f);
    return bytes;
}

void CCompetitionData::RemovePlayer(uint32_t playerID)
{
    for (size_t i = 0; i < m_Players.size(); ++i)
    {
        if (m_Players[i].dwPlayerID != playerID) continue;
        const uint32_t team = m_Players[i].dwTeamID;
        m_Players.erase(m_Players.begin() + static_cast<std::ptrdiff_t>(i));
        if (PrepareShowsTeam(team)) CNUIPKPrepare::GetInstance()->RefreshTeamList();
        CNUICompetition* window = CNUICompetition::GetInstance();
        if (window && window->GetPage() == 1) window->RefreshPlayerList();
        return;
    }
}

int CCompetitionData::UpdateWeekPoints(uint32_t weekday, uint32_t position, const uint8_t* data, int length)
{
    if (!data || length < SCompetitionWeekPoint::kHeadBytes) return 0;
    SCompetitionWeekPoint record;
    std::memcpy(static_cast<void*>(&record), data, SCompetitionWeekPoint::kHeadBytes);
    const int bytes = SCompetitionWeekPoint::kHeadBytes + 2 * static_cast<int>(record.NameLength());
    if (bytes > length) return 0;
    TakeCompetitionName(data + SCompetitionWeekPoint::kHeadBytes, record.NameLength(), record.szName,
                        SCompetitionWeekPoint::kNameUnits);
    record.dwWeekday = weekday;
    record.dwPosition = position;
    SCompetitionWeekPoint* held = nullptr;
    for (SCompetitionWeekPoint& week : m_WeekPoints)
        if (week.dwGlobalID == record.dwGlobalID)
        {
            held = &week;
            break;
        }
    if (held)
        *held = record;
    else
        m_WeekPoints.push_back(record);
    CNUICompetition* window = CNUICompetition::GetInstance();
    if (window && window->GetPage() == 2) window->RefreshList();
    CPlayerData* player = CPlayerData::GetPlayerData();
    if (window && player && record.dwGlobalID == static_cast<uint32_t>(player->GetGlobleID())) window->RefreshPoints();
    return bytes;
}

void CCompetitionData::SetTeamRelations(int count, const uint8_t* bytes, int length)
{
    if (count < 1 || !bytes) return;
    if (count > length) count = length;
    for (int i = 0; i < count; ++i)
    {
        const int row = bytes[i] >> 4;
        const int column = bytes[i] & 0xF;
        if (row >= kTeams || column >= kTeams) continue;
        m_Relations[row][column] = row == column ? 2 : 1;
    }
}

void CCompetitionData::OnTeamsRemoved(uint16_t count, const uint8_t* data, int length)
{
    if (count == 0xFFFF)
    {
        for (size_t i = m_Teams.size(); i-- > 0;) RemoveTeam(m_Teams[i].dwTeamID);
        return;
    }
    for (int i = 0; i < count && data && 4 * (i + 1) <= length; ++i)
    {
        uint32_t id = 0;
        std::memcpy(&id, data + 4 * i, sizeof(id));
        RemoveTeam(id);
    }
}

void CCompetitionData::OnTeamsUpdated(uint16_t count, uint16_t replace, const uint8_t* data, int length)
{
    if (replace == 1) ClearTeams();
    for (int i = 0, at = 0; i < count; ++i)
    {
        const int used = UpdateTeam(data ? data + at : nullptr, length - at);
        if (used == 0) return;
        at += used;
    }
}

void CCompetitionData::OnPlayersNotice(uint16_t p1, uint16_t count, uint16_t kind, const uint8_t* data, int length)
{
    int at = 0;
    for (int i = 0; i < count; ++i)
    {
        const uint8_t* from = data ? data + at : nullptr;
        int used = 0;
        if (kind == 0)
        {
            if (!from || length - at < 4) return;
            uint32_t id = 0;
            std::memcpy(&id, from, sizeof(id));
            RemovePlayer(id);
            used = 4;
        }
        else if (kind == 1)
            used = UpdatePlayer(from, length - at);
        else if (kind == 2)
            used = UpdateWeekPoints(p1, static_cast<uint32_t>(i + 1), from, length - at);
        if (used == 0) return;
        at += used;
    }
}

CCompetitionData& GetCompetitionData()
{
    static CCompetitionData s_Data = []
    {
        CCompetitionData data;
        data.LoadScenes(GetExcelTextTableFromType(ETT_ATHLETICS_SCENE, nullptr));
        return data;
    }();
    return s_Data;
}
