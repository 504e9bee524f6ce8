#include "vantor/MeshAniData.h"

#include <cstring>

#include "brelix/BXArchive.h"
#include "brelix/BXMemoryFile.h"
#include "vantor/Vantor.h"

namespace
{
constexpr uint32_t kMeshMagic = 0x48534D56u;  // "VMSH"
constexpr uint32_t kMeshVersion = 1;
constexpr uint32_t kMeshHeaderSize = 40;
constexpr DWORD kMeshFvfPosition = 0x002, kMeshFvfNormal = 0x010, kMeshFvfDiffuse = 0x040, kMeshFvfTex1 = 0x100;
constexpr uint32_t kMaxMeshFrames = 4096, kMaxMeshVertices = 65536, kMaxMeshFaces = 1u << 20;
constexpr uint32_t kMaxMeshSubsets = 256, kMaxMeshTextures = 256;

// Saves texture stage 0 and the fill mode on construction and puts them back at the end.
class MeshStageStates
{
public:
    explicit MeshStageStates(IDirect3DDevice8* device) : m_device(device)
    {
        device->GetTexture(0, &m_texture);
        for (size_t i = 0; i < std::size(kStates); ++i) device->GetTextureStageState(0, kStates[i], &m_values[i]);
        device->GetRenderState(D3DRS_TEXTUREFACTOR, &m_factor);
        device->GetRenderState(D3DRS_FILLMODE, &m_fill);
    }
    ~MeshStageStates()
    {
        m_device->SetTexture(0, m_texture);
        if (m_texture) m_texture->Release();
        for (size_t i = 0; i < std::size(kStates); ++i) m_device->SetTextureStageState(0, kStates[i], m_values[i]);
        m_device->SetRenderState(D3DRS_TEXTUREFACTOR, m_factor);
        m_device->SetRenderState(D3DRS_FILLMODE, m_fill);
    }
    MeshStageStates(const MeshStageStates&) = delete;
    MeshStageStates& operator=(const MeshStageStates&) = delete;
    // The caller's colour and alpha operations of stage 0, set again.
    void PutBackOperations() const
    {
        for (size_t i = 0; i < 6; ++i) m_device->SetTextureStageState(0, kStates[i], m_values[i]);
    }

private:
    static constexpr D3DTEXTURESTAGESTATETYPE kStates[] = {
        D3DTSS_COLOROP,   D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAOP,       D3DTSS_ALPHAARG1,
        D3DTSS_ALPHAARG2, D3DTSS_ADDRESSU,  D3DTSS_ADDRESSV,  D3DTSS_MAXANISOTROPY,
    };
    IDirect3DDevice8* m_device;
    IDirect3DBaseTexture8* m_texture = nullptr;
    DWORD m_values[std::size(kStates)] = {};
    DWORD m_factor = 0;
    DWORD m_fill = 0;
};

void SetMeshStage(IDirect3DDevice8* device, D3DTEXTUREOP op, DWORD arg1, DWORD arg2)
{
    device->SetTextureStageState(0, D3DTSS_COLOROP, op);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, arg1);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, arg2);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, op);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, arg1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, arg2);
}
}  // namespace

CMeshAniData::CMeshAniData()
    : m_dwNumFrames(0),
      m_dwFVF(0),
      m_dwStride(0),
      m_dwNumVertices(0),
      m_fFramesPerSecond(0.0f),
      m_nIndicateIndex(-1),
      m_dwNextClone(0),
      m_dwCurrent(OWN_CONTAINER),
      m_dwRefCount(0)
{
}

CMeshAniData::~CMeshAniData()
{
    CMeshAniData::Release();
}

void CMeshAniData::Release()
{
    m_Textures.Release();
    m_dwNumFrames = m_dwFVF = m_dwStride = m_dwNumVertices = 0;
    m_fFramesPerSecond = 0.0f;
    m_nIndicateIndex = -1;
    m_TextureIDs.clear();
    m_Subsets.clear();
    m_Indices.clear();
    m_Boxes.clear();
    m_Own.m_Frames.clear();
    m_Clones.clear();
    m_dwCurrent = OWN_CONTAINER;
    m_bLoaded = 0;
}

