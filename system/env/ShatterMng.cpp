#include "system/env/ShatterMng.h"

#include <new>

#include "brelix/BXArchive.h"
#include "system/env/EnvArchiveLeft.h"
#include "system/env/ShatterGroup.h"
#include "system/input/Checker.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/carchive.h"

namespace
{
float ShatterStep(float& last, float time)
{
    const float dt = last > 0.0f ? time - last : time;
    last = time;
    return dt;
}
}  // namespace

int CShatterMng::Build()
{
    if (m_bBuilt) Release();
    m_Groups.Build(100, 1, 128, 128, 0);
    m_bBuilt = 1;
    return 1;
}

void CShatterMng::Release()
{
    if (!m_bBuilt) return;
    while (m_Groups.GetNumber() > 0) DelShatterGroup(m_Groups.GetNumber() - 1);
    m_Groups.Release();
    m_bBuilt = 0;
}

DWORD CShatterMng::AddShatterGroup(const CShatterGroup* group)
{
    if (!group) return CPointerArray::NONE;
    if (!m_Groups.IsBuilt()) m_Groups.Build(100, 1, 128, 128, 0);
    auto* copy = new (std::nothrow) CShatterGroup();
    if (!copy) return CPointerArray::NONE;
    *copy = *group;
    const DWORD index = m_Groups.InsertPointerGrow(copy, 1);
    if (index == CPointerArray::NONE) delete copy;
    return index;
}

int CShatterMng::EditShatterGroup(DWORD index, const CShatterGroup* group)
{
    CShatterGroup* slot = GetShatterGroup(index);
    if (!group || !slot) return 0;
    *slot = *group;
    return 1;
}

int CShatterMng::DelShatterGroup(DWORD index)
{
    CShatterGroup* group = GetShatterGroup(index);
    if (!group) return 0;
    m_Groups.RemovePointer(index);
    group->Release();
    delete group;
    return 1;
}

bool CShatterMng::UpdateActivity(CShatterGroup* group)
{
    const CChecker* checker = CChecker::GetChecker();
    const CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
    const bool active = player && player->GetDistSq(&group->GetAttrib()->m_vPos) < kActiveRangeSq;
    group->SetActived(active ? 1 : 0);
    return active;
}

HRESULT CShatterMng::FrameMove(float time)
{
    const float dt = ShatterStep(m_fLastMoveTime, time);
    HRESULT result = 0;
    for (DWORD i = 0; i < m_Groups.GetNumber(); ++i)
    {
        CShatterGroup* group = GetShatterGroup(i);
        if (group && (group->IsActived() || !group->IsFinishLogic())) result |= group->FrameMove(dt, m_pScene);
    }
    return result;
}

HRESULT CShatterMng::LogicFrame(float time)
{
    const float dt = ShatterStep(m_fLastLogicTime, time);
    HRESULT result = 0;
    for (DWORD i = 0; i < m_Groups.GetNumber(); ++i)
    {
        CShatterGroup* group = GetShatterGroup(i);
        if (group && UpdateActivity(group)) result |= group->LogicFrame(dt, m_pScene);
    }
    return result;
}

HRESULT CShatterMng::Render(IDirect3DDevice8* device)
{
    HRESULT result = 0;
    for (DWORD i = 0; i < m_Groups.GetNumber(); ++i)
    {
        CShatterGroup* group = GetShatterGroup(i);
        if (group && UpdateActivity(group)) result |= group->Render(device);
    }
    return result;
}

template <class Ar>
void CShatterMng::Save(Ar& ar)
{
    ar << kVersion << m_Groups.GetNumber();
    for (DWORD i = 0; i < m_Groups.GetNumber(); ++i)
        if (CShatterGroup* group = GetShatterGroup(i)) group->Serialize(ar);
}

template <class Ar>
void CShatterMng::Load(Ar& ar)
{
    Build();
    uint32_t version = 0, count = 0;
    ar >> version >> count;
    EnvCheckLeft(ar, count, CShatterGroup::kMinStoredBytes);
    for (uint32_t i = 0; i < count; ++i)
    {
        CShatterGroup group;
        group.Serialize(ar);
        AddShatterGroup(&group);
    }
}

void CShatterMng::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        Save(ar);
    else
        Load(ar);
}

void CShatterMng::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Save(ar);
    else
        Load(ar);
}
