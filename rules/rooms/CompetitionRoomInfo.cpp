// Competition rooms: creation, entering, seating, the automatic start, the move into the
// scene, closing, and the room list pages.

#include <algorithm>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/CompetitionPlayerContain.h"
#include "rules/rooms/KVRoom.h"

using namespace competition;
using Room = CCompetitionMng::CCompetitionRoomInfo;
using Record = CCompetitionMng::CCompetitionPlayerInfo;

namespace
{
constexpr const char* kRoomSource = "CompetitionMng";
constexpr int kRoomMaxLevel = 200;

uint32_t RoomReadU32(const uint8_t* data)
{
    return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 | static_cast<uint32_t>(data[2]) << 16 |
           static_cast<uint32_t>(data[3]) << 24;
}

void RoomPutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool RoomRemove(std::vector<Record*>& list, const Record* record)
{
    auto it = std::find(list.begin(), list.end(), record);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

bool CCompetitionMng::SCreateRoomInfo::FromRequest(const uint8_t* data, size_t size, size_t maxChars,
                                                   SCreateRoomInfo& out)
{
    if (!data || size < 8) return false;
    const uint32_t a = RoomReadU32(data);
    const uint32_t b = RoomReadU32(data + 4);
    const uint32_t type = a & 0xFFu;
    const uint32_t high = (a >> 8) & 0xFFu;
    const uint32_t low = (a >> 16) & 0xFFu;
    const uint32_t seats = (a >> 24) & 0x7Fu;
    const uint32_t teams = b & 0x7u;
    const uint32_t model = (b >> 9) & 0x7u;
    size_t length = (b >> 4) & 0x1Fu;
    length = std::min({length, (size - 8) / 2, maxChars});
    out.strName.clear();
    for (size_t i = 0; i < length; ++i)
        out.strName.push_back(static_cast<char16_t>(data[8 + 2 * i] | data[9 + 2 * i] << 8));
    out.dwWord0 = type | low << 10 | high << 18 | 7u << 26 | teams << 29;
    out.dwWord1 = model | seats << 3;
    return true;
}

// ---- the manager's room operations ----

CCompetitionMng::CCompetitionRoomInfo* CCompetitionMng::FindRoom(int id) const
{
    const unsigned index = FindRoomIndexByID(id);
    return index < m_Rooms.size() && m_Rooms[index].first == id ? m_Rooms[index].second : nullptr;
}

unsigned CCompetitionMng::FindRoomIndexByID(int id) const
{
    auto it = std::lower_bound(m_Rooms.begin(), m_Rooms.end(), id,
                               [](const std::pair<int, CCompetitionRoomInfo*>& r, int key) { return r.first < key; });
    return static_cast<unsigned>(it - m_Rooms.begin());
}

int CCompetitionMng::CreateRoom(SCreateRoomInfo& settings, int& roomID)
{
    if (settings.HighLevel() > kRoomMaxLevel || settings.LowLevel() == 0 ||
        settings.LowLevel() > settings.HighLevel() || settings.Seats() < 2)
        return CE_REFUSED;
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_ATHLETICS_SCENE, nullptr);
    if (!table || table->GetNumItems() == 0) return CE_NO_FREE_SCENE;
    const int row = table->FindLn(0, settings.SceneType());
    if (row < 0) return CE_REFUSED;
    const int group = 7 + 5 * settings.Model();
    int value = 0;
    int teams = 0;
    int seats = 0;
    table->Get(row, group + 2, value, 0);
    table->Get(row, group + 3, teams, 0);
    table->Get(row, group + 4, seats, 0);
    settings.SetGroupValue(value);
    if (settings.Teams() > teams || settings.Seats() > seats) return CE_REFUSED;

    roomID = ++m_nRoomCounter;
    m_Rooms.emplace_back(roomID, new CCompetitionRoomInfo(roomID, settings));
    const unsigned index = static_cast<unsigned>(m_Rooms.size() - 1);
    for (const auto& player : m_Players)
        if (CKVPlayer* object = CKVOperatorMng::GetPlayerByCRID(player.second->GetObjectID()))
            SendRoomPage(object, player.second, index, index + 1);
    return CE_SUCCESS;
}

void CCompetitionMng::FreeRoom(int id)
{
    CCompetitionRoomInfo* room = FindRoom(id);
    if (!room) return;
    m_Rooms.erase(m_Rooms.begin() + FindRoomIndexByID(id));
    DropTasksOf(room);
    delete room;
    const uint32_t gone = static_cast<uint32_t>(id);
    std::vector<CCompetitionPlayerInfo*> lost;
    for (const auto& player : m_Players)
    {
        CCompetitionPlayerInfo* record = player.second;
        if (record->GetLastRoomID() < id) continue;
        if (CKVPlayer* object = CKVOperatorMng::GetPlayerByCRID(record->GetObjectID()))
        {
            if (gpKVCmdCentral)
                ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, object->IDNet(), PACK_ROOM_GONE, 1, 0xFFFF, 0xFFFF,
                                                   &gone, sizeof(gone));
        }
        else if (!record->IsChanging() && record->GetSubstituteCount() == 0)
        {
            // A record in the middle of a change is left to its caller.
            lost.push_back(record);
        }
    }
    for (CCompetitionPlayerInfo* record : lost)
    {
        RemovePlayer(record);
        DestroyRecord(record);
    }
}

