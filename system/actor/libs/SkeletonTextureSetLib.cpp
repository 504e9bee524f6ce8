#include "system/actor/libs/SkeletonTextureSetLib.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "brelix/BXArchive.h"
#include "system/actor/libs/IdxLibLookup.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "win32/host_path.h"

CSkeletonTextureSetLib* CSkeletonTextureSetLib::s_pSkeletonTextureSetLib = nullptr;
CTextureMng* CSkeletonTextureSetLib::s_pSkeletonTextureMng = nullptr;

namespace
{
constexpr uint32_t kTextureSetSkipChunk = 4096;

// Reads from a runtime file stream; a read that gets fewer bytes than asked fails.
struct STextureSetFileSource
{
    FILE* file;
    bool Read(void* out, size_t size) { return std::fread(out, 1, size, file) == size; }
    bool Skip(uint64_t size) { return std::fseek(file, static_cast<long>(size), SEEK_CUR) == 0; }
};

// Reads from a loading archive; the archive's end of file is a failed read.
struct STextureSetArchiveSource
{
    CBXArchive& ar;
    bool Read(void* out, size_t size)
    {
        try
        {
            ar.Read(out, static_cast<uint32_t>(size));
            return true;
        }
        catch (const CBXArchiveException&)
        {
            return false;
        }
    }
    bool Skip(uint64_t size)
    {
        uint8_t chunk[kTextureSetSkipChunk];
        while (size > 0)
        {
            const auto take = static_cast<uint32_t>(std::min<uint64_t>(size, kTextureSetSkipChunk));
            if (!Read(chunk, take)) return false;
            size -= take;
        }
        return true;
    }
};
}  // namespace

CSkeletonTextureSet::CSkeletonTextureSet(const CSkeletonTextureSet& other) : SIdxLibItem(other)
{
    Release();
    CopySlots(other);
}

CSkeletonTextureSet& CSkeletonTextureSet::operator=(const CSkeletonTextureSet& other)
{
    if (this == &other) return *this;
    Cleanup();
    CopySlots(other);
    return *this;
}

CSkeletonTextureSet::~CSkeletonTextureSet() = default;

void CSkeletonTextureSet::CopySlots(const CSkeletonTextureSet& o)
{
    m_dwSelectMode = o.m_dwSelectMode;
    for (int i = 0; i < kNumSlots; ++i)
    {
        m_pTextures[i] = o.m_pTextures[i];
        m_dwTextureIDs[i] = o.m_dwTextureIDs[i];
        m_fScaleFactors[i] = o.m_fScaleFactors[i];
        m_vUVOriginOffsets[i] = o.m_vUVOriginOffsets[i];
        m_bUVOffsetEnables[i] = o.m_bUVOffsetEnables[i];
    }
}

void CSkeletonTextureSet::Release()
{
    m_dwRefCount = 0;
    m_dwSelectMode = 0;
    for (int i = 0; i < kNumSlots; ++i)
    {
        m_pTextures[i] = nullptr;
        m_dwTextureIDs[i] = kNone;
        m_fScaleFactors[i] = 1.0f;
        m_vUVOriginOffsets[i] = D3DXVECTOR4(0, 0, 0, 0);
        m_bUVOffsetEnables[i] = 0;
    }
}

int CSkeletonTextureSet::SelectSlot(DWORD hair, DWORD face, DWORD plain) const
{
    switch (m_dwSelectMode)
    {
        case 1:
            return hair < 3 ? static_cast<int>(hair) : -1;
        case 2:
            return face < 3 ? static_cast<int>(face) : -1;
        case 3:
            return hair < 4 ? static_cast<int>(hair) : -1;
        default:
            return plain == 0 ? 0 : -1;
    }
}

int CSkeletonTextureSet::SelectSlotForSet(DWORD hair, DWORD face, DWORD plain) const
{
    const int slot = SelectSlot(hair, face, plain);
    if (slot >= 0) return slot;
    return m_dwSelectMode >= 1 && m_dwSelectMode <= 3 ? -1 : -2;
}

int CSkeletonTextureSet::SetTextureID(DWORD hair, DWORD face, DWORD plain, DWORD id)
{
    const int slot = SelectSlotForSet(hair, face, plain);
    if (slot < 0) return slot == -2 ? 1 : 0;
    m_dwTextureIDs[slot] = id;
    return 1;
}

DWORD CSkeletonTextureSet::GetTextureID(DWORD hair, DWORD face, DWORD plain) const
{
    const int slot = SelectSlot(hair, face, plain);
    return slot >= 0 ? m_dwTextureIDs[slot] : kNone;
}

int CSkeletonTextureSet::SetScaleFactor(DWORD hair, DWORD face, DWORD plain, float factor)
{
    const int slot = SelectSlotForSet(hair, face, plain);
    if (slot < 0) return slot == -2 ? 1 : 0;
    m_fScaleFactors[slot] = factor;
    return 1;
}

float CSkeletonTextureSet::GetScaleFactor(DWORD hair, DWORD face, DWORD plain) const
{
    const int slot = SelectSlot(hair, face, plain);
    return slot >= 0 ? m_fScaleFactors[slot] : 1.0f;
}

