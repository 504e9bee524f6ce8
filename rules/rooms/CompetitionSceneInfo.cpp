// Competition scenes: reserving an instance, the match's state machine, arrivals, fight
// events, departures with substitutes, and returning the instance.

#include <algorithm>

#include "base/log/ErrorReport.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/person/PersonAttribs.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_AttribFormula.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/rooms/CompetitionMng.h"
#include "rules/rooms/CompetitionPlayerContain.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/PKMatchMng.h"
#include "rules/services/DuplicateSceneMng.h"

using namespace competition;
using Scene = CCompetitionMng::CCompetitionSceneInfo;
using SceneRecord = CCompetitionMng::CCompetitionPlayerInfo;

namespace
{
constexpr const char* kSceneSource = "CompetitionMng";

CDuplicateSceneMng* ScenePool(int sceneType)
{
    if (sceneType < 0) return nullptr;
    return CKVAllDuplicateSceneMng::GetKVAllDuplicateSceneMng().GetDuplicateSceneMng(static_cast<unsigned>(sceneType));
}

// Whether the scene of that ID is still this record (it may free itself inside a call).
bool SceneAlive(int sceneID, const Scene* scene)
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    return mng && mng->FindScene(sceneID) == scene;
}
}  // namespace

// ---- the manager's scene operations ----

CCompetitionMng::CCompetitionSceneInfo* CCompetitionMng::FindScene(int id) const
{
    auto it = m_Scenes.find(id);
    return it == m_Scenes.end() ? nullptr : it->second;
}

int CCompetitionMng::CreateScene(SCreateSceneInfo& info, int& sceneID)
{
    CDuplicateSceneMng* pool = ScenePool(info.nSceneType);
    if (!pool) return CE_NO_FREE_SCENE;
    const int free = CPKMatch::GetFreeSceneId(pool);
    if (!CPKMatch::ReleaseScene(pool, free) || m_Scenes.count(free))
    {
        sceneID = -1;
        return CE_NO_FREE_SCENE;
    }
    sceneID = free;
    info.nSceneID = free;
    m_Scenes[free] = new CCompetitionSceneInfo(info);
    return CE_SUCCESS;
}

void CCompetitionMng::FreeScene(int id)
{
    auto it = m_Scenes.find(id);
    if (it == m_Scenes.end()) return;
    CCompetitionSceneInfo* scene = it->second;
    m_Scenes.erase(it);
    DropTasksOf(scene);
    if (CCompetitionRoomInfo* room = FindRoom(scene->RoomID()))
    {
        room->ForgetScene(scene);
        if (room->GetState() == RCS_FIGHT) FreeRoom(scene->RoomID());
    }
    if (CDuplicateSceneMng* pool = ScenePool(scene->SceneType())) CPKMatch::RemoveScene(pool, id);
    delete scene;
}

// ---- the scene ----

Scene::CCompetitionSceneInfo(const SCreateSceneInfo& info)
    : m_nRoomID(info.nRoomID),
      m_nSceneID(info.nSceneID),
      m_nSceneType(info.nSceneType),
      m_pContain(std::make_unique<CCompetitionPlayerContain>(static_cast<unsigned>(info.nModel)))
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    const CCompetitionRoomInfo* room = mng ? mng->FindRoom(m_nRoomID) : nullptr;
    if (!room) return;
    for (const auto* list : {&room->GetSeated(), &room->GetWaiting()})
        for (SceneRecord* player : *list)
        {
            if (!player || (player->GetSeatRole() != SEAT_OWNER && player->GetSeatRole() != SEAT_SEATED)) continue;
            m_Expected.push_back(player->ID());
            m_pContain->AddPlayer(player);
        }
}

Scene::~CCompetitionSceneInfo()
{
    // Substitutes still listed hand their results over.
    std::vector<SceneRecord*> substitutes;
    for (SceneRecord* player : m_Participants)
        if (player && player->IsSubstitute()) substitutes.push_back(player);
    m_Participants.clear();
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    for (SceneRecord* player : substitutes)
    {
        if (mng)
            mng->DestroyRecord(player);
        else
            delete player;
    }
}

void Scene::Forget(const SceneRecord* player)
{
    m_Participants.erase(std::remove(m_Participants.begin(), m_Participants.end(), player), m_Participants.end());
}

