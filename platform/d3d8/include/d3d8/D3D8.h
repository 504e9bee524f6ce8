#pragma once
// Direct3D 8 over OpenGL: the object, the device and its resources.
//
// The device keeps every render state, texture-stage state, transform, light, material and
// viewport exactly as Direct3D 8 defines them (defaults included) and draws through OpenGL's
// compatibility profile. Without a window the context comes from EGL's surfaceless platform
// and the back buffer is a framebuffer object; with a window (see D3D8_SetWindowResolver) the
// frame is copied to the window at Present.
//
// Threads: creating, locking and unlocking textures and buffers is safe from any thread; the
// OpenGL objects behind them are made and filled on the device's thread at first use. Every
// other device call belongs to the thread that created the device.

#include <cstdint>

#include "d3d8/D3D8Caps.h"
#include "d3d8/D3D8Enums.h"
#include "d3d8/D3D8Types.h"
#include "win32/clock.h"
#include "win32/rect.h"
#include "win32/types.h"

struct SDL_Window;

class IDirect3D8;
class IDirect3DDevice8;
class IDirect3DBaseTexture8;
class IDirect3DTexture8;
class IDirect3DSurface8;
class IDirect3DVertexBuffer8;
class IDirect3DIndexBuffer8;

namespace d3d8impl
{
struct DeviceCore;
struct TextureData;
struct BufferData;
struct SurfaceData;
}  // namespace d3d8impl

struct D3DLIGHT8
{
    D3DLIGHTTYPE Type;
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Ambient;
    D3DVECTOR Position;
    D3DVECTOR Direction;
    float Range;
    float Falloff;
    float Attenuation0;
    float Attenuation1;
    float Attenuation2;
    float Theta;
    float Phi;
};
static_assert(sizeof(D3DLIGHT8) == 104);

struct D3DMATERIAL8
{
    D3DCOLORVALUE Diffuse;
    D3DCOLORVALUE Ambient;
    D3DCOLORVALUE Specular;
    D3DCOLORVALUE Emissive;
    float Power;
};
static_assert(sizeof(D3DMATERIAL8) == 68);

struct D3DSURFACE_DESC
{
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    UINT Width;
    UINT Height;
};

struct D3DVERTEXBUFFER_DESC
{
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    DWORD FVF;
};

struct D3DINDEXBUFFER_DESC
{
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
};

struct D3DLOCKED_RECT
{
    INT Pitch;
    void* pBits;
};

struct D3DDISPLAYMODE
{
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS
{
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT FullScreen_PresentationInterval;
};

// Reference counting shared by every object: a new object holds one reference.
class D3D8Unknown
{
public:
    D3D8Unknown(const D3D8Unknown&) = delete;
    D3D8Unknown& operator=(const D3D8Unknown&) = delete;
    ULONG AddRef();
    ULONG Release();

protected:
    D3D8Unknown() = default;
    virtual ~D3D8Unknown() = default;

private:
    ULONG m_refs = 1;
};

// What the adapter is: its driver, description, versions and ids.
inline constexpr UINT MAX_DEVICE_IDENTIFIER_STRING = 512;
inline constexpr DWORD D3DENUM_NO_WHQL_LEVEL = 0x00000002u;
struct D3DADAPTER_IDENTIFIER8
{
    char Driver[MAX_DEVICE_IDENTIFIER_STRING];
    char Description[MAX_DEVICE_IDENTIFIER_STRING];
    LARGE_INTEGER DriverVersion;
    DWORD VendorId;
    DWORD DeviceId;
    DWORD SubSysId;
    DWORD Revision;
    GUID DeviceIdentifier;
    DWORD WHQLLevel;
};
static_assert(sizeof(D3DADAPTER_IDENTIFIER8) == 1072);

// The file version this layer stands for: "d3d8.dll" 5.1.2600.881, four 16-bit parts from
// the most significant.
inline constexpr uint64_t kD3D8FileVersion = (5ull << 48) | (1ull << 32) | (2600ull << 16) | 881ull;

class IDirect3D8 : public D3D8Unknown
{
public:
    UINT GetAdapterCount();
    // Adapter 0 only; flags 0 or D3DENUM_NO_WHQL_LEVEL. The description is the OpenGL
    // renderer's name (read once, through a headless context on a thread of its own), else
    // "Direct3D 8 over OpenGL"; the driver "opengl", its version the layer's file version;
    // ids, GUID and WHQL level 0 (not certified).
    HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier);
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode);
    HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps);
    HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage, D3DRESOURCETYPE rt,
                              D3DFORMAT format);
    // Adapter 0: D3D_OK when the render-target format is a colour format and the
    // depth-stencil format a depth format (any such pair works together here), else
    // D3DERR_NOTAVAILABLE; D3DERR_INVALIDCALL for another adapter.
    HRESULT CheckDepthStencilMatch(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, D3DFORMAT renderTargetFormat,
                                   D3DFORMAT depthStencilFormat);
    // The adapter's total video memory in bytes: the test setting when one is made, else
    // the texture memory the devices report (256 MiB).
    DWORD GetTotalVideoMemory();
    // focusWindow and the parameters' window give the window to present to, through the
    // resolver (D3D8_SetWindowResolver); none means a headless device.
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviour,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device);

