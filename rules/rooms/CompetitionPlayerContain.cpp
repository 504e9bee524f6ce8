#include "rules/rooms/CompetitionPlayerContain.h"

#include <algorithm>

#include "base/math/TruncToInt.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/functions/KVFunc_FightFormula.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/SkillRows.h"
#include "rules/rooms/KVRoom.h"

namespace
{
constexpr WORD kMsgTeamVipBuff = 1084;

// Scene ID -> team index -> the VIP's competitor ID.
std::map<int, std::map<int, int>> g_CompetitionTeamVip;

CKVPlayer* ContainRecordPlayer(const CCompetitionMng::CCompetitionPlayerInfo* record)
{
    return record ? CKVOperatorMng::GetPlayerByCRID(record->GetObjectID()) : nullptr;
}

// The VIP buff on (skill ID) or off (the ID negated) for the player.
void SendTeamVipBuff(CKVPlayer* player, bool on)
{
    CKVSkillNewMng* skills = CKVSkillNewMng::m_pKVSkillNewMng;
    CKVNewSkill* skill =
        skills ? skills->GetSkillByExcelID(static_cast<DWORD>(sFormulaParamenter_SSK_CompetitionTeamVip)) : nullptr;
    if (!player || !skill) return;
    int words[6] = {on ? skill->ID() : -skill->ID(), 0, player->ID(), player->ID(), -1, -1};
    SendHostMessage(kMsgTeamVipBuff, words, 6, player->IDNet());
}
}  // namespace

// ---- one competitor's data ----

CCompetitionPlayerData::CCompetitionPlayerData(Record* record) : m_pPlayer(record)
{
    if (const CKVPlayer* player = ContainRecordPlayer(record)) m_n64Exp = static_cast<uint64_t>(player->GetExp());
}

CKVPlayer* CCompetitionPlayerData::GetKVPlayer() const
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    return mng && m_pPlayer ? mng->FindKVPlayer(m_pPlayer->ID()) : nullptr;
}

// ---- a team ----

bool CCompetitionPlayerTeam::IsLiving(const CCompetitionPlayerData& data)
{
    const CCompetitionMng::CCompetitionPlayerInfo* record = data.GetPlayer();
    if (!record || record->IsSubstitute()) return false;
    const CKVPlayer* player = ContainRecordPlayer(record);
    if (!player) return true;
    int scene = -1;
    float x = 0, y = 0, z = 0;
    data.GetJumpPosition(scene, x, y, z);
    return !player->IsDead() && player->GetSceneID() == scene;
}

bool CCompetitionPlayerTeam::IsListedLiving(const CCompetitionPlayerData& data)
{
    return ContainRecordPlayer(data.GetPlayer()) && IsLiving(data);
}

void CCompetitionPlayerTeam::SetJumpPosition(int sceneID, float x, float y, float z)
{
    for (CCompetitionPlayerData& data : m_Data) data.SetJumpPosition(sceneID, x, y, z);
}

unsigned CCompetitionPlayerTeam::PlayerNumberLiving() const
{
    return static_cast<unsigned>(std::count_if(m_Data.begin(), m_Data.end(), IsLiving));
}

void CCompetitionPlayerTeam::GetPlayerLiving(std::vector<int>& out) const
{
    out.clear();
    for (const CCompetitionPlayerData& data : m_Data)
        if (IsListedLiving(data)) out.push_back(data.GetPlayer()->ID());
}

void CCompetitionPlayerTeam::DoMark(int a, int b)
{
    for (CCompetitionPlayerData& data : m_Data) data.DoMark(a, b);
}

void CCompetitionPlayerTeam::SetRelation(int other, ENUM_RELATION relation)
{
    if (m_pContain) m_pContain->SetRelation(m_nIndex, other, relation);
}

ENUM_RELATION CCompetitionPlayerTeam::GetRelation(int other) const
{
    return m_pContain ? m_pContain->GetRelation(m_nIndex, other) : RELATION_ENEMY;
}

// ---- the container ----

