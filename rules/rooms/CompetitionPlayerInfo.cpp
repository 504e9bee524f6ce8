// The competitor record: its state machine, change notification, results and stored data.

#include <cstring>

#include "base/log/ErrorReport.h"
#include "rules/database/SortMissionDBMng.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CompetitionMng.h"

using namespace competition;

namespace
{
constexpr const char* kCompetitorSource = "CompetitionMng";

CCompetitionMng* CompetitorMng()
{
    return CCompetitionMng::GetCompetitionMng();
}

CKVPlayer* CompetitorObject(const CCompetitionMng::CCompetitionPlayerInfo& record)
{
    return CKVOperatorMng::GetPlayerByCRID(record.GetObjectID());
}
}  // namespace

using Info = CCompetitionMng::CCompetitionPlayerInfo;

Info::CNotify::CNotify(CCompetitionPlayerInfo& record) : m_Record(record)
{
    if (record.m_nNotifyLock == 0 && !record.IsSubstitute())
    {
        record.m_Snapshot = record.m_Info;
        m_bSnapshot = true;
    }
    ++record.m_nNotifyLock;
}

Info::CNotify::~CNotify()
{
    if (--m_Record.m_nNotifyLock != 0 || !m_bSnapshot) return;
    SPlayerInfo before = m_Record.m_Snapshot;
    before.dwInfo &= ~SPlayerInfo::RESULT_MASK;
    if (std::memcmp(&before, &m_Record.m_Info, sizeof(before)) == 0) return;
    if (CCompetitionMng* mng = CompetitorMng()) mng->PostPlayerInfo(m_Record.ID());
}

int Info::ChangeState(int state, int value)
{
    SStateParam param;
    param.pData = reinterpret_cast<const uint8_t*>(&value);
    param.nSize = sizeof(value);
    return ChangeState(state, param);
}

int Info::ChangeState(int state, const SStateParam& param)
{
    if (state < 0 || state > PCS_LEFT) return CE_BAD_REQUEST;
    const int current = GetState();
    if (state == current && state != PCS_SEATED) return CE_SUCCESS;
    CCompetitionMng* mng = CompetitorMng();
    if (!mng) return CE_WRONG_STATE;
    if (int refused = OnBeforeChangeState(state, param)) return refused;

    // A substitute is never sent back to the hall: its scene destroys it when it is freed.
    if (state == PCS_IDLE && IsSubstitute()) return CE_STATE;

    int result = CE_SUCCESS;
    {
        CNotify notify(*this);
        switch (state)
        {
            case PCS_NEW:
                result = CE_BAD_REQUEST;
                break;
            case PCS_IDLE:
                result = ChangeStateToIdle();
                break;
            case PCS_ROOM_WAIT:
                result = EnterStateRoomWait(param);
                break;
            case PCS_SEATED:
                result = EnterStateSeated(param);
                break;
            case PCS_READY:
                result = EnterStateReady();
                break;
            case PCS_STARTING:
                result = EnterStateStarting();
                break;
            case PCS_ENTERED:
                result = EnterStateEntered();
                break;
            case PCS_SCENE_READY:
                result = EnterStateSceneReady();
                break;
            case PCS_FIGHT:
                result = EnterStateFight();
                break;
            case PCS_FINISHED:
                result = EnterStateFinished();
                break;
            case PCS_LEFT:
                result = LeaveForHall();
                break;
            default:
                result = CE_BAD_REQUEST;
                break;
        }
        if (result == CE_SUCCESS && state != PCS_LEFT) OnStateHook(state, param);
    }
    if (state == PCS_LEFT && result == CE_SUCCESS) return mng->LeaveCamping(ID());
    return result;
}

