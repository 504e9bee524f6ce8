#pragma once
// Inside of the device: the kept Direct3D state, the resources' memory and the OpenGL side.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GlContext.h"
#include "d3d8/D3D8.h"

namespace d3d8impl
{
inline constexpr int kStages = 8;
inline constexpr int kStageStates = 29;
inline constexpr int kRenderStates = 256;
inline constexpr int kMaxGlLights = 8;
inline constexpr UINT kMaxTextureSize = 4096;

// OpenGL objects released on another thread wait here for the device's thread.
struct GlGarbage
{
    std::mutex lock;
    std::vector<uint32_t> textures;
    std::vector<uint32_t> buffers;
};

// What outlives a device for its resources: the garbage list and the count of live
// default-pool resources (Reset refuses while any is alive).
struct DeviceShared
{
    GlGarbage garbage;
    std::atomic<int> defaultPoolResources{0};
};

struct TextureData
{
    std::mutex lock;
    std::shared_ptr<DeviceShared> shared;
    UINT width = 0, height = 0, levels = 0;
    DWORD usage = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    D3DPOOL pool = D3DPOOL_MANAGED;
    bool counted = false;
    std::vector<std::vector<uint8_t>> pixels;
    std::vector<uint8_t> lockedLevels;
    uint32_t glName = 0;
    uint32_t dirtyLevels = 0xFFFFFFFFu;
    uint64_t version = 0;
    UINT LevelWidth(UINT level) const { return width >> level ? width >> level : 1; }
    UINT LevelHeight(UINT level) const { return height >> level ? height >> level : 1; }
};

struct BufferData
{
    std::mutex lock;
    std::shared_ptr<DeviceShared> shared;
    std::vector<uint8_t> bytes;
    DWORD usage = 0;
    DWORD fvf = 0;
    D3DFORMAT format = D3DFMT_VERTEXDATA;
    D3DPOOL pool = D3DPOOL_MANAGED;
    bool counted = false;
    bool locked = false;
    bool dirty = true;
    uint64_t version = 0;
    uint32_t glName = 0;
};

struct SurfaceData
{
    // A level of a texture (the back buffer and render targets are textures too), or a
    // depth-stencil buffer.
    IDirect3DTexture8* texture = nullptr;
    UINT level = 0;
    bool depth = false;
    UINT width = 0, height = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    uint32_t renderbuffer = 0;
    std::shared_ptr<DeviceShared> shared;
};

UINT BytesPerPixel(D3DFORMAT format);
bool IsColorFormat(D3DFORMAT format);
bool IsDepthFormat(D3DFORMAT format);
// Byte size of one vertex of the format, 0 when the code is not a valid format.
UINT FvfVertexSize(DWORD fvf);
// Vertices that `count` primitives of the type use; 0 for an unknown type.
UINT VerticesFor(D3DPRIMITIVETYPE type, UINT count);

struct StateDefaults
{
    std::array<DWORD, kRenderStates> render{};
    std::array<std::array<DWORD, kStageStates>, kStages> stage{};
};
const StateDefaults& Defaults();

inline D3DGAMMARAMP IdentityGammaRamp()
{
    D3DGAMMARAMP ramp{};
    for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<WORD>(i * 257);
    return ramp;
}

struct DeviceCore
{
    IDirect3DDevice8* self = nullptr;
    IDirect3D8* d3d = nullptr;
    std::shared_ptr<DeviceShared> shared = std::make_shared<DeviceShared>();
    GlContext gl;
    D3DPRESENT_PARAMETERS params{};
    DWORD behaviour = 0;

    // Kept Direct3D state.
    std::array<DWORD, kRenderStates> rs{};
    std::array<std::array<DWORD, kStageStates>, kStages> tss{};
    std::array<D3DMATRIX, 256> world{};
    D3DMATRIX view{}, projection{};
    std::array<D3DMATRIX, kStages> texMatrix{};
    std::map<DWORD, D3DLIGHT8> lights;
    std::map<DWORD, bool> lightOn;
    D3DMATERIAL8 material{};
    D3DVIEWPORT8 viewport{};
    std::array<IDirect3DBaseTexture8*, kStages> textures{};
    IDirect3DVertexBuffer8* stream = nullptr;
    UINT streamStride = 0;
    IDirect3DIndexBuffer8* indices = nullptr;
    UINT baseVertex = 0;
    DWORD fvf = 0;
    DWORD pixelShader = 0;
    // Pixel shaders: handle to OpenGL fragment program, and the constants c0-c7.
    std::map<DWORD, uint32_t> pixelPrograms;
    DWORD nextPixelShader = 1;
    std::array<std::array<float, 4>, 8> pixelConstants{};
    bool dirtyPixelShader = true;
    // Fragment program entry points, looked up on first use (null when OpenGL lacks them).
    struct ProgramCalls
    {
        bool looked = false;
        void (*gen)(int, uint32_t*) = nullptr;
        void (*del)(int, const uint32_t*) = nullptr;
        void (*bind)(uint32_t, uint32_t) = nullptr;
        void (*string)(uint32_t, uint32_t, int, const void*) = nullptr;
        void (*env)(uint32_t, uint32_t, const float*) = nullptr;
    } programCalls;
    bool ProgramCallsReady();
    IDirect3DSurface8* target = nullptr;
    IDirect3DSurface8* depth = nullptr;
    IDirect3DTexture8* backTexture = nullptr;
    IDirect3DSurface8* backBuffer = nullptr;
    IDirect3DSurface8* autoDepth = nullptr;

