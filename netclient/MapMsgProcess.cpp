#include "netclient/MapMsgProcess.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "base/log/ErrorReport.h"
#include "base/math/TruncToInt.h"
#include "base/scene/SceneAttrib.h"
#include "base/scene/SceneLib.h"
#include "netclient/NetWire.h"
#include "netclient/NewNetClient.h"
#include "netclient/WorldMessages.h"
#include "objects/battle/BattleUnit.h"
#include "objects/battle/ItemBox.h"
#include "objects/battle/ItemObj.h"
#include "objects/battle/NPC.h"
#include "objects/battle/Soldier.h"
#include "objects/core/DynamicObj.h"
#include "objects/core/GameObjFunctions.h"
#include "objects/net/SendObjInitData.h"
#include "objects/playerdata/PlayerData.h"
#include "quillet/Combine.h"
#include "quillet/TextRes.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/ExcelTextTableType.h"
#include "rules/data/formula/FormulaParameter.h"
#include "system/actor/ActorAttrib.h"
#include "system/actor/ActorFigure.h"
#include "system/actor/ActorLib.h"
#include "system/actor/libs/ItemShapeLib.h"
#include "system/camera/GameEye.h"
#include "system/command/ActorMessageBuffer.h"
#include "system/command/CRIDTable.h"
#include "system/command/ClientActorLoadMng.h"
#include "system/command/NetUpdateRecords.h"
#include "system/command/ObjBuilder.h"
#include "system/config/SystemConfig.h"
#include "system/core/IConsole.h"
#include "system/core/ModuleMng.h"
#include "system/core/ScriptObjectMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/loading/SceneLoadingWorker.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/MBGroupMng.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Vantor.h"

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
        case CMapMsgProcess::kObjEnterView:
        case CMapMsgProcess::kObjEnterViewRefresh:
            return 18;
        case CMapMsgProcess::kObjUpdateCmd:
        case CMapMsgProcess::kObjDie:
        case CMapMsgProcess::kObjLeaveView:
            return 14;
        case CMapMsgProcess::kPropUpdates:
        case CMapMsgProcess::kScriptObjUpdate:
        case CMapMsgProcess::kChangeSceneFailed:
            return 10;
        case CMapMsgProcess::kDayTime:
            return 22;
        case CMapMsgProcess::kNationFire:
            return 17;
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

// Why an entering-map message cannot be followed, or null when it can: no CRID, a position
// that is not a number, a position off the map of the scene the player stands in, or a scene
// the scene library does not know and the client has not loaded.
const char* EnterRoomFault(WORD sceneID, DWORD crid, float x, float z, const CSceneObj* player)
{
    if (crid == kNoCRID) return "no CRID";
    if (!std::isfinite(x) || !std::isfinite(z)) return "a position that is not a number";
    // The player's unit changes its CRID only to one of its class that the table can hold:
    // else it would leave the table and the player would have no unit.
    if (const DWORD own = LocalPlayerCRID();
        player && crid != own &&
        (GetCRTypeByCRID(crid) != GetCRTypeByCRID(own) || (g_CRTable.IsBuilt() && !g_CRTable.HoldsCRID(crid))))
        return "a CRID the player's unit cannot take";
    if (player && player->GetScene() && player->GetSceneID() == sceneID)
    {
        const CGameMap* map = player->GetGameMap();
        return map && !map->GetSafeMU(x, z) ? "a position off the map" : nullptr;
    }
    const CSceneMng* scenes = CSceneMng::GetSceneMng();
    if (scenes && scenes->FindSceneByID(sceneID)) return nullptr;
    const CSceneLib* lib = g_SysGobals.pSceneLib;
    return lib && !lib->GetSceneAttrib(sceneID) ? "a scene the scene library does not hold" : nullptr;
}