int Info::ChangeStateToIdle()
{
    CCompetitionMng* mng = CompetitorMng();
    if (!mng) return CE_WRONG_STATE;
    const int state = GetState();
    switch (state)
    {
        case PCS_NEW:
            break;
        case PCS_ROOM_WAIT:
        case PCS_SEATED:
        case PCS_READY:
            if (CCompetitionMng::CCompetitionRoomInfo* room = mng->FindRoom(GetPlaceID()))
                if (int result = room->LeaveRoom(this)) return result;
            break;
        case PCS_STARTING:
        {
            if (GetSeatRole() != SEAT_WAITING) return CE_STATE;
            if (CCompetitionMng::CCompetitionRoomInfo* room = mng->FindRoom(GetPlaceID()))
                if (int result = room->LeaveRoom(this)) return result;
            break;
        }
        case PCS_ENTERED:
        case PCS_SCENE_READY:
        case PCS_FIGHT:
        case PCS_FINISHED:
        {
            CCompetitionMng::CCompetitionSceneInfo* scene = mng->FindScene(GetPlaceID());
            if (scene && scene->GetState() != SCS_FINISH && scene->GetState() != SCS_FREE &&
                scene->LeaveScene(this) == CE_SUCCESS)
                mng->ReEnterCamping(ID());
            if (m_nEntrySceneID <= 0)
            {
                OutputError(
                    0xE0010000u, kCompetitorSource, __LINE__,
                    "CCompetitionMng::CCompetitionPlayerInfo::ChangeStateToIdle:离开场景的时候找不到原始进入点");
            }
            else if (CKVPlayer* player = CompetitorObject(*this))
            {
                ChangeRoomEx(player, static_cast<DWORD>(m_nEntrySceneID), static_cast<float>(m_nEntryX),
                             static_cast<float>(m_nEntryY), 3.0f, 1, 0);
            }
            break;
        }
        default:
            return CE_STATE;
    }
    m_Info.SetBits(10, 2, SEAT_SEATED);
    m_Info.SetState(PCS_IDLE);
    return CE_SUCCESS;
}

int Info::EnterStateRoomWait(const SStateParam& param)
{
    CCompetitionMng* mng = CompetitorMng();
    const int state = GetState();
    CCompetitionMng::CCompetitionRoomInfo* room = nullptr;
    if (state == PCS_IDLE)
    {
        int32_t roomID = -1;
        if (!param.Int(roomID)) return CE_BAD_REQUEST;
        if (roomID == -1)
        {
            CCompetitionMng::SCreateRoomInfo settings;
            if (param.nSize < 4 + CCompetitionMng::SCreateRoomInfo::REQUEST_SIZE) return CE_BAD_REQUEST;
            CCompetitionMng::SCreateRoomInfo::FromRequest(
                param.pData + 4, CCompetitionMng::SCreateRoomInfo::REQUEST_SIZE, NAME_CHARS, settings);
            int made = -1;
            if (mng->CreateRoom(settings, made) == CE_SUCCESS) roomID = made;
        }
        room = mng->FindRoom(roomID);
        if (!room) return CE_ROOM_NOT_FOUND;
        if (int result = room->EnterRoom(this, PCS_ROOM_WAIT)) return result;
        m_Info.SetBits(10, 2, room->GetOwner() == ID() ? SEAT_OWNER : SEAT_WAITING);
    }
    else if (state == PCS_SEATED || state == PCS_READY || state == PCS_STARTING)
    {
        room = mng->FindRoom(GetPlaceID());
        if (!room) return CE_ROOM_NOT_FOUND;
        if (int result = room->EnterRoom(this, PCS_ROOM_WAIT)) return result;
        if (GetSeatRole() == SEAT_SEATED) m_Info.SetBits(10, 2, SEAT_WAITING);
    }
    else
    {
        return CE_STATE;
    }
    m_Info.nPlaceID = room->ID();
    m_Info.SetState(PCS_ROOM_WAIT);
    m_Info.SetBits(12, 4, NO_TEAM);
    return CE_SUCCESS;
}

int Info::EnterStateSeated(const SStateParam& param)
{
    int32_t team = -1;
    param.Int(team);
    if (team == -1) return CE_BAD_ARGUMENT;
    const int state = GetState();
    if (state != PCS_ROOM_WAIT && state != PCS_SEATED && state != PCS_READY) return CE_REFUSED;
    CCompetitionMng::CCompetitionRoomInfo* room = CompetitorMng()->FindRoom(GetPlaceID());
    if (!room) return CE_ROOM_NOT_FOUND;
    if (team < 0 || team >= room->GetSettings().Teams()) return CE_REFUSED;
    if (int result = room->EnterRoom(this, PCS_SEATED)) return result;
    m_Info.SetBits(12, 4, static_cast<uint32_t>(team));
    if (GetSeatRole() == SEAT_WAITING) m_Info.SetBits(10, 2, SEAT_SEATED);
    m_Info.SetState(PCS_SEATED);
    return CE_SUCCESS;
}

