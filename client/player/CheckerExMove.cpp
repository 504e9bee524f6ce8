// Local player movement: automatic paths, the movement keys and the held left button.

#include <cmath>
#include <string>

#include "client/common/CaptionTexts.h"
#include "client/common/ClientAccessors.h"
#include "client/player/CheckerEx.h"
#include "client/tasks/AutoPathSearcher.h"
#include "client/tasks/GameTaskMng.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/Soldier.h"
#include "system/camera/GameEye.h"
#include "system/core/ModuleMng.h"
#include "system/scene/Scene.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MapUnit.h"
#include "ui/core/MirvaneShortCut.h"
#include "ui/core/MouseInput.h"
#include "win32/clock.h"
#include "win32ui/messages.h"
#include "win32ui/pointer.h"

int32_t g_nAutoPathState = 0;
DWORD g_dwLastAutoPathClick = 0;
std::atomic<uint8_t> g_byAutoPathAbort{0};

namespace
{
constexpr DWORD kAutoPathOwner = 1;
constexpr DWORD kAutoPathClickGate = 1000;
constexpr DWORD kNodeIndexReset = 3;
constexpr int kMaxPathCell = 1024;
constexpr int kTraceSteps = 20;

// The path search's words: the text resources' at their ids, else the Chinese words.
struct SPathText
{
    uint32_t id;
    const char16_t* chinese;
};
constexpr SPathText kTextTooFast{kCaptionPathTooFast, u"请不要频繁点击！"};
constexpr SPathText kTextReplaced{kCaptionPathReplaced, u"前一个寻路任务取消，执行新的寻路任务。"};
constexpr SPathText kTextSearching{kCaptionPathSearching, u"正在寻路……"};
constexpr SPathText kTextArrived{kCaptionPathArrived, u"已到达目的地！"};
constexpr SPathText kTextUnwalkable{kCaptionPathUnwalkable, u"目标地点处于不能走的区域，请重新设置目标地点。"};
constexpr SPathText kTextInterrupted{kCaptionPathInterrupted, u"自动寻路已中断！"};
constexpr SPathText kTextTooFar{kCaptionPathTooFar, u"目的地过远，寻路失败！"};
constexpr SPathText kTextDead{kCaptionPathDead, u"您的角色已死亡，自动寻路停止！"};
constexpr SPathText kTextGoing{kCaptionPathGoing, u"正在前往目的地……"};

void ShowPathText(const SPathText& text)
{
    ShowMsgBall(CaptionText(text.id, text.chinese), 0, 0xFFFFFFFFu, nullptr, -1);
}

void CancelSearches()
{
    if (CGameTaskMng* tasks = CGameTaskMng::GetGameTaskMng()) tasks->Cancel(kAutoPathOwner, 1);
}

CBattleUnit* PlayerUnit(CSceneObj* player)
{
    return dynamic_cast<CBattleUnit*>(player);
}

// The map unit of a cell is walkable for the mode; a cell outside the map is not.
bool IsCellWalkable(const CGameMap* map, int x, int z, DWORD mode)
{
    if (!map || !map->GetMUList()) return false;
    const int side = static_cast<int>(map->GetData().m_dwUnitCols);
    const int rows = static_cast<int>(map->GetData().m_dwUnitRows);
    if (x < 0 || z < 0 || x >= side || z >= rows) return false;
    return map->GetMU(x, z)->IsPassFiatToMe(mode) != 0;
}

void SetEyeFree()
{
    if (CGameEye* eye = CGameEye::GetEye()) eye->SetEyeTypeFree();
}

bool IsRidingOrStateRun(const CSceneObj* player)
{
    const auto* soldier = dynamic_cast<const CSoldier*>(player);
    return soldier && soldier->GetRideState() != 0;
}
}  // namespace