void CMeshAniData::OnInitFromFileInMemory(const void* data, DWORD size)
{
    Release();
    if (!data || size < kMeshHeaderSize) return;
    CBXMemoryFile file;
    if (FAILED(file.CreateOnExternBuffer(data, size))) return;
    try
    {
        CBXArchive ar(&file, CBXArchive::load);
        uint32_t magic, version, frames, fvf, vertices, faces, subsets, textures;
        float fps;
        int32_t indicate;
        ar >> magic >> version >> frames >> fvf >> vertices >> faces >> subsets >> textures >> fps >> indicate;
        const DWORD known = kMeshFvfPosition | kMeshFvfNormal | kMeshFvfDiffuse | kMeshFvfTex1;
        if (magic != kMeshMagic || version != kMeshVersion || frames < 1 || frames > kMaxMeshFrames ||
            (fvf & ~known) != 0 || (fvf & kMeshFvfPosition) == 0 || vertices < 1 || vertices > kMaxMeshVertices ||
            faces < 1 || faces > kMaxMeshFaces || subsets < 1 || subsets > kMaxMeshSubsets ||
            textures > kMaxMeshTextures || !(fps > 0.0f && fps <= 1000.0f) || indicate < -1 ||
            indicate >= static_cast<int32_t>(subsets))
            return;
        const DWORD stride =
            12 + ((fvf & kMeshFvfNormal) ? 12 : 0) + ((fvf & kMeshFvfDiffuse) ? 4 : 0) + ((fvf & kMeshFvfTex1) ? 8 : 0);
        const DWORD diffuse = (fvf & kMeshFvfDiffuse) ? 12 + ((fvf & kMeshFvfNormal) ? 12 : 0) : 0xFFFFFFFFu;
        const uint64_t body = uint64_t(textures) * 4 + uint64_t(subsets) * 12 + uint64_t(faces) * 6 +
                              uint64_t(frames) * (24 + uint64_t(vertices) * stride);
        if (body != size - kMeshHeaderSize) return;

        m_TextureIDs.resize(textures);
        for (DWORD& id : m_TextureIDs) ar >> id;
        m_Subsets.resize(subsets);
        for (SMeshSubset& s : m_Subsets)
        {
            ar >> s.dwFirstFace >> s.dwNumFaces >> s.nTextureSlot;
            if (s.dwFirstFace > faces || s.dwNumFaces > faces - s.dwFirstFace || s.nTextureSlot < -1 ||
                s.nTextureSlot >= static_cast<int32_t>(textures))
                return Release();
        }
        m_Indices.resize(size_t(faces) * 3);
        ar.Read(m_Indices.data(), static_cast<uint32_t>(m_Indices.size() * 2));
        for (uint16_t index : m_Indices)
            if (index >= vertices) return Release();
        std::vector<uint8_t> bytes(size_t(vertices) * stride);
        m_Boxes.resize(frames);
        m_Own.m_Frames.reserve(frames);
        for (SBoundBox& box : m_Boxes)
        {
            ar >> box.vMin.x >> box.vMin.y >> box.vMin.z >> box.vMax.x >> box.vMax.y >> box.vMax.z;
            ar.Read(bytes.data(), static_cast<uint32_t>(bytes.size()));
            m_Own.m_Frames.emplace_back(bytes.data(), vertices, stride, diffuse);
        }
        m_dwNumFrames = frames;
        m_dwFVF = fvf;
        m_dwStride = stride;
        m_dwNumVertices = vertices;
        m_fFramesPerSecond = fps;
        m_nIndicateIndex = indicate;
        m_bLoaded = 1;
    }
    catch (const CBXArchiveException&)
    {
        Release();
    }
}

HRESULT CMeshAniData::Build(const void* data, DWORD size, IDirect3DDevice8*, const TEXTURE_CONFIG*)
{
    OnInitFromFileInMemory(data, size);
    return m_bLoaded ? S_OK : E_FAIL;
}

void CMeshAniData::TakeOver(CMeshAniData& from)
{
    Release();
    m_dwNumFrames = from.m_dwNumFrames;
    m_dwFVF = from.m_dwFVF;
    m_dwStride = from.m_dwStride;
    m_dwNumVertices = from.m_dwNumVertices;
    m_fFramesPerSecond = from.m_fFramesPerSecond;
    m_nIndicateIndex = from.m_nIndicateIndex;
    m_TextureIDs = std::move(from.m_TextureIDs);
    m_Subsets = std::move(from.m_Subsets);
    m_Indices = std::move(from.m_Indices);
    m_Boxes = std::move(from.m_Boxes);
    m_Own.m_Frames = std::move(from.m_Own.m_Frames);
    m_bLoaded = from.m_bLoaded;
    from.Release();
}

HRESULT CMeshAniData::QueryTextures(CTextureMng* mng, const TEXTURE_CONFIG* cfg)
{
    if (!m_bLoaded) return E_FAIL;
    return m_Textures.Query(mng, m_TextureIDs.data(), static_cast<DWORD>(m_TextureIDs.size()), cfg);
}

void CMeshAniData::ReleaseTextures()
{
    m_Textures.Release();
}

DWORD CMeshAniData::GetNumFaces(DWORD) const
{
    return m_bLoaded ? static_cast<DWORD>(m_Indices.size() / 3) : 0;
}

DWORD CMeshAniData::GetNumTextures(DWORD) const
{
    return m_bLoaded ? static_cast<DWORD>(m_TextureIDs.size()) : 0;
}

const SBoundBox* CMeshAniData::GetBoundBox(DWORD frame) const
{
    return m_bLoaded && frame < m_Boxes.size() ? &m_Boxes[frame] : nullptr;
}

DWORD CMeshAniData::CloneContainer()
{
    if (!m_bLoaded) return OWN_CONTAINER;
    auto clone = std::make_unique<CMeshContainer>(m_Own);
    const DWORD handle = m_dwNextClone++;
    m_Clones[handle] = std::move(clone);
    return handle;
}

