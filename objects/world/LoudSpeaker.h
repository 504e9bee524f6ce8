#pragma once
// CLoudSpeaker: a sound source placed on the map (type 2015). It plays nothing itself: the
// sound boxes of its actor attributes are asked for when it joins a client scene. It keeps a
// unit bound box and, in the editor, a marker mesh.

#include <cstdint>

#include "objects/world/SurfaceObj.h"

class CMeshAniData;

class CLoudSpeaker : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr DWORD kMarkerMeshID = 3138;
    static constexpr DWORD kIceBoxColour = 0xFF3F7F3Fu;

    CLoudSpeaker();
    ~CLoudSpeaker() override;

    HRESULT Build() override;
    // The ghost record (no surface record), then u32 version 1.
    void Serialize(CBXArchive& ar) override;
    // The ghost object's init, then the bound box.
    HRESULT Init(SSceneObjInit* init) override;
    // (-0.5, 0, -0.5) to (0.5, 1, 0.5) through the root matrix.
    void UpdateBoundBox() override;
    HRESULT FrameMove() override;
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderWhole(IDirect3DDevice8* device) override;
    HRESULT RenderTressEffect(IDirect3DDevice8* device) override;

    // Where the marker is drawn: the centre of the unit the object stands on, at its height.
    D3DXVECTOR3 GetMarkerPos() const;
    CMeshAniData* GetMarkerMesh() const { return m_pMarkerMesh; }

private:
    CMeshAniData* m_pMarkerMesh = nullptr;  // the scene mesh manager's; editor only
};
