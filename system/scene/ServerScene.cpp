#include "system/scene/ServerScene.h"

#include <cfloat>
#include <string>

#include "base/log/ErrorReport.h"
#include "base/scene/SceneLib.h"
#include "base/tables/ArchiveBounds.h"
#include "base/time/GameClock.h"
#include "brelix/BXArchive.h"
#include "brelix/BXFile.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/front/ICmdCentral.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/crt.h"

namespace
{
constexpr DWORD kServerSceneError = 0xE0010000u;
constexpr DWORD kServerSceneObjWarning = 0xE0010001u;
constexpr char kServerSceneFile[] = "ServerScene";
// The smallest stored object: its type and length words.
constexpr uint64_t kStoredObjectMinBytes = 8;
constexpr MSG_SCOPE kAnnounceScope = MSG_SCOPE_SCENE;
}  // namespace

float CServerScene::RandomWeatherDuration(int fineDay)
{
    const float low = fineDay ? gFormulaParaSet.FineDayTimeMin : gFormulaParaSet.SomberDayChangeTimeMin;
    const float high = fineDay ? gFormulaParaSet.FineDayTimeMax : gFormulaParaSet.fSomberDayChangeTimeMax;
    return low + static_cast<float>(msvc_rand()) * (high - low) * (1.0f / 32767.0f);
}

CServerScene::CServerScene() : m_fWeatherTimer(RandomWeatherDuration(1)) {}

CServerScene::~CServerScene()
{
    CServerScene::Release();
}

void CServerScene::Release()
{
    if (!IsBuilt()) return;
    CScene::Release();
    m_pKVRoom = nullptr;
}

HRESULT CServerScene::Build(const SMapPoolPointer* pools, DWORD sceneID, DWORD copySceneID, uint8_t sceneIndex)
{
    const SSceneAttrib* attrib = g_SysGobals.pSceneLib ? g_SysGobals.pSceneLib->GetSceneAttrib(sceneID) : nullptr;
    if (!attrib) return E_FAIL;
    SetAttrib(attrib);
    const std::string path = std::string(g_PathMng.GetMapPath()) + attrib->GetMapFileName();
    CBXFile file;
    if (FAILED(file.Open(path.c_str(), CBXFile::modeRead)))
    {
        OutputError(kServerSceneError, kServerSceneFile, 179, "Error: Cannot find map file '%s'!", path.c_str());
        return E_FAIL;
    }
    HRESULT hr = BaseBuild(pools, sceneID, copySceneID, sceneIndex, &file);
    if (SUCCEEDED(hr)) hr = LoadMap(&file, nullptr);
    if (FAILED(hr))
    {
        file.Close();
        return hr;
    }
    LoadObjects(&file, path.c_str());
    file.Close();

    SetFaceNum(GetMap()->GetNumUnits() * 2);
    GetUnitCount().m_dwNumMBs = GetMap()->GetNumBlocks();
    GetMap()->InitPathSearcher();
    SetBuilt(1, 1);
    Announce();
    if (CTravelAreaMng* areas = GetTravelAreaMng()) areas->DeleteAllPointerMaster();
    m_bFineDay = 1;
    m_fWeatherTimer = RandomWeatherDuration(1);
    return S_OK;
}

