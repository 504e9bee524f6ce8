// The room's frame logic, dead objects, timers, copy scenes and monster settings.

#include <bit>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/boards/Callboard.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/functions/KVFunc_Ascription.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_TrueKill.h"
#include "rules/items/SubEffectNewMng.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/records/TeamMng.h"
#include "rules/rooms/KVRoom.h"
#include "rules/rooms/KvRoomLogicFrameMng.h"
#include "rules/rooms/RadarVipInfoList.h"
#include "rules/rooms/RoomChildren.h"
#include "win32/clock.h"

namespace
{
constexpr const char* kRoomSource = "KVRoom";
constexpr int kRoomMaxObjectID = 0xFFEFF;

bool IsRoomPersonType(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER);
}
}  // namespace

std::vector<CKVPlayer*> RoomPlayerChildren(const CKVObject& room)
{
    std::vector<int> ids;
    for (POSITION pos = room.GetHeadPosChild(); pos;) ids.push_back(room.GetNextChild(pos));
    std::vector<CKVPlayer*> players;
    for (int id : ids)
        if (CKVPlayer* player = CKVOperatorMng::GetPlayerByCRID(id)) players.push_back(player);
    return players;
}

std::vector<CKVPerson*> RoomPersonChildren(const CKVObject& room)
{
    std::vector<int> ids;
    for (POSITION pos = room.GetHeadPosChild(); pos;) ids.push_back(room.GetNextChild(pos));
    std::vector<CKVPerson*> persons;
    for (int id : ids)
        if (CKVPerson* person = CKVOperatorMng::GetPersonByCRID(id)) persons.push_back(person);
    return persons;
}

void CKVRoom::LogicFrame(int)
{
    TimerLogic();
    if (m_nRoleCount > 0)
        m_tEmptyTime = 0;
    else if (m_tEmptyTime == 0)
        m_tEmptyTime = static_cast<int32_t>(plat::Time());

    for (auto it = m_DeadObjs.begin(); it != m_DeadObjs.end();)
    {
        if (--it->nFrames >= 0)
        {
            ++it;
            continue;
        }
        const int id = it->nID;
        it = m_DeadObjs.erase(it);
        if (id < 0 || id > kRoomMaxObjectID || !gpKVObjList) continue;
        if (static_cast<unsigned>(id) >= gpKVObjList->GetMaxMaxKvObjs()) continue;
        CKVObject* object = gpKVObjList->GetByIndex(id);
        if (!object || object->ID() != id || !IsRoomPersonType(object)) continue;
        TrueKill(static_cast<CKVPerson*>(object), nullptr, nullptr, nullptr, 0, nullptr, 0);
    }

    ExpireRewards();
    if (gFormulaParaSet.Optimize.FuBenSwitch == 1) CopySceneLogic();
}

void CKVRoom::Create()
{
    CKVObject::Create();
    m_DeadObjs.clear();
    GetKvRoomLogicFrameMng()->AddRoom(this);
}

void CKVRoom::Destroy()
{
    m_pRadarVipInfoList.reset();
    m_NationLog.pReadBuffer.reset();
    m_pCallboard.reset();
    if (m_pRoomMonsterMaster) m_pRoomMonsterMaster->CleanUp();
    m_DeadObjs.clear();
    m_nHomeLand = 0;
}

void CKVRoom::OnTimer(DWORD timerID)
{
    OnRoomTimer(timerID);
    if (timerID == static_cast<DWORD>(GetInt(1))) KillTimer(timerID);
}

int CKVRoom::AddDeadObj(CKVObject* object, int frames)
{
    if (!object || frames < 1) return 0;
    m_DeadObjs.push_back({object->ID(), frames});
    return 1;
}

CKVObject* CKVRoom::SetObject(const char* name, int a, int b, float x, float y)
{
    CKVObject* object = ::SetObject(this, name, a, b, nullptr);
    if (!object || !gpKVCmdCentral || !IsRoomPersonType(object)) return object;
    int words[12] = {object->GetActorCRID(), GetInt(1), 2, 1, b, -1, std::bit_cast<int>(y),
                     std::bit_cast<int>(x),  0,         0, 0, 0};
    gpKVCmdCentral->SendMessageA(MSG_SCOPE_HOST, MSG_OBJECT_BIRTH, words, 12, nullptr, -1);
    return object;
}

int CKVRoom::IsHavePlayer() const
{
    return RoomPlayerChildren(*this).empty() ? 0 : 1;
}

void CKVRoom::SetAllPlayerHP(int hp)
{
    int running = hp;
    for (CKVPlayer* player : RoomPlayerChildren(*this))
    {
        const int current = TruncToInt32(player->GetFloat(4));
        if (current < running) running = current;
        player->SetFloat(4, static_cast<float>(running));
        CKVSubEffectNewMng::SendPropChangeMsg(15, player->GetActorCRID());
    }
}

HRESULT CKVRoom::AddSpecialMasterSettings(const char* name, float a, float b, float c, float d, int e, int f, float g,
                                          int h)
{
    if (!m_pRoomMonsterMaster) return E_FAIL;
    return m_pRoomMonsterMaster->AddSpecialMasterSettings(name, a, b, c, d, e, f, g, h);
}

