#pragma once
// One skinned mesh of a skin set: the 3D library's skin with its skin set, a process-wide
// mesh identifier and a private vertex buffer for drawing it in its rest pose.

#include <memory>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/SkAniSkin.h"
#include "vantor/VertexBuffer.h"
#include "win32/types.h"

class CArchive;
class CSkinSet;
class CSkMaterialSet;

class CActorSkin : public Vantor::CSkAniSkin
{
public:
    static constexpr uint32_t kVersion = 2;
    // Every constructed skin takes the next identifier.
    static DWORD s_dwMeshIDRef;

    CActorSkin();
    CActorSkin(const CActorSkin& other);
    // Copies the 3D skin (sharing its mesh), the parent, the identifier and the material
    // set; drops this skin's rest-pose buffer.
    CActorSkin& operator=(const CActorSkin& other);
    ~CActorSkin() override;

    using Vantor::CSkAniSkin::Render;
    using Vantor::CSkAniSkin::RenderRough;
    using Vantor::CSkAniSkin::Serialize;

    // Copies the materials into the mesh's subsets with the texture of the (hair, face, 0)
    // variant (else (0, 0, 0)) and draws with the mesh's materials.
    virtual HRESULT Render(IDirect3DDevice8* device, DWORD faceID, DWORD hairID);
    // As Render; a subset whose material gives no texture draws without one.
    virtual HRESULT RenderRough(IDirect3DDevice8* device, int flag, DWORD faceID, DWORD hairID);
    // Writes version 2; reading skips one 32-bit value. S_OK; the archive's exceptions reach
    // the caller.
    virtual HRESULT Serialize(CArchive& ar);

    // The rest pose under `world` (through the 0.01 scale, the Y/Z exchange and the skin
    // matrix's axis sizes). E_FAIL for a null world, no mesh or no rest-pose buffer.
    HRESULT RenderByDefaultMesh(IDirect3DDevice8* device, const D3DXMATRIX* world);
    // The rest pose under `world` as given, with the skin's box in green; while the skeleton
    // manager's mesh cache is off the skin draws in that manager's mesh context.
    HRESULT RenderByDefaultMeshForEditor(IDirect3DDevice8* device, const D3DXMATRIX* world);

    CSkMaterialSet* GetSkMaterialSet() const;
    void SetParentSkinSet(CSkinSet* set) { m_pParentSkinSet = set; }
    CSkinSet* GetParentSkinSet() const { return m_pParentSkinSet; }
    DWORD GetID() const { return m_dwID; }
    Vantor::CVertexBuffer* GetRestPoseBuffer() const { return m_pRestVB.get(); }

private:
    // hair/face: the variant asked for; `clearEmpty` clears a subset whose material has no
    // texture.
    void CopyMaterials(DWORD hairID, DWORD faceID, bool variantOnly, bool clearEmpty);
    HRESULT BuildRestPose();

    CSkinSet* m_pParentSkinSet = nullptr;
    DWORD m_dwID;
    std::unique_ptr<Vantor::CVertexBuffer> m_pRestVB;
};