void CCompetitionMng::OnClientMsg(CCompetitionPlayerInfo* player, const uint8_t* request, size_t size)
{
    if (!player || player->GetSeatRole() != SEAT_OWNER) return;
    if (player->GetState() < PCS_ROOM_WAIT || player->GetState() > PCS_STARTING) return;
    CCompetitionRoomInfo* room = FindRoom(player->GetPlaceID());
    if (!room) return;
    SCreateRoomInfo settings;
    if (!SCreateRoomInfo::FromRequest(request, size, SCreateRoomInfo::UPDATE_NAME_CHARS, settings)) return;
    settings.SetGroupValue(room->GetSettings().GroupValue());
    room->SetSettings(settings);
    const unsigned index = FindRoomIndexByID(room->ID());
    for (const auto& other : m_Players)
        if (CKVPlayer* object = CKVOperatorMng::GetPlayerByCRID(other.second->GetObjectID()))
            SendRoomPage(object, other.second, index, index + 1);
}

// ---- the room ----

Room::CCompetitionRoomInfo(int id, const SCreateRoomInfo& settings) : m_nID(id), m_Settings(settings) {}

int Room::GetOwner() const
{
    return m_eState == RCS_OPEN || m_eState == RCS_START ? m_nOwner : -1;
}

void Room::AppendListEntry(std::vector<uint8_t>& out) const
{
    const size_t length = std::min<size_t>(m_Settings.strName.size(), SCreateRoomInfo::UPDATE_NAME_CHARS);
    RoomPutU32(out, static_cast<uint32_t>(m_Settings.SceneType()));
    RoomPutU32(out, static_cast<uint32_t>(m_nID));
    out.push_back(static_cast<uint8_t>(m_Settings.Model()));
    out.push_back(static_cast<uint8_t>(m_Seated.size()));
    out.push_back(static_cast<uint8_t>(m_Settings.HighLevel()));
    out.push_back(static_cast<uint8_t>(m_Settings.LowLevel()));
    RoomPutU32(out, (static_cast<uint32_t>(m_Settings.Teams()) & 0xFFu) |
                        (static_cast<uint32_t>(m_eState) & 0xFu) << 8 | (static_cast<uint32_t>(length) & 0xFu) << 12);
    for (size_t i = 0; i < length; ++i)
    {
        out.push_back(static_cast<uint8_t>(m_Settings.strName[i]));
        out.push_back(static_cast<uint8_t>(m_Settings.strName[i] >> 8));
    }
}

