#include "ui/core/MouseCursor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "base/time/GameClock.h"
#include "d3d8/D3D8.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"
#include "win32/profile.h"

namespace
{
struct SCursorVertex
{
    float x, y, z, rhw;
    float u, v;
};
constexpr DWORD kCursorFVF = D3DFVF_XYZRHW | D3DFVF_TEX1;
}  // namespace

void CMouseCursor::Release()
{
    delete[] m_pFrames;
    m_pFrames = nullptr;
    m_dwFrameCount = 0;
    m_dwCurFrame = 0;
    m_fFrameTime = 0.0f;
    m_fTimeLeft = 0.0f;
    m_bBuilt = 0;
    m_bPlaying = 0;
}

long CMouseCursor::Build(CTextureMng* textures, const char* section, const char* file)
{
    if (m_bBuilt) Release();
    char text[64] = {};
    GetPrivateProfileStringA(section, "FPS", "15.0f", text, sizeof(text), file);
    const float fps = std::strtof(text, nullptr);
    m_fFrameTime = std::fabs(fps) > 0.01f ? 1.0f / fps : fps;
    m_fTimeLeft = m_fFrameTime;
    const UINT count = GetPrivateProfileIntA(section, "FrameNumber", 0, file);
    if (count == 0 || count > 4096) return E_FAIL;
    SFrame* frames = new (std::nothrow) SFrame[count];
    if (!frames) return E_OUTOFMEMORY;
    for (UINT i = 0; i < count; ++i)
    {
        char key[32];
        std::snprintf(key, sizeof(key), "TexID%2.2u", i);
        GetPrivateProfileStringA(section, key, "4294967295", text, sizeof(text), file);
        frames[i].dwTexID = static_cast<uint32_t>(std::strtoul(text, nullptr, 10));
        std::snprintf(key, sizeof(key), "XHotSpot%2.2u", i);
        frames[i].nHotX = static_cast<int>(GetPrivateProfileIntA(section, key, 0, file));
        std::snprintf(key, sizeof(key), "YHotSpot%2.2u", i);
        frames[i].nHotY = static_cast<int>(GetPrivateProfileIntA(section, key, 0, file));
        frames[i].pTexture = textures ? textures->GetTexture(frames[i].dwTexID) : nullptr;
        if (!frames[i].pTexture)
        {
            delete[] frames;
            return E_FAIL;
        }
    }
    m_pFrames = frames;
    m_dwFrameCount = count;
    Play(0.0f);
    m_bBuilt = 1;
    return S_OK;
}

void CMouseCursor::Play(float position)
{
    if (m_dwFrameCount < 2) return;
    if (position >= 0.0f && position <= 1.0f)
    {
        uint32_t f = static_cast<uint32_t>(position * static_cast<float>(m_dwFrameCount));
        if (f >= m_dwFrameCount) f = m_dwFrameCount - 1;
        m_dwCurFrame = f;
    }
    m_bPlaying = 1;
}

void CMouseCursor::FrameMove()
{
    if (!m_bPlaying || m_dwFrameCount < 2) return;
    const CGameClock* clock = CGameClock::GetClock();
    m_fTimeLeft -= clock ? clock->GetAbsDisplayElapsedTime() : 0.0f;
    if (m_fTimeLeft < 0.0f)
    {
        m_dwCurFrame = (m_dwCurFrame + 1) % m_dwFrameCount;
        m_fTimeLeft = m_fFrameTime;
    }
}

void CMouseCursor::QueryTextures(CTextureMng* textures)
{
    if (!textures) return;
    for (uint32_t i = 0; i < m_dwFrameCount; ++i)
    {
        SFrame& f = m_pFrames[i];
        CTexture* t = textures->QueryTexture(f.dwTexID, 1, nullptr, static_cast<D3DFORMAT>(0), -1, -1, 0, 4, 4, 0);
        if (!t) continue;
        f.pTexture = t;
        f.nWidth = static_cast<int>(t->GetWidth());
        f.nHeight = static_cast<int>(t->GetHeight());
        if (f.nHotX > f.nWidth - 1) f.nHotX = f.nWidth - 1;
        if (f.nHotY > f.nHeight - 1) f.nHotY = f.nHeight - 1;
    }
}

void CMouseCursor::ReleaseTextures(CTextureMng* textures)
{
    if (!textures) return;
    for (uint32_t i = 0; i < m_dwFrameCount; ++i) textures->ReleaseTexture(m_pFrames[i].dwTexID, 1);
}

long CMouseCursor::Render(IDirect3DDevice8* device, long x, long y)
{
    if (!m_bBuilt || !device || m_dwCurFrame >= m_dwFrameCount) return S_OK;
    const SFrame& f = m_pFrames[m_dwCurFrame];
    const float l = static_cast<float>(x - f.nHotX), t = static_cast<float>(y - f.nHotY);
    const float r = l + static_cast<float>(f.nWidth), b = t + static_cast<float>(f.nHeight);
    const SCursorVertex quad[4] = {
        {l, t, 0.0f, 1.0f, 0.0f, 0.0f},
        {r, t, 0.0f, 1.0f, 1.0f, 0.0f},
        {r, b, 0.0f, 1.0f, 1.0f, 1.0f},
        {l, b, 0.0f, 1.0f, 0.0f, 1.0f},
    };
    HRESULT hr = device->SetVertexShader(kCursorFVF);
    if (FAILED(hr)) return hr;
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    hr = device->SetTransform(D3DTS_WORLD, &identity);
    if (FAILED(hr)) return hr;
    hr = device->SetTexture(0, f.pTexture ? f.pTexture->GetD3DTexture() : nullptr);
    if (FAILED(hr)) return hr;
    return device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(SCursorVertex));
}
