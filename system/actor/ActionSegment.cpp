#include "system/actor/ActionSegment.h"

#include <algorithm>
#include <new>
#include <string>

#include "system/actor/libs/IdxLibLookup.h"
#include "system/core/RunLog.h"
#include "win32/carchive.h"
#include "win32/cfile.h"

namespace
{
template <class T>
DWORD FirstIndexAtOrAfter(const std::vector<T>& items, float time)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].m_fTimeRef >= time) return static_cast<DWORD>(i);
    return static_cast<DWORD>(items.size());
}

void ReadMoveFrameRecord(CArchive& ar, SMoveFrame& f)
{
    DWORD version = 0;
    ar >> version >> f.m_fTimeRef >> f.m_nFlag >> f.m_nPosCheckMode >> f.m_fTurnAngle;
    ar >> f.m_vMove.x >> f.m_vMove.y >> f.m_vMove.z;
}

void WriteMoveFrameRecord(CArchive& ar, const SMoveFrame& f)
{
    ar << SActionSegment::kRecordVersion << f.m_fTimeRef << f.m_nFlag << f.m_nPosCheckMode << f.m_fTurnAngle;
    ar << f.m_vMove.x << f.m_vMove.y << f.m_vMove.z;
}
}  // namespace

SActionSegment::SActionSegment()
{
    Release();
}

SActionSegment::SActionSegment(const SActionSegment& other) : SIdxLibItem()
{
    Release();
    *this = other;
}

SActionSegment::~SActionSegment()
{
    Release();
}

void SActionSegment::Release()
{
    m_dwActionID = 0xFFFFFFFFu;
    m_fDistance = 1.0f;
    m_nPlayMode = 0;
    m_MoveFrames.clear();
    m_Effects.clear();
    std::fill(std::begin(m_dwExtraID), std::end(m_dwExtraID), 0xFFFFFFFFu);
    m_dwSoundID = 0xFFFFFFFFu;
    m_fStartPlayerSoundTimeRef = 0.0f;
    m_bLeftWeaponSound = 0;
    m_bRightWeaponSound = 0;
}

SActionSegment& SActionSegment::operator=(const SActionSegment& o)
{
    if (this == &o) return *this;
    m_dwActionID = o.m_dwActionID;
    m_fDistance = o.m_fDistance;
    m_nPlayMode = o.m_nPlayMode;
    m_MoveFrames = o.m_MoveFrames;
    m_Effects = o.m_Effects;
    std::copy(std::begin(o.m_dwExtraID), std::end(o.m_dwExtraID), std::begin(m_dwExtraID));
    m_dwSoundID = o.m_dwSoundID;
    m_fStartPlayerSoundTimeRef = o.m_fStartPlayerSoundTimeRef;
    m_bLeftWeaponSound = o.m_bLeftWeaponSound;
    m_bRightWeaponSound = o.m_bRightWeaponSound;
    return *this;
}

DWORD SActionSegment::GetMoveFrameIndexByTimeRef(float time) const
{
    return FirstIndexAtOrAfter(m_MoveFrames, time);
}

HRESULT SActionSegment::InsertMoveFrame(DWORD index, const SMoveFrame* frame)
{
    SMoveFrame copy;
    if (frame)
        copy = *frame;
    else
        copy.Set(0.0f, 0, 0, 0.0f, nullptr);
    const size_t at = std::min<size_t>(index, m_MoveFrames.size());
    m_MoveFrames.insert(m_MoveFrames.begin() + static_cast<std::ptrdiff_t>(at), copy);
    return S_OK;
}

HRESULT SActionSegment::InsertMoveFrameByTimeRef(float time, const SMoveFrame* frame)
{
    SMoveFrame copy;
    if (frame) copy = *frame;
    copy.m_fTimeRef = time;
    return InsertMoveFrame(GetMoveFrameIndexByTimeRef(time), &copy);
}

void SActionSegment::RemoveMoveFrame(DWORD index)
{
    if (index < m_MoveFrames.size()) m_MoveFrames.erase(m_MoveFrames.begin() + index);
}

const SMoveFrame* SActionSegment::GetMoveFrameAverage(float time) const
{
    static SMoveFrame s_Average;
    if (m_MoveFrames.size() < 2) return nullptr;
    DWORD index = GetMoveFrameIndexByTimeRef(time);
    if (index >= m_MoveFrames.size()) index = static_cast<DWORD>(m_MoveFrames.size() - 1);
    s_Average.Set(time, 0, 0, 0.0f, &m_MoveFrames[index].m_vMove);
    return &s_Average;
}

DWORD SActionSegment::GetTressEffectIndexByTimeRef(float time) const
{
    return FirstIndexAtOrAfter(m_Effects, time);
}

HRESULT SActionSegment::InsertTressEffect(DWORD index, const STressEffect* key)
{
    STressEffect copy;
    if (key) copy = *key;
    const size_t at = std::min<size_t>(index, m_Effects.size());
    m_Effects.insert(m_Effects.begin() + static_cast<std::ptrdiff_t>(at), copy);
    return S_OK;
}

