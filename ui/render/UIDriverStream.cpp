// The driver's 2D stream: pictures, fills and glyphs staged in parts and drawn part by part
// in the order the parts were opened.

#include <algorithm>

#include "ui/render/UIDriver_DX8.h"
#include "vantor/GfxTextDevice3D.h"

namespace
{
bool Overlap(const SUIStreamRect& a, const SUIStreamRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Touching or overlapping rectangles are kept as their union.
bool Touch(const SUIStreamRect& a, const SUIStreamRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool SameViewport(const D3DVIEWPORT8& a, const D3DVIEWPORT8& b)
{
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height && a.MinZ == b.MinZ &&
           a.MaxZ == b.MaxZ;
}
}  // namespace

DWORD CUIDriver::StreamSize(uint8_t kind) const
{
    switch (kind)
    {
        case kStreamPic:
            return m_nBatchVertexCount;
        case kStreamFill:
            return static_cast<DWORD>(m_StreamFill.size());
        default:
            return static_cast<DWORD>(m_StreamText.size());
    }
}

void CUIDriver::StreamPlace(uint8_t kind, const SUIStreamRect& r)
{
    D3DVIEWPORT8 vp{};
    if (m_pDevice) m_pDevice->GetViewport(&vp);
    if (m_nStreamParts > 0 && !SameViewport(vp, m_StreamViewport)) EndBatch();
    int at = m_nStreamParts - 1;
    while (at >= 0 && m_StreamParts[at].kind != kind) --at;
    if (at >= 0)
        for (int i = at + 1; i < m_nStreamParts && at >= 0; ++i)
            if (std::any_of(m_StreamRects[i].begin(), m_StreamRects[i].end(),
                            [&](const SUIStreamRect& other) { return Overlap(r, other); }))
                at = -1;
    if (at < 0)
    {
        if (m_nStreamParts == kStreamPartCount) EndBatch();
        if (m_nStreamParts == 0) m_StreamViewport = vp;
        at = m_nStreamParts++;
        m_StreamParts[at] = {kind, StreamSize(kind)};
    }
    std::vector<SUIStreamRect>& rects = m_StreamRects[at];
    if (!rects.empty() && Touch(rects.back(), r))
    {
        SUIStreamRect& u = rects.back();
        u = {std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
             std::max(u.bottom, r.bottom)};
    }
    else
        rects.push_back(r);
}

void CUIDriver::EndBatch()
{
    if (m_nStreamParts == 0) return;
    const int parts = m_nStreamParts;
    m_nStreamParts = 0;
    D3DVIEWPORT8 vp{};
    const bool moved = m_pDevice && SUCCEEDED(m_pDevice->GetViewport(&vp)) && !SameViewport(vp, m_StreamViewport);
    if (moved) m_pDevice->SetViewport(&m_StreamViewport);
    for (int i = 0; i < parts; ++i)
    {
        const SUIStreamPart& part = m_StreamParts[i];
        DWORD end = StreamSize(part.kind);
        for (int j = i + 1; j < parts; ++j)
            if (m_StreamParts[j].kind == part.kind)
            {
                end = m_StreamParts[j].begin;
                break;
            }
        const DWORD count = end - part.begin;
        switch (part.kind)
        {
            case kStreamPic:
                DrawBatchPics(part.begin, count);
                break;
            case kStreamFill:
                DrawFillVertices(m_StreamFill.data() + part.begin, count / 3, D3DPT_TRIANGLELIST, 0.0f);
                m_pOldRenderTexture = nullptr;
                break;
            default:
                if (m_pStreamFont && m_pDevice)
                    m_pStreamFont->DrawGlyphVertices(m_pDevice, m_pStreamAtlas, m_StreamText.data() + part.begin,
                                                     count);
                m_pOldRenderTexture = nullptr;
                break;
        }
    }
    if (moved) m_pDevice->SetViewport(&vp);
    DropStream();
}

void CUIDriver::DropStream()
{
    m_nStreamParts = 0;
    m_nBatchVertexCount = 0;
    for (std::vector<SUIStreamRect>& rects : m_StreamRects) rects.clear();  // capacity kept
    m_StreamFill.clear();
    m_StreamText.clear();
    m_pStreamAtlas = nullptr;
    // The font a string is being drawn through keeps the sink until the string is done.
    if (m_pStreamFont && m_pStreamFont != m_pTakingFont && m_pStreamFont->GetGlyphSink() == this)
        m_pStreamFont->SetGlyphSink(nullptr);
    m_pStreamFont = nullptr;
}

bool CUIDriver::TakeGlyphs(IDirect3DDevice8* device, IDirect3DTexture8* texture, const SGfxTextVertex* vertices,
                           size_t count)
{
    if (!m_pTakingFont || device != m_pDevice || !texture || !vertices || count < 3)
    {
        EndBatch();
        return false;
    }
    if (!m_StreamText.empty() && texture != m_pStreamAtlas) EndBatch();
    SUIStreamRect r{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (size_t i = 1; i < count; ++i)
    {
        r.left = std::min(r.left, vertices[i].x);
        r.top = std::min(r.top, vertices[i].y);
        r.right = std::max(r.right, vertices[i].x);
        r.bottom = std::max(r.bottom, vertices[i].y);
    }
    StreamPlace(kStreamText, r);
    m_pStreamAtlas = texture;
    m_pStreamFont = m_pTakingFont;
    m_StreamText.insert(m_StreamText.end(), vertices, vertices + count);
    return true;
}

void CUIDriver::DrawOnTextDevice(const char16_t* text, int length, int x, int y)
{
    CGfxFont* font = m_bBatch ? m_pTextDevice->GetFont() : nullptr;
    IGfxGlyphSink* sink = font ? font->GetGlyphSink() : nullptr;
    if (!font || (sink && sink != this))
    {
        EndBatch();
        m_pTextDevice->DrawTextTo2D(text, length < 0 ? -1 : length, static_cast<float>(x), static_cast<float>(y));
    }
    else
    {
        if (m_pStreamFont && m_pStreamFont != font) EndBatch();
        font->SetGlyphSink(this);
        m_pTakingFont = font;
        m_pTextDevice->DrawTextTo2D(text, length < 0 ? -1 : length, static_cast<float>(x), static_cast<float>(y));
        m_pTakingFont = nullptr;
        if (m_StreamText.empty() && font->GetGlyphSink() == this) font->SetGlyphSink(nullptr);
    }
    m_pOldRenderTexture = nullptr;
}