int Info::EnterStateReady()
{
    if (GetState() != PCS_SEATED) return CE_BAD_REQUEST;
    CCompetitionMng* mng = CompetitorMng();
    const int roomID = GetPlaceID();
    if (!mng->FindRoom(roomID)) return CE_ROOM_NOT_FOUND;
    if (int result = mng->FindRoom(roomID)->EnterRoom(this, PCS_READY)) return result;
    const CCompetitionMng::CCompetitionRoomInfo* room = mng->FindRoom(roomID);
    m_Info.SetState(room && room->GetState() == RCS_OPEN ? PCS_READY : PCS_STARTING);
    return CE_SUCCESS;
}

int Info::EnterStateStarting()
{
    const int state = GetState();
    const CCompetitionMng::CCompetitionRoomInfo* room = CompetitorMng()->FindRoom(GetPlaceID());
    const bool started = room && room->GetState() == RCS_START;
    if (!(state == PCS_READY || ((state == PCS_ROOM_WAIT || state == PCS_SEATED) && started))) return CE_STATE;
    m_Info.SetState(PCS_STARTING);
    return CE_SUCCESS;
}

int Info::EnterStateEntered()
{
    if (GetState() != PCS_STARTING) return CE_STATE;
    CCompetitionMng* mng = CompetitorMng();
    CCompetitionMng::CCompetitionRoomInfo* room = mng->FindRoom(GetPlaceID());
    if (!room)
    {
        OutputError(0xE0010000u, kCompetitorSource, __LINE__, "竞技场-没有找到房间(pRoom = NULL)");
        return CE_ROOM_MISSING;
    }
    CCompetitionMng::CCompetitionSceneInfo* scene = room->GetScene();
    if (!scene) return CE_SCENE_MISSING;
    const int sceneID = scene->SceneID();
    if (int result = scene->EnterScene(this, PCS_ENTERED)) return result;
    m_Info.nPlaceID = sceneID;
    if (GetState() == PCS_STARTING) m_Info.SetState(PCS_ENTERED);
    // A scene that turned ready meanwhile takes the competitor on to state 7.
    scene = mng->FindScene(sceneID);
    if (scene && scene->GetState() == SCS_READY && GetState() == PCS_ENTERED) ChangeState(PCS_SCENE_READY, 0);
    return CE_SUCCESS;
}

CCompetitionMng::CCompetitionSceneInfo* Info::FindOwnScene() const
{
    CCompetitionMng* mng = CompetitorMng();
    if (GetState() == PCS_STARTING)
    {
        const CCompetitionMng::CCompetitionRoomInfo* room = mng->FindRoom(GetPlaceID());
        return room ? room->GetScene() : nullptr;
    }
    return mng->FindScene(GetPlaceID());
}

int Info::EnterStateSceneReady()
{
    const int state = GetState();
    if (state != PCS_STARTING && state != PCS_ENTERED) return CE_STATE;
    CCompetitionMng::CCompetitionSceneInfo* scene = FindOwnScene();
    if (!scene) return CE_SCENE_MISSING;
    const int sceneID = scene->SceneID();
    if (int result = scene->EnterScene(this, PCS_SCENE_READY)) return result;
    m_Info.nPlaceID = sceneID;
    m_Info.SetState(PCS_SCENE_READY);
    return CE_SUCCESS;
}

int Info::EnterStateFight()
{
    if (GetState() != PCS_SCENE_READY) return CE_STATE;
    CCompetitionMng::CCompetitionSceneInfo* scene = CompetitorMng()->FindScene(GetPlaceID());
    if (!scene) return CE_SCENE_MISSING;
    if (scene->GetState() != SCS_FIGHT) return CE_SCENE_STATE;
    if (int result = scene->EnterScene(this, PCS_FIGHT)) return result;
    m_Info.SetState(PCS_FIGHT);
    return CE_SUCCESS;
}

