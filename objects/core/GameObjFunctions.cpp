#include "objects/core/GameObjFunctions.h"

#include <cmath>

#include "rules/data/ExcelTextTableData.h"
#include "rules/front/KVObject.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/core/MathFunctions.h"
#include "system/input/Checker.h"
#include "system/scene/Scene.h"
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
