#include "objects/core/GameObjFunctions.h"

#include <cmath>

#include "base/log/ErrorReport.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/front/KVObject.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/crt.h"

namespace
{
constexpr float kGameObjPi = 3.14159265f;
}

float GetDirByOffset(float dx, float dz)
{
    if (dx > 0.0f) return kGameObjPi / 2.0f - std::atan(dz / dx);
    if (dx < 0.0f) return -kGameObjPi / 2.0f - std::atan(dz / dx);
    return dz >= 0.0f ? 0.0f : kGameObjPi;
}

float GetPitchAngle(float x, float y, float z)
{
    const float h = std::sqrt(x * x + z * z);
    if (h != 0.0f) return -std::atan(y / h);
    return y >= 0.0f ? -kGameObjPi / 2.0f : kGameObjPi / 2.0f;
}

float GetPitchOfVector(const D3DXVECTOR3& v)
{
    return GetPitchAngle(v.x, v.y, v.z);
}

CSceneObj* GetSceneObjByCRID(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
}

CSceneObj* GetLivingSceneObjByCRID(DWORD crid)
{
    CSceneObj* obj = GetSceneObjByCRID(crid);
    return obj && !obj->IsDead() ? obj : nullptr;
}

CSceneObj* CreateObjInScene(int type, CScene* scene)
{
    CObjBuilder* builder = CObjBuilder::GetObjBuilder();
    if (!builder || !scene) return nullptr;
    CSceneObj* obj = nullptr;
    if (FAILED(builder->CreateObj(obj, type, scene->GetSceneIndex()))) return nullptr;
    return obj;
}

bool IsKVPersonObject(const CKVObject* obj)
{
    return obj && (obj->GetType() == 102 || obj->GetType() == 103);
}

bool IsKVPlayerObject(const CKVObject* obj)
{
    return obj && obj->GetType() == 103;
}

float RandFloatBetween(float a, float b)
{
    return a + static_cast<float>(msvc_rand()) * (b - a) / 32767.0f;
}

int WorldToMapPos(float coordinate)
{
    return FloorToInt(coordinate * 1.0f);
}

int GetExcelTableFloatByID(ENUM_EXCELTEXTTABLETYPE type, DWORD id, int column, int* out)
{
    int found = 0;
    const int value = GetExcelTextTableDataInt(type, id, column, &found);
    if (!found) return 0;
    if (out) *out = value;
    return 1;
}

ENUM_GRIDOBJ_DIR AngleToGridDir(float angle)
{
    const float a = NormalizeAngle(angle);
    if (a < kGameObjPi / 4.0f || a >= 7.0f * kGameObjPi / 4.0f) return GRIDOBJ_DIR_0;
    if (a < 3.0f * kGameObjPi / 4.0f) return GRIDOBJ_DIR_1;
    if (a < 5.0f * kGameObjPi / 4.0f) return GRIDOBJ_DIR_2;
    return GRIDOBJ_DIR_3;
}

float GridDirToAngle(ENUM_GRIDOBJ_DIR dir)
{
    switch (dir)
    {
        case GRIDOBJ_DIR_1:
            return kGameObjPi / 2.0f;
        case GRIDOBJ_DIR_2:
            return kGameObjPi;
        case GRIDOBJ_DIR_3:
            return 3.0f * kGameObjPi / 2.0f;
        default:
            return 0.0f;
    }
}

bool IsCurrentPlayerCRID(DWORD crid)
{
    const CChecker* checker = CChecker::GetChecker();
    return checker && checker->GetCurrentPlayerCRID() == crid;
}

void ClampIntoSceneRect(const CScene* scene, float& x, float& z)
{
    if (x < scene->left + 0.5f) x = scene->left + 0.5f;
    if (x > scene->right - 0.5f) x = scene->right - 0.5f;
    if (z < scene->bottom + 0.5f) z = scene->bottom + 0.5f;
    if (z > scene->top - 0.5f) z = scene->top - 0.5f;
}

HRESULT PlaceByInitRecord(CSceneObj& obj, DWORD sceneID, float x, float z, float dir, bool onGround,
                          const SInitPlaceErrors& errors)
{
    const auto fail = [&](int line, const char* format)
    { OutputBadlyError(errors.code, errors.source, line, format, sceneID, obj.GetCRID(), obj.GetActorID()); };
    if (sceneID == obj.GetSceneID())
    {
        CScene* own = obj.GetScene();
        if (!own)
        {
            fail(errors.ownSceneLine, errors.ownScene);
            obj.Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
            return E_FAIL;
        }
        ClampIntoSceneRect(own, x, z);
        obj.SetDir(dir, 0);
        obj.SetPos(x, z, 1);
        return 0;
    }
    if (CScene* own = obj.GetScene()) own->DetachObj(obj.GetCRID());
    CSceneMng* mng = CSceneMng::GetSceneMng();
    CScene* scene = mng ? mng->FindSceneByID(sceneID) : nullptr;
    if (!scene)
    {
        fail(errors.findLine, errors.find);
        return 0;
    }
    ClampIntoSceneRect(scene, x, z);
    if (onGround)
    {
        CGameMap* map = scene->GetMap();
        const float y = map ? map->GetAltitude(x, z, 6) : 100.0f;
        obj.SetPos(x, y, z, 0);
    }
    else
        obj.SetPos(x, z, 0);
    obj.SetDir(dir, 1);
    if (scene->AttachObj(obj.GetCRID(), static_cast<ECurrentState>(2)) < 0)
    {
        fail(errors.attachLine, errors.attach);
        obj.Die(static_cast<ENUM_UNITDEATHMODE>(3), 3);
        return E_FAIL;
    }
    return 0;
}

namespace
{
DWORD g_dwTestVirtualPhantomEffectID = 0xFFFFFFFFu;
}

void SetTestVirtualPhantomEffectID(DWORD id)
{
    g_dwTestVirtualPhantomEffectID = id;
}

DWORD GetTestVirtualPhantomEffectID()
{
    return g_dwTestVirtualPhantomEffectID;
}
