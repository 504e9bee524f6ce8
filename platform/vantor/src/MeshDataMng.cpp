#include "vantor/MeshDataMng.h"

#include "vantor/SkinMesh.h"
#include "vantor/VertexBuffer.h"

namespace Vantor
{
CMeshDataMng::CMeshDataMng() = default;

CMeshDataMng::~CMeshDataMng() = default;

HRESULT CMeshDataMng::Build(IDirect3DDevice8* device)
{
    if (!device) return E_FAIL;
    m_pDevice = device;
    m_bLost = false;
    return S_OK;
}

HRESULT CMeshDataMng::Invalidate()
{
    if (!m_pDevice) return S_FALSE;
    std::erase_if(m_buffers, [](const auto& e) { return !e.second.out; });
    m_free.clear();
    m_bLost = true;
    return S_OK;
}

HRESULT CMeshDataMng::Restore()
{
    if (!m_pDevice) return S_FALSE;
    m_bLost = false;
    return S_OK;
}

void CMeshDataMng::EnableCache(int enable)
{
    m_bUseCache = enable ? 1 : 0;
    if (m_bUseCache) return;
    for (auto it = m_buffers.begin(); it != m_buffers.end();) it = it->second.out ? std::next(it) : m_buffers.erase(it);
}

CVertexBuffer* CMeshDataMng::QueryBuffer(IDirect3DDevice8* device, DWORD meshID, DWORD action, DWORD frame, DWORD count,
                                         bool* fresh)
{
    bool dummy = false;
    bool& isFresh = fresh ? *fresh : dummy;
    if (m_bLost) return nullptr;
    const Key key{meshID, action, frame};
    auto it = m_buffers.find(key);
    if (it != m_buffers.end() && it->second.vb->GetNumVertices() == count)
    {
        // A buffer still out (the same pose drawn twice in a row) is filled again.
        isFresh = it->second.out || !m_bUseCache;
        it->second.out = true;
        return it->second.vb.get();
    }
    std::unique_ptr<CVertexBuffer> vb;
    for (auto f = m_free.begin(); f != m_free.end(); ++f)
    {
        if ((*f)->GetNumVertices() != count) continue;
        vb = std::move(*f);
        m_free.erase(f);
        break;
    }
    if (!vb)
    {
        vb = std::make_unique<CVertexBuffer>();
        if (FAILED(vb->Create(device, count, sizeof(SSkinDrawVertex), SKIN_DRAW_FVF))) return nullptr;
    }
    isFresh = true;
    SPosedBuffer& slot = m_buffers[key];
    if (slot.vb) m_free.push_back(std::move(slot.vb));
    slot.vb = std::move(vb);
    slot.out = true;
    return slot.vb.get();
}

HRESULT CMeshDataMng::ReleaseBuffer(DWORD meshID, DWORD action, DWORD frame)
{
    auto it = m_buffers.find(Key{meshID, action, frame});
    if (it == m_buffers.end() || !it->second.out) return S_FALSE;
    it->second.out = false;
    if (m_bLost)
    {
        m_buffers.erase(it);
        return S_OK;
    }
    if (!m_bUseCache)
    {
        m_free.push_back(std::move(it->second.vb));
        m_buffers.erase(it);
    }
    return S_OK;
}

HRESULT CMeshDataMng::ReleaseMeshData(DWORD meshID)
{
    const size_t erased = std::erase_if(m_buffers, [meshID](const auto& e) { return std::get<0>(e.first) == meshID; });
    return erased ? S_OK : S_FALSE;
}

void CMeshDataMng::Release()
{
    m_buffers.clear();
    m_free.clear();
}

DWORD CMeshDataMng::GetNumBuffers() const
{
    return static_cast<DWORD>(m_buffers.size() + m_free.size());
}

HRESULT CMeshDataMng::RegisterRenderCallBack(const char* name, MeshRenderCallBack callback, uintptr_t context)
{
    if (!name || !callback) return E_FAIL;
    m_callbacks.push_back(SCallBack{name, callback, context});
    return S_OK;
}

HRESULT CMeshDataMng::UnregisterRenderCallBack(const char* name)
{
    if (!name) return E_FAIL;
    return std::erase_if(m_callbacks, [name](const SCallBack& c) { return c.name == name; }) ? S_OK : S_FALSE;
}

void CMeshDataMng::OnRender(DWORD event, uintptr_t mesh, IDirect3DDevice8* device) const
{
    for (const SCallBack& c : m_callbacks) c.callback(c.context, event, mesh, reinterpret_cast<uintptr_t>(device));
}
}  // namespace Vantor
