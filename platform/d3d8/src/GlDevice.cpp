// The device's OpenGL objects: context, garbage, render targets, texture uploads, Clear and
// Present.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <SDL2/SDL.h>

#include <malloc.h>
#include <time.h>

#include <cstring>
#include <vector>

#include "DeviceCore.h"
#include "GlFormats.h"
#include "win32/screen.h"

namespace d3d8impl
{
namespace
{
constexpr int kHeapTopKept = 64 * 1024 * 1024;
}  // namespace

void DeviceCore::Current()
{
    gl.MakeCurrent();
}

void DeviceCore::DisableGlUnits()
{
    if (glReady)
    {
        Current();
        for (int u = 0; u < glUnits; ++u)
        {
            KV_GL(*this, glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u)));
            KV_GL(*this, glDisable(GL_TEXTURE_2D));
        }
    }
    glUnitEnabled.fill(false);
    activeUnit = -1;
}

void DeviceCore::InitGl()
{
    // The GL driver frees and takes back the memory of its drawing lists at every change of
    // render target; handed back to the system at each free, that memory is faulted in again
    // each frame. The heap keeps that much free at its top.
    static const bool keepHeapTop = [] { return mallopt(M_TRIM_THRESHOLD, kHeapTopKept) == 1; }();
    (void)keepHeapTop;
    Current();
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
    {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (!name) continue;
        if (std::strcmp(name, "GL_ATI_texture_env_combine3") == 0) combine3 = true;
        if (std::strcmp(name, "GL_NV_fog_distance") == 0) fogDistance = true;
    }
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    glUnits = units < kStages ? units : kStages;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const uint32_t white = 0xFFFFFFFFu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Direct3D shades flat primitives with their first vertex.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glFrontFace(GL_CCW);
    for (int u = 0; u < glUnits; ++u)
    {
        glActiveTexture(GL_TEXTURE0 + u);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    }
    glActiveTexture(GL_TEXTURE0);
    activeUnit = 0;
    glBoundTexture.fill(0);
    glUnitEnabled.fill(false);
    glTexGen.fill(0);
    glReady = true;
}

void DeviceCore::CollectGarbage()
{
    std::vector<uint32_t> textures, buffers;
    {
        std::lock_guard<std::mutex> guard(shared->garbage.lock);
        if (shared->garbage.textures.empty() && shared->garbage.buffers.empty()) return;
        textures.swap(shared->garbage.textures);
        buffers.swap(shared->garbage.buffers);
    }
    for (uint32_t name : textures)
    {
        for (auto& b : glBoundTexture)
            if (b == name) b = 0xFFFFFFFFu;
        if (boundColor == name) boundColor = 0xFFFFFFFFu;
        if (boundDepth == name) boundDepth = 0xFFFFFFFFu;
    }
    for (uint32_t name : buffers)
        if (lastArrayBuffer == name) lastArraySource = nullptr, lastArrayFvf = 0xFFFFFFFFu;
    if (!textures.empty()) KV_GL(*this, glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data()));
    if (!buffers.empty()) KV_GL(*this, glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data()));
}

void DeviceCore::UploadLevel(TextureData& t, UINT level)
{
    GlFormat f;
    GlFormatOf(t.format, &f);
    KV_GL(*this,
          glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(t.LevelWidth(level)),
                          static_cast<GLsizei>(t.LevelHeight(level)), f.format, f.type, t.pixels[level].data()));
}

