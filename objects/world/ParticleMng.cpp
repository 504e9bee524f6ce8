#include "objects/world/ParticleMng.h"

#include "objects/world/AirObj.h"

CParticleMng::CParticleMng()
{
    m_arrParticles.Build(kInitLength, 1, kGrowStep, 0, 0);
}

CParticleMng::~CParticleMng()
{
    DetachAll();
    m_arrParticles.Release();
}

void CParticleMng::Attach(CAirObj* obj)
{
    if (!obj) return;
    if (m_arrParticles.InsertPointerGrow(obj, 1) == CPointerArray::NONE) return;
    obj->AddToMng(GetCRID());
}

void CParticleMng::Detach(CAirObj* obj)
{
    if (!obj) return;
    obj->OutFromMng();
    if (m_arrParticles.RemovePointer(static_cast<void*>(obj))) m_arrParticles.Shrink();
}

void CParticleMng::DetachAll()
{
    for (DWORD i = 0; i < m_arrParticles.GetNumber(); ++i)
        if (auto* obj = static_cast<CAirObj*>(m_arrParticles.GetPointer(i))) obj->OutFromMng();
    m_arrParticles.RemoveAllPointer();
}

CAirObj* CParticleMng::GetParticle(DWORD index) const
{
    return static_cast<CAirObj*>(m_arrParticles.GetPointer(index));
}