void CCompetitionPlayerContain::AddPlayer(Record* record)
{
    if (!record) return;
    const int index = record->GetTeam();
    auto it = m_Teams.try_emplace(index, index, this).first;
    std::vector<CCompetitionPlayerData>& data = it->second.Data();
    const bool known = std::any_of(data.begin(), data.end(),
                                   [record](const CCompetitionPlayerData& d)
                                   { return d.GetPlayer() && d.GetPlayer()->ID() == record->ID(); });
    if (!known) data.emplace_back(record);
}

CCompetitionPlayerTeam* CCompetitionPlayerContain::at(int team)
{
    auto it = m_Teams.find(team);
    return it == m_Teams.end() ? nullptr : &it->second;
}

const CCompetitionPlayerTeam* CCompetitionPlayerContain::at(int team) const
{
    auto it = m_Teams.find(team);
    return it == m_Teams.end() ? nullptr : &it->second;
}

bool CCompetitionPlayerContain::FindPlayerPositionByID(int id, int& team, unsigned& position) const
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    const Record* record = mng ? mng->FindPlayer(id) : nullptr;
    if (!record) return false;
    const CCompetitionPlayerTeam* own = at(record->GetTeam());
    if (!own) return false;
    const std::vector<CCompetitionPlayerData>& data = own->Data();
    for (size_t i = 0; i < data.size(); ++i)
        if (data[i].GetPlayer() && data[i].GetPlayer()->ID() == id)
        {
            team = own->Index();
            position = static_cast<unsigned>(i);
            return true;
        }
    return false;
}

bool CCompetitionPlayerContain::FindPlayerPositionByPtr(const CKVPlayer* player, int& team, unsigned& position) const
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!player || !mng) return false;
    return FindPlayerPositionByID(mng->GetPlayerIDByKVID(player->ID()), team, position);
}

CCompetitionPlayerData* CCompetitionPlayerContain::GetPlayerData(int id)
{
    int team = 0;
    unsigned position = 0;
    if (!FindPlayerPositionByID(id, team, position)) return nullptr;
    return &at(team)->Data()[position];
}

unsigned CCompetitionPlayerContain::PlayerNumber() const
{
    unsigned count = 0;
    for (const auto& team : m_Teams) count += static_cast<unsigned>(team.second.Data().size());
    return count;
}

unsigned CCompetitionPlayerContain::PlayerNumberLiving() const
{
    unsigned count = 0;
    for (const auto& team : m_Teams) count += team.second.PlayerNumberLiving();
    return count;
}

unsigned CCompetitionPlayerContain::PlayerNumberLiving(int team) const
{
    const CCompetitionPlayerTeam* found = at(team);
    return found ? found->PlayerNumberLiving() : 0;
}

void CCompetitionPlayerContain::GetPlayerLiving(std::vector<int>& out) const
{
    out.clear();
    std::vector<int> one;
    for (const auto& team : m_Teams)
    {
        team.second.GetPlayerLiving(one);
        out.insert(out.end(), one.begin(), one.end());
    }
}

ENUM_RELATION CCompetitionPlayerContain::GetRelation(int a, int b) const
{
    auto row = m_Relations.find(a);
    if (row != m_Relations.end())
    {
        auto cell = row->second.find(b);
        if (cell != row->second.end()) return cell->second;
    }
    return a == b ? RELATION_FRIEND : m_eDefaultRelation;
}

