#pragma once
// A cube environment: six square render-target textures around a centre, one per axis
// direction (+x, -x, +y, -y, +z, -z). Each face is drawn by RenderCubeFace with the face's
// view and a 90-degree projection; a derived class decides what the faces show.

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

namespace Vantor
{
class CCubeEnv
{
public:
    static constexpr int kNumFaces = 6;
    static constexpr float kNearPlane = 0.5f;
    static constexpr float kFarPlane = 10000.0f;

    CCubeEnv() = default;
    virtual ~CCubeEnv();
    CCubeEnv(const CCubeEnv&) = delete;
    CCubeEnv& operator=(const CCubeEnv&) = delete;

    // Six size x size A8R8G8B8 render targets and one depth surface. A built cube is
    // released first. E_INVALIDARG without a device or for a size of 0 or above 2048; the
    // device's failure when a surface cannot be made (nothing is kept then).
    HRESULT Build(IDirect3DDevice8* device, UINT size);
    void Release();
    int IsBuilt() const { return m_pDevice ? 1 : 0; }
    IDirect3DDevice8* GetDevice() const { return m_pDevice; }
    UINT GetSize() const { return m_uSize; }

    // Moving the centre asks for all six faces again.
    void SetCenter(const D3DXVECTOR3& center);
    const D3DXVECTOR3& GetCenter() const { return m_vCenter; }

    // Draws one face: sets its target, view and projection, clears it to the clear colour,
    // calls RenderCubeFace, then puts back the render target, depth surface, viewport, view
    // and projection. E_FAIL when not built, E_INVALIDARG for a face outside 0..5.
    HRESULT UpdateFace(int face);
    // All six faces.
    HRESULT Update();
    // The faces still asked for after a build or a move all at once; otherwise the next face
    // in turn (six calls refresh the whole cube).
    HRESULT UpdateNextFace();
    // Faces asked for and not drawn since (bit i for face i).
    DWORD GetDirtyFaces() const { return m_dwDirty; }

    // What a face shows; the default draws nothing. Called with the face's target set.
    virtual HRESULT RenderCubeFace(int face);

    IDirect3DTexture8* GetFaceTexture(int face) const
    {
        return face >= 0 && face < kNumFaces ? m_pFaces[face] : nullptr;
    }
    void SetClearColor(D3DCOLOR color) { m_dwClearColor = color; }
    D3DCOLOR GetClearColor() const { return m_dwClearColor; }

    // The view of a face from a centre: looking along the face's axis, up +y (the faces of
    // +y and -y take -z and +z as up).
    static void GetFaceView(int face, const D3DXVECTOR3& center, D3DXMATRIX* out);
    // The face whose axis is nearest to a direction (the largest component; ties in the
    // order x, y, z). 2 (+y) for a zero direction.
    static int FaceOfDirection(const D3DXVECTOR3& dir);

    // Lost device: the targets are dropped and made again at the same size (every face asked
    // for again).
    HRESULT Invalidate();
    HRESULT Restore();

private:
    HRESULT CreateSurfaces();
    void ReleaseSurfaces();

    IDirect3DDevice8* m_pDevice = nullptr;
    UINT m_uSize = 0;
    D3DXVECTOR3 m_vCenter{0.0f, 0.0f, 0.0f};
    IDirect3DTexture8* m_pFaces[kNumFaces] = {};
    IDirect3DSurface8* m_pDepth = nullptr;
    D3DCOLOR m_dwClearColor = 0xFF000000u;
    DWORD m_dwDirty = 0;
    int m_nNextFace = 0;
};
}  // namespace Vantor
