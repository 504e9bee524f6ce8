#include "netclient/MapMsgProcess.h"

#include <cmath>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "netclient/NetWire.h"
#include "objects/core/DynamicObj.h"
#include "rules/data/FormulaParameter.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/command/NetUpdateRecords.h"
#include "system/config/SystemConfig.h"
#include "system/core/IConsole.h"
#include "system/core/ModuleMng.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/Scene.h"
#include "system/sceneobj/SceneObj.h"

CMapMsgProcess* CMapMsgProcess::m_pMapMsgProcess = nullptr;

namespace
{
constexpr DWORD kMapMsgError = 0x90010000u;
constexpr DWORD kMapMsgInfo = 0x10010000u;
constexpr const char* kMapMsgSource = "MapMsgProcess";
constexpr DWORD kNoCRID = 0xFFFFFFFFu;
constexpr WORD kNoWord = 0xFFFF;

float MapReadFloat(const BYTE* pack, int len, int at)
{
    const uint32_t bits = NetReadU32(pack, len, at);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The bytes each message reads before its variable part.
int MapMessageMinimum(WORD id)
{
    switch (id)
    {
        case CMapMsgProcess::kEnterRoom:
            return 30;
        case CMapMsgProcess::kObjUpdateCmd:
        case CMapMsgProcess::kObjDie:
        case CMapMsgProcess::kObjLeaveView:
            return 14;
        case CMapMsgProcess::kPropUpdates:
        case CMapMsgProcess::kChangeSceneFailed:
            return 10;
        case CMapMsgProcess::kDayTime:
            return 22;
        default:
            return -1;
    }
}

CSceneObj* MapObject(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
}

DWORD LocalPlayerCRID()
{
    const CChecker* checker = CChecker::GetChecker();
    return checker ? checker->GetCurrentPlayerCRID() : kNoCRID;
}

// Drops the pending load of the CRID from a load manager, unloading its actor first.
template <class Mng>
void DropPendingLoad(Mng& mng, DWORD crid)
{
    if (auto* record = mng.FindLoadInfo(crid)) record->Unload();
    mng.RemoveLoadInfo(crid);
}

CClientSceneMng* MapClientSceneMng()
{
    return dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng());
}
}  // namespace

CMapMsgProcess::CMapMsgProcess()
{
    if (!m_pMapMsgProcess) m_pMapMsgProcess = this;
}

CMapMsgProcess::~CMapMsgProcess()
{
    delete m_pCallback;
    m_pCallback = nullptr;
    if (m_pMapMsgProcess == this) m_pMapMsgProcess = nullptr;
}

void CMapMsgProcess::SetVoidFuncCallback(CMapMsgCallback* callback)
{
    if (callback == m_pCallback) return;
    delete m_pCallback;
    m_pCallback = callback;
}

bool CMapMsgProcess::DoVoidFuncCallback()
{
    return m_pCallback ? m_pCallback->Call() : false;
}

int CMapMsgProcess::Map_Explain(void* pack, int len)
{
    if (!pack || len < 1) return -1;
    const auto* bytes = static_cast<const BYTE*>(pack);
    const WORD id = NetReadU16(bytes, len, 2);
    const int minimum = MapMessageMinimum(id);
    if (minimum < 0 || len < minimum) return -1;
    switch (id)
    {
        case kEnterRoom:
            return EnterRoom(bytes, len);
        case kObjUpdateCmd:
            return ObjUpdateCmd(bytes, len);
        case kObjDie:
            return ObjDie(bytes, len);
        case kPropUpdates:
            return PropUpdates(bytes, len);
        case kObjLeaveView:
            return ObjLeaveView(bytes, len);
        case kDayTime:
            return DayTime(bytes, len);
        case kChangeSceneFailed:
            return ChangeSceneFailed(bytes, len);
        default:
            return -1;
    }
}

