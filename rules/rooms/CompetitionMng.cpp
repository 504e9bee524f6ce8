#include "rules/rooms/CompetitionMng.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/log/ErrorReport.h"
#include "rules/data/formula/FormulaParamGlobals.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CompetitionPlayerContain.h"
#include "win32/clock.h"

using namespace competition;

namespace
{
// The manager's diagnostic buffer, filled with 0xFF bytes when the manager is made.
uint8_t g_CompetitionDiagBuffer[0x28000];

CSortMissionDBMng* CompetitionDB()
{
    CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng;
    return mng ? mng->m_pSortMissionDBMng : nullptr;
}

void CompetitionPack(const CKVPlayer* player, WORD id, WORD p1, WORD p2, WORD p3, const void* data, size_t size)
{
    if (!player || !gpKVCmdCentral) return;
    ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), id, p1, p2, p3, data, static_cast<WORD>(size));
}
}  // namespace

CCompetitionMng* CCompetitionMng::m_pCompetitionMng = nullptr;

bool CCompetitionMng::SStateParam::Int(int32_t& value) const
{
    if (!pData || nSize < 4) return false;
    std::memcpy(&value, pData, 4);
    return true;
}

CCompetitionMng::CLogicTask::CLogicTask(DWORD delaySeconds) : m_dwDueTime(timeGetTime() + delaySeconds * 1000u) {}

CCompetitionMng* CCompetitionMng::CreateCompetitionMng()
{
    if (!m_pCompetitionMng)
    {
        std::memset(g_CompetitionDiagBuffer, 0xFF, sizeof(g_CompetitionDiagBuffer));
        m_pCompetitionMng = new (std::nothrow) CCompetitionMng;
    }
    return m_pCompetitionMng;
}

void CCompetitionMng::DestoryCompetitionMng()
{
    delete m_pCompetitionMng;
    m_pCompetitionMng = nullptr;
}

CCompetitionMng::~CCompetitionMng()
{
    ChangeStateDestory();
    for (auto& task : m_Tasks) delete task.second;
    m_Tasks.clear();
    // The records go without their database step: the operator manager is going too.
    for (auto& player : m_Players) delete player.second;
    m_Players.clear();
}

int CCompetitionMng::ChangeState(int state)
{
    if (state >= CAMPING_WORK && state <= CAMPING_CLOSE)
    {
        m_eState = static_cast<ENUM_CAMPING_STATE>(state);
        return CE_SUCCESS;
    }
    if (state == CAMPING_DESTROY) return ChangeStateDestory();
    return CE_BAD_REQUEST;
}

int CCompetitionMng::ChangeStateDestory()
{
    m_eState = CAMPING_DESTROY;
    while (!m_Rooms.empty())
    {
        CCompetitionRoomInfo* room = m_Rooms.front().second;
        const int id = room->ID();
        if (room->GetState() != RCS_CLOSE) room->CmdState(RCS_CLOSE, 0);
        // A room that closing did not free goes all the same.
        if (FindRoom(id) == room) FreeRoom(id);
    }
    while (!m_Scenes.empty()) FreeScene(m_Scenes.begin()->first);
    return CE_SUCCESS;
}

// ---- competitors ----

CCompetitionMng::CCompetitionPlayerInfo* CCompetitionMng::FindPlayer(int id) const
{
    auto it = std::lower_bound(m_Players.begin(), m_Players.end(), id,
                               [](const std::pair<int, CCompetitionPlayerInfo*>& p, int key) { return p.first < key; });
    return it != m_Players.end() && it->first == id ? it->second : nullptr;
}

CKVPlayer* CCompetitionMng::FindKVPlayer(int id) const
{
    const CCompetitionPlayerInfo* record = FindPlayer(id);
    return record ? CKVOperatorMng::GetPlayerByCRID(record->GetObjectID()) : nullptr;
}

int CCompetitionMng::GetPlayerIDByKVID(int objectID) const
{
    for (const auto& player : m_Players)
        if (player.second && player.second->GetObjectID() == objectID) return player.first;
    return -1;
}

void CCompetitionMng::GetTotalPlayerID(std::vector<int>& out) const
{
    out.clear();
    for (const auto& player : m_Players) out.push_back(player.first);
}

