#include "rules/rooms/KvRoomLogicFrameMng.h"

#include <new>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/tables/ExcelTableMng.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "rules/front/KVObjList.h"
#include "rules/functions/KVFunc_Factory.h"
#include "rules/functions/KVFunc_SceneEntry.h"
#include "rules/operators/KVOperatorMng.h"
#include "rules/records/KVMonsterMaster.h"
#include "rules/rooms/KVRoom.h"
#include "rules/services/LockMonitor.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kFrameErrorCode = 0xE0010000u;
constexpr const char* kFrameSource = "KvRoomLogicFrameMng";

// The library's manager.
CKvRoomLogicFrameMng g_KvRoomLogicFrameMng;

int64_t FrameNow()
{
    return static_cast<int64_t>(plat::Time());
}

// The duration in seconds of the copy scene of that base scene (column 4 of the copy-scene
// table); 0 without a row or a table.
int CopySceneDuration(int baseScene)
{
    CExcelTableMng* table = GetExcelTextTableFromType(ETT_COPY_SCENE, nullptr);
    if (!table) return 0;
    const int rows = static_cast<int>(table->GetNumItems());
    for (int k = 1; k <= rows; ++k)
    {
        const int row = table->FindLn(0, k);
        if (row < 0) continue;
        int scene = 0;
        table->Get(row, 1, scene, 0);
        if (scene != baseScene) continue;
        int duration = 0;
        table->Get(row, 4, duration, 0);
        return duration;
    }
    return 0;
}
}  // namespace

CKvRoomLogicFrameMng::~CKvRoomLogicFrameMng()
{
    Clear();
}

HRESULT CKvRoomLogicFrameMng::AddRoom(CKVRoom* room)
{
    if (!room) return E_FAIL;
    auto* master = new (std::nothrow) CKvRoomMonsterMaster(room);
    if (!master) return E_OUTOFMEMORY;
    room->SetRoomMonsterMaster(master);
    m_Masters.push_back(master);
    return S_OK;
}

void CKvRoomLogicFrameMng::RemoveRoom(const CKVRoom* room)
{
    for (auto it = m_Masters.begin(); it != m_Masters.end(); ++it)
    {
        if ((*it)->GetRoom() != room) continue;
        delete *it;
        m_Masters.erase(it);
        return;
    }
}

void CKvRoomLogicFrameMng::Clear()
{
    // Each master is taken off the list before it goes, so a room it reaches cannot find it.
    while (!m_Masters.empty())
    {
        CKvRoomMonsterMaster* master = m_Masters.front();
        m_Masters.pop_front();
        if (CKVRoom* room = master->GetRoom())
            if (room->GetRoomMonsterMaster() == master) room->SetRoomMonsterMaster(nullptr);
        delete master;
    }
    m_nCursor = 0;
}

void CKvRoomLogicFrameMng::LogicFrame(int frequency)
{
    WriteLogMonitor(1000780u);
    if (frequency == 1)
    {
        if (m_Masters.empty()) return;
        WriteLogMonitor(1000781u);
        DeleteIdleRooms();
        EndCopyScenes();
        ShareBirthBudget();
    }
    else if (frequency == 5)
    {
        WriteLogMonitor(1000782u);
        std::vector<CKvRoomMonsterMaster*> masters(m_Masters.begin(), m_Masters.end());
        for (CKvRoomMonsterMaster* master : masters)
        {
            CKVRoom* room = master->GetRoom();
            if (!room) continue;
            room->LogicTimer();
            room->PrintNationLog();
            room->OperationAllPerson();
        }
    }
}

void CKvRoomLogicFrameMng::ShareBirthBudget()
{
    const int count = static_cast<int>(m_Masters.size());
    if (count == 0) return;
    if (m_nCursor >= count || m_nCursor < 0) m_nCursor = 0;
    const int start = m_nCursor;
    const DWORD speed = gFormulaParaSet.BirthNPCSpeed;
    int budget = speed < 1 ? 1 : (speed > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(speed));

    std::vector<CKvRoomMonsterMaster*> masters(m_Masters.begin(), m_Masters.end());
    for (int p = 0; p < count; ++p)
    {
        CKvRoomMonsterMaster* master = masters[static_cast<size_t>(p)];
        if (CKVRoom* room = master->GetRoom()) room->LogicFrame(1);
        if (budget > 0 && p == m_nCursor)
        {
            budget -= master->CheckAndRecruitMonster(budget, 1);
            ++m_nCursor;
        }
    }
    if (budget <= 0) return;
    m_nCursor = 0;
    for (int q = 0; q < count; ++q)
    {
        const int next = q + 1 == count ? 0 : q + 1;
        if (budget <= 0 || next == start) break;
        budget -= masters[static_cast<size_t>(q)]->CheckAndRecruitMonster(budget, 1);
        ++m_nCursor;
    }
}