// The local player takes the CRID the server gave it: in the current scene's managers the
// object under the new CRID and the player trade places, then the table and the checker.
void ChangePlayerCRID(CChecker& checker, CSceneObj& player, DWORD oldCRID, DWORD newCRID)
{
    CSceneMng* scenes = CSceneMng::GetSceneMng();
    if (CScene* scene = scenes ? scenes->GetCurrentScene() : nullptr)
    {
        CSceneObjPtrMng* mngs[] = {
            &scene->GetDynamicObjMng(),  &scene->GetStaticObjMng(),           &scene->GetGridObjMng(),
            &scene->GetSurfaceObjMng(),  &scene->GetStopLogicSurfaceObjMng(), &scene->GetAirObjMng(),
            &scene->GetInactivedObjMng()};
        CSceneObjPtrMng* displacedFrom = nullptr;
        CSceneObj* displaced = nullptr;
        for (CSceneObjPtrMng* mng : mngs)
        {
            const auto it = mng->GetMap().find(newCRID);
            if (it == mng->GetMap().end() || !it->second) continue;
            displaced = it->second;
            displacedFrom = mng;
            mng->Remove(newCRID);
            break;
        }
        const auto own = mngs[0]->GetMap().find(oldCRID);
        if (own != mngs[0]->GetMap().end() && own->second && mngs[0]->Remove(oldCRID))
            mngs[0]->Insert(newCRID, &player);
        if (displaced) displacedFrom->Insert(oldCRID, displaced);
    }
    g_CRTable.IDXChg(oldCRID, newCRID);
    checker.SetCurrentPlayerCRID(newCRID);
    if (auto* unit = dynamic_cast<CBattleUnit*>(&player)) unit->OnAfterChangeCRID(oldCRID);
}
}  // namespace

