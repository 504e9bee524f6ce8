#include "vantor/GfxTextDevice3D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "quillet/Convert.h"
#include "vantor/VantorSavedStates.h"

HRESULT CGfxTextDevice3D::Create(IDirect3DDevice8* device, CGfxFont* font, int maxNodes, int lineSpacing,
                                 int maxNodeChars, int maxCacheChars)
{
    if (!device || !font || maxNodes < 0 || lineSpacing < 0 || maxNodeChars < 0 || maxCacheChars < 0)
        return E_INVALIDARG;
    Release();
    m_device = device;
    m_font = font;
    m_maxNodes = maxNodes;
    m_lineSpacing = lineSpacing;
    m_maxNodeChars = maxNodeChars;
    m_maxCacheChars = maxCacheChars;
    m_invalid = false;
    m_attr = SGfxTextAttri3D();
    return S_OK;
}

void CGfxTextDevice3D::Release()
{
    DiscardCacheNodes();
    m_innerBufs.clear();
    m_device = nullptr;
    m_font = nullptr;
}

uint32_t CGfxTextDevice3D::GetTextureCacheSize() const
{
    uint32_t bytes = m_font ? m_font->GetTextureBytes() : 0;
    for (const auto& buf : m_innerBufs)
        if (buf && buf->GetSurface()) bytes += buf->GetWidth() * buf->GetHeight() * 4u;
    return bytes;
}

void CGfxTextDevice3D::DiscardCacheNodes()
{
    m_nodes.clear();
    m_cachedChars = 0;
}

HRESULT CGfxTextDevice3D::Invalidate()
{
    if (!m_device) return E_FAIL;
    DiscardCacheNodes();
    m_invalid = true;
    return S_OK;
}

HRESULT CGfxTextDevice3D::Restore()
{
    if (!m_device) return E_FAIL;
    m_invalid = false;
    return S_OK;
}

int CGfxTextDevice3D::GetFontHeight()
{
    if (!m_font) return 0;
    m_font->SetFontIndex(static_cast<int>(m_attr.dwFontIndex));
    return m_font->GetFontHeight();
}

const CGfxTextDevice3D::Node* CGfxTextDevice3D::Layout(const char16_t* text, int count, Node* scratch, HRESULT* hr)
{
    const uint32_t font = m_attr.dwFontIndex;
    const uint32_t generation = m_font->GetTextureGeneration();
    const std::u16string_view key(text, size_t(count));
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it)
    {
        if (it->font != font || it->text != key) continue;
        if (it->generation == generation)
        {
            m_nodes.splice(m_nodes.end(), m_nodes, it);  // most recently drawn last
            *hr = S_OK;
            return &m_nodes.back();
        }
        m_cachedChars -= static_cast<int>(it->text.size());
        m_nodes.erase(it);
        break;
    }
    scratch->font = font;
    scratch->text.assign(key);
    *hr = m_font->LayoutTextW(m_device, text, count, &scratch->quads, nullptr, kGfxCharWidthGap);
    if (FAILED(*hr)) return nullptr;
    // Packing may have started the glyph texture again: the node holds from here on.
    scratch->generation = m_font->GetTextureGeneration();
    if (count > m_maxNodeChars || count > m_maxCacheChars || m_maxNodes == 0) return scratch;
    while (!m_nodes.empty() &&
           (static_cast<int>(m_nodes.size()) >= m_maxNodes || count > m_maxCacheChars - m_cachedChars))
    {
        m_cachedChars -= static_cast<int>(m_nodes.front().text.size());
        m_nodes.pop_front();
    }
    m_cachedChars += count;
    m_nodes.push_back(std::move(*scratch));
    return &m_nodes.back();
}

HRESULT CGfxTextDevice3D::DrawLine(const char16_t* text, int count, float x, float y)
{
    // Control characters have no glyph.
    std::u16string plain;
    for (int i = 0; i < count; ++i)
        if (text[i] < u' ')
        {
            plain.assign(text, size_t(count));
            std::erase_if(plain, [](char16_t c) { return c < u' '; });
            text = plain.c_str();
            count = static_cast<int>(plain.size());
            break;
        }
    if (count == 0) return S_OK;
    Node scratch;
    HRESULT hr = S_OK;
    const Node* node = Layout(text, count, &scratch, &hr);
    if (!node) return hr;
    const float sx = m_attr.fScaleX, sy = m_attr.fScaleY;
    if (m_attr.bShadow)
    {
        hr = m_font->DrawGlyphQuads(m_device, node->quads.data(), node->quads.size(), x + 1.0f, y + 1.0f, sx, sy,
                                    m_attr.dwShadowColor);
        if (FAILED(hr)) return hr;
    }
    return m_font->DrawGlyphQuads(m_device, node->quads.data(), node->quads.size(), x, y, sx, sy, m_attr.dwColor);
}