    // The draw recorder of the tests.
    bool recording = false;
    std::vector<D3D8TestDraw> recorded;
    std::vector<std::vector<uint8_t>> recordedTriangles;  // each draw's triangles as a list
    // indices: the draw's index data (null for a plain draw) from the first index it reads.
    void RecordDraw(D3DPRIMITIVETYPE type, UINT primitiveCount, bool indexed, const uint8_t* vertices, UINT vertexBytes,
                    UINT stride, UINT start, const void* indices, bool index32, UINT base);

    // Simulated loss.
    bool lost = false;
    bool resetAllowed = false;
    D3DGAMMARAMP gammaRamp = IdentityGammaRamp();
    DWORD gammaFlags = 0;

    // OpenGL side, used on the thread that made the device only.
    std::thread::id owner = std::this_thread::get_id();
    uint64_t glCalls = 0;
    bool glReady = false;
    bool combine3 = false;
    bool fogDistance = false;
    int glUnits = kStages;
    uint32_t whiteTexture = 0;
    uint32_t framebuffer = 0;
    // The last presented frame (the screen's pixels), a copy of the back buffer.
    uint32_t frontTexture = 0;
    uint32_t frontFramebuffer = 0;
    UINT frontWidth = 0, frontHeight = 0;
    bool frontCopied = false;
    int64_t lastFrontCopy = 0;  // monotonic milliseconds
    uint32_t boundColor = 0xFFFFFFFFu, boundDepth = 0xFFFFFFFFu;
    std::array<uint32_t, kStages> glBoundTexture{};
    std::array<bool, kStages> glUnitEnabled{};
    // Each unit's coordinate generation as a D3DTSS_TCI_* value (0: the vertex's own set).
    std::array<DWORD, kStages> glTexGen{};
    int activeUnit = -1;
    int clientUnit = -1;
    // Dirty groups.
    bool dirtyBlend = true, dirtyDepth = true, dirtyRaster = true, dirtyFog = true, dirtyLighting = true,
         dirtyLights = true, dirtyMaterial = true, dirtyTransforms = true, dirtyViewport = true;
    std::array<bool, kStages> dirtyStage{};
    std::array<bool, kStages> dirtyTexMatrix{};
    // The last vertex setup: pre-transformed or not, and which arrays are on.
    int lastPretransformed = -1;
    DWORD lastColorMaterial = 0xFFFFFFFFu;
    uint32_t arraysOn = 0;
    const void* lastArraySource = nullptr;
    uint32_t lastArrayBuffer = 0;
    DWORD lastArrayFvf = 0xFFFFFFFFu;
    UINT lastArrayStride = 0;
    std::array<DWORD, kStages> lastCoordIndex{};
    uint64_t lastArrayVersion = 0;
    // Largest index of the last checked index range.
    const void* maxIndexKey = nullptr;
    uint64_t maxIndexVersion = 0;
    UINT maxIndexStart = 0, maxIndexCount = 0, maxIndexValue = 0;
    std::vector<float> scratch;

    HRESULT Init(IDirect3D8* owner, SDL_Window* window, D3DPRESENT_PARAMETERS* pp, std::string* error);
    void Shutdown();
    void ResetState();
    HRESULT MakeBackBuffer();
    void ReleaseBackBuffer();

    // OpenGL work (on the device's thread).
    void Current();
    // Texturing off on every unit, as the unit cache then records it (after outside GL calls).
    void DisableGlUnits();
    void InitGl();
    void CollectGarbage();
    void BindTarget();
    void Rebound(uint32_t name);
    uint32_t TextureName(TextureData& t);
    uint32_t BufferName(BufferData& b, bool index);
    void ReadBack(TextureData& t, UINT level);
    void UploadLevel(TextureData& t, UINT level);
    void ApplyStates(bool pretransformed, DWORD vertexFvf);
    void ApplyStage(int stage);
    void ApplyTexGen(int stage, DWORD generation);
    void ApplyTransforms(bool pretransformed);
    void ApplyLights();
    void ApplyPixelShader();
    void ReleasePixelPrograms();
    HRESULT Draw(D3DPRIMITIVETYPE type, UINT primitiveCount, const uint8_t* vertices, BufferData* vb, UINT vertexBytes,
                 UINT stride, UINT firstVertex, UINT vertexCount, const void* indexData, BufferData* ib, bool index32,
                 UINT startIndex, UINT baseVertex);
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);
    HRESULT Present();
    void KeepFrontFrame();
    bool ReadFront(int x, int y, int width, int height, uint32_t* out);
    void ReleaseFront();
};

// The fragment program text for a pixel shader's tokens (read up to its end token, at most
// 1024 tokens); false with a reason for tokens that are no shader this device runs.
bool TranslatePixelShader(const DWORD* tokens, std::string* program, std::string* error);

// The capabilities every device reports (replaced by D3D8Test_SetCaps).
D3DCAPS8 CurrentCaps();
}  // namespace d3d8impl

// Every OpenGL call of the device goes through this, so tests can count them.
#define KV_GL(core, call) ((void)++(core).glCalls, call)