void Room::Forget(const Record* player)
{
    while (RoomRemove(m_Seated, player))
    {
    }
    while (RoomRemove(m_Waiting, player))
    {
    }
}

bool Room::LevelFits(const Record* player) const
{
    const CKVPlayer* object = CKVOperatorMng::GetPlayerByCRID(player->GetObjectID());
    if (!object) return false;
    const int level = object->GetInt(3);
    return level >= m_Settings.LowLevel() && level <= m_Settings.HighLevel();
}

int Room::CmdState(int state, int)
{
    if (state == m_eState) return CE_SUCCESS;
    switch (state)
    {
        case RCS_NEW:
            return CE_BAD_REQUEST;
        case RCS_OPEN:
            return ChangeStateToOpen();
        case RCS_START:
            return ChangeStateToStart();
        case RCS_FIGHT:
            return ChangeStateToFight();
        case RCS_CLOSE:
            return ChangeStateToClose();
        default:
            return CE_ROOM_STATE;
    }
}

int Room::EnterRoom(Record* player, int kind)
{
    if (!player) return CE_NOT_FOUND;
    if (m_eState == RCS_NEW)
    {
        if (kind != PCS_ROOM_WAIT || player->GetState() != PCS_IDLE) return CE_WRONG_STATE;
        m_Waiting.push_back(player);
        m_nOwner = player->ID();
        m_eState = RCS_OPEN;
        return CE_SUCCESS;
    }
    if (m_eState == RCS_START && kind == PCS_ROOM_WAIT) return CE_WRONG_STATE;
    if (m_eState == RCS_FIGHT || m_eState == RCS_CLOSE) return CE_ROOM_STATE;
    const int state = player->GetState();
    switch (kind)
    {
        case PCS_ROOM_WAIT:
            if (state == PCS_IDLE)
            {
                if (!LevelFits(player)) return CE_WRONG_STATE;
                m_Waiting.push_back(player);
                return CE_SUCCESS;
            }
            if (state == PCS_SEATED || state == PCS_READY || state == PCS_STARTING)
            {
                if (state != PCS_SEATED && m_nReadyCount > 0) --m_nReadyCount;
                RoomRemove(m_Seated, player);
                m_Waiting.push_back(player);
                return CE_SUCCESS;
            }
            return CE_STATE;
        case PCS_SEATED:
            if (state == PCS_ROOM_WAIT)
            {
                if (!LevelFits(player)) return CE_WRONG_STATE;
                if (static_cast<int>(m_Seated.size()) >= m_Settings.Seats()) return CE_WRONG_STATE;
                auto it = std::find_if(m_Waiting.begin(), m_Waiting.end(),
                                       [player](const Record* r) { return r && r->ID() == player->ID(); });
                if (it != m_Waiting.end()) m_Waiting.erase(it);
                m_Seated.push_back(player);
                return CE_SUCCESS;
            }
            if (state == PCS_SEATED) return CE_SUCCESS;
            if (state == PCS_READY)
            {
                if (m_nReadyCount > 0) --m_nReadyCount;
                return CE_SUCCESS;
            }
            return CE_STATE;
        case PCS_READY:
            if (m_Seated.size() == 1) return CE_BAD_REQUEST;
            if (state != PCS_SEATED) return CE_STATE;
            ++m_nReadyCount;
            return CheckAutoStart();
        default:
            return CE_WRONG_STATE;
    }
}

int Room::CheckAutoStart()
{
    for (auto it = m_Seated.begin(); it != m_Seated.end();)
    {
        if (*it)
        {
            ++it;
            continue;
        }
        OutputError(0xE0010000u, kRoomSource, __LINE__, "玩家离开竞技场房间时跌代器的一个指针为空， 删除掉它");
        it = m_Seated.erase(it);
    }
    if (m_nReadyCount != static_cast<int>(m_Seated.size()) || !m_Waiting.empty() || m_eState == RCS_START)
        return CE_SUCCESS;
    uint32_t teams = 0;
    for (const Record* player : m_Seated) teams |= 1u << player->GetTeam();
    int distinct = 0;
    for (uint32_t bits = teams; bits; bits &= bits - 1) ++distinct;
    if (distinct < 2) return CE_SUCCESS;
    return ChangeStateToStart();
}