bool CGfxTextDevice3D::IsPlain(uint32_t format, const RECT* clip) const
{
    constexpr uint32_t kLaidOut = kGfxTextWrap | kGfxTextDepth | kGfxTextDepthTest | kGfxTextMarkup |
                                  kGfxTextHyperlink | kGfxTextSpace | kGfxTextOutline;
    return !(format & kLaidOut) && !clip && !m_attr.bColorCtrl && m_attr.nCharGap == 0 &&
           !(m_attr.nSelStart >= 0 && m_attr.nSelEnd > m_attr.nSelStart);
}

namespace
{
struct TextSolidVertex
{
    float x, y, z, rhw;
    D3DCOLOR color;
};

// Untextured rectangles (x0, y0, x1, y1 in screen pixels), each in its colour.
HRESULT DrawTextSolidRects(IDirect3DDevice8* device, const std::vector<RECT>& rects,
                           const std::vector<D3DCOLOR>& colors, float z, bool depthTest)
{
    if (rects.empty()) return S_OK;
    std::vector<TextSolidVertex> v;
    for (size_t i = 0; i < rects.size(); ++i)
    {
        const float x0 = float(rects[i].left) - 0.5f, y0 = float(rects[i].top) - 0.5f;
        const float x1 = float(rects[i].right) - 0.5f, y1 = float(rects[i].bottom) - 0.5f;
        const D3DCOLOR c = colors[i];
        const TextSolidVertex q[6] = {{x0, y0, z, 1, c}, {x1, y0, z, 1, c}, {x1, y1, z, 1, c},
                                      {x0, y0, z, 1, c}, {x1, y1, z, 1, c}, {x0, y1, z, 1, c}};
        v.insert(v.end(), q, q + 6);
    }
    CVantorStateGuard saved(device);
    VantorSetOverlayStates(device);
    if (depthTest)
    {
        device->SetRenderState(D3DRS_ZENABLE, TRUE);
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    }
    device->SetTexture(0, nullptr);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    return device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(v.size() / 3), v.data(),
                                   sizeof(TextSolidVertex));
}

// The drawing passes of a text: offset in pixels and the colour that replaces the units'
// own (0: their own).
struct TextPass
{
    int dx, dy;
    D3DCOLOR color;
    bool own;
};

struct TextPassList
{
    TextPass pass[6];
    int count = 0;
    const TextPass* begin() const { return pass; }
    const TextPass* end() const { return pass + count; }
};

TextPassList TextPasses(const SGfxTextAttri3D& a, uint32_t format)
{
    TextPassList passes;
    if (a.bShadow) passes.pass[passes.count++] = {1, 1, a.dwShadowColor, false};
    if (format & kGfxTextOutline)
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            passes.pass[passes.count++] = {dx, dy, a.dwOutlineColor, false};
    passes.pass[passes.count++] = {0, 0, 0, true};
    return passes;
}

bool TextSelected(const SGfxTextAttri3D& a, int index)
{
    return a.nSelStart >= 0 && index >= a.nSelStart && index < a.nSelEnd;
}
}  // namespace

