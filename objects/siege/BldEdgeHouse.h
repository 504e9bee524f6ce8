#pragma once
// CBldEdgeHouse: scenery on the map's edge. Its mesh keeps one cloned container per
// direction; in the one of its own direction every vertex within one unit of the map's edge,
// or outside the map, takes the scene's fog colour, so the house fades into the fog there.

#include "objects/siege/Building.h"

class CMeshContainer;

struct SBldEdgeHouseInit : SBuildingInit
{
};

class CBldEdgeHouse : public CBuilding
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr DWORD kNumDirContainers = 4;

    CBldEdgeHouse() { m_nObjType = 2; }

    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    void OnAttachToScene() override;
    HRESULT Render(IDirect3DDevice8* device) override;
    HRESULT RenderEffect(IDirect3DDevice8* device) override;

    // Gives every vertex of every frame whose world position (through `root`) lies outside
    // [left + 1, right - 1] x [bottom + 1, top - 1] the colour; the count of vertices changed.
    static DWORD TintEdgeVertices(CMeshContainer& container, const D3DXMATRIX& root, float left, float bottom,
                                  float right, float top, D3DCOLOR colour);
};