private:
    friend IDirect3D8* Direct3DCreate8(UINT sdkVersion);
    IDirect3D8() = default;
};

IDirect3D8* Direct3DCreate8(UINT sdkVersion);

class IDirect3DResource8 : public D3D8Unknown
{
public:
    HRESULT GetDevice(IDirect3DDevice8** device);
    virtual D3DRESOURCETYPE GetType() = 0;

protected:
    explicit IDirect3DResource8(IDirect3DDevice8* device) : m_device(device) {}
    IDirect3DDevice8* m_device;
};

class IDirect3DBaseTexture8 : public IDirect3DResource8
{
public:
    DWORD GetLevelCount();
    d3d8impl::TextureData* Data() { return m_data; }

protected:
    IDirect3DBaseTexture8(IDirect3DDevice8* device, d3d8impl::TextureData* data)
        : IDirect3DResource8(device), m_data(data)
    {
    }
    ~IDirect3DBaseTexture8() override;
    d3d8impl::TextureData* m_data;
};

class IDirect3DTexture8 : public IDirect3DBaseTexture8
{
public:
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc);
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface);
    // The pitch is the level's width times its bytes per pixel. A rectangle, when given, must
    // lie inside the level; pBits then points at its first pixel.
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);

private:
    friend class IDirect3DDevice8;
    friend struct d3d8impl::DeviceCore;
    IDirect3DTexture8(IDirect3DDevice8* device, d3d8impl::TextureData* data) : IDirect3DBaseTexture8(device, data) {}
};

class IDirect3DSurface8 : public D3D8Unknown
{
public:
    HRESULT GetDevice(IDirect3DDevice8** device);
    HRESULT GetDesc(D3DSURFACE_DESC* desc);
    // Render targets and the back buffer read their pixels back here; writes reach the
    // target at UnlockRect.
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect();
    d3d8impl::SurfaceData* Data() { return m_data; }

private:
    friend class IDirect3DDevice8;
    friend class IDirect3DTexture8;
    friend struct d3d8impl::DeviceCore;
    IDirect3DSurface8(IDirect3DDevice8* device, d3d8impl::SurfaceData* data) : m_device(device), m_data(data) {}
    ~IDirect3DSurface8() override;
    IDirect3DDevice8* m_device;
    d3d8impl::SurfaceData* m_data;
};

class IDirect3DVertexBuffer8 : public IDirect3DResource8
{
public:
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_VERTEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc);
    d3d8impl::BufferData* Data() { return m_data; }

private:
    friend class IDirect3DDevice8;
    IDirect3DVertexBuffer8(IDirect3DDevice8* device, d3d8impl::BufferData* data)
        : IDirect3DResource8(device), m_data(data)
    {
    }
    ~IDirect3DVertexBuffer8() override;
    d3d8impl::BufferData* m_data;
};