HRESULT CGfxTextDevice3D::DrawLaidOut(const char16_t* text, int n, float x, float y, const RECT* clip, uint32_t format,
                                      float sx, float sy)
{
    RECT box{0, 0, 0, 0};
    bool clipping = false;
    if (clip)
        box = *clip, clipping = true;
    else if ((format & kGfxTextWrap) && m_attr.rcClip.right > m_attr.rcClip.left &&
             m_attr.rcClip.bottom > m_attr.rcClip.top)
        box = m_attr.rcClip, clipping = true;
    if (clipping && (box.right <= box.left || box.bottom <= box.top)) return S_OK;
    const int wrapWidth = clipping && sx > 0 ? static_cast<int>((float(box.right) - x) / sx) : 0;
    DrawScratch& d = m_draw;
    std::vector<Item>& items = d.items;
    LayoutItems(text, n, wrapWidth, format, &items);

    d.chars.clear();
    for (const Item& it : items)
        if (it.ch) d.chars.push_back(it.ch);
    std::vector<SGfxGlyphQuad>& glyphs = d.glyphs;
    glyphs.clear();
    if (!d.chars.empty())
    {
        HRESULT hr = m_font->LayoutGlyphsW(m_device, d.chars.data(), static_cast<int>(d.chars.size()), &glyphs);
        if (FAILED(hr)) return hr;
    }
    std::vector<SGfxGlyphQuad>& quads = d.quads;
    std::vector<D3DCOLOR>& colors = d.colors;
    std::vector<RECT>& lines = d.lines;
    std::vector<D3DCOLOR>& lineColors = d.lineColors;
    quads.clear(), colors.clear(), lines.clear(), lineColors.clear();
    const int fontHeight = m_font->GetFontHeight();
    for (const TextPass& pass : TextPasses(m_attr, format))
    {
        size_t g = 0;
        for (const Item& it : items)
        {
            const D3DCOLOR own = TextSelected(m_attr, it.index) ? m_attr.dwSelColor : it.color;
            const D3DCOLOR color = pass.own ? own : pass.color;
            const float ox = float(it.x) + float(pass.dx) / sx, oy = float(it.y) + float(pass.dy) / sy;
            if (it.inLink && m_attr.bLinkUnderline)
            {
                const LONG lx = LONG(x + ox * sx), ly = LONG(y + (oy + float(fontHeight) - 1.0f) * sy);
                lines.push_back({lx, ly, LONG(float(lx) + float(it.width) * sx), ly + 1});
                lineColors.push_back(pass.own && m_attr.dwLinkUnderlineColor ? m_attr.dwLinkUnderlineColor : color);
            }
            if (!it.ch) continue;
            SGfxGlyphQuad q = glyphs[g++];
            q.x0 += ox, q.x1 += ox, q.y0 += oy, q.y1 += oy;
            quads.push_back(q);
            colors.push_back(color);
        }
    }

    D3DVIEWPORT8 saved{};
    if (clipping)
    {
        if (FAILED(m_device->GetViewport(&saved))) return E_FAIL;
        const LONG left = std::max(box.left, LONG(saved.X)), top = std::max(box.top, LONG(saved.Y));
        const LONG right = std::min(box.right, LONG(saved.X + saved.Width));
        const LONG bottom = std::min(box.bottom, LONG(saved.Y + saved.Height));
        if (right <= left || bottom <= top) return S_OK;
        D3DVIEWPORT8 vp = saved;
        vp.X = DWORD(left), vp.Y = DWORD(top), vp.Width = DWORD(right - left), vp.Height = DWORD(bottom - top);
        m_device->SetViewport(&vp);
    }
    const float z = (format & kGfxTextDepth) ? m_attr.fDepth : 0.0f;
    const bool depthTest = format & kGfxTextDepthTest;
    HRESULT hr = m_font->DrawColoredGlyphQuads(m_device, quads.data(), colors.data(), quads.size(), x, y, sx, sy, z,
                                               depthTest ? TRUE : FALSE);
    if (SUCCEEDED(hr) && !lines.empty())
    {
        m_font->FlushGlyphSink();  // the lines go over the glyphs
        hr = DrawTextSolidRects(m_device, lines, lineColors, z, depthTest);
    }
    if (clipping) m_device->SetViewport(&saved);
    return hr;
}

HRESULT CGfxTextDevice3D::DrawTextTo2D(const char16_t* text, int count, float x, float y)
{
    return DrawTextTo2D(text, count, x, y, nullptr, m_attr.dwFormat, m_attr.fScaleX, m_attr.fScaleY);
}