int CCompetitionMng::EnterCamping(CKVPlayer* player)
{
    if (m_eState != CAMPING_WORK) return CE_WRONG_STATE;
    if (!player) return CE_NOT_FOUND;
    const bool inHall = player->GetInt(PA_STATE) == PERSON_STATE_GAME_SHOP_EX;
    if (!inHall && !player->IsState(PERSON_STATE_IDLE)) return CE_STATE;
    if (player->GetInt(3) < sDBCfg_Competition_LowLevelForEnter) return CE_STATE;

    CCompetitionPlayerInfo* record = FindPlayer(GetPlayerIDByKVID(player->ID()));
    bool made = false;
    if (record)
    {
        if (record->GetState() != PCS_LEFT) return CE_STATE;
    }
    else
    {
        record = new CCompetitionPlayerInfo;
        made = true;
        record->m_nObjectID = player->ID();
        record->m_nGlobalID = player->IDGlobal();
        SPlayerInfo& info = record->m_Info;
        info.nID = ++m_nPlayerCounter;
        info.SetBits(0, 8, static_cast<uint32_t>(player->GetInt(3)));
        info.SetBits(8, 2, static_cast<uint32_t>(player->GetInt(135)));
        info.SetBits(10, 2, SEAT_SEATED);
        info.SetBits(12, 4, NO_TEAM);
        info.SetBits(16, 3, static_cast<uint32_t>(player->GetInt(137)));
        const char16_t* name = player->GetName();
        size_t length = 0;
        while (name && length < NAME_CHARS && name[length]) ++length;
        if (length) std::memcpy(info.wszName, name, 2 * length);
        info.SetBits(19, 5, static_cast<uint32_t>(length));
        // Where the player stands: the host writes the scene and the position.
        int scene = 0;
        float x = 0.0f;
        float y = 0.0f;
        int words[7] = {player->ID(), 0, 0, 0, 0, 0, 0};
        SetHostParamAddress(&words[1], &scene);
        SetHostParamAddress(&words[3], &x);
        SetHostParamAddress(&words[5], &y);
        SendHostMessage(MSG_ENTRY_POSITION, words, 7);
        record->m_nEntrySceneID = scene;
        record->m_nEntryX = TruncToInt32(x);
        record->m_nEntryY = TruncToInt32(y);
        m_Players.emplace_back(info.nID, record);
    }

    if (record->GetState() != PCS_IDLE)
    {
        int result = CE_SUCCESS;
        {
            CCompetitionPlayerInfo::CNotify notify(*record);
            SStateParam none;
            result = record->OnBeforeChangeState(PCS_IDLE, none);
            if (result == CE_SUCCESS) result = record->ChangeStateToIdle();
            if (result == CE_SUCCESS) record->OnStateHook(PCS_IDLE, none);
        }
        if (result != CE_SUCCESS)
        {
            if (made)
            {
                RemovePlayer(record);
                ForgetRecord(record);
                delete record;
            }
            return result;
        }
    }

    player->SetState(PERSON_STATE_GAME_SHOP_EX);
    if (CSortMissionDBMng* db = CompetitionDB()) db->DoGetPlayerCompetitionInfo(player->IDGlobal(), player->ID());
    const uint32_t rooms = static_cast<uint32_t>(m_Rooms.size());
    CompetitionPack(player, PACK_HALL_OPEN, UI_PANEL_COMPETITION_HALL_VALUE, 0xFFFF, 0xFFFF, &rooms, sizeof(rooms));
    QueryRoomInfo(player, {0, 0xFFFFFFFFu});
    QueryPlayerInfo(player, {0, 0xFFFFFFFFu});
    player->SendCompetitionWeekInfo();
    return CE_SUCCESS;
}