HRESULT CKVRoom::ResetSpecialMaster(const char* name, float a, float b, float c, float d, int e, int f, float g, int h)
{
    if (!m_pRoomMonsterMaster) return E_FAIL;
    return m_pRoomMonsterMaster->ResetSpecialMaster(name, a, b, c, d, e, f, g, h);
}

HRESULT CKVRoom::AddMonsterMasterSettings(const char* name, int a, int b, float c, int d, int e, float f, float g,
                                          int h, int i)
{
    if (!m_pRoomMonsterMaster) return E_FAIL;
    const CKVString type(name ? name : "");
    return m_pRoomMonsterMaster->AddMonsterMasterSettings(type, a, b, c, d, e, f, g, h, i);
}

HRESULT CKVRoom::DefineMonsterMasterSettingMacro(int macro, const char* name, int a, float b, int c, int d, float e,
                                                 float f, int g, int h)
{
    if (!m_pRoomMonsterMaster) return E_FAIL;
    return m_pRoomMonsterMaster->DefineMonsterMasterSettingMacro(macro, name, a, b, c, d, e, f, g, h);
}

HRESULT CKVRoom::AddMonsterMasterSettingsByMacro(int macro, int a)
{
    if (!m_pRoomMonsterMaster) return E_FAIL;
    return m_pRoomMonsterMaster->AddMonsterMasterSettingsByMacro(macro, a);
}

HRESULT CKVRoom::AdjustMonsterMasterSettings(float factor)
{
    if (factor <= 0.0f) return E_FAIL;
    if (factor == 1.0f) return 1;
    return m_pRoomMonsterMaster ? m_pRoomMonsterMaster->AdjustMonsterMasterSettings(factor) : E_FAIL;
}

HRESULT CKVRoom::AddMonsterMasterSettingsByClearance(const char* name, int a, float clearance, float b, int c, int d,
                                                     float e, float f, int g)
{
    const char* shown = name ? name : "";
    if (m_fClearanceLimit > 0.0f)
    {
        if (clearance < m_fClearanceLimit)
        {
            OutputWarning(0x50010000u, kRoomSource, __LINE__, "怪物种的间距太密！怪物名称<%s>间距<%f>场景限制<%f>",
                          shown, static_cast<double>(clearance), static_cast<double>(m_fClearanceLimit));
            clearance = m_fClearanceLimit;
        }
    }
    else
    {
        const float global = gFormulaParaSet.NPCMinClearance;
        if (clearance < global)
        {
            OutputWarning(0x50010000u, kRoomSource, __LINE__, "怪物种的间距太密！怪物名称<%s>间距<%f>全局限制<%f>",
                          shown, static_cast<double>(clearance), static_cast<double>(global));
            clearance = global;
        }
    }
    if (clearance < 0.01f) clearance = 0.01f;
    if (!m_pRoomMonsterMaster) return E_FAIL;
    return m_pRoomMonsterMaster->AddMonsterMasterSettingsByClearance(name, a, clearance, b, c, d, e, f, g);
}

int CKVRoom::GetCopySceneBaseID(int sceneID)
{
    int base = sceneID % 10000;
    if (base > 1000) base %= 1000;
    return base;
}

void CKVRoom::CopySceneLogic()
{
    const int sceneID = GetInt(1);
    if (sceneID <= 10000) return;
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_COPY_SCENE, nullptr);
    if (!table) return;
    const int base = GetCopySceneBaseID(sceneID);
    int teamSize = 0;
    const int rows = static_cast<int>(table->GetNumItems());
    for (int k = 1; k <= rows; ++k)
    {
        const int row = table->FindLn(0, k);
        if (row < 0) continue;
        int scene = 0;
        table->Get(row, 1, scene, 0);
        if (scene != base) continue;
        table->Get(row, 3, teamSize, 0);
        break;
    }
    if (teamSize < 2) return;
    for (CKVPlayer* player : RoomPlayerChildren(*this))
        if (!CTeamMng::m_pTeamMng || !CTeamMng::m_pTeamMng->GetTeamByMember(player))
            ChangeRoomEx(player, 19, 65.0f, 16.0f, 4.0f, 0, 0xFFFFFFFFu);
}

void CKVRoom::CopySceneEnd()
{
    if (GetInt(1) < 10000) return;
    for (CKVPlayer* player : RoomPlayerChildren(*this))
    {
        CTeam* team = CTeamMng::m_pTeamMng ? CTeamMng::m_pTeamMng->GetTeamByMember(player) : nullptr;
        if (!team) continue;
        team->SetCopySceneID(0);
        team->GetConsumeStrRoleList().RemoveAll();
        break;
    }
    m_tCopySceneEnd = static_cast<int32_t>(plat::Time());
}

void ChangePKStateAll(CKVRoom* room, ENUM_ROOM_LOCK_PK_TYPE lock)
{
    if (!room || lock == ROOM_LOCK_PK_NONE) return;
    for (CKVPlayer* player : RoomPlayerChildren(*room))
    {
        switch (lock)
        {
            case ROOM_LOCK_PK_1:
                player->ChangePKSwitch(1, 1);
                break;
            case ROOM_LOCK_PK_2:
                player->ChangePKSwitch(0, 1);
                break;
            case ROOM_LOCK_PK_3:
                player->ChangePKSwitch(2, 1);
                break;
            default:
                return;
        }
    }
}