void CKvRoomLogicFrameMng::DeleteIdleRooms()
{
    if (gFormulaParaSet.Optimize.DelSceneSwitch != 1) return;
    for (auto it = m_Masters.begin(); it != m_Masters.end();)
    {
        CKvRoomMonsterMaster* master = *it;
        CKVRoom* room = master->GetRoom();
        const int64_t now = FrameNow();
        if (!room)
        {
            ++it;
            continue;
        }
        const int scene = room->GetInt(1);
        const int64_t created = room->GetCreateTime();
        const int64_t empty = room->GetEmptyTime();
        if (IsActivationScene(static_cast<DWORD>(scene)) || created == 0 || created + 60 > now || empty == 0 ||
            empty + 300 > now)
        {
            ++it;
            continue;
        }

        const int64_t began = FrameNow();
        OutputError(kFrameErrorCode, kFrameSource, __LINE__, " 开始删除场景,SceneID =  %d", scene);
        std::vector<int> ids;
        for (POSITION pos = room->GetHeadPosChild(); pos;) ids.push_back(room->GetNextChild(pos));
        std::vector<CKVObject*> children;
        for (int id : ids)
        {
            CKVObject* child = gpKVObjList ? gpKVObjList->GetByID(id) : nullptr;
            if (!child) continue;
            if (child->GetType() == KV_TYPE_PLAYER)
            {
                OutputError(kFrameErrorCode, kFrameSource, __LINE__, "场景SceneID = %d, 中还有玩家, 不能删除", scene);
                OutputError(kFrameErrorCode, kFrameSource, __LINE__, "删除场景结束,SceneID =  %d, 删除时间=%d", scene,
                            static_cast<int>(FrameNow() - began));
                return;
            }
            children.push_back(child);
        }
        for (CKVObject* child : children) FreeObject(child);
        int words[2] = {scene, 0};
        SendHostMessage(MSG_ROOM_DELETED, words, 2);
        if (scene < 10000)
            if (CKVOperatorMng* mng = CKVOperatorMng::m_pKVOperatorMng)
                mng->UpdateSceneState(static_cast<DWORD>(scene), 1);
        // The entry leaves the list before the room goes, so the room's end finds no entry.
        it = m_Masters.erase(it);
        FreeObject(room);
        delete master;
        OutputError(kFrameErrorCode, kFrameSource, __LINE__, "删除场景结束,SceneID =  %d, 删除时间=%d", scene,
                    static_cast<int>(FrameNow() - began));
    }
}

void CKvRoomLogicFrameMng::EndCopyScenes()
{
    if (gFormulaParaSet.Optimize.FuBenSwitch != 1) return;
    std::vector<CKvRoomMonsterMaster*> masters(m_Masters.begin(), m_Masters.end());
    for (CKvRoomMonsterMaster* master : masters)
    {
        CKVRoom* room = master->GetRoom();
        if (!room || room->GetInt(1) < 10000) continue;
        const int duration = CopySceneDuration(CKVRoom::GetCopySceneBaseID(room->GetInt(1)));
        if (static_cast<int64_t>(room->GetCopySceneStartTime()) + duration < FrameNow())
        {
            room->CopySceneEnd();
            room->KickAllThisRoomPlayerToInitArea();
        }
    }
    for (CKvRoomMonsterMaster* master : masters)
    {
        CKVRoom* room = master->GetRoom();
        if (!room) continue;
        const int64_t end = room->GetCopySceneEndTime();
        if (end != 0 && end + 300 <= FrameNow()) room->KickAllThisRoomPlayerToInitArea();
    }
}

CKvRoomLogicFrameMng* GetKvRoomLogicFrameMng()
{
    return &g_KvRoomLogicFrameMng;
}
