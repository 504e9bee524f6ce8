#include "system/env/Shatter.h"

#include <cmath>

#include "brelix/BXArchive.h"
#include "system/command/CRIDTable.h"
#include "system/scene/map/GameMap.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/carchive.h"
#include "win32/crt.h"

namespace
{
constexpr float kShatterTwoPi = 6.2831855f;
constexpr DWORD kShatterNoCRID = 0xFFFFFFFFu;

float ShatterWrapAngle(float a)
{
    float r = std::fmod(a, kShatterTwoPi);
    if (r < 0.0f) r += kShatterTwoPi;
    return r;
}

template <class Ar>
void SerializeMove(SMoveAttrib& m, Ar& ar)
{
    if (ar.IsStoring())
    {
        ar << SMoveAttrib::kVersion << m.m_fSpeed << m.m_fAccel;
        return;
    }
    uint32_t version = 0;
    ar >> version >> m.m_fSpeed >> m.m_fAccel;
}

template <class Ar>
void SerializeShatterAttrib(SShatterAttrib& a, Ar& ar)
{
    if (ar.IsStoring())
        ar << SShatterAttrib::kVersion << a.m_vPos.x << a.m_vPos.y << a.m_vPos.z << uint32_t{a.m_dwActorID}
           << uint32_t{a.m_dwObjCRID};
    else
    {
        uint32_t version = 0;
        ar >> version >> a.m_vPos.x >> a.m_vPos.y >> a.m_vPos.z >> a.m_dwActorID >> a.m_dwObjCRID;
    }
    for (SMoveAttrib& m : a.m_aMove) m.Serialize(ar);
}

template <class Ar>
void SerializeGroupAttrib(SShatterGroupAttrib& a, Ar& ar)
{
    if (ar.IsStoring())
    {
        ar << SShatterGroupAttrib::kVersion << a.m_vPos.x << a.m_vPos.y << a.m_vPos.z << a.m_fHeight << a.m_fRange
           << a.m_fInterval << uint32_t{a.m_dwActorID};
        return;
    }
    uint32_t version = 0;
    ar >> version >> a.m_vPos.x >> a.m_vPos.y >> a.m_vPos.z >> a.m_fHeight >> a.m_fRange >> a.m_fInterval;
    if (version >= SShatterGroupAttrib::kVersion)
        ar >> a.m_dwActorID;
    else
        a.m_dwActorID = SShatterGroupAttrib::kDefaultActorID;
}

template <class Ar>
void SerializeShatter(SShatterAttrib& a, Ar& ar)
{
    if (ar.IsStoring())
        ar << CShatter::kVersion;
    else
    {
        uint32_t version = 0;
        ar >> version;
    }
    a.Serialize(ar);
}
}  // namespace

void SMoveAttrib::Serialize(CBXArchive& ar)
{
    SerializeMove(*this, ar);
}

void SMoveAttrib::Serialize(CArchive& ar)
{
    SerializeMove(*this, ar);
}

SShatterAttrib::SShatterAttrib(float x, float y, float z, DWORD actorID, DWORD objCRID, float speed0, float accel0,
                               float speed1, float accel1, float speed2, float accel2)
    : m_vPos(x, y, z), m_dwActorID(actorID), m_dwObjCRID(objCRID)
{
    m_aMove[0] = {speed0, accel0};
    m_aMove[1] = {speed1, accel1};
    m_aMove[2] = {speed2, accel2};
}

void SShatterAttrib::Clear()
{
    m_vPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_dwActorID = m_dwObjCRID = kShatterNoCRID;
    for (SMoveAttrib& m : m_aMove) m.Clear();
}

void SShatterAttrib::Serialize(CBXArchive& ar)
{
    SerializeShatterAttrib(*this, ar);
}

void SShatterAttrib::Serialize(CArchive& ar)
{
    SerializeShatterAttrib(*this, ar);
}

void SShatterGroupAttrib::Clear()
{
    m_vPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m_fHeight = m_fRange = m_fInterval = 0.0f;
    m_dwActorID = kShatterNoCRID;
}

void SShatterGroupAttrib::Serialize(CBXArchive& ar)
{
    SerializeGroupAttrib(*this, ar);
}

void SShatterGroupAttrib::Serialize(CArchive& ar)
{
    SerializeGroupAttrib(*this, ar);
}

int CShatter::Build(const SShatterAttrib* attrib)
{
    if (!attrib) return 0;
    m_Attrib = *attrib;
    m_bBuilt = 1;
    m_bFinished = 0;
    return 1;
}

void CShatter::Release()
{
    if (!m_bBuilt) return;
    m_Attrib.Clear();
    m_bFinished = 1;
    m_bBuilt = 0;
}

HRESULT CShatter::FrameMove(float dt, CGameMap* map)
{
    if (m_bFinished || m_Attrib.m_dwObjCRID == kShatterNoCRID) return 0;
    auto* obj = dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(m_Attrib.m_dwObjCRID));
    if (!obj || obj->IsDead())
    {
        m_Attrib.m_dwObjCRID = kShatterNoCRID;
        m_bFinished = 1;
        return 0;
    }
    D3DXVECTOR3& pos = m_Attrib.m_vPos;
    for (int i = 0; i < 3; ++i)
    {
        const SMoveAttrib& m = m_Attrib.m_aMove[i];
        const float d = (m.m_fSpeed + m.m_fAccel * dt) * dt;
        if (i == 0)
            pos.y -= d;
        else
        {
            float& axis = i == 1 ? pos.x : pos.z;
            axis += (msvc_rand() & 1) ? -d : d;
        }
    }
    m_vAngle.x += 0.1f + static_cast<float>(msvc_rand()) / 65534.0f;
    m_vAngle.y += 0.1f + static_cast<float>(msvc_rand()) / 65534.0f;
    m_vAngle.z += 0.1f + static_cast<float>(msvc_rand()) / 65534.0f;

    D3DXMATRIX rotation, scaling, translation, root;
    D3DXMatrixRotationYawPitchRoll(&rotation, ShatterWrapAngle(m_vAngle.y), ShatterWrapAngle(m_vAngle.x),
                                   ShatterWrapAngle(m_vAngle.z));
    const float s = obj->GetScalingRef();
    D3DXMatrixScaling(&scaling, s, s, s);
    D3DXMatrixTranslation(&translation, pos.x, pos.y, pos.z);
    D3DXMatrixMultiply(&root, &rotation, &scaling);
    D3DXMatrixMultiply(&root, &root, &translation);
    obj->SetRootMatrix(&root);

    if (map && pos.y < map->GetAltitude(pos.x, pos.z, 6) - 0.1f) m_bFinished = 1;
    return 0;
}

void CShatter::Serialize(CBXArchive& ar)
{
    SerializeShatter(m_Attrib, ar);
}

void CShatter::Serialize(CArchive& ar)
{
    SerializeShatter(m_Attrib, ar);
}