int CSkeletonTextureSet::SetUVOriginOffset(DWORD hair, DWORD face, DWORD plain, const D3DXVECTOR4* offset)
{
    if (!offset) return 0;
    const int slot = SelectSlotForSet(hair, face, plain);
    if (slot < 0) return slot == -2 ? 1 : 0;
    m_vUVOriginOffsets[slot] = *offset;
    return 1;
}

const D3DXVECTOR4* CSkeletonTextureSet::GetOriginOffset(DWORD hair, DWORD face, DWORD plain) const
{
    const int slot = SelectSlot(hair, face, plain);
    return slot >= 0 ? &m_vUVOriginOffsets[slot] : nullptr;
}

int CSkeletonTextureSet::EnableUVOffset(DWORD hair, DWORD face, DWORD plain, int enable)
{
    const int slot = SelectSlotForSet(hair, face, plain);
    if (slot < 0) return slot == -2 ? 1 : 0;
    m_bUVOffsetEnables[slot] = enable;
    return 1;
}

int CSkeletonTextureSet::IsUVOffsetEnable(DWORD hair, DWORD face, DWORD plain, int* pValid) const
{
    const int slot = SelectSlot(hair, face, plain);
    if (pValid) *pValid = slot >= 0 ? 1 : 0;
    return slot >= 0 ? m_bUVOffsetEnables[slot] : 0;
}

CTexture* CSkeletonTextureSet::GetTexture(DWORD hair, DWORD face, DWORD plain) const
{
    if (m_dwSelectMode > 3) return nullptr;
    const int slot = SelectSlot(hair, face, plain);
    return slot >= 0 ? m_pTextures[slot] : nullptr;
}

int CSkeletonTextureSet::SetTextureIDByIndex(DWORD index, DWORD id)
{
    if (index >= kNumSlots) return 0;
    m_dwTextureIDs[index] = id;
    return 1;
}

DWORD CSkeletonTextureSet::GetTextureIDByIndex(DWORD index) const
{
    return index < kNumSlots ? m_dwTextureIDs[index] : kNone;
}

int CSkeletonTextureSet::SetScaleFactorByIndex(DWORD index, float factor)
{
    if (index >= kNumSlots) return 0;
    m_fScaleFactors[index] = factor;
    return 1;
}

float CSkeletonTextureSet::GetScaleFactorByIndex(DWORD index) const
{
    return index < kNumSlots ? m_fScaleFactors[index] : 1.0f;
}

void CSkeletonTextureSet::SetUVOriginOffsetByIndex(DWORD index, const D3DXVECTOR4* offset)
{
    if (index < kNumSlots && offset) m_vUVOriginOffsets[index] = *offset;
}

const D3DXVECTOR4* CSkeletonTextureSet::GetUVOriginOffsetByIndex(DWORD index) const
{
    return index < kNumSlots ? &m_vUVOriginOffsets[index] : nullptr;
}

void CSkeletonTextureSet::EnableUVOffsetByIndex(DWORD index, int enable)
{
    if (index < kNumSlots) m_bUVOffsetEnables[index] = enable;
}

int CSkeletonTextureSet::IsUVOffsetEnableByIndex(DWORD index, int* pValid) const
{
    if (pValid) *pValid = index < kNumSlots ? 1 : 0;
    return index < kNumSlots ? m_bUVOffsetEnables[index] : 0;
}

CTexture* CSkeletonTextureSet::GetTextureByIndex(DWORD index) const
{
    return index < kNumSlots ? m_pTextures[index] : nullptr;
}

int CSkeletonTextureSet::IsHaveTextureID(DWORD id) const
{
    int slots = 0;
    switch (m_dwSelectMode)
    {
        case 0:
            slots = 1;
            break;
        case 1:
        case 2:
            slots = 3;
            break;
        case 3:
            slots = 4;
            break;
        default:
            slots = 0;
            break;
    }
    for (int i = 0; i < slots; ++i)
        if (m_dwTextureIDs[i] == id) return 1;
    return 0;
}

HRESULT CSkeletonTextureSet::Query(IDirect3DDevice8* device)
{
    if (m_dwRefCount == 0)
    {
        CTextureMng* mng = CSkeletonTextureSetLib::s_pSkeletonTextureMng;
        if (!device || !mng) return E_FAIL;
        for (int i = 0; i < kNumSlots; ++i)
        {
            if (m_dwTextureIDs[i] == kNone) continue;
            m_pTextures[i] =
                mng->QueryTexture(m_dwTextureIDs[i], 1, nullptr, static_cast<D3DFORMAT>(0), -1, -1, 0, 4, 4, 0);
        }
    }
    ++m_dwRefCount;
    return S_OK;
}

HRESULT CSkeletonTextureSet::ReleaseEx()
{
    if (m_dwRefCount > 0) --m_dwRefCount;
    if (m_dwRefCount == 0)
    {
        CTextureMng* mng = CSkeletonTextureSetLib::s_pSkeletonTextureMng;
        for (CTexture*& texture : m_pTextures)
        {
            if (!texture) continue;
            if (mng) mng->ReleaseTexture(texture->GetID(), 1);
            // Given back once: a further release at 0 finds nothing to give back.
            texture = nullptr;
        }
    }
    return S_OK;
}