HRESULT SActionSegment::InsertTressEffectByTimeRef(float time, const STressEffect* key)
{
    STressEffect copy;
    copy.Set(time, key ? &key->m_Effect : nullptr);
    return InsertTressEffect(GetTressEffectIndexByTimeRef(time), &copy);
}

void SActionSegment::RemoveTressEffect(DWORD index)
{
    if (index < m_Effects.size()) m_Effects.erase(m_Effects.begin() + index);
}

HRESULT SActionSegment::Serialize(const char* path, int bSave)
{
    if (!path) return E_FAIL;
    if (!bSave) Cleanup();
    CFile file;
    const UINT flags =
        bSave ? (CFile::modeCreate | CFile::modeWrite | CFile::typeBinary) : (CFile::modeRead | CFile::typeBinary);
    if (!file.Open(path, flags))
    {
        MirvaneSaveLog("error: cannot write to file <%s>!", path);
        return E_FAIL;
    }
    try
    {
        CArchive ar(&file, bSave ? CArchive::store : CArchive::load, 4096);
        if (bSave)
        {
            ar << kVersion << m_dwActionID << m_nPlayMode << static_cast<DWORD>(0) << 1.0f;
            ar << static_cast<DWORD>(m_MoveFrames.size());
            for (const SMoveFrame& f : m_MoveFrames) WriteMoveFrameRecord(ar, f);
            ar << static_cast<DWORD>(m_Effects.size());
            for (STressEffect& e : m_Effects)
            {
                ar << kRecordVersion << e.m_fTimeRef;
                e.m_Effect.Serialize(ar);
            }
            ar << m_fDistance << m_dwSoundID << m_fStartPlayerSoundTimeRef << m_bLeftWeaponSound << m_bRightWeaponSound;
            for (DWORD id : m_dwExtraID) ar << id;
            ar.Close();
            return S_OK;
        }
        DWORD version = 0, retired = 0, count = 0;
        float retiredScale = 0.0f;
        ar >> version >> m_dwActionID >> m_nPlayMode >> retired >> retiredScale;
        // Records are added as they are read: a count the file does not hold ends at its end.
        ar >> count;
        for (DWORD i = 0; i < count; ++i)
        {
            SMoveFrame f;
            ReadMoveFrameRecord(ar, f);
            m_MoveFrames.push_back(f);
        }
        ar >> count;
        for (DWORD i = 0; i < count; ++i)
        {
            STressEffect e;
            DWORD recordVersion = 0;
            ar >> recordVersion >> e.m_fTimeRef;
            e.m_Effect.Serialize(ar);
            m_Effects.push_back(e);
        }
        if (version >= 1002) ar >> m_fDistance;
        if (version == 1006)
        {
            ar >> count;
            for (DWORD i = 0; i < count; ++i)
            {
                DWORD a = 0, b = 0;
                ar >> a >> b;
            }
        }
        if (version >= 1004) ar >> m_dwSoundID >> m_fStartPlayerSoundTimeRef;
        if (version >= 1005) ar >> m_bLeftWeaponSound >> m_bRightWeaponSound;
        if (version >= 1007)
            for (DWORD& id : m_dwExtraID) ar >> id;
    }
    catch (const CArchiveException&)
    {
        // A file that ends early: the segment is unusable, so it stays in its reset state.
        if (!bSave) Cleanup();
        return E_FAIL;
    }
    return S_OK;
}

void SActionSegment::OnInitFromFile(const char* folder)
{
    const std::string path = std::string(folder ? folder : "") + m_szFileName;
    Serialize(path.c_str(), 0);
    SetLoaded(1);
}

void SActionSegment::OnUpdateToFile(const char* folder) const
{
    const std::string path = std::string(folder ? folder : "") + m_szFileName;
    const_cast<SActionSegment*>(this)->Serialize(path.c_str(), 1);
}

// ---- CActionSegmentLib ----

CActionSegmentLib* CActionSegmentLib::s_pActionSegmentLib = nullptr;

CActionSegmentLib::CActionSegmentLib()
{
    if (!s_pActionSegmentLib) s_pActionSegmentLib = this;
}

CActionSegmentLib::~CActionSegmentLib()
{
    if (s_pActionSegmentLib == this) s_pActionSegmentLib = nullptr;
    CleanUp();
}

HRESULT CActionSegmentLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) SActionSegment;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CActionSegmentLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    if (!pItem) return;
    static_cast<SActionSegment*>(pItem)->Release();
    delete pItem;
    pItem = nullptr;
}

SActionSegment* CActionSegmentLib::GetActionSegment(DWORD id) const
{
    return IdxLibGetItem<SActionSegment>(*this, id, nullptr);
}

SActionSegment* CActionSegmentLib::GetActionSegmentByIndex(DWORD index) const
{
    return IdxLibGetItemByIndex<SActionSegment>(*this, index, nullptr);
}

SActionSegment* CActionSegmentLib::GetSafeActionSegment(DWORD id)
{
    return IdxLibGetSafeItem<SActionSegment>(*this, id, nullptr);
}

SActionSegment* CActionSegmentLib::GetSafeActionSegmentByIndex(DWORD index)
{
    return IdxLibGetSafeItemByIndex<SActionSegment>(*this, index, nullptr);
}