int Room::LeaveRoom(Record* player)
{
    if (!player) return CE_NOT_FOUND;
    if (m_eState == RCS_START) return CE_WRONG_STATE;
    if (m_eState == RCS_CLOSE) return CE_SUCCESS;
    if (m_eState != RCS_OPEN) return CE_ROOM_STATE;
    std::vector<Record*>* list = nullptr;
    auto has = [player](const std::vector<Record*>& l)
    { return std::find_if(l.begin(), l.end(), [player](const Record* r) { return r && r->ID() == player->ID(); }); };
    switch (player->GetSeatRole())
    {
        case SEAT_OWNER:
            list = has(m_Seated) != m_Seated.end() ? &m_Seated
                                                   : (has(m_Waiting) != m_Waiting.end() ? &m_Waiting : nullptr);
            break;
        case SEAT_SEATED:
            list = has(m_Seated) != m_Seated.end() ? &m_Seated : nullptr;
            break;
        case SEAT_WAITING:
            list = has(m_Waiting) != m_Waiting.end() ? &m_Waiting : nullptr;
            break;
        default:
            return CE_STATE;
    }
    if (!list) return CE_NOT_FOUND;
    const int state = player->GetState();
    if (state < PCS_ROOM_WAIT || state > PCS_STARTING) return CE_STATE;
    list->erase(has(*list));
    if (state == PCS_READY && m_nReadyCount > 0) --m_nReadyCount;
    if (m_Seated.empty() && m_Waiting.empty())
    {
        // Closing frees the room: nothing of it is touched after.
        ChangeStateToClose();
        return CE_SUCCESS;
    }
    if (m_nOwner == player->ID())
    {
        Record* owner = !m_Seated.empty() ? m_Seated.front() : m_Waiting.front();
        if (owner)
        {
            m_nOwner = owner->ID();
            if (owner->GetState() >= PCS_ROOM_WAIT && owner->GetState() <= PCS_STARTING)
                owner->SetSeatRoleNotified(SEAT_OWNER);
        }
    }
    return CheckAutoStart();
}

int Room::ChangeStateToOpen()
{
    if (m_eState != RCS_NEW) return CE_ROOM_STATE;
    if (m_Seated.size() + m_Waiting.size() == 1) m_eState = RCS_OPEN;
    return CE_SUCCESS;
}