uint32_t DeviceCore::TextureName(TextureData& t)
{
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.glName && t.dirtyLevels == 0) return t.glName;
    GlFormat f;
    GlFormatOf(t.format, &f);
    bool fresh = t.glName == 0;
    if (fresh) KV_GL(*this, glGenTextures(1, &t.glName));
    KV_GL(*this, glBindTexture(GL_TEXTURE_2D, t.glName));
    Rebound(t.glName);
    if (fresh)
    {
        for (UINT l = 0; l < t.levels; ++l)
            KV_GL(*this, glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), static_cast<GLint>(f.internal),
                                      static_cast<GLsizei>(t.LevelWidth(l)), static_cast<GLsizei>(t.LevelHeight(l)), 0,
                                      f.format, f.type, t.pixels[l].data()));
        KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(t.levels - 1)));
        if (f.opaque) KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE));
    }
    else
    {
        for (UINT l = 0; l < t.levels; ++l)
            if (t.dirtyLevels & (1u << l)) UploadLevel(t, l);
    }
    t.dirtyLevels = 0;
    return t.glName;
}

void DeviceCore::ReadBack(TextureData& t, UINT level)
{
    // Another thread sees the pixels last read back or written.
    if (!glReady || std::this_thread::get_id() != owner) return;
    Current();
    uint32_t name = TextureName(t);
    std::lock_guard<std::mutex> guard(t.lock);
    GlFormat f;
    GlFormatOf(t.format, &f);
    KV_GL(*this, glBindTexture(GL_TEXTURE_2D, name));
    Rebound(name);
    KV_GL(*this, glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), f.format, f.type, t.pixels[level].data()));
    if (f.opaque && t.format == D3DFMT_X8R8G8B8)
        for (size_t i = 3; i < t.pixels[level].size(); i += 4) t.pixels[level][i] = 0xFF;
}

void DeviceCore::BindTarget()
{
    TextureData& color = *target->Data()->texture->Data();
    if (activeUnit != 0)
    {
        KV_GL(*this, glActiveTexture(GL_TEXTURE0));
        activeUnit = 0;
    }
    uint32_t colorName = TextureName(color);
    uint32_t depthName = 0;
    bool freshDepth = false;
    if (depth)
    {
        SurfaceData& d = *depth->Data();
        if (!d.renderbuffer)
        {
            freshDepth = true;
            KV_GL(*this, glGenTextures(1, &d.renderbuffer));
            KV_GL(*this, glBindTexture(GL_TEXTURE_2D, d.renderbuffer));
            Rebound(d.renderbuffer);
            bool stencil = d.format == D3DFMT_D24S8;
            GLenum internal = stencil                  ? GL_DEPTH24_STENCIL8
                              : d.format == D3DFMT_D16 ? GL_DEPTH_COMPONENT16
                                                       : GL_DEPTH_COMPONENT24;
            KV_GL(*this,
                  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), static_cast<GLsizei>(d.width),
                               static_cast<GLsizei>(d.height), 0, stencil ? GL_DEPTH_STENCIL : GL_DEPTH_COMPONENT,
                               stencil ? GL_UNSIGNED_INT_24_8 : GL_UNSIGNED_INT, nullptr));
            KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
            KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));
        }
        depthName = d.renderbuffer;
    }
    if (colorName == boundColor && depthName == boundDepth) return;
    KV_GL(*this, glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    KV_GL(*this, glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorName,
                                        static_cast<GLint>(target->Data()->level)));
    bool stencil = depth && depth->Data()->format == D3DFMT_D24S8;
    KV_GL(*this, glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, 0, 0));
    if (depthName)
        KV_GL(*this, glFramebufferTexture2D(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                            GL_TEXTURE_2D, depthName, 0));
    boundColor = colorName;
    boundDepth = depthName;
    dirtyDepth = true;
    if (freshDepth)
    {
        // A new depth buffer starts at the far plane with a zero stencil.
        KV_GL(*this, glDisable(GL_SCISSOR_TEST));
        KV_GL(*this, glDepthMask(GL_TRUE));
        KV_GL(*this, glStencilMask(0xFFFFFFFFu));
        KV_GL(*this, glClearDepth(1.0));
        KV_GL(*this, glClearStencil(0));
        KV_GL(*this, glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
    }
}

void DeviceCore::Rebound(uint32_t name)
{
    // A texture bound for an upload or a read-back takes the place of the stage's own.
    if (activeUnit < 0) return;
    if (glBoundTexture[activeUnit] != name) dirtyStage[activeUnit] = true;
    glBoundTexture[activeUnit] = name;
}