namespace
{
// The actor message buffer's replay: buffered map messages go to the singleton.
int MapReplayExplain(const void* msg, int size)
{
    CMapMsgProcess* process = CMapMsgProcess::m_pMapMsgProcess;
    return process ? process->Map_Explain(const_cast<void*>(msg), size) : -1;
}

// The actor message buffer of a pending load of the CRID: the actor manager's record first.
CActorMessageBuffer* PendingBuffer(DWORD crid)
{
    if (CActorLoadInfo* actor = GetClientActorLoadMng().FindLoadInfo(crid))
        if (actor->GetActorMsgBuffer()) return actor->GetActorMsgBuffer();
    if (CRideLoadInfo* ride = GetClientRideLoadMng().FindLoadInfo(crid)) return ride->GetActorMsgBuffer();
    return nullptr;
}

bool HasPendingLoad(DWORD crid)
{
    return GetClientActorLoadMng().FindLoadInfo(crid) || GetClientRideLoadMng().FindLoadInfo(crid);
}

// The actor attribute id of a unit's Excel id: -1 for a class without a table.
int64_t EnterViewActorID(DWORD excelID)
{
    DWORD klass = excelID / 10000;
    if (klass == 8) klass = 2;
    int type = 0;
    int col = 0;
    if (klass == 0)
    {
        type = 9;
        col = 9;
    }
    else if ((klass >= 1 && klass <= 4) || klass == 9)
    {
        type = 10;
        col = 8;
    }
    else if (klass >= 5 && klass <= 7)
    {
        type = 12;
        col = 7;
    }
    else
        return -1;
    return static_cast<DWORD>(
        GetExcelTextTableDataInt(static_cast<ENUM_EXCELTEXTTABLETYPE>(type), excelID, col, nullptr));
}

bool EnterViewHasFigure(DWORD actorID)
{
    CActorLib* actors = CActorLib::GetActorLib();
    const SActorAttrib* attrib = actors ? actors->GetSafeActorAttrib(actorID) : nullptr;
    CActorFigureLib* figures = CActorFigureLib::GetActorFigureLib();
    return attrib && figures && figures->GetSafeActorFigure(attrib->m_dwActorFigureID);
}

// The server's record of an object, given with its Excel id where the object takes one.
void EnterViewInitData(CSceneObj& obj, DWORD excelID, const BYTE* data, DWORD length)
{
    if (auto* npc = dynamic_cast<CFuncNPC*>(&obj))
        npc->SetInitData(excelID, data, length);
    else if (auto* soldier = dynamic_cast<CSoldier*>(&obj))
        soldier->SetInitData(excelID, data, length);
    else if (auto* item = dynamic_cast<CItemObj*>(&obj))
        item->SetInitData(excelID, data, length);
    else if (auto* box = dynamic_cast<CItemBox*>(&obj))
        box->SetInitData(excelID, data, length);
    else
        obj.SetInitData(data, length);
}

// The background load of a player character: the looks of its init record.
constexpr int kPlayerActorType = 1150;
constexpr int kLoadBodyParts = 14;
constexpr int kMountSkinColumn = 13;  // 13..19: the mount's table skins
constexpr int kMountTableSkins = 7;
constexpr int kMountActorOffset = 1;   // + profession: the mounted actor
constexpr int kMountFigureOffset = 7;  // + profession: the mount's figure
constexpr DWORD kLoadBadError = 0xE0010000u;

const SActorAttrib* LoadAttrib(DWORD actorID)
{
    CActorLib* actors = CActorLib::GetActorLib();
    return actors ? actors->GetSafeActorAttrib(actorID) : nullptr;
}

bool ReadLoadInit(CSlodierInitData& rec, const void* init, DWORD length)
{
    if (init && rec.LoadFromBuffer(init, length) >= 0 && rec.m_nProfession >= 0) return true;
    OutputBadlyError(kLoadBadError, kMapMsgSource, __LINE__,
                     "LoadActor() : 读取服务器的数据流时，出错，应该是缓冲区的数据不对");
    return false;
}

// The skin set of an item shape for a profession 0..5; -1 without one.
DWORD LoadShapeSkin(DWORD shapeID, int profession)
{
    if (shapeID == kNoCRID || profession < 0 || profession > 5) return kNoCRID;
    CItemShapeLib* shapes = CItemShapeLib::GetItemShapeLib();
    const SItemShape* shape = shapes ? shapes->GetSafeItemShape(shapeID) : nullptr;
    return shape ? shape->GetSkinSetIDByIndex(static_cast<DWORD>(profession)) : kNoCRID;
}

// The body parts' skin sets: the worn shape's, else the figure's default for the part.
void LoadBodySkins(const CSlodierInitData& rec, const SActorAttrib& attrib, DWORD* out)
{
    CActorFigureLib* figures = CActorFigureLib::GetActorFigureLib();
    const CActorFigure* figure = figures ? figures->GetSafeActorFigure(attrib.m_dwActorFigureID) : nullptr;
    for (int part = 0; part < kLoadBodyParts; ++part)
    {
        DWORD skin = LoadShapeSkin(rec.m_dwEquipLook[part], rec.m_nProfession);
        if (skin == kNoCRID && figure) skin = figure->GetDefaultSkinSetID(static_cast<DWORD>(part));
        out[part] = skin;
    }
}

// The mount's two ids (mounted actor, mount figure); false when either is missing.
bool LoadMountIDs(const CSlodierInitData& rec, DWORD* actor, DWORD* figure)
{
    int first = -1, second = -1;
    GetExcelTableFloatByID(ETT_RIDE_ITEM_EXTRA_ATTRIB, rec.m_dwRideExcelID, rec.m_nProfession + kMountActorOffset,
                           &first);
    GetExcelTableFloatByID(ETT_RIDE_ITEM_EXTRA_ATTRIB, rec.m_dwRideExcelID, rec.m_nProfession + kMountFigureOffset,
                           &second);
    if (first == -1 || second == -1) return false;
    *actor = static_cast<DWORD>(first);
    *figure = static_cast<DWORD>(second);
    return true;
}

// The mount's skin slots: the table's seven skins in slots 0..6, then the skin of each of the
// nine saddle shapes in its slot where it has one.
void LoadMountSkins(const CSlodierInitData& rec, DWORD* out)
{
    for (int i = 0; i < CRideLoadInfo::kNumRideSkinSlots; ++i) out[i] = kNoCRID;
    for (int i = 0; i < kMountTableSkins; ++i)
    {
        int skin = -1;
        if (GetExcelTableFloatByID(ETT_RIDE_ITEM_EXTRA_ATTRIB, rec.m_dwRideExcelID, kMountSkinColumn + i, &skin))
            out[i] = static_cast<DWORD>(skin);
    }
    for (int i = 0; i < CRideLoadInfo::kNumRideSkinSlots; ++i)
    {
        const DWORD skin = LoadShapeSkin(rec.m_dwRideEquipLook[i], rec.m_nProfession);
        if (skin != kNoCRID) out[i] = skin;
    }
}

// A kind-4 load of the actor with its record in the actor manager (the ride record dropped).
SLoadAttackPlayerDataTask* NewActorLoad(DWORD crid, DWORD actorID)
{
    DropPendingLoad(GetClientRideLoadMng(), crid);
    DropPendingLoad(GetClientActorLoadMng(), crid);
    if (!GetClientActorLoadMng().AddLoadInfo(crid, CActorLoadInfo())) return nullptr;
    auto* task = CSceneLoadingWorker::NewTaskOf<SLoadAttackPlayerDataTask>(SCENE_WORKER_TASK_LOAD_ATTACK_PLAYER);
    task->m_Key = crid;
    task->m_dwActorID = actorID;
    task->m_dwValue = actorID;
    task->m_pDevice = Vantor_GetDevice();
    return task;
}

// Keeps an enter-view message with the load just started for the CRID.
void BufferForLoad(DWORD crid, const BYTE* pack, int len)
{
    CActorLoadInfo* record = GetClientActorLoadMng().FindLoadInfo(crid);
    if (!record) record = GetClientRideLoadMng().FindLoadInfo(crid);
    if (!record) return;
    if (!record->GetActorMsgBuffer()) record->SetActorMsgBuffer(QueryActorMessageBuffer());
    if (CActorMessageBuffer* buffer = record->GetActorMsgBuffer())
        buffer->AddMessage(NetReadU16(pack, len, 2), pack, len);
}
}  // namespace