int Scene::CmdState(int state, int)
{
    if (state == m_eState) return CE_SUCCESS;
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    const int id = m_nSceneID;
    switch (state)
    {
        case SCS_IDLE:
            return CE_BAD_REQUEST;
        case SCS_WAIT:
            if (m_eState != SCS_IDLE) return CE_WRONG_STATE;
            m_eState = SCS_WAIT;
            return CE_SUCCESS;
        case SCS_READY:
            if (m_eState != SCS_WAIT) return CE_WRONG_STATE;
            m_eState = SCS_READY;
            if (mng)
                mng->PushTask(new CCompetitionMng::CLogicForChangeState<Scene, ENUM_SCENE_COMPETITION_STATE>(
                    this, SCS_FIGHT, 0, CCompetitionMng::TASK_DELAY_SECONDS));
            for (SceneRecord* player : std::vector<SceneRecord*>(m_Participants))
            {
                if (!SceneAlive(id, this)) return CE_SUCCESS;
                if (std::find(m_Participants.begin(), m_Participants.end(), player) == m_Participants.end()) continue;
                if (player->GetState() != PCS_SCENE_READY) player->ChangeState(PCS_SCENE_READY, 0);
            }
            return CE_SUCCESS;
        case SCS_FIGHT:
            if (m_eState != SCS_READY) return CE_WRONG_STATE;
            m_eState = SCS_FIGHT;
            for (SceneRecord* player : std::vector<SceneRecord*>(m_Participants))
            {
                if (!SceneAlive(id, this)) return CE_SUCCESS;
                if (std::find(m_Participants.begin(), m_Participants.end(), player) == m_Participants.end()) continue;
                player->ChangeState(PCS_FIGHT, 0);
            }
            return CE_SUCCESS;
        case SCS_FINISH:
            if (m_eState != SCS_WAIT && m_eState != SCS_READY && m_eState != SCS_FIGHT) return CE_WRONG_STATE;
            m_eState = SCS_FINISH;
            return CmdState(SCS_FREE, 0);
        case SCS_FREE:
            return Free();
        default:
            return CE_BAD_REQUEST;
    }
}

int Scene::Free()
{
    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    const int id = m_nSceneID;
    m_eState = SCS_FREE;
    if (CKVRoom* object = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(id)))
        object->CompetitionFinished(*m_pContain);
    for (SceneRecord* player : std::vector<SceneRecord*>(m_Participants))
    {
        if (!SceneAlive(id, this)) return CE_SUCCESS;
        if (std::find(m_Participants.begin(), m_Participants.end(), player) == m_Participants.end()) continue;
        if (player->IsSubstitute())
        {
            Forget(player);
            if (mng) mng->DestroyRecord(player);
        }
        else
        {
            player->ChangeState(PCS_FINISHED, 0);
        }
    }
    if (mng && SceneAlive(id, this)) mng->FreeScene(id);
    return CE_SUCCESS;
}

bool Scene::AfterEvent(SceneRecord* player, int kind)
{
    const int id = m_nSceneID;
    CKVRoom* object = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(id));
    if (!object || !player) return true;
    if (object->PlayerCompetitionChanged(player->ID(), kind, *m_pContain) == 3 && m_eState != SCS_FINISH)
    {
        CmdState(SCS_FINISH, 0);
        return SceneAlive(id, this);
    }
    return true;
}

int Scene::EnterScene(SceneRecord* player, int kind)
{
    if (!player) return CE_NOT_FOUND;
    const int state = player->GetState();
    switch (m_eState)
    {
        case SCS_IDLE:
        case SCS_FREE:
            return CE_WRONG_STATE;
        case SCS_WAIT:
        {
            if (state != PCS_STARTING) return CE_REFUSED;
            if (kind != PCS_STARTING && kind != PCS_ENTERED) return CE_STATE;
            auto expected = std::find(m_Expected.begin(), m_Expected.end(), player->ID());
            if (expected != m_Expected.end())
            {
                m_Expected.erase(expected);
                m_Participants.push_back(player);
                if (!m_Expected.empty()) return CE_SUCCESS;
                player->ChangeState(PCS_ENTERED, 0);
                if (m_eState != SCS_WAIT) return CE_SUCCESS;
                return CmdState(SCS_READY, 0);
            }
            if (std::find(m_Participants.begin(), m_Participants.end(), player) != m_Participants.end())
                return CE_SUCCESS;
            return CE_NOT_FOUND;
        }
        case SCS_READY:
            if (kind == PCS_SCENE_READY)
            {
                if (state != PCS_ENTERED) return CE_REFUSED;
                break;
            }
            if (kind == PCS_KILLED || kind == PCS_ALIVE || kind == PCS_NO_PLAYER)
            {
                CKVRoom* object = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(m_nSceneID));
                if (!object) return CE_REFUSED;
                const int answer = object->PlayerCompetitionChanged(player->ID(), kind, *m_pContain);
                if (answer < 0 || answer == 2 || answer > 3) return CE_REFUSED;
                if (answer == 3)
                {
                    if (m_eState != SCS_FINISH) CmdState(SCS_FINISH, 0);
                    return CE_SUCCESS;
                }
                break;
            }
            return CE_STATE;
        case SCS_FIGHT:
            if (kind == PCS_KILLED || kind == PCS_ALIVE || kind == PCS_NO_PLAYER) break;
            if (state != PCS_SCENE_READY) return CE_REFUSED;
            if (kind != PCS_FIGHT) return CE_STATE;
            if (CKVPlayer* object = CKVOperatorMng::GetPlayerByCRID(player->GetObjectID()))
                if (object->GetInt(PA_STATE) == PERSON_STATE_GAME_SHOP_EX) object->SetState(PERSON_STATE_IDLE);
            break;
        case SCS_FINISH:
            if (state != PCS_FIGHT) return CE_REFUSED;
            if (kind != PCS_FINISHED) return CE_STATE;
            break;
        default:
            return CE_BAD_ARGUMENT;
    }
    AfterEvent(player, kind);
    return CE_SUCCESS;
}