int CMapMsgProcess::EnterRoom(const BYTE* pack, int len)
{
    const WORD sceneID = NetReadU16(pack, len, 4);
    const WORD mode = NetReadU16(pack, len, 6);
    const float x = MapReadFloat(pack, len, 14);
    const float z = MapReadFloat(pack, len, 18);

    CChecker* checker = CChecker::GetChecker();
    if (checker && checker->GetBeSelectUnitCRID() != kNoCRID) checker->SetBeSelectUnitCRID(kNoCRID);
    DoVoidFuncCallback();

    // The fields the game server's version word allows, each only when its bytes are there.
    SFormulaParameter& para = gFormulaParaSet;
    const DWORD version = para.m_ServerVersion.dwFileVersionLS & 0xFFFFu;
    if (version >= 1243 && len >= 34)
    {
        const float viewLimit = MapReadFloat(pack, len, 30);
        if (viewLimit >= 8.0f && viewLimit <= 1024.0f) para.UpdateChaRange = viewLimit;
    }
    if (version >= 1331 && len >= 40)
    {
        para.UpdateChaRangeMin = MapReadFloat(pack, len, 34);
        para.UpdateChaRangeVisibleRange = static_cast<float>(NetReadU16(pack, len, 38));
    }
    if (version >= 1352 && len >= 44) para.ClientReportInterval = static_cast<float>(NetReadU16(pack, len, 42));

    if (para.UpdateChaRangeMin > para.UpdateChaRange) para.UpdateChaRangeMin = para.UpdateChaRange;
    if (para.UpdateChaRangeMin < 0.001f) para.UpdateChaRangeMin = -1.0f;
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    if (para.UpdateChaRangeVisibleRange > ui.ui_VisibleRangeMax ||
        para.UpdateChaRangeVisibleRange < ui.ui_VisibleRangeMin)
        para.UpdateChaRangeVisibleRange = (ui.ui_VisibleRangeMax + ui.ui_VisibleRangeMin) * 0.5f;

    if (mode != 0 && para.UpdateChaRangeMin > 0.001f)
        SYS_Message(kSysMsgVisibleRange, static_cast<WORD>(static_cast<int>(ui.ui_VisibleRange)), kNoWord, kNoWord,
                    nullptr, 0);

    // Same scene: the player only moves.
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    if (player && player->GetScene() && player->GetSceneID() == sceneID)
    {
        if (auto* mover = dynamic_cast<CDynamicObj*>(player)) mover->JumpToPos(x, z, 0);
        SYS_Message(kSysMsgSceneEntered, 1, mode, sceneID, nullptr, 0);
        return 1;
    }

    CClientSceneMng* mng = MapClientSceneMng();
    const HRESULT hr = mng ? mng->PlayerEnterScene(sceneID, x, z, static_cast<ENUM_ENTERROOM_FROM_MODE>(mode)) : E_FAIL;
    if (FAILED(hr))
    {
        OutputError(kMapMsgError, kMapMsgSource, __LINE__,
                    "Map_Explain(): failed to  deal with DUD_STOC_ENTERROOM , skipped!\r\n(failed to call "
                    "CClientSceneMng::PlayerEnterScene() , hr=%u,\r\ndwServerSceneID = %u, fEnterPosX = %f,fEnterPosZ "
                    "= %f)\r\n\r\n",
                    static_cast<unsigned>(hr), static_cast<unsigned>(sceneID), static_cast<double>(x),
                    static_cast<double>(z));
        SYS_Message(kSysMsgSceneEntered, 0, mode, sceneID, nullptr, 0);
        return 1;
    }
    switch (mode)
    {
        case 0:
            ComPrintf(u"Welldone: Change Scene(ID=%u) Succeeded!", static_cast<unsigned>(sceneID));
            break;
        case 1:
            ComPrintf(u"Welldone: Enter game Succeeded! first SceneID=%u", static_cast<unsigned>(sceneID));
            break;
        case 2:
            ComPrintf(u"Welldone: Enter Scene(ID=%u) from another server Succeeded!", static_cast<unsigned>(sceneID));
            break;
        default:
            ComPrintf(u"Unknow eFromMode = %d !", static_cast<int>(mode));
            OutputInformation(kMapMsgInfo, kMapMsgSource, __LINE__, "CodePass\n");
            break;
    }
    if (mode <= 2)
        if (CModuleMng* modules = CModuleMng::GetModuleMng()) modules->SetModuleState(MODULE_GAME);
    return 1;
}

int CMapMsgProcess::ObjUpdateCmd(const BYTE* pack, int len)
{
    const WORD cmd = NetReadU16(pack, len, 4);
    const DWORD crid = NetReadU32(pack, len, 10);
    if (CSceneObj* obj = MapObject(crid))
    {
        if (obj->IsLiving() && obj->IsActived())
            obj->ClientReceiveUpdateCmd(cmd, pack + 14, static_cast<WORD>(len - 14));
        return 1;
    }
    if (g_CfgMirvane.m_Game.g_LoadCharacterFromServer)
        SYS_Message(kSysMsgCharacterRequest, kNoWord, kNoWord, kNoWord, &crid, sizeof(crid));
    return 1;
}

