#pragma once
// A skeleton: named bones with parents and a bind pose, the actions it can play, the skins it
// wears (not owned) and the pose of the last Transform.
//
// Bones come in parent-first order; a bone's local matrix is relative to its parent, and a
// posed bone matrix is local x parent's posed matrix (row vectors). Clones share the bones of
// their source and keep their own pose, actions and skins.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "vantor/Bounds.h"
#include "win32/types.h"

class CBXArchive;

namespace Vantor
{
class CAction;
class CSkAniSkin;
class CMeshDataMng;

// Skeleton files start with the magic "VSKL" and version 1.
inline constexpr uint32_t SKL_FILE_MAGIC = 0x4C4B5356;
inline constexpr DWORD SKL_FILE_VERSION = 1;

struct SSkeletonBone
{
    std::string name;
    int32_t parent = -1;  // below the bone's own index; -1 for a root
    D3DXMATRIX local;     // bind pose, relative to the parent
};

class CSkeleton
{
public:
    static constexpr DWORD NONE = 0xFFFFFFFF;
    static constexpr DWORD MAX_BONES = 1024;
    static constexpr DWORD DEFAULT_MAX_NAME = 128;

    CSkeleton();
    virtual ~CSkeleton();
    CSkeleton(const CSkeleton&) = delete;
    CSkeleton& operator=(const CSkeleton&) = delete;

    // Loading reads a skeleton record (names up to the limit Import set, 128 by default);
    // storing writes this one. E_FAIL, the skeleton unchanged, for a bad or short record.
    virtual HRESULT Serialize(CBXArchive& ar);
    // Writes the skeleton file. E_FAIL without bones or when the file cannot be written.
    virtual HRESULT Export(const char* fileName);
    // Reads the skeleton file whose record starts `offset` bytes in, with bone names of at
    // most `maxNameLength` bytes (0: 128). Negative on failure, the skeleton unchanged.
    virtual HRESULT Import(const char* fileName, DWORD offset, DWORD maxNameLength);
    // Draws the objects of the first object map, then every visible skin.
    virtual HRESULT Render(IDirect3DDevice8* device);
    // As Render with each skin's rough drawing (flag non-zero: textured).
    virtual HRESULT RenderRough(IDirect3DDevice8* device, int flag);
    // Every skin in one colour: no lighting, no texture.
    virtual HRESULT RenderForceColor(IDirect3DDevice8* device, D3DCOLOR color);

    // Builds from bones given in memory (parents checked as a file's are).
    HRESULT Create(const std::vector<SSkeletonBone>& bones, const D3DXMATRIX* localTransform);
    // Shares the source's bones, local transform, name and mesh manager; bind pose, no
    // skins, no actions. E_FAIL for a source without bones.
    HRESULT Clone(const CSkeleton* source);
    // Builds every skin for the device. E_FAIL without a device or bones.
    HRESULT Build(IDirect3DDevice8* device);
    // Detaches every skin, forgets the actions and the bones.
    void Release();

    void SetMeshManager(CMeshDataMng* mng) { m_pMeshMng = mng; }
    CMeshDataMng* GetMeshManager() const { return m_pMeshMng; }
    IDirect3DDevice8* GetDevice() const { return m_pDevice; }
    const char* GetName() const { return m_strName.c_str(); }
    void SetName(const char* name) { m_strName = name ? name : ""; }

    DWORD GetNumBones() const;
    const SSkeletonBone* GetBone(DWORD index) const;
    // The first bone of that name; NONE when there is none.
    DWORD FindBone(const char* name) const;
    // The posed matrix of a bone (bind pose until the first Transform); null when missing.
    const D3DXMATRIX* GetBoneMatrix(DWORD index) const;
    const D3DXMATRIX* GetBoneMatrixByName(const char* name) const;
    // Per bone: inverse bind matrix x posed matrix, what skins multiply their vertices by.
    const D3DXMATRIX* GetSkinMatrices() const;