class IDirect3DIndexBuffer8 : public IDirect3DResource8
{
public:
    D3DRESOURCETYPE GetType() override { return D3DRTYPE_INDEXBUFFER; }
    HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags);
    HRESULT Unlock();
    HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc);
    d3d8impl::BufferData* Data() { return m_data; }

private:
    friend class IDirect3DDevice8;
    IDirect3DIndexBuffer8(IDirect3DDevice8* device, d3d8impl::BufferData* data)
        : IDirect3DResource8(device), m_data(data)
    {
    }
    ~IDirect3DIndexBuffer8() override;
    d3d8impl::BufferData* m_data;
};

// The gamma ramp: 256 entries per channel.
struct D3DGAMMARAMP
{
    WORD red[256];
    WORD green[256];
    WORD blue[256];
};
inline constexpr DWORD D3DSGR_NO_CALIBRATION = 0;
inline constexpr DWORD D3DSGR_CALIBRATE = 1;

class IDirect3DDevice8 : public D3D8Unknown
{
public:
    // Device state.
    HRESULT TestCooperativeLevel();
    HRESULT Reset(D3DPRESENT_PARAMETERS* params);
    HRESULT Present(const RECT* src, const RECT* dst, HWND window, const void* dirty);
    HRESULT GetDeviceCaps(D3DCAPS8* caps);
    // The gamma ramp is device state (identity at creation); the flags are kept with it.
    void SetGammaRamp(DWORD flags, const D3DGAMMARAMP* ramp);
    void GetGammaRamp(D3DGAMMARAMP* ramp);
    DWORD GetGammaRampFlags();
    HRESULT GetDirect3D(IDirect3D8** d3d);
    HRESULT GetDisplayMode(D3DDISPLAYMODE* mode);
    UINT GetAvailableTextureMem();

    // Surfaces.
    HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface);
    HRESULT CreateRenderTarget(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE ms, BOOL lockable,
                               IDirect3DSurface8** surface);
    HRESULT CreateDepthStencilSurface(UINT width, UINT height, D3DFORMAT format, D3DMULTISAMPLE_TYPE ms,
                                      IDirect3DSurface8** surface);
    HRESULT SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth);
    HRESULT GetRenderTarget(IDirect3DSurface8** target);
    HRESULT GetDepthStencilSurface(IDirect3DSurface8** depth);

    // Resources. Sizes above 4096 or of 0, and unknown formats, answer D3DERR_INVALIDCALL.
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture);
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool, IDirect3DVertexBuffer8** vb);
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool, IDirect3DIndexBuffer8** ib);

    // Frames.
    HRESULT BeginScene();
    HRESULT EndScene();
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil);

    // Fixed-function state.
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);
    HRESULT MultiplyTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT SetViewport(const D3DVIEWPORT8* viewport);
    HRESULT GetViewport(D3DVIEWPORT8* viewport);
    HRESULT SetMaterial(const D3DMATERIAL8* material);
    HRESULT GetMaterial(D3DMATERIAL8* material);
    HRESULT SetLight(DWORD index, const D3DLIGHT8* light);
    HRESULT GetLight(DWORD index, D3DLIGHT8* light);
    HRESULT LightEnable(DWORD index, BOOL enable);
    HRESULT GetLightEnable(DWORD index, BOOL* enable);
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture);
    HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture);
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);
    // A flexible vertex format code (no programmable vertex shaders).
    HRESULT SetVertexShader(DWORD handle);
    HRESULT GetVertexShader(DWORD* handle);
    // Pixel shaders of versions 1.0 and 1.1 (tokens of d3d8/D3D8Shader.h), each made into
    // an OpenGL fragment program once. Create: D3DERR_INVALIDCALL without tokens or handle,
    // when the reported capabilities lack version 1.1, or for tokens it cannot run. Set: 0
    // (the fixed-function pipeline) or a live handle. Constants c0-c7, four floats each,
    // read by the shaders clamped to -1 to 1, as every result of an instruction is.
    HRESULT CreatePixelShader(const DWORD* function, DWORD* handle);
    HRESULT SetPixelShader(DWORD handle);
    HRESULT GetPixelShader(DWORD* handle);
    HRESULT DeletePixelShader(DWORD handle);
    HRESULT SetPixelShaderConstant(DWORD reg, const void* data, DWORD count);
    HRESULT GetPixelShaderConstant(DWORD reg, void* data, DWORD count);

    // Streams and drawing.
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* vb, UINT stride);
    HRESULT GetStreamSource(UINT stream, IDirect3DVertexBuffer8** vb, UINT* stride);
    HRESULT SetIndices(IDirect3DIndexBuffer8* ib, UINT baseVertexIndex);
    HRESULT GetIndices(IDirect3DIndexBuffer8** ib, UINT* baseVertexIndex);
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                 UINT primitiveCount);
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices, UINT stride);
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT primitiveCount,
                                   const void* indices, D3DFORMAT indexFormat, const void* vertices, UINT stride);

    d3d8impl::DeviceCore* Core() { return m_core; }