int Scene::LeaveScene(SceneRecord* player)
{
    if (!player) return CE_NOT_FOUND;
    if (CKVPlayer* object = CKVOperatorMng::GetPlayerByCRID(player->GetObjectID()))
    {
        if (object->IsDead())
        {
            int words[3] = {object->ID(), 0, 0};
            SendHostMessage(CCompetitionMng::MSG_REVIVE, words, 3);
            StructDoGetExpPara para;
            para.fFactor = 1.0f;
            para.nSourceID = object->IDGlobal();
            para.nReserved = 0;
            object->DoGetExp(KVF_Attrib_Calc_ReliveCostExp(object->GetExp()), static_cast<ENUM_PERSON_GET_EXP_TYPE>(7),
                             para, 0, 0);
        }
        object->SetFloat(4, object->GetFloat(5) + object->GetFloat(70));
        object->SetFloat(6, object->GetFloat(7) + object->GetFloat(71));
        for (int code : {18, 15, 5}) CKVSubEffectNewMng::SendPropChangeMsg(code, object->GetActorCRID());
    }
    if (m_eState == SCS_FINISH || m_eState == SCS_FREE)
    {
        OutputError(0xE0010000u, kSceneSource, __LINE__, "离开的时候房间已经关闭");
        return CE_WRONG_STATE;
    }
    auto it = std::find(m_Participants.begin(), m_Participants.end(), player);
    if (it == m_Participants.end())
        it =
            std::find_if(m_Participants.begin(), m_Participants.end(),
                         [player](const SceneRecord* r) { return r && !r->IsSubstitute() && r->ID() == player->ID(); });
    if (it == m_Participants.end()) return CE_NOT_FOUND;

    CCompetitionMng* mng = CCompetitionMng::GetCompetitionMng();
    SceneRecord* substitute = mng->MakeSubstitute(player);
    *it = substitute;
    if (CCompetitionPlayerTeam* team = m_pContain->at(player->GetTeam()))
    {
        for (CCompetitionPlayerData& data : team->Data())
            if (data.GetPlayer() && data.GetPlayer()->GetGlobalID() == player->GetGlobalID())
                data = CCompetitionPlayerData(substitute);
    }
    else
    {
        OutputError(0xE0010000u, kSceneSource, __LINE__, "找不到玩家的队伍了");
    }
    ++m_nLeaverCount;

    const int id = m_nSceneID;
    bool finish = m_nLeaverCount == static_cast<int>(m_Participants.size());
    if (CKVRoom* object = CKVOperatorMng::GetRoomBySceneID(static_cast<DWORD>(id)))
        if (object->PlayerCompetitionChanged(player->ID(), PCS_LEFT_SCENE, *m_pContain) == 3) finish = true;
    if (finish && SceneAlive(id, this) && m_eState != SCS_FINISH) CmdState(SCS_FINISH, 0);
    return CE_SUCCESS;
}

CCompetitionPlayerContain* GetPlayerContainBySceneInfo(CCompetitionMng::CCompetitionSceneInfo* scene)
{
    return scene ? &scene->GetPlayerContain() : nullptr;
}

int SceneCmdState(CCompetitionMng::CCompetitionSceneInfo* scene, int state, int parameter)
{
    return scene ? scene->CmdState(state, parameter) : CE_SCENE_MISSING;
}
