#include "system/env/sky/SpindriftMng.h"

#include <new>

#include "brelix/BXArchive.h"
#include "system/command/CRIDTable.h"
#include "system/env/EnvArchiveLeft.h"
#include "system/sceneobj/SceneObj.h"
#include "win32/carchive.h"

namespace
{
CSceneObj* SpindriftObj(DWORD crid)
{
    return dynamic_cast<CSceneObj*>(g_CRTable.GetCmdReceiver(crid));
}

template <class Ar>
void SaveSpindriftItem(const SSpindriftItem& item, Ar& ar)
{
    ar << SSpindriftItem::kVersion << static_cast<uint32_t>(item.m_aObjCRID.GetSize());
    for (INT_PTR i = 0; i < item.m_aObjCRID.GetSize(); ++i) ar << static_cast<uint32_t>(item.m_aObjCRID[i]);
    ar << item.m_fDelay;
}

template <class Ar>
void LoadSpindriftItem(SSpindriftItem& item, Ar& ar)
{
    item.m_aObjCRID.RemoveAll();
    uint32_t version = 0;
    ar >> version;
    uint32_t count = 2;  // older records hold exactly two objects and no count
    if (version >= SSpindriftItem::kVersion)
    {
        ar >> count;
        EnvCheckLeft(ar, count, 4);
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        uint32_t crid = 0;
        ar >> crid;
        item.m_aObjCRID.Add(crid);
    }
    ar >> item.m_fDelay;
}
}  // namespace

SSpindriftItem& SSpindriftItem::operator=(const SSpindriftItem& other)
{
    if (this == &other) return *this;
    m_aObjCRID.RemoveAll();
    for (INT_PTR i = 0; i < other.m_aObjCRID.GetSize(); ++i) m_aObjCRID.Add(other.m_aObjCRID[i]);
    m_fDelay = other.m_fDelay;
    return *this;
}

void SSpindriftItem::Clear()
{
    m_aObjCRID.RemoveAll();
    m_fDelay = 0.0f;
}

HRESULT SSpindriftItem::FrameMove(float dt)
{
    m_fDelay -= dt;
    const bool over = m_fDelay <= 0.0f;
    for (INT_PTR i = 0; i < m_aObjCRID.GetSize(); ++i)
    {
        CSceneObj* obj = SpindriftObj(m_aObjCRID[i]);
        if (!obj) continue;
        if (!over)
            obj->SetPlayAni(0);
        else if (!obj->IsPlayAni())
            obj->SetPlayAni(1);
    }
    return 0;
}

HRESULT SSpindriftItem::FrameMoveObj(float)
{
    if (m_fDelay > 0.0f) return 0;
    for (INT_PTR i = 0; i < m_aObjCRID.GetSize(); ++i)
        if (CSceneObj* obj = SpindriftObj(m_aObjCRID[i])) obj->FrameMove();
    return 0;
}

void SSpindriftItem::Serialize(CBXArchive& ar)
{
    if (ar.IsStoring())
        SaveSpindriftItem(*this, ar);
    else
        LoadSpindriftItem(*this, ar);
}

void SSpindriftItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        SaveSpindriftItem(*this, ar);
    else
        LoadSpindriftItem(*this, ar);
}

CSpindriftMng::CSpindriftMng()
{
    BuildList();
    m_bBuilt = 1;
}

CSpindriftMng::~CSpindriftMng()
{
    Release();
}

void CSpindriftMng::BuildList()
{
    m_Items.Build(100, 1, 128, 128, 0);
}

int CSpindriftMng::Build()
{
    if (m_bBuilt) Release();
    BuildList();
    m_bBuilt = 1;
    return 1;
}

void CSpindriftMng::Release()
{
    if (!m_bBuilt) return;
    for (DWORD i = m_Items.GetNumber(); i-- > 0;)
    {
        auto* item = static_cast<SSpindriftItem*>(m_Items.GetPointer(i));
        m_Items.RemovePointer(i);
        delete item;
    }
    m_Items.Release();
}

DWORD CSpindriftMng::AddSpindrift(const SSpindriftItem* item)
{
    if (!item) return CPointerArray::NONE;
    if (!m_Items.IsBuilt()) BuildList();
    auto* copy = new (std::nothrow) SSpindriftItem(*item);
    if (!copy) return CPointerArray::NONE;
    const DWORD index = m_Items.InsertPointerGrow(copy, 1);
    if (index == CPointerArray::NONE) delete copy;
    return index;
}

SSpindriftItem* CSpindriftMng::GetSpindrift(int index) const
{
    if (index < 0 || static_cast<DWORD>(index) >= m_Items.GetNumber()) return nullptr;
    return static_cast<SSpindriftItem*>(m_Items.GetPointer(static_cast<DWORD>(index)));
}

int CSpindriftMng::EditSpindrift(int index, const SSpindriftItem* item)
{
    SSpindriftItem* slot = GetSpindrift(index);
    if (!slot || !item) return 0;
    *slot = *item;
    return 1;
}

int CSpindriftMng::DelSpindrift(int index)
{
    SSpindriftItem* item = GetSpindrift(index);
    if (!item) return 0;
    m_Items.RemovePointer(static_cast<DWORD>(index));
    delete item;
    return 1;
}

HRESULT CSpindriftMng::FrameMove(float time)
{
    if (m_Items.GetNumber() == 0) return 0;
    if (m_fLastTime < 0.0f) m_fLastTime = time;
    const float dt = time - m_fLastTime;
    for (DWORD i = 0; i < m_Items.GetNumber(); ++i)
    {
        auto* item = static_cast<SSpindriftItem*>(m_Items.GetPointer(i));
        if (item && !item->IsWorkOver()) item->FrameMove(dt);
    }
    m_fLastTime = time;
    return 0;
}

HRESULT CSpindriftMng::Render(IDirect3DDevice8*)
{
    return 0;
}

template <class Ar>
void CSpindriftMng::Load(Ar& ar)
{
    Build();
    uint32_t version = 0;
    ar >> version;
    uint32_t skipped = 0;
    if (version <= 1001)
        ar >> skipped >> skipped;
    else if (version == 1002)
        ar >> skipped;
    uint32_t count = 0;
    ar >> count;
    EnvCheckLeft(ar, count, 12);  // the shortest item: version, two objects' worth, delay
    SSpindriftItem item;
    for (uint32_t i = 0; i < count; ++i)
    {
        item.Serialize(ar);
        AddSpindrift(&item);
    }
}

void CSpindriftMng::Serialize(CBXArchive& ar)
{
    if (!ar.IsStoring()) return Load(ar);
    ar << kVersion << m_Items.GetNumber();
    for (DWORD i = 0; i < m_Items.GetNumber(); ++i)
        if (auto* item = static_cast<SSpindriftItem*>(m_Items.GetPointer(i))) item->Serialize(ar);
}

void CSpindriftMng::Serialize(CArchive& ar)
{
    if (!ar.IsStoring()) return Load(ar);
    ar << kVersion << m_Items.GetNumber();
    for (DWORD i = 0; i < m_Items.GetNumber(); ++i)
        if (auto* item = static_cast<SSpindriftItem*>(m_Items.GetPointer(i))) item->Serialize(ar);
}