HRESULT CGfxTextDevice3D::DrawTextTo2D(const char16_t* text, int count, float x, float y, const RECT* clip,
                                       DWORD format, float scaleX, float scaleY)
{
    if (!m_device || !m_font) return E_FAIL;
    const int n = TextLength(text, count);
    if (n < 0) return E_INVALIDARG;
    if (m_invalid) return D3DERR_INVALIDCALL;
    m_font->SetFontIndex(static_cast<int>(m_attr.dwFontIndex));
    if (format & kGfxTextPixelAligned)
    {
        x = std::round(x);
        y = std::round(y);
    }
    if (!IsPlain(format, clip))
    {
        if (m_font->GetFontHeight() <= 0) return E_FAIL;
        return DrawLaidOut(text, n, x, y, clip, format, scaleX, scaleY);
    }
    const float savedX = m_attr.fScaleX, savedY = m_attr.fScaleY;
    m_attr.fScaleX = scaleX, m_attr.fScaleY = scaleY;
    HRESULT hr = S_OK;
    if (format & kGfxTextOneLine)
        hr = DrawLine(text, n, x, y);
    else
    {
        const float step = static_cast<float>(m_font->GetFontHeight() + m_lineSpacing + m_attr.nLineGap) * scaleY;
        int start = 0;
        for (int i = 0; i <= n && SUCCEEDED(hr); ++i)
        {
            if (i < n && text[i] != u'\n') continue;
            int end = i;
            if (end > start && text[end - 1] == u'\r') --end;
            hr = DrawLine(text + start, end - start, x, y);
            y += step;
            start = i + 1;
        }
    }
    m_attr.fScaleX = savedX, m_attr.fScaleY = savedY;
    return hr;
}

CGfxTextInnerBuf* CGfxTextDevice3D::GetInnerBuf(int index)
{
    if (index < 0 || index >= static_cast<int>(m_innerBufs.size())) return nullptr;
    return m_innerBufs[size_t(index)].get();
}

HRESULT CGfxTextDevice3D::CreateInnerBuf(int index, UINT width, UINT height, DWORD, DWORD, D3DFORMAT format,
                                         D3DPOOL pool)
{
    if (!m_device) return E_FAIL;
    if (index < 0 || index >= kMaxInnerBufs) return E_INVALIDARG;
    auto buf = std::make_unique<CGfxTextInnerBuf>();
    HRESULT hr = buf->Create(m_device, width, height, format, pool);
    if (FAILED(hr)) return hr;
    if (index >= static_cast<int>(m_innerBufs.size())) m_innerBufs.resize(size_t(index) + 1);
    m_innerBufs[size_t(index)] = std::move(buf);
    return S_OK;
}

HRESULT CGfxTextDevice3D::ReleaseInnerBuf(int index)
{
    CGfxTextInnerBuf* buf = GetInnerBuf(index);
    if (!buf) return E_INVALIDARG;
    m_innerBufs[size_t(index)].reset();
    return S_OK;
}

HRESULT CGfxTextDevice3D::DrawInnerBufTo2D(int index, float x, float y, float scaleX, float scaleY)
{
    CGfxTextInnerBuf* buf = GetInnerBuf(index);
    if (!buf || !m_device) return E_INVALIDARG;
    if (m_invalid) return D3DERR_INVALIDCALL;
    return buf->DrawTo2D(m_device, x, y, scaleX, scaleY);
}

HRESULT CGfxTextDevice3D::DrawTextToInnerBuf(int index, const char16_t* text, int count, int x, int y, const RECT* clip,
                                             DWORD format, DWORD)
{
    CGfxTextInnerBuf* buf = GetInnerBuf(index);
    const int n = TextLength(text, count);
    if (!buf || n < 0) return E_INVALIDARG;
    if (!m_font) return E_FAIL;
    m_font->SetFontIndex(static_cast<int>(m_attr.dwFontIndex));
    if (m_font->GetFontHeight() <= 0) return E_FAIL;
    RECT box{0, 0, LONG(buf->GetWidth()), LONG(buf->GetHeight())};
    if (clip) box = *clip;
    if (box.right <= box.left || box.bottom <= box.top) return S_OK;
    const int ox = box.left + x, oy = box.top + y;
    std::vector<Item> items;
    LayoutItems(text, n, box.right - ox, format, &items);
    SGfxGlyph glyph;
    for (const TextPass& pass : TextPasses(m_attr, format))
        for (const Item& it : items)
        {
            if (!it.ch || !m_font->GetGlyphW(it.ch, &glyph) || glyph.width <= 0 || glyph.height <= 0) continue;
            const D3DCOLOR own = TextSelected(m_attr, it.index) ? m_attr.dwSelColor : it.color;
            HRESULT hr = buf->BlendCoverage(glyph.coverage.data(), glyph.width, glyph.width, glyph.height,
                                            ox + it.x + glyph.left + pass.dx, oy + it.y + glyph.top + pass.dy,
                                            pass.own ? own : pass.color, box);
            if (FAILED(hr)) return hr;
        }
    return S_OK;
}