int CMapMsgProcess::ObjDie(const BYTE* pack, int len)
{
    const WORD deathMode = NetReadU16(pack, len, 4);
    const DWORD crid = NetReadU32(pack, len, 10);
    if (g_CfgMirvane.m_Game.IsMultiThreadLoadAttackPlayer()) GetClientActorLoadMng().RemoveLoadInfo(crid);
    CSceneObj* obj = MapObject(crid);
    if (!obj || obj->IsDead()) return 1;
    if (!obj->IsMonster())
    {
        if (crid != LocalPlayerCRID()) obj->Die(static_cast<ENUM_UNITDEATHMODE>(deathMode), 3);
    }
    else if (deathMode == 3)
        obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    return 1;
}

bool CMapMsgProcess::PropHeadersFit(const BYTE* pack, int at, int end, int count)
{
    for (int i = 0; i < count; ++i)
    {
        if (at + 2 > end) return false;
        const int id = NetReadU16(pack, end, at);
        at += 2 + static_cast<int>(GetPropValueSize(id));
        if (at > end) return false;
    }
    return true;
}

CScene* CMapMsgProcess::PropRecordScene(DWORD sceneID)
{
    CSceneMng* mng = CSceneMng::GetSceneMng();
    if (!mng) return nullptr;
    CScene* current = mng->GetCurrentScene();
    if (current && current->GetSceneID() == sceneID) return current;
    return mng->FindSceneByID(sceneID);
}

int CMapMsgProcess::PropUpdates(const BYTE* pack, int len)
{
    // Every record is checked before any is applied: a bad one changes nothing.
    const int count = NetReadU16(pack, len, 4);
    int at = 10;
    for (int i = 0; i < count; ++i)
    {
        const int length = NetReadU16(pack, len, at);
        if (length < kPropRecordHeader || at + length > len) return -1;
        if (!PropRecordScene(NetReadU32(pack, len, at + 12))) return -1;
        if (!PropHeadersFit(pack, at + kPropRecordHeader, at + length, NetReadU16(pack, len, at + 2))) return -1;
        at += length;
    }
    at = 10;
    for (int i = 0; i < count; ++i)
    {
        const int length = NetReadU16(pack, len, at);
        const int headers = NetReadU16(pack, len, at + 2);
        const DWORD crid = NetReadU32(pack, len, at + 8);
        CScene* scene = PropRecordScene(NetReadU32(pack, len, at + 12));
        CSceneObj* obj = MapObject(crid);
        if (obj && obj->IsLiving() && scene)
        {
            if (obj->GetScene() != scene)
            {
                if (CScene* old = obj->GetScene()) old->DetachObj(crid);
                scene->AttachObj(crid, static_cast<ECurrentState>(2));
            }
            if (CScene* own = obj->GetScene())
            {
                const auto* header = reinterpret_cast<const SNetUpdatePropHeader*>(pack + at + kPropRecordHeader);
                for (int h = 0; h < headers; ++h, header = header->GetNextHeader()) obj->ReceivePropValue(header);
                if (!obj->IsActived()) own->ActiveObj(crid, 1);
            }
        }
        else if (!obj && g_CfgMirvane.m_Game.g_LoadCharacterFromServer)
            SYS_Message(kSysMsgCharacterRequest, kNoWord, kNoWord, kNoWord, &crid, sizeof(crid));
        at += length;
    }
    return 1;
}

int CMapMsgProcess::ObjLeaveView(const BYTE* pack, int len)
{
    const DWORD crid = NetReadU32(pack, len, 10);
    CSceneObj* obj = MapObject(crid);
    if (obj && obj->IsActived() && obj->GetScene() && crid != LocalPlayerCRID()) obj->GetScene()->ActiveObj(crid, 0);
    DropPendingLoad(GetClientActorLoadMng(), crid);
    DropPendingLoad(GetClientRideLoadMng(), crid);
    return 1;
}

int CMapMsgProcess::DayTime(const BYTE* pack, int len)
{
    if (CClientSceneMng* mng = MapClientSceneMng())
        mng->UpdateTime(MapReadFloat(pack, len, 10), MapReadFloat(pack, len, 14), NetReadU16(pack, len, 4),
                        MapReadFloat(pack, len, 18));
    return 1;
}

int CMapMsgProcess::ChangeSceneFailed(const BYTE* pack, int len)
{
    ComPrintf(u"Waring: Failed to change scene! (ErrorID=%u)", static_cast<unsigned>(NetReadU16(pack, len, 6)));
    ComPrintf(u"    Maybe the target scene is not loaded in server!\n");
    return 1;
}
