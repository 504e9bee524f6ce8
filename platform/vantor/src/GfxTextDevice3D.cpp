#include "vantor/GfxTextDevice3D.h"

#include <cmath>

#include "quillet/Convert.h"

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
    m_device = nullptr;
    m_font = nullptr;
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
    *hr = m_font->LayoutTextW(m_device, text, count, &scratch->quads, nullptr);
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

HRESULT CGfxTextDevice3D::DrawTextTo2D(const char16_t* text, int count, float x, float y)
{
    if (!m_device || !m_font) return E_FAIL;
    if (!text) return E_INVALIDARG;
    if (m_invalid) return D3DERR_INVALIDCALL;
    const int n = count < 0 ? static_cast<int>(quillet::WcsLen(text)) : count;
    m_font->SetFontIndex(static_cast<int>(m_attr.dwFontIndex));
    if (m_attr.dwFormat & kGfxTextPixelAligned)
    {
        x = std::round(x);
        y = std::round(y);
    }
    if (m_attr.dwFormat & kGfxTextOneLine) return DrawLine(text, n, x, y);
    const float step = static_cast<float>(m_font->GetFontHeight() + m_lineSpacing) * m_attr.fScaleY;
    HRESULT hr = S_OK;
    int start = 0;
    for (int i = 0; i <= n; ++i)
    {
        if (i < n && text[i] != u'\n') continue;
        int end = i;
        if (end > start && text[end - 1] == u'\r') --end;
        hr = DrawLine(text + start, end - start, x, y);
        if (FAILED(hr)) return hr;
        y += step;
        start = i + 1;
    }
    return hr;
}