int CCompetitionMng::LeaveCamping(int id)
{
    CCompetitionPlayerInfo* record = FindPlayer(id);
    if (!record) return CE_NOT_FOUND;
    if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(record->GetObjectID()))
        if (player->GetInt(PA_STATE) == PERSON_STATE_GAME_SHOP_EX) player->SetState(PERSON_STATE_IDLE);
    if (record->m_nSubstituteCount > 0) return CE_SUCCESS;
    const uint32_t leaver = static_cast<uint32_t>(id);
    const WORD count = static_cast<WORD>(m_Players.size());
    for (const auto& other : m_Players)
        CompetitionPack(CKVOperatorMng::GetPlayerByCRID(other.second->GetObjectID()), PACK_PLAYER_INFO, count, 1, 0,
                        &leaver, sizeof(leaver));
    RemovePlayer(record);
    DestroyRecord(record);
    return CE_SUCCESS;
}

int CCompetitionMng::ReEnterCamping(int id)
{
    if (m_eState == CAMPING_STOP || m_eState > CAMPING_DESTROY) return CE_WRONG_STATE;
    auto it = std::find_if(m_Players.begin(), m_Players.end(),
                           [id](const std::pair<int, CCompetitionPlayerInfo*>& p) { return p.first == id; });
    if (it == m_Players.end()) return CE_STATE;
    CCompetitionPlayerInfo* record = it->second;
    if (!record) return CE_NOT_FOUND;
    CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(record->GetObjectID());
    QueryRoomInfo(player, {FindRoomIndexByID(record->GetLastRoomID()), 0xFFFFFFFFu});
    if (player) player->SetState(PERSON_STATE_GAME_SHOP_EX);
    return CE_SUCCESS;
}

void CCompetitionMng::PostPlayerInfo(int id)
{
    const CCompetitionPlayerInfo* record = FindPlayer(id);
    if (!record) return;
    const SPlayerInfo info = record->m_Info;
    const WORD count = static_cast<WORD>(m_Players.size());
    for (const auto& other : m_Players)
        CompetitionPack(CKVOperatorMng::GetPlayerByCRID(other.second->GetObjectID()), PACK_PLAYER_INFO, count, 1, 1,
                        &info, sizeof(info));
}

void CCompetitionMng::QueryPlayerInfo(CKVPlayer* player, const SQueryPlayerInfo& query)
{
    if (!player || GetPlayerIDByKVID(player->ID()) < 0) return;
    const uint64_t count = m_Players.size();
    const uint64_t start = query.dwStart;
    const uint64_t end = std::min<uint64_t>({query.dwEnd, count, start + PAGE_LIMIT});
    if (start >= end) return;
    std::vector<uint8_t> body;
    for (uint64_t i = start; i < end; ++i)
    {
        const SPlayerInfo& info = m_Players[i].second->m_Info;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
        body.insert(body.end(), bytes, bytes + info.ListSize());
    }
    CompetitionPack(player, PACK_PLAYER_INFO, static_cast<WORD>(count), static_cast<WORD>(end - start), 1, body.data(),
                    body.size());
}

int CCompetitionMng::UpdatePlayerInfo(CKVPlayer* player, const SPlayerParticularInfo& stored)
{
    CCompetitionPlayerInfo* record = player ? FindPlayer(GetPlayerIDByKVID(player->ID())) : nullptr;
    if (!record) return CE_NOT_FOUND;
    return record->MergeStored(stored);
}

int CCompetitionMng::PushTask(CLogicTask* task)
{
    if (!task) return static_cast<int>(m_Tasks.size());
    const DWORD now = timeGetTime();
    if (task->GetDueTime() < now)
    {
        task->Run();
        delete task;
        return -1;
    }
    m_Tasks.emplace(task->GetDueTime(), task);
    DoLogicTask();
    return static_cast<int>(m_Tasks.size());
}

void CCompetitionMng::DoLogicTask()
{
    // One task at a time: a task may free objects and drop their waiting tasks.
    while (!m_Tasks.empty() && m_Tasks.begin()->first <= timeGetTime())
    {
        CLogicTask* task = m_Tasks.begin()->second;
        m_Tasks.erase(m_Tasks.begin());
        task->Run();
        delete task;
    }
}

