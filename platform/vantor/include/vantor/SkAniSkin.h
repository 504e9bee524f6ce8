#pragma once
// A skinned skin: a mesh whose vertices follow the bones of the skeleton it is attached to,
// drawn through the device subset by subset.
//
// Copies share the mesh of their source. Attached to a skeleton (by bone names), a skin draws
// its vertices posed by the skeleton's current pose; on no skeleton it draws the mesh's
// current vertex buffer (the rest pose unless another was put in).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/SkinMesh.h"
#include "win32/types.h"

class CBXArchive;

namespace Vantor
{
class CMeshDataMng;
class CSkeleton;
class CMaterialSet;

// Mesh (MSD) files start with the magic "VMSD" and version 1; then a 32-bit skin count and,
// per skin, a 32-bit name length, the name and the skin record.
inline constexpr uint32_t MSD_FILE_MAGIC = 0x44534D56;
inline constexpr DWORD MSD_FILE_VERSION = 1;

// Loading: reads and checks the head and gives its version; storing: writes the head of
// *version. E_FAIL for a wrong magic or version, a short input or a null version.
HRESULT SerializeMSDFileHead(CBXArchive& ar, DWORD* version);

class CSkAniSkin
{
public:
    static constexpr DWORD MAX_BONE_NAMES = 256;
    static constexpr DWORD MAX_BONE_NAME = 128;
    static constexpr DWORD MAX_VERTICES = 65535;
    static constexpr DWORD MAX_SUBSETS = 256;
    static constexpr DWORD MAX_TEXTURE_NAME = 259;

    CSkAniSkin();
    // Shares the source's mesh; takes its name, skin matrix, material set and visibility; not
    // attached.
    CSkAniSkin(const CSkAniSkin& other);
    CSkAniSkin& operator=(const CSkAniSkin& other);

    // The skin's own transform (identity by default); null is ignored.
    virtual void SetTransform(const D3DXMATRIX* m);
    virtual ~CSkAniSkin();
    // Binds the mesh's bone names to the skeleton's bones. E_FAIL (not attached) for a null
    // skeleton, no mesh, or a name the skeleton lacks.
    virtual HRESULT Attach(CSkeleton* skeleton);
    virtual void Detach();
    // Poses the vertices on the skeleton's current pose into `out` (GetNumVertices entries)
    // and takes their box. E_FAIL when not attached or without a mesh.
    virtual HRESULT Transform(SSkinDrawVertex* out) const;
    // Loading reads a skin record of the mesh-file version into a new mesh; E_FAIL (skin
    // unchanged) for a bad record. Storing writes the record. Archive exceptions never leave.
    virtual HRESULT Serialize(CBXArchive& ar, DWORD version);
    // The mesh's device objects for the device.
    virtual HRESULT Build(IDirect3DDevice8* device);
    // Draws each subset with its material (the material set's when there is one, else the
    // mesh's) and its texture (none when the subset has none), calling the mesh manager's
    // callbacks before each subset.
    virtual HRESULT Render(IDirect3DDevice8* device);
    // As Render without the callbacks; a zero flag draws untextured.
    virtual HRESULT RenderRough(IDirect3DDevice8* device, int flag);
    // Detaches and lets the mesh go.
    virtual void Release();
    // The box of the vertices last posed by Transform; the rest-pose box before that. Null
    // without a mesh.
    virtual const SBoundBox* GetBoundBox() const;

    // Only the triangles, with the device's current material and texture states.
    HRESULT RenderGeometry(IDirect3DDevice8* device);

    CSkinMesh* GetMesh() const { return m_pMesh.get(); }
    // Takes a mesh built elsewhere (shared).
    void SetMesh(std::shared_ptr<CSkinMesh> mesh) { m_pMesh = std::move(mesh); }
    void SetMeshID(DWORD id);
    const char* GetName() const { return m_strName.c_str(); }
    void SetName(const char* name) { m_strName = name ? name : ""; }
    CMaterialSet* GetMaterialSet() const { return m_pMaterialSet; }
    void SetMaterialSet(CMaterialSet* set) { m_pMaterialSet = set; }
    int IsVisible() const { return m_bVisible; }
    void EnableVisible(int visible) { m_bVisible = visible ? 1 : 0; }
    const D3DXMATRIX* GetSkinMatrix() const { return m_pSkinMatrix; }
    CSkeleton* GetSkeleton() const { return m_pSkeleton; }
    // The mesh context: the mesh manager whose callbacks Render calls while the skin has no
    // skeleton (an attached skin uses its skeleton's). Not copied. Returns the previous one.
    CMeshDataMng* SetMeshContext(CMeshDataMng* mng)
    {
        CMeshDataMng* previous = m_pMeshContext;
        m_pMeshContext = mng;
        return previous;
    }
    CMeshDataMng* GetMeshContext() const { return m_pMeshContext; }

    DWORD GetNumVertices() const;
    // The rest-pose vertices; null without a mesh.
    const SSkinVertex* GetDefaultVertices() const;

private:
    enum class EDraw
    {
        full,
        rough,
        geometry,
    };
    HRESULT Draw(IDirect3DDevice8* device, EDraw mode, int flag);
    CVertexBuffer* PosedBuffer(IDirect3DDevice8* device, bool* release);
    HRESULT Load(CBXArchive& ar);
    void Store(CBXArchive& ar) const;

    std::shared_ptr<CSkinMesh> m_pMesh;
    CMaterialSet* m_pMaterialSet = nullptr;
    int m_bVisible = 1;
    D3DXMATRIX m_matSkin;
    D3DXMATRIX* m_pSkinMatrix = &m_matSkin;
    std::string m_strName;
    CSkeleton* m_pSkeleton = nullptr;
    CMeshDataMng* m_pMeshContext = nullptr;
    std::vector<DWORD> m_boneMap;  // palette index to skeleton bone
    std::unique_ptr<CVertexBuffer> m_pPosedVB;
    mutable SBoundBox m_boundBox;
};
}  // namespace Vantor
