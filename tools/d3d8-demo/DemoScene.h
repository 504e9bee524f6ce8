#pragma once
// The demo scene: a textured ground and a rotating box under a directional and a point light,
// linear fog, an alpha-tested and an alpha-blended quad and a line of CJK text, drawn with the
// Direct3D 8 layer, D3DX and CGfxFont only.

#include <memory>
#include <string>

#include "d3d8-demo/PngFile.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"

class CGfxFont;

namespace d3d8demo
{
inline constexpr D3DCOLOR kFogColor = 0xFF8CA0B4u;

// Screen points of the last frame, for checking a picture of it.
struct Probes
{
    POINT background;
    POINT boxCentre;
    POINT litFace;       // the box's top, facing the directional light
    POINT shadowedFace;  // the side facing the camera, turned away from it
};

class DemoScene
{
public:
    DemoScene();
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    // Creates the resources on the device; false with a reason.
    bool Create(IDirect3DDevice8* device, UINT width, UINT height, std::string* error);
    // Draws frame `frame` (the box turns with it) into the back buffer.
    HRESULT Render(int frame);
    Probes ProbesFor(int frame) const;
    // The back buffer as an image.
    bool Capture(Image* image) const;

private:
    void SetCamera() const;
    D3DXVECTOR3 Project(const D3DXVECTOR3& world) const;
    POINT Pixel(const D3DXVECTOR3& world) const;

    IDirect3DDevice8* m_device = nullptr;
    UINT m_width = 0, m_height = 0;
    IDirect3DTexture8* m_ground = nullptr;
    IDirect3DTexture8* m_crate = nullptr;
    IDirect3DTexture8* m_leaf = nullptr;
    IDirect3DVertexBuffer8* m_box = nullptr;
    IDirect3DIndexBuffer8* m_boxIndices = nullptr;
    std::unique_ptr<CGfxFont> m_font;
};

struct DemoOptions
{
    bool headless = false;
    int frames = -1;  // -1: until the window closes
    std::string shot;
    UINT width = 800, height = 600;
};

// Parses the command line; false with a usage text.
bool ParseOptions(int argc, char** argv, DemoOptions* options, std::string* error);
// Runs the demo; the process exit code.
int RunDemo(const DemoOptions& options);
}  // namespace d3d8demo