HRESULT DeviceCore::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    if ((flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0 || (count != 0 && !rects))
        return D3DERR_INVALIDCALL;
    if ((flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) && !depth) return D3DERR_INVALIDCALL;
    if (lost) return D3D_OK;
    Current();
    CollectGarbage();
    BindTarget();
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET)
    {
        mask |= GL_COLOR_BUFFER_BIT;
        KV_GL(*this, glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
        KV_GL(*this, glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f,
                                  (color & 0xFF) / 255.0f, (color >> 24) / 255.0f));
        dirtyBlend = true;
    }
    if (flags & D3DCLEAR_ZBUFFER)
    {
        mask |= GL_DEPTH_BUFFER_BIT;
        KV_GL(*this, glDepthMask(GL_TRUE));
        KV_GL(*this, glClearDepth(z < 0.0f ? 0.0 : z > 1.0f ? 1.0 : z));
        dirtyDepth = true;
    }
    if (flags & D3DCLEAR_STENCIL)
    {
        mask |= GL_STENCIL_BUFFER_BIT;
        KV_GL(*this, glStencilMask(0xFFFFFFFFu));
        KV_GL(*this, glClearStencil(static_cast<GLint>(stencil)));
        dirtyDepth = true;
    }
    if (!mask) return D3D_OK;
    KV_GL(*this, glEnable(GL_SCISSOR_TEST));
    auto clearRect = [&](LONG x1, LONG y1, LONG x2, LONG y2)
    {
        LONG vx1 = static_cast<LONG>(viewport.X), vy1 = static_cast<LONG>(viewport.Y);
        LONG vx2 = vx1 + static_cast<LONG>(viewport.Width), vy2 = vy1 + static_cast<LONG>(viewport.Height);
        x1 = x1 > vx1 ? x1 : vx1;
        y1 = y1 > vy1 ? y1 : vy1;
        x2 = x2 < vx2 ? x2 : vx2;
        y2 = y2 < vy2 ? y2 : vy2;
        if (x2 <= x1 || y2 <= y1) return;
        KV_GL(*this, glScissor(x1, y1, x2 - x1, y2 - y1));
        KV_GL(*this, glClear(mask));
    };
    if (count == 0)
    {
        clearRect(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
    }
    else
    {
        for (DWORD i = 0; i < count; ++i) clearRect(rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2);
    }
    KV_GL(*this, glDisable(GL_SCISSOR_TEST));
    return D3D_OK;
}

HRESULT DeviceCore::Present()
{
    if (lost) return D3DERR_DEVICELOST;
    Current();
    KeepFrontFrame();
    if (!gl.Window())
    {
        KV_GL(*this, glFlush());
        return D3D_OK;
    }
    // The front frame (top row first) goes to the window turned the right way up.
    KV_GL(*this, glBindFramebuffer(GL_READ_FRAMEBUFFER, frontFramebuffer));
    KV_GL(*this, glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0));
    int w = 0, h = 0;
    gl.DrawableSize(&w, &h);
    KV_GL(*this, glBlitFramebuffer(0, 0, static_cast<GLint>(frontWidth), static_cast<GLint>(frontHeight), 0, h, w, 0,
                                   GL_COLOR_BUFFER_BIT, GL_LINEAR));
    gl.Swap();
    KV_GL(*this, glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    return D3D_OK;
}

namespace
{
bool ReadScreenFrame(void* owner, int x, int y, int width, int height, uint32_t* out)
{
    return static_cast<DeviceCore*>(owner)->ReadFront(x, y, width, height, out);
}
}  // namespace