void CCheckerEx::StartAutoPath(int x, int z)
{
    const DWORD now = GetTickCount();
    if (now - g_dwLastAutoPathClick < kAutoPathClickGate)
    {
        ShowPathText(kTextTooFast);
        g_dwLastAutoPathClick = now;
        return;
    }
    g_dwLastAutoPathClick = now;
    CSceneObj* player = GetCurrentPlayer();
    CBattleUnit* unit = PlayerUnit(player);
    if (!player) return;
    if (g_nAutoPathState != 0) ShowPathText(kTextReplaced);
    ShowPathText(kTextSearching);
    g_nAutoPathState = 1;
    g_byAutoPathAbort = 1;
    CancelSearches();
    g_byAutoPathAbort = 0;
    if (unit) unit->SetAutoPathIndex(kNodeIndexReset);
    const D3DXVECTOR3* at = player->GetPos();
    if (std::fabs(at->x - static_cast<float>(x)) < 6.0f && std::fabs(at->z - static_cast<float>(z)) < 6.0f)
    {
        ShowPathText(kTextArrived);
        g_nAutoPathState = 0;
        g_byAutoPathAbort = 1;
        CancelSearches();
        if (unit) unit->SetAutoPathIndex(kNodeIndexReset);
        return;
    }
    const CGameMap* map = player->GetGameMap();
    const int width = map ? static_cast<int>(map->GetData().m_dwUnitCols) : 0;
    auto* search = new CAutoPathSearcher;
    search->m_nGoalX = x;
    search->m_nGoalY = z;
    search->m_nStartX = static_cast<int32_t>(at->x);
    search->m_nStartY = static_cast<int32_t>(at->z);
    search->m_nSide = width;
    const bool inMap = x >= 0 && x < width && z >= 0 && z < width;
    CGameTaskMng* tasks = CGameTaskMng::GetGameTaskMng();
    if (inMap && tasks && IsCellWalkable(map, x, z, static_cast<DWORD>(player->GetMoveMode())))
    {
        tasks->Submit(search, 0, kAutoPathOwner);
        return;
    }
    delete search;
    ShowPathText(kTextUnwalkable);
    if (inMap) ShowPathText(kTextArrived);
    g_nAutoPathState = 0;
}

void CCheckerEx::StopAutoPath()
{
    CGameEye* eye = CGameEye::GetEye();
    CSceneObj* player = GetCurrentPlayer();
    if (g_nAutoPathState == 0 || !player || !eye) return;
    eye->SetEyeTypeFree();
    ShowPathText(kTextInterrupted);
    g_nAutoPathState = 0;
    g_byAutoPathAbort = 1;
    CancelSearches();
    if (CBattleUnit* unit = PlayerUnit(player)) unit->SetAutoPathIndex(kNodeIndexReset);
}

void CCheckerEx::FollowAutoPath()
{
    CSceneObj* player = GetCurrentPlayer();
    CBattleUnit* unit = PlayerUnit(player);
    if (!unit || !CGameEye::GetEye())
    {
        SetEyeFree();
        g_nAutoPathState = 0;
        return;
    }
    std::vector<CBattleUnit::SAutoPathNode>& path = unit->GetAutoPathList();
    const DWORD count = static_cast<DWORD>(path.size());
    if (count < 5)
    {
        SetEyeFree();
        g_nAutoPathState = 0;
        ShowPathText(kTextTooFar);
        return;
    }
    if (unit->GetBattleUnitLogic() == 8)
    {
        path.clear();
        SetEyeFree();
        g_nAutoPathState = 0;
        ShowPathText(kTextDead);
        return;
    }
    DWORD index = unit->GetAutoPathIndex();
    if (index >= count)
    {
        path.clear();
        SetEyeFree();
        g_nAutoPathState = 0;
        ShowPathText(kTextArrived);
        return;
    }
    int cx = path[index].x;
    int cz = path[index].z;
    if (cx < 0 || cx > kMaxPathCell || cz < 0 || cz > kMaxPathCell) return;
    NudgePathNode(cx, cz);
    const CGameMap* map = player->GetGameMap();
    if (!map || !map->GetMUList())
    {
        g_nAutoPathState = 0;
        SetEyeFree();
        return;
    }
    const DWORD mode = static_cast<DWORD>(player->GetMoveMode());
    if (!IsCellWalkable(map, cx, cz, mode))
    {
        if (index < count)
        {
            unit->SetAutoPathIndex(index + 1);
            return;
        }
        g_nAutoPathState = 0;
        SetEyeFree();
        unit->SetAutoPathIndex(kNodeIndexReset);
    }
    const D3DXVECTOR3* at = player->GetPos();
    const float dx = at->x - static_cast<float>(cx);
    const float dz = at->z - static_cast<float>(cz);
    const float d2 = dx * dx + dz * dz;
    auto sendMove = [&](int tx, int tz)
    {
        SDefaultCommand cmd;
        cmd.m_dwCmdID = kCmdMove;
        cmd.m_nFillKind = 0;
        cmd.m_dwExecutorCRID = player->GetCRID();
        cmd.SetParamFloat(0, static_cast<float>(tx));
        cmd.SetParamFloat(1, static_cast<float>(tz));
        cmd.m_dwParam[2] = 1;
        cmd.m_dwParam[3] = 1;
        SendPlayerCmdToServer(&cmd);
    };
    if (d2 <= 400.0f)
    {
        int tx = cx;
        int tz = cz;
        if (count > 4 && index < count - 4)
        {
            unit->SetAutoPathIndex(index + 3);
        }
        else
        {
            tx = path[count - 1].x;
            tz = path[count - 1].z;
            const float ex = at->x - static_cast<float>(tx);
            const float ez = at->z - static_cast<float>(tz);
            if (ex * ex + ez * ez < 25.0f)
            {
                unit->SetAutoPathIndex(kNodeIndexReset);
                g_nAutoPathState = 0;
                SetEyeFree();
                ShowPathText(kTextArrived);
            }
        }
        const float now = Now();
        if (now > m_fLastSendCmdTime + kRepeatInterval)
        {
            sendMove(tx, tz);
            m_fLastSendCmdTime = now;
            ShowPathText(kTextGoing);
        }
        return;
    }
    if (unit->IsMoving()) return;
    if (!IsCellWalkable(map, cx, cz, mode))
    {
        unit->SetAutoPathIndex(index + 1);
        return;
    }
    unit->SetAutoPathIndex(index > 0 ? index - 1 : 0);
    sendMove(cx, cz);
}

