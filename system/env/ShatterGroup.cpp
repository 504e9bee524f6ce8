#include "system/env/ShatterGroup.h"

#include <new>

#include "brelix/BXArchive.h"
#include "system/command/CRIDTable.h"
#include "system/command/ObjBuilder.h"
#include "system/env/EnvArchiveLeft.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/carchive.h"
#include "win32/crt.h"

namespace
{
// a + rand() * (b - a) / 32767, one draw.
float ShatterUniform(float a, float b)
{
    return a + static_cast<float>(msvc_rand()) * (b - a) / 32767.0f;
}

DWORD ShatterActorID(DWORD id)
{
    return id == 0xFFFFFFFFu ? SShatterGroupAttrib::kDefaultActorID : id;
}
}  // namespace

CShatterGroup& CShatterGroup::operator=(const CShatterGroup& other)
{
    if (this == &other) return *this;
    Release();
    Build(&other.m_Attrib);
    for (DWORD i = 0; i < other.m_Shatters.GetNumber(); ++i) AddShatter(other.GetShatter(i));
    return *this;
}

int CShatterGroup::Build(const SShatterGroupAttrib* attrib)
{
    if (m_bBuilt) Release();
    m_bActived = 0;
    if (attrib) m_Attrib = *attrib;
    m_Attrib.m_dwActorID = ShatterActorID(m_Attrib.m_dwActorID);
    m_fSpawnTimer = m_Attrib.m_fInterval;
    m_Shatters.Build(100, 1, 128, 128, 0);
    m_bBuilt = 1;
    return 1;
}

void CShatterGroup::DeleteAt(DWORD index)
{
    CShatter* piece = GetShatter(index);
    m_Shatters.RemovePointer(index);
    delete piece;
}

void CShatterGroup::Release()
{
    if (!m_bBuilt) return;
    while (m_Shatters.GetNumber() > 0) DeleteAt(m_Shatters.GetNumber() - 1);
    m_Shatters.Release();
    m_Attrib.Clear();
    m_bBuilt = 0;
}

DWORD CShatterGroup::AddShatter(const CShatter* shatter)
{
    if (!shatter) return CPointerArray::NONE;
    if (!m_Shatters.IsBuilt()) m_Shatters.Build(100, 1, 128, 128, 0);
    auto* piece = new (std::nothrow) CShatter(*shatter);
    if (!piece) return CPointerArray::NONE;
    const DWORD index = m_Shatters.InsertPointerGrow(piece, 1);
    if (index == CPointerArray::NONE) delete piece;
    return index;
}

int CShatterGroup::EditShatter(DWORD index, const CShatter* shatter)
{
    CShatter* piece = GetShatter(index);
    if (!shatter || !piece) return 0;
    *piece = *shatter;
    return 1;
}

int CShatterGroup::DelShatter(DWORD index)
{
    if (!GetShatter(index)) return 0;
    DeleteAt(index);
    return 1;
}

HRESULT CShatterGroup::LogicFrame(float dt, CScene* scene)
{
    m_fSpawnTimer -= dt;
    if (!(m_fSpawnTimer <= 0.0f) || !m_bActived) return 0;
    const float range = m_Attrib.m_fRange;
    const float x = ShatterUniform(m_Attrib.m_vPos.x - range, m_Attrib.m_vPos.x + range);
    const float z = ShatterUniform(m_Attrib.m_vPos.z - range, m_Attrib.m_vPos.z + range);
    const float speed0 = ShatterUniform(0.7f, 1.2f), accel0 = ShatterUniform(0.3f, 0.5f);
    const float speed1 = ShatterUniform(0.3f, 0.4f), accel1 = ShatterUniform(0.2f, 0.3f);
    const float speed2 = ShatterUniform(0.3f, 0.4f), accel2 = ShatterUniform(0.2f, 0.3f);
    const DWORD actorID = ShatterActorID(m_Attrib.m_dwActorID);

    CSceneObj* obj = nullptr;
    if (CObjBuilder* builder = CObjBuilder::GetObjBuilder())
    {
        const CSceneMng* sceneMng = CSceneMng::GetSceneMng();
        builder->CreateActor(obj, actorID, sceneMng ? sceneMng->GetCurrentSceneIndex() : 0);
    }
    if (obj)
    {
        SShatterAttrib attrib(x, m_Attrib.m_vPos.y + m_Attrib.m_fHeight, z, actorID, obj->GetCRID(), speed0, accel0,
                              speed1, accel1, speed2, accel2);
        obj->SetPos(&attrib.m_vPos, 1);
        obj->SetScalingRef(ShatterUniform(1.0f, 1.3f));
        obj->SetDir(0.0f, 1);
        if (scene) scene->AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2));
        CShatter piece;
        piece.Build(&attrib);
        AddShatter(&piece);
    }
    // Without an object no piece is made; the timer is re-armed all the same.
    m_fSpawnTimer = ShatterUniform(m_Attrib.m_fInterval - 0.3f, m_Attrib.m_fInterval + 0.3f);
    return 0;
}

HRESULT CShatterGroup::FrameMove(float dt, CScene* scene)
{
    return FrameMoveOnMap(dt, scene ? scene->GetMap() : nullptr);
}

HRESULT CShatterGroup::FrameMoveOnMap(float dt, CGameMap* map)
{
    HRESULT result = 0;
    DWORD i = 0;
    while (i < m_Shatters.GetNumber())
    {
        CShatter* piece = GetShatter(i);
        if (!piece)
        {
            ++i;
            continue;
        }
        result |= piece->FrameMove(dt, map);
        if (!piece->IsFinished())
        {
            ++i;
            continue;
        }
        auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(piece->GetAttrib().m_dwObjCRID));
        if (obj && !obj->IsDead()) obj->Die(static_cast<ENUM_UNITDEATHMODE>(3), 4);
        DeleteAt(i);  // the next piece takes this index
    }
    return result;
}

HRESULT CShatterGroup::Render(IDirect3DDevice8*)
{
    return 0;
}

template <class Ar>
void CShatterGroup::Save(Ar& ar)
{
    ar << kVersion;
    m_Attrib.Serialize(ar);
    ar << m_fSpawnTimer << m_Shatters.GetNumber();
    for (DWORD i = 0; i < m_Shatters.GetNumber(); ++i)
        if (CShatter* piece = GetShatter(i)) piece->Serialize(ar);
}

template <class Ar>
void CShatterGroup::Load(Ar& ar)
{
    SShatterGroupAttrib cleared;
    Build(&cleared);
    uint32_t version = 0;
    ar >> version;
    m_Attrib.Serialize(ar);
    uint32_t count = 0;
    ar >> m_fSpawnTimer >> count;
    EnvCheckLeft(ar, count, CShatter::kStoredBytes);
    CShatter piece;
    for (uint32_t i = 0; i < count; ++i)
    {
        piece.Serialize(ar);
        AddShatter(&piece);
    }
}

void CShatterGroup::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Save(ar);
    else
        Load(ar);
}

void CShatterGroup::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Save(ar);
    else
        Load(ar);
}