int Info::EnterStateFinished()
{
    const int state = GetState();
    if (state != PCS_ENTERED && state != PCS_SCENE_READY && state != PCS_FIGHT) return CE_STATE;
    m_Info.SetState(PCS_FINISHED);
    ChangeState(PCS_IDLE, 0);
    CCompetitionMng* mng = CompetitorMng();
    if (CCompetitionMng::CCompetitionSceneInfo* scene = mng->FindScene(GetPlaceID()))
        if (scene->LeaveScene(this) == CE_SUCCESS) mng->ReEnterCamping(ID());
    return CE_SUCCESS;
}

int Info::LeaveForHall()
{
    CCompetitionMng* mng = CompetitorMng();
    const int state = GetState();
    // A waiting member leaves its room too, so that no room keeps the record.
    if (state >= PCS_ROOM_WAIT && state <= PCS_STARTING)
    {
        if (CCompetitionMng::CCompetitionRoomInfo* room = mng->FindRoom(GetPlaceID())) room->LeaveRoom(this);
    }
    else if (state >= PCS_ENTERED && state <= PCS_FINISHED && GetSeatRole() != SEAT_WAITING)
    {
        if (CCompetitionMng::CCompetitionSceneInfo* scene = mng->FindScene(GetPlaceID())) scene->LeaveScene(this);
    }
    m_Info.SetState(PCS_LEFT);
    return CE_SUCCESS;
}

void Info::AddResult(int result, int points)
{
    if (result > 0)
        ++m_dwWins;
    else if (result < 0)
        ++m_dwLosses;
    else
        m_dwDraws =
            (m_dwDraws & SPlayerParticularInfo::STORED_MARK) | ((GetDraws() + 1) & SPlayerParticularInfo::DRAW_MASK);
    m_Info.nPoints += points;
    if (IsSubstitute()) return;
    CKVPlayer* player = CompetitorObject(*this);
    SPlayerInfo copy = m_Info;
    copy.SetBits(24, 5, result > 0 ? 1u : (result < 0 ? 2u : 3u));
    if (player && gpKVCmdCentral)
        ICmdCentral::SendSharpPackToClient(gpKVCmdCentral, player->IDNet(), CCompetitionMng::PACK_PLAYER_INFO, 0xFFFF,
                                           1, 1, &copy, static_cast<WORD>(copy.ListSize()));
    CKVOperatorMng* operators = CKVOperatorMng::m_pKVOperatorMng;
    if (player && operators && operators->m_pSortMissionDBMng)
        operators->m_pSortMissionDBMng->DoUpdateCompetitionWeekData(player, points);
}

SPlayerParticularInfo Info::GetParticularInfo() const
{
    SPlayerParticularInfo stored;
    stored.info = m_Info;
    stored.dwWins = m_dwWins;
    stored.dwLosses = m_dwLosses;
    stored.dwDraws = m_dwDraws;
    return stored;
}

int Info::MergeStored(const SPlayerParticularInfo& stored)
{
    if (HasStoredData()) return CE_WRONG_STATE;
    if (!(stored.dwDraws & SPlayerParticularInfo::STORED_MARK)) return CE_BAD_ARGUMENT;
    CNotify notify(*this);
    m_dwWins += stored.dwWins;
    m_dwLosses += stored.dwLosses;
    const uint32_t draws =
        (GetDraws() + (stored.dwDraws & SPlayerParticularInfo::DRAW_MASK)) & SPlayerParticularInfo::DRAW_MASK;
    m_dwDraws = SPlayerParticularInfo::STORED_MARK | draws;
    m_Info.nPoints += stored.info.nPoints;
    m_Info.nStoredValue = stored.info.nStoredValue;
    return CE_SUCCESS;
}

void Info::SetSeatRoleNotified(int role)
{
    CNotify notify(*this);
    m_Info.SetBits(10, 2, static_cast<uint32_t>(role));
}
