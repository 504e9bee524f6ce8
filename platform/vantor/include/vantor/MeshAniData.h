#pragma once
// CMeshAniData: one mesh of a mesh manager (an item of its index library, read from a mesh
// file; see docs/texture-mesh-formats.md): subsets over one index list, per frame a box and
// its vertices, and the textures the subsets draw with.
//
// Besides its own vertices a mesh keeps cloned containers (copies of every frame's vertices
// whose colours a user changes), by handle; drawing uses the current container. Drawing goes
// to the 3D library's device (Vantor_GetDevice) with the fixed-function pipeline: the caller
// sets lighting, blending and the other states.

#include <map>
#include <memory>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/Bounds.h"
#include "vantor/MeshFrame.h"
#include "vantor/TextureList.h"
#include "win32/types.h"

class CTextureMng;
struct TEXTURE_CONFIG;

struct SMeshSubset
{
    DWORD dwFirstFace;
    DWORD dwNumFaces;
    int32_t nTextureSlot;  // -1: untextured
};

class CMeshAniData : public SIdxLibItem
{
public:
    // The handle of the mesh's own vertices.
    static constexpr DWORD OWN_CONTAINER = 0xFFFFFFFEu;

    CMeshAniData();
    ~CMeshAniData() override;
    CMeshAniData(const CMeshAniData&) = delete;
    CMeshAniData& operator=(const CMeshAniData&) = delete;

    // Reads a mesh file image; the mesh is loaded only when the whole image is valid.
    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    // Reads a mesh file image apart from its manager (the background load; see
    // CMeshAniMng::AttachLoadedTressMesh): the mesh keeps its vertices in memory, so the
    // device is not used and the build is safe on any thread. The configuration is the one
    // its textures will be queried with. S_OK when the image is a valid mesh, else E_FAIL.
    HRESULT Build(const void* data, DWORD size, IDirect3DDevice8* device, const TEXTURE_CONFIG* cfg);
    // Frees the mesh (textures, vertices, clones); it is then not loaded.
    void Release() override;

    // Queries the textures of the mesh's texture ids (see CTextureList); ReleaseTextures
    // gives them back.
    HRESULT QueryTextures(CTextureMng* mng, const TEXTURE_CONFIG* cfg);
    void ReleaseTextures();
    CTextureList& GetTextureList() { return m_Textures; }
    const std::vector<DWORD>& GetTextureIDs() const { return m_TextureIDs; }

    DWORD GetMeshID() const { return m_dwID; }
    const char* GetName() const { return m_szFileName; }
    DWORD GetNumFrames() const { return m_dwNumFrames; }
    float GetFramesPerSecond() const { return m_fFramesPerSecond; }
    DWORD GetFVF() const { return m_dwFVF; }
    DWORD GetNumVertices() const { return m_dwNumVertices; }
    // Faces and textures of a frame (every frame has the same); 0 when not loaded.
    DWORD GetNumFaces(DWORD frame) const;
    DWORD GetNumTextures(DWORD frame) const;
    const std::vector<SMeshSubset>& GetSubsets() const { return m_Subsets; }
    // The subset drawn in the indicate colour; -1 when none.
    int GetIndicateIndex() const { return m_nIndicateIndex; }
    // The frame's box; null for a frame outside the mesh.
    const SBoundBox* GetBoundBox(DWORD frame) const;

    // The mesh's own vertices.
    CMeshContainer* GetContainer() { return &m_Own; }
    // A new copy of the own vertices; its handle (0 and up), or OWN_CONTAINER when the mesh
    // is not loaded.
    DWORD CloneContainer();
    // The clone of a handle; null for an unknown handle.
    CMeshContainer* GetClonedContainer(DWORD handle);
    // Frees a clone; drawing falls back to the own vertices when it was current.
    void ReleaseClonedContainer(DWORD handle);
    DWORD GetNumClonedContainers() const { return static_cast<DWORD>(m_Clones.size()); }
    // Chooses the vertices to draw: a clone's handle or OWN_CONTAINER. An unknown handle
    // selects the own vertices and answers E_FAIL.
    HRESULT SetCurrentContainer(DWORD handle);
    DWORD GetCurrentContainer() const { return m_dwCurrent; }

    // Draws a frame with the world matrix (null: the device's world transform stays).
    // bNoTextures draws every subset untextured; bNoIndicate leaves the indicate subset out;
    // bIndicate draws the indicate subset with its texture (or vertex colour) modulated by
    // the colour. A textured subset otherwise draws with the caller's stage-0 colour and
    // alpha operations (its tints and fades); an untextured one in its vertex colours. S_OK,
    // or E_FAIL when the mesh is not loaded, the frame is outside it or there is no device.
    // Texture-stage states changed here are restored.
    HRESULT Render(DWORD frame, const D3DXMATRIX* world, int bNoTextures, int bNoIndicate, int bIndicate,
                   D3DCOLOR indicateColor);
    HRESULT Render(DWORD frame, const D3DXMATRIX* world);
    // Draws every face in one colour (alpha included), without textures.
    HRESULT RenderForceColor(DWORD frame, D3DCOLOR color, const D3DXMATRIX* world);
    // Draws the faces untextured in their vertex colours (white without); bWireframe
    // non-zero draws their edges only.
    HRESULT RenderRough(DWORD frame, const D3DXMATRIX* world, int bWireframe);

    // Users counted by the mesh manager.
    DWORD GetRefCount() const { return m_dwRefCount; }

private:
    friend class CMeshAniMng;
    enum class DrawMode
    {
        textured,
        forceColor,
        rough
    };
    HRESULT Draw(DWORD frame, const D3DXMATRIX* world, DrawMode mode, int bNoTextures, int bNoIndicate, int bIndicate,
                 D3DCOLOR color, int bWireframe);
    const CMeshContainer* CurrentContainer() const;
    // Moves the geometry of a loaded mesh into this one (which is released first); the
    // other is left released.
    void TakeOver(CMeshAniData& from);

    DWORD m_dwNumFrames;
    DWORD m_dwFVF;
    DWORD m_dwStride;
    DWORD m_dwNumVertices;
    float m_fFramesPerSecond;
    int m_nIndicateIndex;
    std::vector<DWORD> m_TextureIDs;
    std::vector<SMeshSubset> m_Subsets;
    std::vector<uint16_t> m_Indices;
    std::vector<SBoundBox> m_Boxes;
    CMeshContainer m_Own;
    std::map<DWORD, std::unique_ptr<CMeshContainer>> m_Clones;
    DWORD m_dwNextClone;
    DWORD m_dwCurrent;
    CTextureList m_Textures;
    DWORD m_dwRefCount;
};