void CCompetitionPlayerContain::CptMark()
{
    struct STeamSums
    {
        int32_t strength = 0;
        int32_t experience = 0;
        int32_t outcome = 0;
        int32_t rate = 0;
    };
    std::map<int, STeamSums> sums;
    const int teams = static_cast<int>(m_Teams.size());
    int64_t total = 0;
    for (const auto& team : m_Teams)
    {
        STeamSums& s = sums[team.first];
        double strength = 0.0;
        uint32_t experience = 0;
        for (const CCompetitionPlayerData& data : team.second.Data())
        {
            if (data.GetPlayer()) strength += KVF_Fight_Calc_PKExpCoeff(data.GetPlayer()->GetInfo().Level());
            experience +=
                static_cast<uint32_t>(KVF_Attrib_Calc_ReliveCostExp(static_cast<int64_t>(data.GetPlayerExp())));
            s.outcome += data.GetMark().first;
        }
        s.strength = TruncToInt32(strength);
        s.experience = static_cast<int32_t>(experience);
        if (team.first >= 0 && team.first <= 15) total += s.strength;
    }
    for (auto& entry : sums)
    {
        STeamSums& s = entry.second;
        if (s.strength == 0) continue;
        const double bonus = s.outcome < 0 ? -2.0 : (s.outcome == 0 ? -1.0 : 0.0);
        // With one team there is nobody to measure against: the strength term counts 0.
        const double term =
            teams > 1 ? static_cast<double>(total - s.strength) / ((teams - 1) * static_cast<double>(s.strength)) : 0.0;
        s.rate = TruncToInt32((term + bonus) * m_nBaseMarkRate);
    }
    for (auto& team : m_Teams)
    {
        const STeamSums& s = sums[team.first];
        const double size = static_cast<double>(team.second.Data().size());
        for (CCompetitionPlayerData& data : team.second.Data())
        {
            Record* record = data.GetPlayer();
            if (!record) continue;
            const int32_t own =
                static_cast<int32_t>(KVF_Attrib_Calc_ReliveCostExp(static_cast<int64_t>(data.GetPlayerExp())));
            // Without experience in the team every member has an equal share.
            const double share = s.experience != 0 ? static_cast<double>(own) / s.experience : 1.0 / size;
            const int points = TruncToInt32(share * s.rate + data.GetMark().second / size);
            record->AddResult(data.GetMark().first, points);
        }
    }
}

// ---- free functions ----

int GetCompetitionModel(const CKVRoom* room)
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!mng || !room) return -1;
    CCompetitionMng::CCompetitionSceneInfo* scene = mng->FindScene(room->GetInt(1));
    return scene ? static_cast<int>(scene->GetPlayerContain().GetCompetitionModel()) : -1;
}

void CreateCompetitionVip(int sceneID, CCompetitionPlayerContain& contain)
{
    std::map<int, int>& vips = g_CompetitionTeamVip[sceneID];
    vips.clear();
    for (auto& team : contain.Teams())
    {
        for (const CCompetitionPlayerData& data : team.second.Data())
        {
            if (!data.GetPlayer()) continue;
            vips[team.first] = data.GetPlayer()->ID();
            SendTeamVipBuff(data.GetKVPlayer(), true);
            break;
        }
    }
}

void ClearCompetitionVip(int sceneID)
{
    auto it = g_CompetitionTeamVip.find(sceneID);
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (it == g_CompetitionTeamVip.end() || !mng) return;
    for (const auto& vip : it->second)
        if (mng->FindPlayer(vip.second)) SendTeamVipBuff(mng->FindKVPlayer(vip.second), false);
}

int GetCompetitionTeamVipID(int sceneID, int team)
{
    auto scene = g_CompetitionTeamVip.find(sceneID);
    if (scene == g_CompetitionTeamVip.end()) return -1;
    auto vip = scene->second.find(team);
    return vip == scene->second.end() ? -1 : vip->second;
}

bool IfHaveTeamHaveVip(int sceneID, int team)
{
    const int id = GetCompetitionTeamVipID(sceneID, team);
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (id == -1 || !mng) return false;
    CCompetitionMng::CCompetitionSceneInfo* scene = mng->FindScene(sceneID);
    if (!scene) return false;
    const CCompetitionPlayerTeam* found = scene->GetPlayerContain().at(team);
    if (!found) return false;
    for (const CCompetitionPlayerData& data : found->Data())
        if (data.GetPlayer() && data.GetPlayer()->ID() == id) return !data.GetPlayer()->IsSubstitute();
    return false;
}

CKVPlayer* GetCompetitionTeamVipKVPlayer(int sceneID, int team)
{
    const int id = GetCompetitionTeamVipID(sceneID, team);
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    return id >= 0 && mng ? mng->FindKVPlayer(id) : nullptr;
}

bool IfPlayerIsTeamVip(const CKVPlayer* player)
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!player || !mng) return false;
    const CCompetitionMng::CCompetitionPlayerInfo* record = mng->FindPlayer(mng->GetPlayerIDByKVID(player->ID()));
    if (!record) return false;
    return GetCompetitionTeamVipID(player->GetInt(1), record->GetTeam()) == record->ID();
}