void CServerScene::LoadObjects(IVirtualFile* file, const char* path)
{
    const SDynamicMapInit& header = GetMapInit();
    if (!header.IsPartValid(MAP_FILE_PART_SCENE_OBJ)) return;
    const DWORD version = header.m_dwVersion;
    file->Seek(static_cast<int64_t>(header.GetPart(MAP_FILE_PART_SCENE_OBJ).m_dwOffset), 0);
    uint32_t count = 0;
    try
    {
        CBXArchive ar(file, CBXArchive::load, 4096);
        ar >> count;
        // A count the rest of the file cannot hold reads nothing.
        ArchiveCheckLeft(ar, count, kStoredObjectMinBytes);
        ar.Close();
    }
    catch (...)
    {
        OutputError(kServerSceneError, kServerSceneFile, 127,
                    "Error: CServerScene::Build() Failed to read obj from map file, \r\n Map Name ='%s', Obj Saved "
                    "index=%u\n\n",
                    path, 0u);
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        CSceneObj* obj = nullptr;
        const long read = CSceneObj::LoadSceneObject(obj, file, version);
        const bool valid = obj && obj->GetObjType() >= 0 && obj->GetObjType() < 6000;
        if (read < 0)
        {
            OutputError(kServerSceneError, kServerSceneFile, 127,
                        "Error: CServerScene::Build() Failed to read obj from map file, \r\n Map Name ='%s', Obj "
                        "Saved index=%u\n\n",
                        path, i);
            if (!obj)
                OutputError(kServerSceneObjWarning, kServerSceneFile, 143,
                            "Error: CScene::LoadObjects() Failed to read obj( obj==NULL ) from map file, \r\n Map Name "
                            "='%s', Obj Saved index=%u \n",
                            path, i);
            else if (!valid)
                OutputError(kServerSceneObjWarning, kServerSceneFile, 138,
                            "Error: CScene::LoadObjects() Failed to read obj( obj is invalid ) from map file, \r\n "
                            "Map Name ='%s', Obj Saved index=%u \n",
                            path, i);
        }
        if (!obj) continue;
        // Client-only objects, objects of no receiver type and objects of an invalid type
        // are not kept.
        if (!valid || obj->GetCRType() == 2 || obj->GetCRType() == 0)
        {
            obj->Release();
            obj->Destroy();
            continue;
        }
        const HRESULT hr = AttachObj(obj->GetCRID(), static_cast<ECurrentState>(0));
        if (FAILED(hr))
            OutputError(kServerSceneError, kServerSceneFile, 163,
                        "Error: CScene::LoadObjects() Failed to AttachObj obj , \r\n Map Name ='%s', hr=%d", path,
                        static_cast<int>(hr));
    }
}

void CServerScene::Announce()
{
    ICmdCentral* central = gpKVCmdCentral;
    if (!central) return;
    int room[1 + HOST_PARAM_ADDRESS_WORDS] = {static_cast<int>(GetSceneID())};
    SetHostParamAddress(&room[1], &m_pKVRoom);
    central->SendMessageA(kAnnounceScope, 2019, room, 1 + HOST_PARAM_ADDRESS_WORDS, nullptr, -1);
    if (IsHaveStall())
    {
        int stalls[2] = {static_cast<int>(GetSceneID()), static_cast<int>(GetStallMng()->GetNumStalls())};
        central->SendMessageA(kAnnounceScope, 2013, stalls, 2, nullptr, -1);
    }
    if (gFormulaParaSet.BirthAllNPCOnBuild)
    {
        int scene[1] = {static_cast<int>(GetSceneID())};
        central->SendMessageA(kAnnounceScope, 2027, scene, 1, nullptr, -1);
    }
}

void CServerScene::LogicFrame()
{
    CScene::LogicFrame();
    const CGameClock* clock = CGameClock::GetClock();
    m_fWeatherTimer -= clock ? clock->GetAbsLogicElapsedTime() : FLT_MAX;
    if (!(m_fWeatherTimer < 0.0f)) return;
    m_bFineDay = m_bFineDay ? 0 : 1;
    m_fWeatherTimer = RandomWeatherDuration(m_bFineDay);
    SendWeather();
}

void CServerScene::SendWeather()
{
    float data[2] = {0.0f, 1.0f};
    if (const CSceneMng* mng = CSceneMng::GetSceneMng())
    {
        data[0] = mng->GetDayTimer().GetCurrent();
        data[1] = mng->GetDayTimer().m_fSpeed;
    }
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && g_CfgMirvane.m_Graphic.r_ShadowLevel == 0) data[0] = 43200.0f;
    SendMessageToClientByScene(GetSceneID(), kWeatherMessage, static_cast<WORD>(m_bFineDay), 0xFFFF, 0xFFFF, data,
                               sizeof(data));
}
