#include "tress/TressEffectData.h"

#include <cmath>
#include <cstdint>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"

namespace
{
enum EffectKeyKind : uint32_t
{
    kKeyBillboard = 1,
    kKeyMesh = 2,
    kKeySound = 3,
    kKeyShake = 4,
    kKeyGround = 5,
    kKeyTrail = 6,
};

constexpr uint32_t kEffectHeadSize = 24;
constexpr uint32_t kKeyHeadSize = 16;

// Payload size of each key kind (index = kind); 0 for an unknown kind.
constexpr uint32_t kEffectPayloadSize[] = {0, 40, 28, 8, 16, 16, 16};

// Reads the values of one effect file and counts the bytes it has taken, so that every
// count can be checked against what is left before anything is reserved.
class EffectReader
{
public:
    EffectReader(CBXArchive& ar, uint32_t size) : m_ar(ar), m_size(size) {}

    uint32_t Left() const { return m_size - m_used; }
    uint32_t U32()
    {
        uint32_t v = 0;
        m_ar >> v;
        m_used += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    // A finite float, else `ok` is cleared.
    float F32(bool& ok)
    {
        float v = 0;
        m_ar >> v;
        m_used += 4;
        if (!std::isfinite(v)) ok = false;
        return v;
    }
    D3DXVECTOR3 Vec3(bool& ok)
    {
        const float x = F32(ok), y = F32(ok), z = F32(ok);
        return {x, y, z};
    }

private:
    CBXArchive& m_ar;
    uint32_t m_size;
    uint32_t m_used = 0;
};

bool ReadIdList(EffectReader& in, uint32_t count, std::vector<DWORD>& out)
{
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        const DWORD id = in.U32();
        if (id == 0xFFFFFFFFu) return false;
        for (DWORD seen : out)
            if (seen == id) return false;
        out.push_back(id);
    }
    return true;
}

bool SlotOk(DWORD slot, size_t count, bool noneAllowed)
{
    return slot < count || (noneAllowed && slot == TRESS_NO_SLOT);
}

bool SizeOk(float v)
{
    return v >= 0.0f && v <= 1.0e6f;
}

// One key after its head; false for a value out of its range.
bool ReadEffectKey(EffectReader& in, uint32_t kind, float start, float end, CTressEffectData& fx)
{
    bool ok = true;
    switch (kind)
    {
        case kKeyBillboard:
        {
            STressBillboardKey k{};
            k.fStart = start, k.fEnd = end;
            k.dwTexSlot = in.U32();
            k.vOffset = in.Vec3(ok);
            k.fSizeStart = in.F32(ok);
            k.fSizeEnd = in.F32(ok);
            k.colStart = in.U32();
            k.colEnd = in.U32();
            k.dwBlend = in.U32();
            k.dwFlags = in.U32();
            ok = ok && SlotOk(k.dwTexSlot, fx.m_arrTextureID.size(), true) && SizeOk(k.fSizeStart) &&
                 SizeOk(k.fSizeEnd) && k.dwBlend <= TRESS_BLEND_ADD && k.dwFlags <= TRESS_KEY_ON_GROUND;
            fx.m_arrBillboard.push_back(k);
            break;
        }
        case kKeyMesh:
        {
            STressMeshKey k{};
            k.fStart = start, k.fEnd = end;
            k.dwMeshSlot = in.U32();
            k.vOffset = in.Vec3(ok);
            k.fScale = in.F32(ok);
            k.colTint = in.U32();
            k.dwFlags = in.U32();
            ok = ok && SlotOk(k.dwMeshSlot, fx.m_arrMeshID.size(), false) && k.fScale > 0.0f && SizeOk(k.fScale) &&
                 k.dwFlags <= TRESS_KEY_ON_GROUND;
            fx.m_arrMesh.push_back(k);
            break;
        }
        case kKeySound:
        {
            STressSoundKey k{};
            k.fTime = start;
            k.dwSoundID = in.U32();
            k.nParam = in.I32();
            fx.m_arrSound.push_back(k);
            break;
        }
        case kKeyShake:
        {
            STressShakeKey k{};
            k.fTime = start;
            for (float& v : k.fValue) v = in.F32(ok);
            fx.m_arrShake.push_back(k);
            break;
        }
        case kKeyGround:
        {
            STressGroundKey k{};
            k.fTime = start;
            k.fX = in.F32(ok);
            k.fZ = in.F32(ok);
            k.nParamA = in.I32();
            k.nParamB = in.I32();
            fx.m_arrGround.push_back(k);
            break;
        }
        case kKeyTrail:
        {
            STressTrailKey k{};
            k.fStart = start, k.fEnd = end;
            k.dwTexSlot = in.U32();
            k.colTint = in.U32();
            k.fLife = in.F32(ok);
            k.dwBlend = in.U32();
            ok = ok && SlotOk(k.dwTexSlot, fx.m_arrTextureID.size(), true) && k.fLife > 0.0f &&
                 k.fLife <= CTressEffectData::MAX_DURATION && k.dwBlend <= TRESS_BLEND_ADD;
            fx.m_arrTrail.push_back(k);
            break;
        }
        default:
            return false;
    }
    return ok;
}

bool ReadEffect(EffectReader& in, CTressEffectData& fx)
{
    if (in.Left() < kEffectHeadSize) return false;
    bool ok = true;
    if (in.U32() != CTressEffectData::MAGIC || in.U32() != CTressEffectData::VERSION) return false;
    fx.m_fDuration = in.F32(ok);
    const uint32_t textures = in.U32(), meshes = in.U32(), keys = in.U32();
    if (!ok || !(fx.m_fDuration >= CTressEffectData::MIN_DURATION) || fx.m_fDuration > CTressEffectData::MAX_DURATION)
        return false;
    if (textures > CTressEffectData::MAX_RESOURCES || meshes > CTressEffectData::MAX_RESOURCES ||
        keys > CTressEffectData::MAX_KEYS)
        return false;
    // Ids and key heads alone must fit in what is left.
    if (static_cast<uint64_t>(textures + meshes) * 4 + static_cast<uint64_t>(keys) * kKeyHeadSize > in.Left())
        return false;
    if (!ReadIdList(in, textures, fx.m_arrTextureID) || !ReadIdList(in, meshes, fx.m_arrMeshID)) return false;
    for (uint32_t i = 0; i < keys; ++i)
    {
        if (in.Left() < kKeyHeadSize) return false;
        const uint32_t kind = in.U32();
        const float start = in.F32(ok);
        const float end = in.F32(ok);
        const uint32_t payload = in.U32();
        if (!ok || !(start >= 0.0f) || !(end >= start) || end > fx.m_fDuration) return false;
        if (kind == 0 || kind >= std::size(kEffectPayloadSize) || payload != kEffectPayloadSize[kind]) return false;
        if (in.Left() < payload || !ReadEffectKey(in, kind, start, end, fx)) return false;
    }
    return in.Left() == 0;
}
}  // namespace

HRESULT CTressEffectData::LoadFromMemory(const void* data, DWORD size)
{
    Clear();
    if (!data || size == 0) return E_FAIL;
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(data, size))) return E_FAIL;
    bool ok = false;
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        EffectReader in(ar, size);
        ok = ReadEffect(in, *this);
    }
    catch (const CBXArchiveException&)
    {
        ok = false;
    }
    if (!ok)
    {
        Clear();
        return E_FAIL;
    }
    return S_OK;
}

void CTressEffectData::Clear()
{
    m_fDuration = 0.0f;
    m_arrTextureID.clear();
    m_arrMeshID.clear();
    m_arrBillboard.clear();
    m_arrMesh.clear();
    m_arrSound.clear();
    m_arrShake.clear();
    m_arrGround.clear();
    m_arrTrail.clear();
}