void CCompetitionMng::DropTasksOf(const void* target)
{
    for (auto it = m_Tasks.begin(); it != m_Tasks.end();)
    {
        if (it->second->Target() == target)
        {
            delete it->second;
            it = m_Tasks.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

int CCompetitionMng::OnPersonKilled(CCompetitionPlayerInfo* player, int kind, int)
{
    if (!player || player->GetState() < PCS_ENTERED || player->GetState() > PCS_FINISHED) return CE_STATE;
    CCompetitionSceneInfo* scene = FindScene(player->GetPlaceID());
    if (!scene) return CE_SCENE_MISSING;
    if (kind != PCS_KILLED && kind != PCS_ALIVE && kind != PCS_NO_PLAYER) return CE_STATE;
    return scene->EnterScene(player, kind);
}

CCompetitionMng::CCompetitionPlayerInfo* CCompetitionMng::MakeSubstitute(CCompetitionPlayerInfo* record)
{
    auto* substitute = new CCompetitionPlayerInfo(*record);
    substitute->m_bySubstitute = 1;
    substitute->m_nSubstituteCount = 0;
    substitute->m_nNotifyLock = 0;
    substitute->m_Info.nPoints = 0;
    substitute->m_dwWins = 0;
    substitute->m_dwLosses = 0;
    substitute->m_dwDraws = 0;
    ++record->m_nSubstituteCount;
    return substitute;
}

void CCompetitionMng::RemovePlayer(const CCompetitionPlayerInfo* record)
{
    m_Players.erase(
        std::remove_if(m_Players.begin(), m_Players.end(),
                       [record](const std::pair<int, CCompetitionPlayerInfo*>& p) { return p.second == record; }),
        m_Players.end());
}

void CCompetitionMng::ForgetRecord(const CCompetitionPlayerInfo* record)
{
    for (auto& room : m_Rooms) room.second->Forget(record);
    for (auto& scene : m_Scenes) scene.second->Forget(record);
}

void CCompetitionMng::DestroyRecord(CCompetitionPlayerInfo* record)
{
    if (!record) return;
    ForgetRecord(record);
    if (!record->IsSubstitute())
    {
        if (CSortMissionDBMng* db = CompetitionDB())
            db->DoUpdatePlayerCompetitionInfo(record->GetGlobalID(), record->GetParticularInfo());
        delete record;
        return;
    }
    const int id = record->ID();
    CCompetitionPlayerInfo* own = FindPlayer(id);
    if (own && !own->IsSubstitute())
    {
        own->m_Info.nPoints += record->m_Info.nPoints;
        own->m_dwWins += record->m_dwWins;
        own->m_dwLosses += record->m_dwLosses;
        const uint32_t draws = (own->GetDraws() + record->GetDraws()) & SPlayerParticularInfo::DRAW_MASK;
        own->m_dwDraws = (own->m_dwDraws & SPlayerParticularInfo::STORED_MARK) | draws;
        if (own->m_nSubstituteCount > 0) --own->m_nSubstituteCount;
    }
    delete record;
    if (own && own->m_nSubstituteCount == 0 && own->GetState() == PCS_LEFT && !own->IsChanging())
    {
        RemovePlayer(own);
        DestroyRecord(own);
    }
}

void CCompetitionMng::SendRoomPage(CKVPlayer* player, CCompetitionPlayerInfo* record, unsigned start, unsigned end)
{
    std::vector<uint8_t> body;
    for (unsigned i = start; i < end; ++i) m_Rooms[i].second->AppendListEntry(body);
    CompetitionPack(player, PACK_ROOM_LIST, static_cast<WORD>(end - start), start == 0 ? 1 : 0, 0, body.data(),
                    body.size());
    if (end > start && record) record->SetLastRoomID(m_Rooms[end - 1].first);
}

void CCompetitionMng::QueryRoomInfo(CKVPlayer* player, const SQueryRoom& query)
{
    if (!player) return;
    CCompetitionPlayerInfo* record = FindPlayer(GetPlayerIDByKVID(player->ID()));
    if (!record) return;
    const uint64_t count = m_Rooms.size();
    uint64_t start = query.dwStart;
    if (start >= count) start = 0;
    const uint64_t end = std::min<uint64_t>({start + query.dwCount, count, start + PAGE_LIMIT});
    SendRoomPage(player, record, static_cast<unsigned>(start), static_cast<unsigned>(end));
}

int GetKVIDByPlayerInfo(const CCompetitionMng::CCompetitionPlayerInfo* record)
{
    return record ? record->GetObjectID() : -1;
}