int Room::ChangeStateToStart()
{
    if (m_eState != RCS_OPEN) return CE_ROOM_STATE;
    if (m_nReadyCount != static_cast<int>(m_Seated.size())) return CE_BAD_REQUEST;
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!mng) return CE_WRONG_STATE;
    const int id = m_nID;
    m_eState = RCS_START;
    const std::vector<Record*> seated = m_Seated;
    for (Record* player : seated)
        if (player) player->ChangeState(PCS_STARTING, 0);

    int result = CE_SUCCESS;
    CCompetitionMng::SCreateSceneInfo info;
    info.nRoomID = id;
    info.nSceneType = m_Settings.SceneType();
    info.nModel = m_Settings.Model();
    int sceneID = -1;
    result = mng->CreateScene(info, sceneID);
    CCompetitionMng::CCompetitionSceneInfo* scene = result == CE_SUCCESS ? mng->FindScene(sceneID) : nullptr;
    if (scene)
    {
        CKVRoom* object = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(sceneID));
        if (!object)
        {
            result = CE_NO_ROOM_OBJECT;
        }
        else
        {
            const int answer = object->CompetitionEnter(scene->GetPlayerContain());
            result = answer == 2 ? CE_SUCCESS : (answer == 0 ? CE_WRONG_STATE : CE_REFUSED);
        }
        if (result == CE_SUCCESS) result = scene->CmdState(SCS_WAIT, 0);
        if (result == CE_SUCCESS)
        {
            m_pScene = scene;
            mng->PushTask(new CCompetitionMng::CLogicForChangeState<Room, ENUM_ROOM_COMPETITION_STATE>(
                this, RCS_FIGHT, 0, CCompetitionMng::TASK_DELAY_SECONDS));
            return CE_SUCCESS;
        }
    }
    else if (result == CE_SUCCESS)
    {
        result = CE_SCENE_MISSING;
    }

    // The start failed: the room opens again with every seated competitor waiting.
    m_eState = RCS_OPEN;
    for (Record* player : std::vector<Record*>(m_Seated))
        if (player) player->ChangeState(PCS_ROOM_WAIT, id);
    if (mng->FindRoom(id) == this)
    {
        for (Record* player : std::vector<Record*>(m_Seated))
        {
            RoomRemove(m_Seated, player);
            if (player) m_Waiting.push_back(player);
        }
        m_nReadyCount = 0;
    }
    if (sceneID >= 0) mng->FreeScene(sceneID);
    return result;
}

int Room::ChangeStateToFight()
{
    if (m_eState != RCS_START) return CE_WRONG_STATE;
    if (!m_pScene) return CE_SCENE_STATE;
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    const int id = m_nID;
    CCompetitionPlayerContain& contain = m_pScene->GetPlayerContain();

    std::vector<uint8_t> relations;
    for (const auto& a : contain.Teams())
        for (const auto& b : contain.Teams())
        {
            const ENUM_RELATION relation = contain.GetRelation(a.first, b.first);
            if ((a.first != b.first && relation == RELATION_FRIEND) ||
                (a.first == b.first && relation == RELATION_ENEMY))
                relations.push_back(static_cast<uint8_t>((b.first & 0xF) * 16 + (a.first & 0xF)));
        }

    struct SMove
    {
        int objectID;
        int scene;
        float x, y, z;
    };
    std::vector<SMove> moves;
    for (const auto& team : contain.Teams())
        for (const CCompetitionPlayerData& data : team.second.Data())
        {
            const Record* record = data.GetPlayer() ? mng->FindPlayer(data.GetPlayer()->ID()) : nullptr;
            if (!record || !CKVOperatorMng::GetPlayerByCRID(record->GetObjectID())) continue;
            SMove move{record->GetObjectID(), 0, 0, 0, 0};
            data.GetJumpPosition(move.scene, move.x, move.y, move.z);
            moves.push_back(move);
        }
    // The moves may run the scene's entry steps, so they come after the walk.
    for (const SMove& move : moves)
    {
        CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(move.objectID);
        if (!player) continue;
        ChangeRoomEx(player, static_cast<DWORD>(move.scene), move.x, move.y, move.z, 1, 0);
        player->SetState(PERSON_STATE_GAME_SHOP_EX);
        if (!relations.empty() && gpKVCmdCentral)
            ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), CCompetitionMng::PACK_RELATIONS,
                                               static_cast<WORD>(relations.size()), 0xFFFF, 0xFFFF, relations.data(),
                                               static_cast<WORD>(relations.size()));
    }
    if (mng->FindRoom(id) == this) m_eState = RCS_FIGHT;
    return CE_SUCCESS;
}

int Room::ChangeStateToClose()
{
    m_eState = RCS_CLOSE;
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    if (!m_Seated.empty() && (!mng || mng->GetState() != CCompetitionMng::CAMPING_DESTROY)) return CE_BAD_REQUEST;
    const int id = m_nID;
    for (Record* player : std::vector<Record*>(m_Waiting))
        if (player) player->ChangeState(PCS_IDLE, 0);
    if (mng) mng->FreeRoom(id);
    return CE_SUCCESS;
}
