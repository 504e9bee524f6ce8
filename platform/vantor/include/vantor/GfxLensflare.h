#pragma once
// A lens flare: pieces drawn as screen-space textured quads along the line from a light's
// place on the screen through the screen's centre.
//
// The flare line runs from the light's screen point S (position 0) through the viewport's
// centre C (position 0.5) to the mirror point 2C - S (position 1). A piece's size is a
// fraction of the viewport height that moves from p1 (light at the screen's corner) to p3
// (light at its centre), and its quad turns by an angle (radians) that moves from p2 to p4
// the same way. Each piece is drawn with its colour as the texture factor and its own stage-0
// colour operation (modulate of texture and factor unless changed); the caller sets the
// blending.

#include <vector>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CEye;
class CTextureMng;

struct SGfxLensflarePiece
{
    float fPos = 0.0f;
    CTextureMng* pTextureMng = nullptr;
    WORD wTextureID = 0;
    float fLeft = 0.0f, fTop = 0.0f, fRight = 1.0f, fBottom = 1.0f;
    float p1 = 0.1f, p2 = 0.0f, p3 = 0.1f, p4 = 0.0f;
};

struct SGfxLensflareInit
{
    IDirect3DDevice8* pDevice = nullptr;
    const CEye* pEye = nullptr;
    // Towards the light (need not be unit).
    D3DXVECTOR3 vLightDir{0.0f, 1.0f, 0.0f};
    const SGfxLensflarePiece* pPieces = nullptr;
    int nNumPieces = 0;
};

class CGfxLensflarePiece
{
public:
    explicit CGfxLensflarePiece(const SGfxLensflarePiece& init) : m_Init(init) {}

    // Draws the piece for a light seen at `light` (screen pixels) on the viewport; stage 0's
    // colour operation and arguments and the texture factor are put back afterwards, texture
    // 0 and the vertex format stay set. The draw's result.
    HRESULT Render(IDirect3DDevice8* device, const D3DXVECTOR2& light, const D3DVIEWPORT8& viewport);

    const SGfxLensflarePiece& GetInit() const { return m_Init; }
    DWORD m_dwColor = 0xFFFFFFFFu;
    DWORD m_dwColorOp = D3DTOP_MODULATE;
    DWORD m_dwColorArg1 = D3DTA_TEXTURE;
    DWORD m_dwColorArg2 = D3DTA_TFACTOR;

private:
    SGfxLensflarePiece m_Init;
};

class CGfxLensflare
{
public:
    CGfxLensflare() = default;
    virtual ~CGfxLensflare();
    CGfxLensflare(const CGfxLensflare&) = delete;
    CGfxLensflare& operator=(const CGfxLensflare&) = delete;
    virtual HRESULT Invalidate() { return S_OK; }
    virtual HRESULT Restore() { return S_OK; }

    // Takes the pieces (1 to 64) and the light; E_FAIL without a device, pieces or a zero
    // direction. Builds again after a Release of the old pieces.
    HRESULT Build(const SGfxLensflareInit& init);
    void Release();

    // Projects the light's direction through the eye's view (the device's view without an
    // eye) and the device's projection: visible when it lies in front of the eye and inside
    // the viewport. The device's result, S_OK otherwise.
    HRESULT DecideVisibility(IDirect3DDevice8* device);
    int IsVisible() const { return m_bVisible; }
    // The light's screen point of the last decision.
    const D3DXVECTOR2& GetLightScreenPos() const { return m_vScreen; }

    int GetNumPieces() const { return static_cast<int>(m_Pieces.size()); }
    // Null outside 0..count - 1.
    CGfxLensflarePiece* GetPiece(int i);
    // Renders piece i at the last decided place: 1 while not visible or for a bad index.
    HRESULT RenderPiece(IDirect3DDevice8* device, int i);

    const D3DXVECTOR3& GetLightDir() const { return m_vLightDir; }

private:
    const CEye* m_pEye = nullptr;
    D3DXVECTOR3 m_vLightDir{0.0f, 1.0f, 0.0f};
    std::vector<CGfxLensflarePiece> m_Pieces;
    int m_bVisible = 0;
    D3DXVECTOR2 m_vScreen{0.0f, 0.0f};
    D3DVIEWPORT8 m_Viewport{};
};