bool CMapMsgProcess::LoadActor(DWORD crid, DWORD actorID, const void* init, DWORD length)
{
    const SActorAttrib* attrib = LoadAttrib(actorID);
    // Without a worker the record would wait for ever: refused before anything is registered.
    CSceneMng* scenes = CSceneMng::m_pSceneMng;
    if (!attrib || !scenes) return false;
    SLoadAttackPlayerDataTask* task = nullptr;
    if (attrib->m_nObjType != kPlayerActorType)
        task = NewActorLoad(crid, actorID);
    else
    {
        CSlodierInitData rec;
        if (!ReadLoadInit(rec, init, length)) return false;
        if (rec.m_byRideState == 1)
        {
            DWORD mountActor = kNoCRID, mountFigure = kNoCRID;
            if (!LoadMountIDs(rec, &mountActor, &mountFigure)) return false;
            DropPendingLoad(GetClientActorLoadMng(), crid);
            DropPendingLoad(GetClientRideLoadMng(), crid);
            if (!GetClientRideLoadMng().AddLoadInfo(crid, CRideLoadInfo())) return false;
            auto* ride = CSceneLoadingWorker::NewTaskOf<SLoadRideAttackPlayerTask>(SCENE_WORKER_TASK_LOAD_RIDE_PLAYER);
            ride->m_Key = crid;
            ride->m_dwActorID = mountActor;
            ride->m_dwValue = actorID;
            ride->m_dwRideFigureID = mountFigure;
            ride->m_pDevice = Vantor_GetDevice();
            LoadMountSkins(rec, ride->m_dwRideSkinSetID);
            task = ride;
        }
        else if (rec.m_byRideState == 0)
            task = NewActorLoad(crid, actorID);
        else
            return true;
        if (task) LoadBodySkins(rec, *attrib, task->m_dwSkinSetID);
    }
    if (!task) return false;
    scenes->GetLoadingWorker()->PushTask(task, 1);
    return true;
}