void CCheckerEx::NudgePathNode(int& x, int& z)
{
    CSceneObj* player = GetCurrentPlayer();
    const CGameMap* map = player ? player->GetGameMap() : nullptr;
    if (!map) return;
    const DWORD mode = static_cast<DWORD>(player->GetMoveMode());
    const bool xp = IsCellWalkable(map, x + 3, z, mode);
    const bool xm = x - 3 >= 0 && IsCellWalkable(map, x - 3, z, mode);
    const bool zp = IsCellWalkable(map, x, z + 3, mode);
    const bool zm = z - 3 >= 0 && IsCellWalkable(map, x, z - 3, mode);
    int nx = x;
    int nz = z;
    if (xp && !xm)
        nx += 3;
    else if (xm && !xp)
    {
        nx -= 3;
        if (nx < 0) nx += 3;
    }
    if (zp && !zm)
        nz += 3;
    else if (zm && !zp)
    {
        nz -= 3;
        if (nz < 0) nz += 3;
    }
    if (IsCellWalkable(map, nx, nz, mode))
    {
        x = nx;
        z = nz;
    }
}

int CCheckerEx::IsBoundKeyDown(int key, int modifier)
{
    if (key == 0) return 0;
    auto held = [](UINT vk) { return (GetAsyncKeyState(static_cast<int>(vk)) & 0x8000) != 0; };
    if (!held(static_cast<UINT>(key))) return 0;
    switch (modifier)
    {
        case 0:
            return 1;
        case 1:
            return held(VK_CONTROL) ? 1 : 0;
        case 2:
            return held(VK_MENU) ? 1 : 0;
        case 3:
            return held(VK_SHIFT) ? 1 : 0;
        case 4:
            return held(VK_CONTROL) && held(VK_MENU) ? 1 : 0;
        default:
            return 0;
    }
}

int CCheckerEx::UpdatePlayerMoveDir()
{
    const CMouseInput* mouse = CMouseInput::GetStaticMouseInput();
    const CGameEye* eye = CGameEye::GetEye();
    if (!g_bGameActive || !mouse || !eye)
    {
        m_bKeyMoving = 0;
        return 0;
    }
    CMirvaneShortCut& keys = const_cast<CMouseInput*>(mouse)->GetShortCut();
    // Either key of a movement pair ("MOVE_UP_1", "MOVE_UP_2") moves.
    auto down = [&](const std::string& name)
    {
        for (const char* which : {"_1", "_2"})
        {
            const int shortcut = CMirvaneShortCut::FindShortcut((name + which).c_str());
            if (shortcut >= 0 &&
                IsBoundKeyDown(keys.GetShortcutListKey(shortcut), keys.GetShortcutListKeyFlags(shortcut)))
                return true;
        }
        return false;
    };
    const float z = (down("MOVE_UP") ? 1.0f : 0.0f) - (down("MOVE_DOWN") ? 1.0f : 0.0f);
    const float x = (down("MOVE_RIGHT") ? 1.0f : 0.0f) - (down("MOVE_LEFT") ? 1.0f : 0.0f);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, eye->GetCurrentYaw());
    const D3DXVECTOR3 local(x, 0.0f, z);
    D3DXVECTOR3 dir;
    D3DXVec3TransformNormal(&dir, &local, &turn);
    if (D3DXVec3Length(&dir) > 0.0f) D3DXVec3Normalize(&dir, &dir);
    if (dir.x == m_vKeyMoveDir.x && dir.y == m_vKeyMoveDir.y && dir.z == m_vKeyMoveDir.z) return 0;
    m_vKeyMoveDir = dir;
    m_bKeyMoving = D3DXVec3Length(&dir) > 0.0001f ? 1 : 0;
    m_fLastSendCmdTime = Now();
    return 1;
}

