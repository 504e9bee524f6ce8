#pragma once
// The vertex buffers skinned meshes are posed into, and the callbacks called while a mesh is
// drawn.
//
// A skin asks for a buffer of its mesh and the skeleton's posed action and frame and gives it
// back once drawn. Without the cache a given-back buffer goes to a free list for the next
// mesh; with the cache it stays with its mesh and pose, so drawing that pose again reuses its
// vertices until ReleaseMeshData.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "d3d8/D3D8.h"
#include "win32/types.h"

namespace Vantor
{
class CVertexBuffer;

// Event of a mesh subset about to be drawn (its material and texture are set).
inline constexpr DWORD MESH_RENDER_EVENT_SUBSET = 0x1001;

// context, event, mesh (a CSkinMesh*), device (an IDirect3DDevice8*); the result is not used.
using MeshRenderCallBack = LONG (*)(uintptr_t context, uintptr_t event, uintptr_t mesh, uintptr_t device);

class CMeshDataMng
{
public:
    CMeshDataMng();
    ~CMeshDataMng();
    CMeshDataMng(const CMeshDataMng&) = delete;
    CMeshDataMng& operator=(const CMeshDataMng&) = delete;

    // Takes the device the buffers are made on; E_FAIL (nothing changed) for none.
    HRESULT Build(IDirect3DDevice8* device);
    IDirect3DDevice8* GetDevice() const { return m_pDevice; }
    // Before a device reset: frees every buffer not out with a skin (kept poses and the free
    // list); a buffer out is freed when given back. S_OK, or S_FALSE when not built.
    HRESULT Invalidate();
    // After a reset: buffers are made again on demand. S_OK, or S_FALSE when not built.
    HRESULT Restore();

    // Turning the cache off frees the buffers it kept.
    void EnableCache(int enable);
    int IsUsingCache() const { return m_bUseCache; }

    // A buffer of `count` vertices for the mesh in that pose; *fresh says whether it must be
    // filled. Null when no buffer can be made (also between Invalidate and Restore).
    CVertexBuffer* QueryBuffer(IDirect3DDevice8* device, DWORD meshID, DWORD action, DWORD frame, DWORD count,
                               bool* fresh);
    // Gives a queried buffer back. S_FALSE when none is out for that mesh and pose.
    HRESULT ReleaseBuffer(DWORD meshID, DWORD action, DWORD frame);
    // Frees every buffer kept for the mesh. S_FALSE when it had none.
    HRESULT ReleaseMeshData(DWORD meshID);
    // Frees every buffer.
    void Release();
    DWORD GetNumBuffers() const;

    // Callbacks are called in registration order; a name may be given to several.
    HRESULT RegisterRenderCallBack(const char* name, MeshRenderCallBack callback, uintptr_t context);
    // Removes every callback of the name; S_FALSE when there was none.
    HRESULT UnregisterRenderCallBack(const char* name);
    void OnRender(DWORD event, uintptr_t mesh, IDirect3DDevice8* device) const;

    // The skinning path the host asks for (its shader level); kept for the drawing code.
    void SetSkeletonRenderPath(int level) { m_nSkeletonRenderPath = level; }
    int GetSkeletonRenderPath() const { return m_nSkeletonRenderPath; }

private:
    int m_nSkeletonRenderPath = 1;
    IDirect3DDevice8* m_pDevice = nullptr;
    bool m_bLost = false;
    struct SPosedBuffer
    {
        std::unique_ptr<CVertexBuffer> vb;
        bool out = false;
    };
    using Key = std::tuple<DWORD, DWORD, DWORD>;
    struct SCallBack
    {
        std::string name;
        MeshRenderCallBack callback;
        uintptr_t context;
    };

    int m_bUseCache = 1;
    std::map<Key, SPosedBuffer> m_buffers;
    std::vector<std::unique_ptr<CVertexBuffer>> m_free;
    std::vector<SCallBack> m_callbacks;
};
}  // namespace Vantor