bool CMapMsgProcess::CheckPreload(DWORD crid, DWORD actorID, const void* init, DWORD length)
{
    const SActorAttrib* attrib = LoadAttrib(actorID);
    if (!attrib || attrib->m_nObjType != kPlayerActorType) return true;
    CActorLoadInfo* actorLoad = GetClientActorLoadMng().FindLoadInfo(crid);
    CRideLoadInfo* rideLoad = actorLoad ? nullptr : GetClientRideLoadMng().FindLoadInfo(crid);
    CSlodierInitData rec;
    bool fits = ReadLoadInit(rec, init, length);
    if (fits && rec.m_byRideState == 1)
    {
        DWORD mountActor = kNoCRID, mountFigure = kNoCRID;
        DWORD skins[CRideLoadInfo::kNumRideSkinSlots];
        LoadMountSkins(rec, skins);
        fits = rideLoad && LoadMountIDs(rec, &mountActor, &mountFigure) && rideLoad->m_dwLoadID0 == mountActor &&
               rideLoad->m_dwLoadID1 == actorID &&
               std::equal(std::begin(skins), std::end(skins), std::begin(rideLoad->m_dwRideSkinSetID));
    }
    else if (fits)
        fits = actorLoad && rec.m_byRideState == 0 && actorLoad->m_dwLoadID0 == actorID;
    if (fits)
    {
        const CActorLoadInfo* load = actorLoad ? actorLoad : rideLoad;
        DWORD body[kLoadBodyParts];
        LoadBodySkins(rec, *attrib, body);
        fits = std::equal(std::begin(body), std::end(body), std::begin(load->m_dwSkinSetID));
    }
    if (!fits) CancelPendingLoad(crid);
    return fits;
}

CMapMsgProcess::CMapMsgProcess()
{
    if (!m_pMapMsgProcess)
    {
        m_pMapMsgProcess = this;
        CActorMessageBuffer::SetMapExplainCallBackFunction(MapReplayExplain);
    }
}

