#include "objects/siege/FreeFireMng.h"

#include <new>
#include <vector>

#include "brelix/BXArchive.h"
#include "objects/siege/FireMng.h"
#include "objects/world/Fire.h"
#include "objects/world/ParticleEmitter.h"
#include "system/command/ObjBuilder.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "win32/carchive.h"
#include "win32/crt.h"

CFreeFireMngBuilder gFreeFireMngBuilder;

namespace
{
float FreeFireFactor(float low, float step)
{
    return low + static_cast<float>(msvc_rand()) * step;
}
}  // namespace

CFreeFireMng::~CFreeFireMng()
{
    Release();
}

int CFreeFireMng::Build()
{
    if (m_pBuilt)
    {
        ReleaseFireMng();
        ReleaseFireInfo();
    }
    m_FireMngs.Build(100, 1, 128, 128, 0);
    m_FireInfos.Build(100, 1, 128, 128, 0);
    m_pBuilt = this;
    return 1;
}

void CFreeFireMng::Release()
{
    if (!m_pBuilt) return;
    ReleaseFireMng();
    ReleaseFireInfo();
    m_pBuilt = nullptr;
}

void CFreeFireMng::ReleaseFireMng()
{
    for (DWORD i = 0; i < m_FireMngs.GetLength(); ++i)
        if (auto* mng = static_cast<CFireMng*>(m_FireMngs.GetPointer(i)))
        {
            mng->Release();
            delete mng;
        }
    m_FireMngs.RemoveAllPointer();
    m_FireMngs.Release();
}

void CFreeFireMng::ReleaseFireInfo()
{
    for (DWORD i = 0; i < m_FireInfos.GetLength(); ++i) delete static_cast<SFireInit*>(m_FireInfos.GetPointer(i));
    m_FireInfos.RemoveAllPointer();
    m_FireInfos.Release();
}

DWORD CFreeFireMng::AddFireInfo(const SFireInit* init)
{
    if (!init) return CPointerArray::NONE;
    auto* copy = new (std::nothrow) SFireInit;
    if (!copy) return CPointerArray::NONE;
    *copy = *init;
    const DWORD index = m_FireInfos.InsertPointerGrow(copy);
    if (index == CPointerArray::NONE) delete copy;
    return index;
}

int CFreeFireMng::EditFireInfo(DWORD index, const SFireInit* init)
{
    SFireInit* info = GetFireInfo(index);
    if (!init || !info) return 0;
    *info = *init;
    return 1;
}

void CFreeFireMng::DelFireInfo(DWORD index)
{
    SFireInit* info = GetFireInfo(index);
    if (!info) return;
    m_FireInfos.RemovePointer(index);
    delete info;
}

SFireInit* CFreeFireMng::GetFireInfo(DWORD index) const
{
    return static_cast<SFireInit*>(m_FireInfos.GetPointer(index));
}

CFireMng* CFreeFireMng::GetFire(DWORD index) const
{
    return static_cast<CFireMng*>(m_FireMngs.GetPointer(index));
}

int CFreeFireMng::CreateFireMng()
{
    while (m_FireMngs.GetNumber() < m_FireInfos.GetNumber())
    {
        auto* mng = new (std::nothrow) CFireMng;
        if (!mng) break;
        mng->Build(kFiresPerDescription);
        if (m_FireMngs.InsertPointerGrow(mng) == CPointerArray::NONE)
        {
            delete mng;
            break;
        }
    }
    return 1;
}

HRESULT CFreeFireMng::LogicFrame(float)
{
    CScene* scene = GetScene();
    CObjBuilder* builder = CObjBuilder::m_pObjBuilder;
    if (!scene || !builder) return 0;
    const CSceneMng* sceneMng = CSceneMng::GetSceneMng();
    const DWORD sceneIndex = sceneMng ? sceneMng->GetCurrentSceneIndex() : scene->GetSceneIndex();
    for (DWORD i = 0; i < m_FireMngs.GetNumber(); ++i)
    {
        const SFireInit* info = GetFireInfo(i);
        CFireMng* mng = GetFire(i);
        if (!info || !mng || !mng->CheckNeedBirthFire()) continue;
        CSceneObj* obj = nullptr;
        if (FAILED(builder->CreateObj(obj, CFire::kObjType, sceneIndex)) || !obj) continue;
        SFireInit init;
        init = *info;
        g_ParticleEmitter.EmitColumnPos(init.m_vPos, info->m_vPos, info->m_fRadius, info->m_fHeight);
        init.m_fKeepTime *= FreeFireFactor(0.8f, 9.155553e-6f);
        init.m_fStartTime *= FreeFireFactor(0.8f, 9.155553e-6f);
        init.m_fEndTime *= FreeFireFactor(0.8f, 9.155553e-6f);
        init.m_fRadius *= FreeFireFactor(0.5f, 0.000015259255f);
        init.m_fHeight *= FreeFireFactor(0.8f, 0.000012207405f);
        obj->Init(&init);
        mng->RegistFire(obj->GetCRID());
        scene->AttachObj(obj->GetCRID(), static_cast<ECurrentState>(2));
    }
    return 0;
}

template <class Archive>
void CFreeFireMng::SerializeAll(Archive& ar)
{
    if (ar.IsStoring())
    {
        const DWORD count = GetFireInfoNumber();
        ar << kRecordVersion << count;
        for (DWORD i = 0; i < count; ++i)
        {
            SFireInit none;
            SFireInit* info = GetFireInfo(i);
            (info ? info : &none)->Serialize(ar);
        }
        return;
    }
    uint32_t version = 0, count = 0;
    ar >> version >> count;
    // Every description is read before the manager changes: a count past the record's end
    // stops at the end and the manager keeps what it had.
    std::vector<SFireInit> read;
    read.reserve(count < 256 ? count : 256);
    for (uint32_t i = 0; i < count; ++i)
    {
        read.emplace_back();
        read.back().Serialize(ar);
    }
    Build();
    for (const SFireInit& info : read) AddFireInfo(&info);
    CreateFireMng();
}

void CFreeFireMng::Serialize(CBXArchive& ar)
{
    SerializeAll(ar);
}

void CFreeFireMng::Serialize(CArchive& ar)
{
    SerializeAll(ar);
}

CFreeFireMngBase* CFreeFireMngBuilder::CreateFreeFireMng()
{
    return new (std::nothrow) CFreeFireMng;
}

void CFreeFireMngBuilder::DestoryFreeFireMng(CFreeFireMngBase* mng)
{
    if (!mng) return;
    mng->Release();
    delete mng;
}