template <class Source>
void CSkeletonTextureSet::ReadLayout(Source& src)
{
    uint32_t version = 0, mode = 0, count = 0;
    if (!src.Read(&version, 4) || !src.Read(&mode, 4)) return;
    m_dwSelectMode = mode;
    if (!src.Read(&count, 4)) return;
    const uint32_t kept = std::min<uint32_t>(count, kNumSlots);
    const uint64_t rest = count - kept;
    // Each list: the kept entries into the slots, the rest read past.
    const auto list = [&](auto* fields, uint32_t entrySize) -> bool
    {
        for (uint32_t i = 0; i < kept; ++i)
        {
            std::remove_reference_t<decltype(fields[0])> value{};
            if (!src.Read(&value, entrySize)) return false;
            fields[i] = value;
        }
        return src.Skip(rest * entrySize);
    };
    if (!list(m_dwTextureIDs, 4) || version == 0) return;
    if (!list(m_fScaleFactors, 4)) return;
    if (!list(m_vUVOriginOffsets, 16)) return;
    list(m_bUVOffsetEnables, 4);
}

int CSkeletonTextureSet::Load(const char* path)
{
    Cleanup();
    if (!path) return 0;
    FILE* file = std::fopen(plat::HostPath(path).c_str(), "rb");
    if (!file) return 0;
    STextureSetFileSource src{file};
    ReadLayout(src);
    std::fclose(file);
    return 1;
}

int CSkeletonTextureSet::Load(CBXArchive& ar)
{
    Cleanup();
    if (!ar.IsLoading()) return 0;
    STextureSetArchiveSource src{ar};
    ReadLayout(src);
    return 1;
}

int CSkeletonTextureSet::Save(const char* path) const
{
    if (!path) return 0;
    FILE* file = std::fopen(plat::HostPath(path).c_str(), "wb");
    if (!file) return 0;
    const uint32_t head[3] = {kVersion, m_dwSelectMode, kNumSlots};
    std::fwrite(head, 4, 3, file);
    std::fwrite(m_dwTextureIDs, 4, kNumSlots, file);
    std::fwrite(m_fScaleFactors, 4, kNumSlots, file);
    for (const D3DXVECTOR4& v : m_vUVOriginOffsets)
    {
        const float f[4] = {v.x, v.y, v.z, v.w};
        std::fwrite(f, 4, 4, file);
    }
    std::fwrite(m_bUVOffsetEnables, 4, kNumSlots, file);
    std::fclose(file);
    return 1;
}

void CSkeletonTextureSet::OnInitFromFile(const char* folder)
{
    char path[520];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", m_szFileName);
    Load(path);
    SetLoaded(1);
}

void CSkeletonTextureSet::OnInitFromFileInMemory(const void* data, DWORD size)
{
    ReadIdxLibItemFromMemory(*this, data, size, [this](CBXArchive& ar) { Load(ar); });
}

void CSkeletonTextureSet::OnUpdateToFile(const char* folder) const
{
    char path[520];
    std::snprintf(path, sizeof(path), "%s%s", folder ? folder : "", m_szFileName);
    Save(path);
}

CSkeletonTextureSetLib::CSkeletonTextureSetLib()
{
    if (!s_pSkeletonTextureSetLib) s_pSkeletonTextureSetLib = this;
}

CSkeletonTextureSetLib::~CSkeletonTextureSetLib()
{
    if (s_pSkeletonTextureSetLib == this) s_pSkeletonTextureSetLib = nullptr;
    CleanUp();
}

HRESULT CSkeletonTextureSetLib::OnNewItem(SIdxLibItem*& pItem)
{
    pItem = new (std::nothrow) CSkeletonTextureSet;
    return pItem ? S_OK : E_OUTOFMEMORY;
}

void CSkeletonTextureSetLib::OnDeleteItem(SIdxLibItem*& pItem)
{
    delete pItem;
    pItem = nullptr;
}

CSkeletonTextureSet* CSkeletonTextureSetLib::GetSafeTextureSet(DWORD id)
{
    return IdxLibGetSafeItem<CSkeletonTextureSet>(*this, id, nullptr);
}

CSkeletonTextureSet* CSkeletonTextureSetLib::QueryTextureSet(IDirect3DDevice8* device, DWORD id)
{
    CSkeletonTextureSet* set = GetSafeTextureSet(id);
    if (!set || FAILED(set->Query(device))) return nullptr;
    return set;
}

DWORD CSkeletonTextureSetLib::GetTextureSetIDByTextureID(DWORD textureID) const
{
    if (!IsLoaded()) return CSkeletonTextureSet::kNone;
    const DWORD count = GetNumItems();
    for (DWORD i = 0; i < count; ++i)
    {
        const auto* set = static_cast<const CSkeletonTextureSet*>(GetItemByIndex(i));
        if (set && set->IsHaveTextureID(textureID)) return set->GetID();
    }
    return CSkeletonTextureSet::kNone;
}