private:
    friend class IDirect3D8;
    explicit IDirect3DDevice8(d3d8impl::DeviceCore* core) : m_core(core) {}
    ~IDirect3DDevice8() override;
    d3d8impl::DeviceCore* m_core;
};

// Maps a window handle to the SDL window to present to; null (the default) makes every
// device headless. The program installs one over its windows at start-up.
using D3D8WindowResolver = SDL_Window* (*)(HWND window);
void D3D8_SetWindowResolver(D3D8WindowResolver resolver);

// Test controls: the simulated device loss, the reported capabilities and the number of
// OpenGL calls the device has issued.
void D3D8Test_LoseDevice(IDirect3DDevice8* device);
void D3D8Test_AllowReset(IDirect3DDevice8* device);
void D3D8Test_SetCaps(const D3DCAPS8& caps);
void D3D8Test_ResetCaps();
// The total video memory IDirect3D8::GetTotalVideoMemory reports; 0 restores the layer's.
void D3D8Test_SetTotalVideoMemory(DWORD bytes);
uint64_t D3D8Test_GlCallCount(IDirect3DDevice8* device);
// Other code changed OpenGL state on the device's context: the next draw sets all of it.
void D3D8Test_ForgetGlState(IDirect3DDevice8* device);

// The draw recorder: while it is on, every draw the device accepts (and draws: not while
// lost) appends the state it drew with, so tests can check pass order without pixels.
struct D3D8TestDraw
{
    D3DPRIMITIVETYPE type;
    UINT primitiveCount;
    BOOL indexed;
    DWORD fvf;
    // Stream 0 (null for a draw from memory) and its stride; the first vertex of a plain
    // draw or the first index of an indexed one.
    IDirect3DVertexBuffer8* stream;
    UINT stride;
    UINT start;
    IDirect3DBaseTexture8* textures[8];
    DWORD textureFactor;
    D3DMATRIX world, view, projection;
    D3DMATRIX textureTransforms[8];
    DWORD renderStates[256];
    DWORD stageStates[8][29];
    // The first bytes of the vertices a plain draw starts at (at most 128; 0 for an indexed
    // draw).
    UINT vertexBytes;
    BYTE vertices[128];
};
// Turning it on or off forgets the records made so far.
void D3D8Test_RecordDraws(IDirect3DDevice8* device, BOOL on);
UINT D3D8Test_RecordedDrawCount(IDirect3DDevice8* device);
// Null past the last record.
const D3D8TestDraw* D3D8Test_RecordedDraw(IDirect3DDevice8* device, UINT index);
// The triangles of a recorded draw as a triangle list: three vertices of the draw's stride
// each, strips and fans unrolled and indexed draws' indices resolved; its size in bytes.
// Null (0 bytes) for points and lines, or when the draw's data is not at hand.
const BYTE* D3D8Test_RecordedTriangles(IDirect3DDevice8* device, UINT index, UINT* bytes);