    // Model transform applied to the whole skeleton (identity unless the file gives one).
    const D3DXMATRIX* GetLocalTransform() const { return &m_matLocal; }
    void SetLocalTransform(const D3DXMATRIX& m)
    {
        m_matLocal = m;
        m_bBoxDirty = true;
    }

    // Actions, by identifier, not owned. AddAction answers the action's identifier, or NONE
    // when refused: null, no data, an identifier of NONE or already present, or a number of
    // matrices per frame other than the number of bones. RemoveAction answers the identifier
    // or NONE.
    DWORD AddAction(CAction* action);
    CAction* GetAction(DWORD id) const;
    DWORD RemoveAction(DWORD id);
    DWORD GetNumAction() const { return static_cast<DWORD>(m_actions.size()); }
    CAction* GetActionByIndex(DWORD index) const;

    // Poses the bones on a frame of an action, under `parent` when given. E_FAIL (pose
    // unchanged) for a missing action or a frame beyond it.
    HRESULT Transform(DWORD actionID, DWORD frame, const D3DXMATRIX* parent);
    // The box of the current pose under the local transform: the posed vertices of every
    // attached skin, or the bone positions when no skin is attached. Null without bones.
    const SBoundBox* GetCurBoundBox() const;
    // The posed action and frame; NONE before the first Transform.
    DWORD GetCurActionID() const { return m_dwCurAction; }
    DWORD GetCurFrame() const { return m_dwCurFrame; }

    // Skins by key, not owned. AddSkin answers 0, or NONE when refused (null, a key already
    // used, or a skin naming a bone this skeleton lacks); RemoveSkin answers 0, or NONE for
    // an unknown key.
    DWORD AddSkin(const char* key, CSkAniSkin* skin);
    DWORD RemoveSkin(const char* key);
    CSkAniSkin* GetSkin(const char* key) const;
    // Drops every entry of the skin from both maps without detaching it (a skin going away).
    void ForgetSkin(const CSkAniSkin* skin);
    const std::map<std::string, CSkAniSkin*>& GetSkins() const { return m_mapSkins; }

    // Objects drawn before the skins with their plain Render (not owned; remove an object
    // before it goes).
    DWORD AddObject(const char* key, CSkAniSkin* object);
    DWORD RemoveObject(const char* key);
    const std::map<std::string, CSkAniSkin*>& GetObjects() const { return m_mapObjects; }

    // The pass skins draw with (0: fixed function).
    void SetVSRenderPass(DWORD pass = 0) { m_dwVSRenderPass = pass; }
    DWORD GetVSRenderPass() const { return m_dwVSRenderPass; }

    // Bones with their bind matrices, shared by clones.
    struct SBones;

private:
    HRESULT Load(CBXArchive& ar);
    void Store(CBXArchive& ar) const;
    void Adopt(std::shared_ptr<const SBones> bones);

    std::shared_ptr<const SBones> m_bones;
    std::string m_strName;
    D3DXMATRIX m_matLocal;
    DWORD m_dwMaxNameLength = DEFAULT_MAX_NAME;
    std::vector<D3DXMATRIX> m_boneMatrices;
    mutable std::vector<D3DXMATRIX> m_skinMatrices;
    mutable bool m_bSkinMatricesDirty = true;
    mutable SBoundBox m_curBox;
    mutable bool m_bBoxDirty = true;
    std::vector<CAction*> m_actions;
    std::map<std::string, CSkAniSkin*> m_mapSkins;
    std::map<std::string, CSkAniSkin*> m_mapObjects;
    CMeshDataMng* m_pMeshMng = nullptr;
    IDirect3DDevice8* m_pDevice = nullptr;
    DWORD m_dwCurAction = NONE;
    DWORD m_dwCurFrame = NONE;
    DWORD m_dwVSRenderPass = 0;
};
}  // namespace Vantor