void DeviceCore::KeepFrontFrame()
{
    const auto w = static_cast<GLsizei>(params.BackBufferWidth);
    const auto h = static_cast<GLsizei>(params.BackBufferHeight);
    if (!frontTexture || frontWidth != params.BackBufferWidth || frontHeight != params.BackBufferHeight)
    {
        if (!frontTexture) KV_GL(*this, glGenTextures(1, &frontTexture));
        KV_GL(*this, glBindTexture(GL_TEXTURE_2D, frontTexture));
        Rebound(frontTexture);
        KV_GL(*this, glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr));
        KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
        KV_GL(*this, glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
        if (!frontFramebuffer) KV_GL(*this, glGenFramebuffers(1, &frontFramebuffer));
        KV_GL(*this, glBindFramebuffer(GL_FRAMEBUFFER, frontFramebuffer));
        KV_GL(*this, glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frontTexture, 0));
        frontWidth = params.BackBufferWidth;
        frontHeight = params.BackBufferHeight;
    }
    GLuint readFbo = 0;
    KV_GL(*this, glGenFramebuffers(1, &readFbo));
    KV_GL(*this, glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo));
    KV_GL(*this, glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                        TextureName(*backTexture->Data()), 0));
    KV_GL(*this, glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontFramebuffer));
    KV_GL(*this, glDisable(GL_SCISSOR_TEST));
    KV_GL(*this, glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST));
    KV_GL(*this, glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    KV_GL(*this, glDeleteFramebuffers(1, &readFbo));

    plat::ScreenInfo info;
    if (gl.Window()) SDL_GetWindowPosition(gl.Window(), &info.x, &info.y);
    info.width = static_cast<int>(frontWidth);
    info.height = static_cast<int>(frontHeight);
    info.bitsPixel = BytesPerPixel(params.BackBufferFormat) == 2 ? 16 : 32;
    info.rgb555 = params.BackBufferFormat == D3DFMT_X1R5G5B5 || params.BackBufferFormat == D3DFMT_A1R5G5B5;
    plat::ScreenSetSource(this, ReadScreenFrame, info);
    // The kept copy costs a read-back: at most five a second.
    timespec clock{};
    clock_gettime(CLOCK_MONOTONIC, &clock);
    const int64_t now = static_cast<int64_t>(clock.tv_sec) * 1000 + clock.tv_nsec / 1000000;
    if (plat::ScreenCopyWanted() && (!frontCopied || now - lastFrontCopy >= 200))
    {
        frontCopied = true;
        lastFrontCopy = now;
        std::vector<uint32_t> copy(static_cast<size_t>(frontWidth) * frontHeight);
        if (ReadFront(0, 0, static_cast<int>(frontWidth), static_cast<int>(frontHeight), copy.data()))
            plat::ScreenStoreCopy(copy.data(), static_cast<int>(frontWidth), static_cast<int>(frontHeight));
    }
}

bool DeviceCore::ReadFront(int x, int y, int width, int height, uint32_t* out)
{
    if (!glReady || !frontFramebuffer || std::this_thread::get_id() != owner || x < 0 || y < 0 || width <= 0 ||
        height <= 0 || static_cast<UINT>(x + width) > frontWidth || static_cast<UINT>(y + height) > frontHeight)
        return false;
    Current();
    KV_GL(*this, glBindFramebuffer(GL_READ_FRAMEBUFFER, frontFramebuffer));
    KV_GL(*this, glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, out));
    KV_GL(*this, glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) out[i] &= 0xFFFFFFu;
    return true;
}

void DeviceCore::ReleaseFront()
{
    plat::ScreenClearSource(this);
    if (glReady && frontTexture)
    {
        Current();
        KV_GL(*this, glDeleteFramebuffers(1, &frontFramebuffer));
        KV_GL(*this, glDeleteTextures(1, &frontTexture));
    }
    frontTexture = frontFramebuffer = 0;
    frontWidth = frontHeight = 0;
}
}  // namespace d3d8impl

HRESULT IDirect3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    return m_core->Clear(count, rects, flags, color, z, stencil);
}

HRESULT IDirect3DDevice8::Present(const RECT*, const RECT*, HWND, const void*)
{
    return m_core->Present();
}