CMapMsgProcess::~CMapMsgProcess()
{
    delete m_pCallback;
    m_pCallback = nullptr;
    if (m_pMapMsgProcess == this)
    {
        m_pMapMsgProcess = nullptr;
        CActorMessageBuffer::SetMapExplainCallBackFunction(nullptr);
    }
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
    if (!WorldMessagesTaken()) return -1;
    switch (id)
    {
        case kEnterRoom:
            return EnterRoom(bytes, len);
        case kObjEnterView:
        case kObjEnterViewRefresh:
            return ObjEnterView(bytes, len, id == kObjEnterViewRefresh);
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
        case kScriptObjUpdate:
            return ScriptObjUpdate(bytes, len);
        case kNationFire:
            return NationFire(bytes, len);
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
    // A message the client cannot follow changes nothing; the server hears the entry failed.
    if (const char* fault =
            EnterRoomFault(sceneID, NetReadU32(pack, len, 10), x, z, checker ? checker->GetCurrentPlayer() : nullptr))
    {
        OutputError(kMapMsgError, kMapMsgSource, __LINE__,
                    "Map_Explain(): failed to  deal with DUD_STOC_ENTERROOM , skipped!\r\n(%s: dwServerSceneID = "
                    "%u, fEnterPosX = %f,fEnterPosZ = %f)\r\n\r\n",
                    fault, static_cast<unsigned>(sceneID), static_cast<double>(x), static_cast<double>(z));
        SYS_Message(kSysMsgSceneEntered, 0, mode, sceneID, nullptr, 0);
        return -1;
    }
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

    const DWORD crid = NetReadU32(pack, len, 10);
    CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    // Before the player's unit exists (entering the game) the checker only takes the CRID, so
    // the unit is known as the local player when it enters view.
    if (!player && checker && crid != checker->GetCurrentPlayerCRID()) checker->SetCurrentPlayerCRID(crid);
    if (player)
    {
        const DWORD oldCRID = checker->GetCurrentPlayerCRID();
        if (crid != oldCRID)
            ChangePlayerCRID(*checker, *player, oldCRID, crid);
        else if (auto* unit = dynamic_cast<CBattleUnit*>(player);
                 unit && unit->GetBattleUnitState() == static_cast<ENUM_BATTLEUNIT_STATE>(8))
        {
            unit->StartIdle();
            if (CGameEye* eye = CGameEye::GetEye()) eye->YawEx(0.001f);
        }
        if (auto* soldier = dynamic_cast<CSoldier*>(player); soldier && player->IsPlayerObj())
            soldier->SetUpdateChaRange(para.CalcUpdateChaRange(ui.ui_VisibleRange, ui.ui_VisibleRangeMin));
    }

    CPlayerData* data = CPlayerData::s_pPlayerData;
    const CModuleMng* modules = CModuleMng::GetModuleMng();
    const int state = modules ? modules->GetModuleState() : MODULE_NONE;
    if (data && (state == 5 || state == MODULE_GAME)) data->SendCanBeRelivedByOthers(!data->IsDisableReliveByOthers());

    // Same scene: the player only moves.
    if (player && player->GetScene() && player->GetSceneID() == sceneID)
    {
        const D3DXVECTOR3* at = player->GetPos();
        const float dx = at->x - x;
        const float dz = at->z - z;
        if (dx * dx + dz * dz > 2500.0f && data && mode != 1) data->StartChangeRoomLoading(3);
        if (auto* mover = dynamic_cast<CDynamicObj*>(player)) mover->JumpToPos(x, z, 0);
        SYS_Message(kSysMsgSceneEntered, 1, mode, sceneID, nullptr, 0);
        if (auto* scene = dynamic_cast<CClientScene*>(player->GetScene()))
            if (CMBGroupMng* groups = scene->GetMBGroupMng())
                groups->MakeTask(TruncToInt32(std::floor(x / 16.0f)), TruncToInt32(std::floor(z / 16.0f)), 1);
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
            if (data) data->SendChangePlayerPKSwitch();
            break;
        case 1:
            ComPrintf(u"Welldone: Enter game Succeeded! first SceneID=%u", static_cast<unsigned>(sceneID));
            if (data) data->StartChangeRoomLoading(180);
            break;
        case 2:
            ComPrintf(u"Welldone: Enter Scene(ID=%u) from another server Succeeded!", static_cast<unsigned>(sceneID));
            if (data) data->SendChangePlayerPKSwitch();
            break;
        default:
            ComPrintf(u"Unknow eFromMode = %d !", static_cast<int>(mode));
            OutputInformation(kMapMsgInfo, kMapMsgSource, __LINE__, "CodePass\n");
            break;
    }
    if (mode <= 2)
        if (CModuleMng* mng = CModuleMng::GetModuleMng()) mng->SetModuleState(MODULE_GAME);
    if (data && mode != 1 && NetReadU32(pack, len, 26) != 0) data->StartChangeRoomLoading(3);
    return 1;
}

void CMapMsgProcess::CancelPendingLoad(DWORD crid)
{
    DropPendingLoad(GetClientActorLoadMng(), crid);
    DropPendingLoad(GetClientRideLoadMng(), crid);
}

int CMapMsgProcess::ObjEnterView(const BYTE* pack, int len, bool refresh)
{
    if (!g_CfgMirvane.m_Game.g_LoadCharacterFromServer) return 1;
    const WORD kind = NetReadU16(pack, len, 4);
    const WORD born = NetReadU16(pack, len, 6);
    const DWORD crid = NetReadU32(pack, len, 10);
    const DWORD excelID = NetReadU32(pack, len, 14);
    const BYTE* init = pack + 18;
    const DWORD initLength = static_cast<DWORD>(len - 18);
    if (refresh && born == 1)
    {
        CancelPendingLoad(crid);
        return 1;
    }
    if (crid == kNoCRID) return 1;
    CActorLoadMng& actors = GetClientActorLoadMng();
    CRideLoadMng& rides = GetClientRideLoadMng();
    actors.m_dwLastCRID = kNoCRID;
    rides.m_dwLastCRID = kNoCRID;

    CSceneMng* scenes = CSceneMng::GetSceneMng();
    CScene* current = scenes ? scenes->GetCurrentScene() : nullptr;
    CSceneObj* obj = MapObject(crid);
    bool adopted = false;
    const bool created = !obj;
    if (obj)
    {
        if (obj->IsDead()) return 1;
        if (obj->GetScene() != current || obj->GetExcelID() != excelID)
        {
            obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
            return -1;
        }
    }
    else
    {
        CObjBuilder* builder = CObjBuilder::GetObjBuilder();
        if (!builder) return 1;
        if (kind == 2)
            builder->CreateStandInActorInClientByObjType(obj, 2012, crid);
        else if (kind == 1)
        {
            const int64_t actorID = EnterViewActorID(excelID);
            if (actorID < 0) return 1;
            const auto actor = static_cast<DWORD>(actorID);
            if (g_CfgMirvane.m_Game.IsMultiThreadLoadAttackPlayer() && EnterViewHasFigure(actor))
            {
                CActorLoadInfo* actorLoad = actors.FindLoadInfo(crid);
                CRideLoadInfo* rideLoad = actorLoad ? nullptr : rides.FindLoadInfo(crid);
                // A load still running keeps the object waiting; a finished one is adopted when it
                // still fits the init data, else it is cancelled and loaded again.
                if ((actorLoad || rideLoad) && (actorLoad ? actorLoad : rideLoad)->m_nLoadState != 1) return -1;
                if ((actorLoad || rideLoad) && !CheckPreload(crid, actor, init, initLength))
                    actorLoad = rideLoad = nullptr;
                if (!actorLoad && !rideLoad)
                {
                    if (LoadActor(crid, actor, init, initLength)) BufferForLoad(crid, pack, len);
                    return -1;
                }
                actors.m_dwLastCRID = actorLoad ? crid : kNoCRID;
                rides.m_dwLastCRID = rideLoad ? crid : kNoCRID;
                builder->CreateStandInActorInClient(obj, (actorLoad ? actorLoad : rideLoad)->m_dwLoadID0, crid);
                adopted = true;
            }
            else
                builder->CreateStandInActorInClient(obj, actor, crid);
        }
        else
            return 1;
        if (!obj)
        {
            actors.m_dwLastCRID = kNoCRID;
            rides.m_dwLastCRID = kNoCRID;
            return 1;
        }
        obj->Init(nullptr);
    }

    if (obj->IsDead() && scenes) scenes->ReliveObj(obj);
    if (!obj->IsActived())
    {
        if (CScene* scene = obj->GetScene())
            scene->ActiveObj(crid, 1);
        else
            obj->SetActived(1);
    }
    EnterViewInitData(*obj, excelID, init, initLength);
    if (adopted)
    {
        // The object took what the load built; anything it left goes back to the worker.
        actors.m_dwLastCRID = kNoCRID;
        rides.m_dwLastCRID = kNoCRID;
        DropPendingLoad(actors, crid);
        DropPendingLoad(rides, crid);
    }
    if (obj->GetScene() != current)
    {
        obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return -1;
    }
    // Made with no scene current, the unit waits for one; the scene manager frees it if none
    // comes.
    if (created && !current && scenes) scenes->KeepUnplacedObj(crid);
    if (!refresh && born == 1)
        if (auto* unit = dynamic_cast<CBattleUnit*>(obj)) unit->BirthCreateEffect();
    if (crid == LocalPlayerCRID())
    {
        obj->OnPositionChanged(1, 1);
        SYS_Message(kSysMsgPlayerEntered, kNoWord, kNoWord, kNoWord, &crid, sizeof(crid));
        if (CPlayerData* data = CPlayerData::s_pPlayerData) data->OnMsgFormServer(40104, 0, 0, 0, nullptr, 0, nullptr);
    }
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
    // A load still pending keeps the command for the actor (4 drops what it kept).
    if (HasPendingLoad(crid))
    {
        CActorLoadInfo* actor = GetClientActorLoadMng().FindLoadInfo(crid);
        CRideLoadInfo* ride = GetClientRideLoadMng().FindLoadInfo(crid);
        CActorMessageBuffer* buffer = PendingBuffer(crid);
        if (!buffer) return 1;
        if (cmd == 4)
        {
            ReleaseActorMessageBuffer(buffer);
            if (actor && actor->GetActorMsgBuffer() == buffer) actor->SetActorMsgBuffer(nullptr);
            if (ride && ride->GetActorMsgBuffer() == buffer) ride->SetActorMsgBuffer(nullptr);
        }
        else
            buffer->AddMessage(kObjUpdateCmd, pack, len);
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
    // A finished load nobody will take goes back to the worker.
    if (g_CfgMirvane.m_Game.IsMultiThreadLoadAttackPlayer()) DropPendingLoad(GetClientActorLoadMng(), crid);
    CSceneObj* obj = MapObject(crid);
    if (!obj || obj->IsDead()) return 1;
    if (!obj->IsMonster())
    {
        if (crid != LocalPlayerCRID()) obj->Die(static_cast<ENUM_UNITDEATHMODE>(deathMode), 3);
    }
    else if (deathMode == 3)
        obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
    else if (auto* unit = dynamic_cast<CBattleUnit*>(obj))
        unit->StartDeath(0.0f, 0);  // the death animation; the corpse goes by itself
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
        else if (!obj)
        {
            if (CActorMessageBuffer* buffer = PendingBuffer(crid))
                buffer->AddMessage(kPropUpdates, pack + at, length);
            else if (g_CfgMirvane.m_Game.g_LoadCharacterFromServer)
                SYS_Message(kSysMsgCharacterRequest, kNoWord, kNoWord, kNoWord, &crid, sizeof(crid));
        }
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

int CMapMsgProcess::NationFire(const BYTE* pack, int)
{
    // Seven bytes from offset 10 (the minimum length holds them): the scene id, three nation
    // ids, their three fire values.
    CSceneMng* scenes = CSceneMng::GetSceneMng();
    CScene* scene = scenes ? scenes->GetCurrentScene() : nullptr;
    if (!scene || scene->GetSceneID() != pack[10]) return 1;
    const auto fire = [pack](CSceneObj* obj)
    {
        auto* unit = dynamic_cast<CBattleUnit*>(obj);
        if (!unit) return;
        for (int i = 0; i < 3; ++i)
            if (unit->GetCountry() == pack[11 + i])
            {
                unit->DoObjectNationFire(pack[14 + i]);
                return;
            }
    };
    const DWORD local = LocalPlayerCRID();
    scene->ForEachObj(
        [&](CSceneObj* obj)
        {
            if (obj->GetCRID() != local && obj->IsLiving() && obj->IsActived()) fire(obj);
        });
    if (CSceneObj* player = MapObject(local)) fire(player);
    return 1;
}

int CMapMsgProcess::ScriptObjUpdate(const BYTE* pack, int len)
{
    CSceneObj* player = CChecker::GetChecker() ? CChecker::GetChecker()->GetCurrentPlayer() : nullptr;
    CScene* scene = player ? player->GetScene() : nullptr;
    CScriptObjectMng* mng = scene ? scene->GetScriptObjMng() : nullptr;
    if (!mng) return 1;
    std::vector<BYTE> body(pack + 10, pack + len);
    mng->ReceiveUpdateCmd(NetReadU16(pack, len, 4), body.data(), static_cast<WORD>(body.size()));
    return 1;
}

int CMapMsgProcess::ChangeSceneFailed(const BYTE* pack, int len)
{
    const WORD sceneID = NetReadU16(pack, len, 4);
    const WORD error = NetReadU16(pack, len, 6);
    ComPrintf(u"Waring: Failed to change scene! (ErrorID=%u)", static_cast<unsigned>(error));
    ComPrintf(u"    Maybe the target scene is not loaded in server!\n");
    CPlayerData* data = CPlayerData::s_pPlayerData;
    const CSceneLib* lib = g_SysGobals.pSceneLib;
    const SSceneAttrib* attrib = lib ? lib->GetSceneAttrib(sceneID) : nullptr;
    if (!data || !attrib) return 1;
    const DWORD base = sceneID >= 192 && sceneID <= 197 ? 35548 : error == 108 ? 34217 : 34218;
    char16_t text[128] = {};
    if (const char16_t* format = Quillet_GetStringW(base))
        for (size_t i = 0; i + 1 < std::size(text) && format[i]; ++i) text[i] = format[i];
    Quillet_CombineStringW(text, Quillet_GetStringW(attrib->m_dwNameTextID), 1);
    data->SetRollMessage(-1, text, 0, -1, nullptr, 0);
    return 1;
}