CMeshContainer* CMeshAniData::GetClonedContainer(DWORD handle)
{
    auto it = m_Clones.find(handle);
    return it == m_Clones.end() ? nullptr : it->second.get();
}

void CMeshAniData::ReleaseClonedContainer(DWORD handle)
{
    m_Clones.erase(handle);
    if (m_dwCurrent == handle) m_dwCurrent = OWN_CONTAINER;
}

HRESULT CMeshAniData::SetCurrentContainer(DWORD handle)
{
    if (handle == OWN_CONTAINER || m_Clones.count(handle))
    {
        m_dwCurrent = handle;
        return S_OK;
    }
    m_dwCurrent = OWN_CONTAINER;
    return E_FAIL;
}

const CMeshContainer* CMeshAniData::CurrentContainer() const
{
    auto it = m_Clones.find(m_dwCurrent);
    return it == m_Clones.end() ? &m_Own : it->second.get();
}

HRESULT CMeshAniData::Render(DWORD frame, const D3DXMATRIX* world, int bNoTextures, int bNoIndicate, int bIndicate,
                             D3DCOLOR indicateColor)
{
    return Draw(frame, world, DrawMode::textured, bNoTextures, bNoIndicate, bIndicate, indicateColor, 0);
}

HRESULT CMeshAniData::Render(DWORD frame, const D3DXMATRIX* world)
{
    return Draw(frame, world, DrawMode::textured, 0, 0, 0, 0xFFFF0000u, 0);
}

HRESULT CMeshAniData::RenderForceColor(DWORD frame, D3DCOLOR color, const D3DXMATRIX* world)
{
    return Draw(frame, world, DrawMode::forceColor, 1, 0, 0, color, 0);
}

HRESULT CMeshAniData::RenderRough(DWORD frame, const D3DXMATRIX* world, int bWireframe)
{
    return Draw(frame, world, DrawMode::rough, 1, 0, 0, 0, bWireframe);
}

HRESULT CMeshAniData::Draw(DWORD frame, const D3DXMATRIX* world, DrawMode mode, int bNoTextures, int bNoIndicate,
                           int bIndicate, D3DCOLOR color, int bWireframe)
{
    IDirect3DDevice8* device = Vantor_GetDevice();
    const CMeshContainer* container = CurrentContainer();
    if (!m_bLoaded || !device || frame >= container->GetNumFrames()) return E_FAIL;
    const CMeshFrame& vertices = container->GetFrames()[frame];
    MeshStageStates saved(device);
    if (world) device->SetTransform(D3DTS_WORLD, world);
    device->SetVertexShader(m_dwFVF);
    device->SetRenderState(D3DRS_FILLMODE, bWireframe ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
    if (mode == DrawMode::forceColor) device->SetRenderState(D3DRS_TEXTUREFACTOR, color);
    HRESULT result = S_OK;
    for (size_t i = 0; i < m_Subsets.size(); ++i)
    {
        const SMeshSubset& s = m_Subsets[i];
        const bool indicate = static_cast<int>(i) == m_nIndicateIndex;
        if ((indicate && bNoIndicate) || s.dwNumFaces == 0) continue;
        const CTexture* texture = !bNoTextures && s.nTextureSlot >= 0 ? m_Textures.GetTexture(s.nTextureSlot) : nullptr;
        device->SetTexture(0, texture ? texture->GetD3DTexture() : nullptr);
        const DWORD source = texture ? D3DTA_TEXTURE : D3DTA_DIFFUSE;
        if (mode == DrawMode::forceColor)
            SetMeshStage(device, D3DTOP_SELECTARG1, D3DTA_TFACTOR, D3DTA_TFACTOR);
        else if (indicate && bIndicate)
        {
            device->SetRenderState(D3DRS_TEXTUREFACTOR, color);
            SetMeshStage(device, D3DTOP_MODULATE, source, D3DTA_TFACTOR);
        }
        else if (texture)
            saved.PutBackOperations();  // a textured subset keeps the caller's tints and fades
        else
            SetMeshStage(device, D3DTOP_SELECTARG1, source, D3DTA_DIFFUSE);
        if (texture)
        {
            const TEXTURE_CONFIG& cfg = texture->GetConfig();
            if (cfg.dwAddressU) device->SetTextureStageState(0, D3DTSS_ADDRESSU, cfg.dwAddressU);
            if (cfg.dwAddressV) device->SetTextureStageState(0, D3DTSS_ADDRESSV, cfg.dwAddressV);
            if (cfg.dwAnisotropy > 1) device->SetTextureStageState(0, D3DTSS_MAXANISOTROPY, cfg.dwAnisotropy);
        }
        const HRESULT hr = device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, m_dwNumVertices, s.dwNumFaces,
                                                          &m_Indices[size_t(s.dwFirstFace) * 3], D3DFMT_INDEX16,
                                                          vertices.GetVertices(), m_dwStride);
        if (FAILED(hr)) result = hr;
    }
    return result;
}