int CCheckerEx::TraceWalkableStep(CScene* scene, const D3DXVECTOR3& dir, DWORD moveMode, float step,
                                  const D3DXVECTOR3& start, SDefaultCommand& cmd)
{
    const CGameMap* map = scene ? scene->GetMap() : nullptr;
    float px = start.x + step * dir.x;
    float pz = start.z + step * dir.z;
    auto writeStart = [&]()
    {
        cmd.SetParamFloat(0, start.x);
        cmd.SetParamFloat(1, start.z);
        return 0;
    };
    if (!map) return writeStart();
    if (px <= map->left || px >= map->right || pz <= map->bottom || pz >= map->top)
    {
        cmd.m_nFillKind = 22;
        cmd.SetParamFloat(0, px);
        cmd.SetParamFloat(1, pz);
        cmd.SetParamFloat(2, 1.0f);
        return 1;
    }
    float remaining = step - 1.0f;
    for (int i = 0;; ++i)
    {
        const SMapUnitEx* unit = map->GetSafeMU(px, pz);
        if (unit && unit->IsPassFiatToMe(moveMode)) break;
        if (i >= kTraceSteps) return writeStart();
        px -= dir.x;
        pz -= dir.z;
        remaining -= 1.0f;
        if (remaining <= 0.0f) return writeStart();
    }
    if (remaining <= 0.0f) return writeStart();
    cmd.SetParamFloat(0, px);
    cmd.SetParamFloat(1, pz);
    return 1;
}

void CCheckerEx::MovePlayerByKey()
{
    CSceneObj* player = GetCurrentPlayer();
    if (!player) return;
    StopAutoPath();
    const auto* moving = dynamic_cast<const CDynamicObj*>(player);
    float step = moving ? moving->GetRealSpeed() : 0.0f;
    if (IsRidingOrStateRun(player) && step < 7.8f) step = 8.0f;
    const D3DXVECTOR3 start = *player->GetPos();
    SDefaultCommand cmd;
    cmd.m_dwCmdID = kCmdMove;
    cmd.m_nFillKind = 0;
    cmd.m_dwExecutorCRID = player->GetCRID();
    cmd.SetParamFloat(0, start.x + step * m_vKeyMoveDir.x);
    cmd.SetParamFloat(1, start.z + step * m_vKeyMoveDir.z);
    cmd.m_dwParam[2] = IsMustDopeOutCmd(&cmd) ? 0u : 1u;
    cmd.m_dwParam[3] = 0;
    const DWORD mode = static_cast<DWORD>(player->GetMoveMode());
    CScene* scene = player->GetScene();
    if (!TraceWalkableStep(scene, m_vKeyMoveDir, mode, step, start, cmd))
    {
        D3DXVECTOR3 alongX(m_vKeyMoveDir.x, 0.0f, 0.0f);
        if (m_vKeyMoveDir.x != 0.0f) D3DXVec3Normalize(&alongX, &alongX);
        if (!TraceWalkableStep(scene, alongX, mode, step, start, cmd))
            TraceWalkableStep(scene, D3DXVECTOR3(0.0f, 0.0f, m_vKeyMoveDir.z), mode, step, start, cmd);
    }
    ExecuteCmd(&cmd);
    if (!m_bKeyMoving && Now() - m_fQueuedSkillTime < kRepeatInterval && m_QueuedSkill.m_dwCmdID != 0)
    {
        ExecuteCmd(&m_QueuedSkill);
        m_fQueuedSkillTime = 0.0f;
    }
}

int CCheckerEx::ExtendMoveTarget()
{
    SDefaultCommand& cmd = GetAnalysedCmd();
    CSceneObj* player = GetCurrentPlayer();
    const CGameMap* map = player ? player->GetGameMap() : nullptr;
    if (cmd.m_dwCmdID != kCmdMove || !map) return 0;
    const D3DXVECTOR3* at = player->GetPos();
    const float ox = cmd.GetParamFloat(0) - at->x;
    const float oz = cmd.GetParamFloat(1) - at->z;
    const float d = std::sqrt(ox * ox + oz * oz);
    float factor = 1.0f;
    if (d > 0.0f && d <= 1.0f)
        factor = 3.0f;
    else if (d > 1.0f && d <= 1.5f)
        factor = 2.0f;
    else if (d > 1.5f && d <= 2.0f)
        factor = 1.8f;
    else if (d > 2.0f && d <= 2.5f)
        factor = 1.6f;
    else if (d > 2.5f && d <= 3.5f)
        factor = 1.3f;
    const float tx = at->x + ox * factor;
    const float tz = at->z + oz * factor;
    if (!map->IsCanDirectlyMoveTo(at->x, at->z, tx, tz, 1)) return 0;
    cmd.SetParamFloat(0, tx);
    cmd.SetParamFloat(1, tz);
    return 1;
}
