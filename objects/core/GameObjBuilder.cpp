#include "objects/core/GameObjBuilder.h"

#include <new>

#include "base/log/ErrorReport.h"
#include "kelmor/Kelmor.h"
#include "objects/battle/AirBullet.h"
#include "objects/battle/GhostNPC.h"
#include "objects/battle/Hero.h"
#include "objects/battle/Hireling.h"
#include "objects/battle/Horse.h"
#include "objects/battle/ItemBox.h"
#include "objects/battle/ItemObj.h"
#include "objects/battle/Monster.h"
#include "objects/battle/NPC.h"
#include "objects/battle/Refugee.h"
#include "objects/battle/Soldier.h"
#include "objects/siege/BldEdgeHouse.h"
#include "objects/siege/Building.h"
#include "objects/siege/IndicateFlag.h"
#include "objects/siege/SiegeBuildings.h"
#include "objects/siege/SiegeEngines.h"
#include "objects/world/AirChute.h"
#include "objects/world/AirObj.h"
#include "objects/world/Birds.h"
#include "objects/world/BurningMan.h"
#include "objects/world/Cadaver.h"
#include "objects/world/Chute.h"
#include "objects/world/Dust.h"
#include "objects/world/Fire.h"
#include "objects/world/GroundSpot.h"
#include "objects/world/LoudSpeaker.h"
#include "objects/world/RelivePtEffect.h"
#include "objects/world/SceneryEffects.h"
#include "objects/world/StaticObj.h"
#include "objects/world/SurfaceObj.h"

DWORD gdwMaxAirBulletPoolLen = 1024;
CAirBulletPool gAirBulletPool;

namespace
{
constexpr const char* kGameObjBuilderSource = "GameObjBuilder";

using FConstructGameObj = CSceneObj* (*)(void* memory);

template <class T>
CSceneObj* ConstructGameObj(void* memory)
{
    return new (memory) T;
}

struct SGameObjClassRow
{
    int nType;
    DWORD dwSize;
    FConstructGameObj pConstruct;  // null: the class is not in the library yet
};

template <class T>
constexpr SGameObjClassRow Row(int type)
{
    return {type, static_cast<DWORD>(sizeof(T)), &ConstructGameObj<T>};
}
constexpr SGameObjClassRow Absent(int type)
{
    return {type, 0, nullptr};
}

// The object type ids and their classes. A class registers its row when it joins the
// library; until then its id is refused as unknown.
constexpr SGameObjClassRow kGameObjClassTable[] = {
    Row<CBuilding>(0),          Row<CBldEdgeHouse>(2),      Row<CBldWall>(3),
    Row<CBumperBuilding>(201),  Row<CBldTower>(202),        Row<CBldLadder>(203),
    Row<CBridgeSiteGrid>(204),  Row<CBldLadderBridge>(205), Row<CTree>(1000),
    Row<CIndicateFlag>(1001),   Row<CMonster>(1100),        Row<CSummon>(1101),
    Row<CHireling>(1102),       Row<CSoldier>(1150),        Row<CHero>(1151),
    Row<CFuncNPC>(1152),        Row<CGhostNPC>(1153),       Row<CRefugee>(1154),
    Row<CBurningMan>(1155),     Row<CHumanNPC>(1156),       Row<CItemBox>(1158),
    Row<CTank>(1200),           Row<CBumper>(1300),         Row<CLadderCar>(1301),
    Row<CTowerCar>(1302),       Row<CHorse>(1400),          Row<CSurfaceObj>(2000),
    Row<CDust>(2001),           Row<CSpindrift>(2002),      Row<CCadaver>(2003),
    Row<CBurningCadaver>(2004), Row<CVehicleCadaver>(2005), Row<CTreeCadaver>(2006),
    Row<CChute>(2007),          Row<CFire>(2009),           Row<CBirds>(2010),
    Row<CGroundSpot>(2011),     Row<CItemObj>(2012),        Row<CShatterObj>(2013),
    Row<CRelivePtEffect>(2014), Row<CLoudSpeaker>(2015),    Row<CBird>(2101),
    Row<CAirBullet>(2102),      Row<CAirObj>(2200),         Row<CAirChuteParticle>(2201),
    Row<CAirChuteBrume>(2202),
};

const SGameObjClassRow* FindGameObjClass(int type)
{
    for (const SGameObjClassRow& row : kGameObjClassTable)
        if (row.nType == type) return row.pConstruct ? &row : nullptr;
    return nullptr;
}
}  // namespace

CGameObjBuilder::~CGameObjBuilder() = default;

DWORD CGameObjBuilder::GetClassSize(int nObjType)
{
    const SGameObjClassRow* row = FindGameObjClass(nObjType);
    return row ? row->dwSize : 0;
}

HRESULT CGameObjBuilder::NewObj(CSceneObj*& obj, int nObjType)
{
    if (nObjType == 2103) return S_OK;
    const SGameObjClassRow* row = FindGameObjClass(nObjType);
    if (!row)
    {
        OutputError(0xE0010000u, kGameObjBuilderSource, 295,
                    "CGameObjBuilder::NewObj()：创建对象失败，不认识的对象类型(eObjType = %d)", nObjType);
        return E_FAIL;
    }
    if (nObjType == 2102 && gdwMaxAirBulletPoolLen > 0)
    {
        CAirBullet* bullet = gAirBulletPool.QueryObject(nullptr);
        obj = bullet;
        if (bullet)
        {
            // Pooled missiles keep their size too: the pool may be switched off while they live.
            bullet->SetMemSizeUsage(row->dwSize);
            bullet->SetDynamicCreated(1);
            return S_OK;
        }
        OutputError(0xE0010000u, kGameObjBuilderSource, 307,
                    "CGameObjBuilder::NewObj()：创建对象失败，内存不足(eObjType = %d)", nObjType);
        return E_OUTOFMEMORY;
    }
    void* memory = KM_Alloc(row->dwSize, kAllocTag);
    obj = nullptr;
    if (memory)
    {
        try
        {
            obj = row->pConstruct(memory);
        }
        catch (...)
        {
            KM_Free(memory, row->dwSize, kAllocTag);
            throw;
        }
        obj->SetMemSizeUsage(row->dwSize);
        obj->SetDynamicCreated(1);
        return S_OK;
    }
    OutputError(0xE0010000u, kGameObjBuilderSource, 307,
                "CGameObjBuilder::NewObj()：创建对象失败，内存不足(eObjType = %d)", nObjType);
    return E_OUTOFMEMORY;
}

HRESULT CGameObjBuilder::NewHero(CSceneObj*& obj, SHeroAttrib* attrib, int n)
{
    const HRESULT hr = NewObj(obj, 1151);
    if (SUCCEEDED(hr) && obj)
        if (auto* hero = dynamic_cast<CHero*>(obj)) hero->SetHeroSelfAttrib(attrib, n);
    return hr;
}

void CGameObjBuilder::DeleteObj(CSceneObj* obj)
{
    if (!obj) return;
    if (gdwMaxAirBulletPoolLen > 0)
        if (auto* bullet = dynamic_cast<CAirBullet*>(obj))
        {
            gAirBulletPool.ReturnObject(bullet, nullptr);
            if (gAirBulletPool.GetLength() > gdwMaxAirBulletPoolLen)
                gAirBulletPool.ResetLength(gdwMaxAirBulletPoolLen / 4);
            return;
        }
    const DWORD size = obj->GetMemSizeUsage();
    obj->~CSceneObj();
    KM_Free(obj, size, kAllocTag);
}
