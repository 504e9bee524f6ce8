// The drawing side of CFontRender: layout, markup, cached texts, batches and measuring.

#include <cmath>
#include <cstring>

#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "ui/render/DynamicVertexBufferForFont.h"
#include "ui/render/FontRender.h"
#include "vantor/GfxTextDeviceBase.h"
#include "vantor/Vantor.h"

bool CTextRenderAttrib::IsSame(const CTextRenderAttrib& o) const
{
    if (m_dwFlags != o.m_dwFlags) return false;
    if ((m_dwFlags & (kTextClip | kTextWrap)) &&
        (m_rcRect.left != o.m_rcRect.left || m_rcRect.top != o.m_rcRect.top || m_rcRect.right != o.m_rcRect.right ||
         m_rcRect.bottom != o.m_rcRect.bottom))
        return false;
    if ((m_dwFlags & kTextEffect) && (m_byEffect != o.m_byEffect || m_dwEffectColor != o.m_dwEffectColor)) return false;
    return true;
}

namespace
{
enum class EFontMark
{
    None,
    Skip,
    SysColor,
    RGBColor,
    Space,
    LinkStart,
    LinkEnd,
};

struct SFontMark
{
    EFontMark kind = EFontMark::None;
    int len = 0;
    int value = 0;  // colour index, link id
    DWORD color = 0;
    int width = 0, height = 0, gfx = 0;
};

bool FontDigits(const char16_t* t, int from, int count, int n)
{
    if (from + count > n) return false;
    for (int i = from; i < from + count; ++i)
        if (t[i] < u'0' || t[i] > u'9') return false;
    return true;
}

int FontNumber(const char16_t* t, int from, int count)
{
    int v = 0;
    for (int i = from; i < from + count; ++i) v = v * 10 + (t[i] - u'0');
    return v;
}

// The markup code at i, if any.
bool ParseFontMark(const char16_t* t, int i, int n, SFontMark& m)
{
    m = SFontMark();
    if (t[i] != u'&' || i + 1 >= n) return false;
    switch (t[i + 1])
    {
        case u'&':
            m.kind = EFontMark::Skip;
            m.len = 2;
            return true;
        case u'0':
            if (!FontDigits(t, i + 2, 2, n)) return false;
            m.kind = EFontMark::Skip;
            m.len = 4;
            return true;
        case u'1':
            if (!FontDigits(t, i + 2, 2, n)) return false;
            m.kind = EFontMark::SysColor;
            m.len = 4;
            m.value = FontNumber(t, i + 2, 2);
            return true;
        case u'2':
            if (!FontDigits(t, i + 2, 9, n)) return false;
            m.kind = EFontMark::RGBColor;
            m.len = 11;
            m.color = 0xFF000000u + static_cast<DWORD>(FontNumber(t, i + 2, 3) % 256) * 65536u +
                      static_cast<DWORD>(FontNumber(t, i + 5, 3) % 256) * 256u +
                      static_cast<DWORD>(FontNumber(t, i + 8, 3) % 256);
            return true;
        case u'5':
            if (!FontDigits(t, i + 2, 9, n)) return false;
            m.kind = EFontMark::Skip;
            m.len = 11;
            return true;
        case u'3':
            if (!FontDigits(t, i + 2, 10, n)) return false;
            m.kind = EFontMark::Space;
            m.len = 12;
            m.width = FontNumber(t, i + 2, 3);
            m.height = FontNumber(t, i + 5, 3);
            m.gfx = FontNumber(t, i + 8, 4);
            return true;
        case u'<':
            if (!FontDigits(t, i + 2, 4, n)) return false;
            m.kind = EFontMark::LinkStart;
            m.len = 6;
            m.value = FontNumber(t, i + 2, 4);
            return true;
        case u'>':
            m.kind = EFontMark::LinkEnd;
            m.len = 2;
            return true;
        default:
            return false;
    }
}

int FontTextLength(const char16_t* t)
{
    int n = 0;
    while (t[n] && n <= kFontMaxTextLength) ++n;
    return n;
}

// The states every text draw sets, restored when the object goes.
struct SFontDrawStates
{
    SFontDrawStates(DWORD alphaRef, DWORD flags, int batch)
        : blend(D3DRS_ALPHABLENDENABLE, TRUE),
          src(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA),
          dst(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA),
          test(D3DRS_ALPHATESTENABLE, TRUE),
          func(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL),
          ref(D3DRS_ALPHAREF, alphaRef),
          fill(D3DRS_FILLMODE, D3DFILL_SOLID),
          cull(D3DRS_CULLMODE, D3DCULL_CCW),
          stencil(D3DRS_STENCILENABLE, FALSE),
          clipping(D3DRS_CLIPPING, TRUE),
          planes(D3DRS_CLIPPLANEENABLE, 0),
          vblend(D3DRS_VERTEXBLEND, 0),
          iblend(D3DRS_INDEXEDVERTEXBLENDENABLE, FALSE),
          fog(D3DRS_FOGENABLE, FALSE),
          zenable(D3DRS_ZENABLE, (flags & kTextDepthTest) ? TRUE : FALSE),
          zwrite(D3DRS_ZWRITEENABLE, (flags & kTextDepthWrite) ? TRUE : FALSE),
          cop(0, D3DTSS_COLOROP, batch ? D3DTOP_SELECTARG2 : D3DTOP_BLENDDIFFUSEALPHA),
          ca1(0, D3DTSS_COLORARG1, batch ? D3DTA_TEXTURE : D3DTA_DIFFUSE),
          ca2(0, D3DTSS_COLORARG2, batch ? D3DTA_DIFFUSE : D3DTA_TFACTOR),
          aop(0, D3DTSS_ALPHAOP, batch ? D3DTOP_SELECTARG1 : D3DTOP_MODULATE),
          aa1(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE),
          aa2(0, D3DTSS_ALPHAARG2, batch ? D3DTA_DIFFUSE : D3DTA_TFACTOR),
          minf(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR),
          magf(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR),
          mipf(0, D3DTSS_MIPFILTER, D3DTEXF_NONE),
          tci(0, D3DTSS_TEXCOORDINDEX, 0),
          ttf(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE),
          c1(1, D3DTSS_COLOROP, D3DTOP_DISABLE),
          a1(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE)
    {
    }
    CRenderStateMng blend, src, dst, test, func, ref, fill, cull, stencil, clipping, planes, vblend, iblend, fog,
        zenable, zwrite;
    CTextureStageStateMng cop, ca1, ca2, aop, aa1, aa2, minf, magf, mipf, tci, ttf, c1, a1;
};

// Glyph pointers of one layout, one per character index (shared: main thread only).
CCharacterCacheAttrib* g_FontGlyphs[kFontMaxTextLength + 1];
CCharacterCacheAttrib* g_FontShadows[kFontMaxTextLength + 1];

void PutFontQuad(SUIPicVertex* v, float l, float t, float r, float b, float z, DWORD color,
                 const CCharacterCacheAttrib& g)
{
    v[0] = SUIPicVertex{l, b, z, 1.0f, color, g.fLeftU, g.fBottomV};
    v[1] = SUIPicVertex{l, t, z, 1.0f, color, g.fLeftU, g.fTopV};
    v[2] = SUIPicVertex{r, t, z, 1.0f, color, g.fRightU, g.fTopV};
    v[3] = SUIPicVertex{r, b, z, 1.0f, color, g.fRightU, g.fBottomV};
}
}  // namespace

int CFontRender::GetControlCharLength(const char16_t* text)
{
    if (!text || text[0] != u'&') return 0;
    if (text[1] == u'&') return 1;
    int n = 0;
    while (n < 11 && text[n]) ++n;
    if (text[1] == u'2') return FontDigits(text, 2, 9, n) ? 11 : 0;
    if (text[1] >= u'0' && text[1] <= u'9' && FontDigits(text, 2, 2, n)) return 4;
    return 0;
}

int CFontRender::GetLinkAttrib(uint32_t id, CHyperlinkRenderAttrib& out)
{
    out = m_DefLinkAttrib;
    if (m_pLinkMsg)
    {
        CHyperlinkRenderAttrib a = m_DefLinkAttrib;
        if (m_pLinkMsg->GetRenderAttrib(id, a))
        {
            out = a;
            return 1;
        }
    }
    return 0;
}

int CFontRender::DrawTextA(const char16_t* text, int x, int y, DWORD color, CTextRenderAttrib* attrib)
{
    if (!m_hRenderFont || !text) return E_FAIL;
    const CTextRenderAttrib a = attrib ? *attrib : m_CurAttrib;
    for (auto it = m_TextCache.begin(); it != m_TextCache.end(); ++it)
    {
        CFontVertexBufferCache* c = *it;
        if (c->strText != text || !c->Attrib.IsSame(a)) continue;
        c->wFrame = m_wFrame;
        RenderText(c, x, y, color, &a);
        if (it != m_TextCache.begin()) m_TextCache.splice(m_TextCache.begin(), m_TextCache, it);
        return 1;
    }
    const int n = FontTextLength(text);
    if (n > kFontMaxTextLength) return 0;
    CFontVertexBufferCache* cached = m_TextPool.QueryObject();
    if (!cached) return 0;
    cached->Reset();
    cached->strText.assign(text, static_cast<size_t>(n));
    cached->wFrame = m_wFrame;
    cached->Attrib = a;
    m_TextCache.push_front(cached);
    const bool markup = (a.m_dwFlags & kTextMarkup) != 0;
    const bool outline = a.IsOutline();
    const bool wrap = (a.m_dwFlags & kTextWrap) != 0;
    std::vector<int> need(static_cast<size_t>(m_nPageCount), 0);

    // First pass: glyphs and their references.
    std::vector<WORD> underline{0};
    cached->LinkStyles.push_back(0);
    bool inLink = false;
    SFontMark mark;
    for (int i = 0; i < n; ++i)
    {
        g_FontGlyphs[i] = g_FontShadows[i] = nullptr;
        const char16_t ch = text[i];
        if (ch == u'\n') continue;
        if (markup && ParseFontMark(text, i, n, mark))
        {
            if (mark.kind == EFontMark::LinkStart && !inLink)
            {
                CHyperlinkRenderAttrib la;
                GetLinkAttrib(static_cast<uint32_t>(mark.value), la);
                const WORD u = la.m_bNoUnderline ? 0 : 1;
                underline.push_back(u);
                cached->LinkStyles.push_back(u);
                if (u) SelectObject(m_hRenderDC, m_hUnderlineFont);
                inLink = true;
            }
            else if (mark.kind == EFontMark::LinkEnd && inLink)
            {
                if (underline.back()) SelectObject(m_hRenderDC, m_hRenderFont);
                if (underline.size() > 1) underline.pop_back();
                cached->LinkStyles.push_back(underline.back());
                inLink = false;
            }
            for (int k = 1; k < mark.len; ++k) g_FontGlyphs[i + k] = g_FontShadows[i + k] = nullptr;
            i += mark.len - 1;
            continue;
        }
        const WORD u = underline.back();
        CCharacterCacheAttrib* g = nullptr;
        CCharacterCacheAttrib* s = nullptr;
        if (!outline)
        {
            g = GetCharacterCache(ch, u);
            if (!g) g = CacheCharacter(&ch, u);
            s = g;
        }
        else
        {
            g = GetCharacterCache(ch, static_cast<WORD>(0x3200 | u));
            s = GetCharacterCache(ch, static_cast<WORD>(u << 8 | kFontStyleOutline));
            if (!g || !s) g = CacheCharacterAndShadow(&ch, u, kFontStyleOutline, s);
            if (!s) g = nullptr;
        }
        if (!g) continue;
        AddRef(g);
        if (outline) AddRef(s);
        g_FontGlyphs[i] = g;
        g_FontShadows[i] = s;
        if (need.size() < static_cast<size_t>(m_nPageCount)) need.resize(static_cast<size_t>(m_nPageCount), 0);
        need[g->byPage] += 2;
        need[s->byPage] += 2;
    }
    SelectObject(m_hRenderDC, m_hRenderFont);

    // Arrays of exactly the size needed, unless the old ones are close to it.
    int pages = 0;
    for (size_t p = 0; p < need.size(); ++p)
        if (need[p]) pages = static_cast<int>(p) + 1;
    cached->nPageCount = pages;
    cached->Vertices.resize(static_cast<size_t>(pages), nullptr);
    cached->Capacity.resize(static_cast<size_t>(pages), 0);
    cached->Triangles.assign(static_cast<size_t>(pages), 0);
    for (int p = 0; p < pages; ++p)
    {
        const int tri = need[static_cast<size_t>(p)];
        if (cached->Capacity[p] < tri || cached->Capacity[p] > 2 * tri)
        {
            delete[] cached->Vertices[p];
            cached->Vertices[p] = tri ? new SUIPicVertex[static_cast<size_t>(tri) * 2]() : nullptr;
            cached->Capacity[p] = static_cast<WORD>(tri);
        }
    }

    // Second pass: vertices.
    std::vector<int> filled(static_cast<size_t>(pages), 0);  // vertices written per page
    std::vector<int> lineStart(static_cast<size_t>(pages), 0);
    int penX = x, penY = y, lineH = m_nLineHeight, lineW = 0, widest = 0, lookahead = 0;
    std::vector<DWORD> colors{color & 0x00FFFFFFu};
    const DWORD effect = a.m_dwEffectColor | 0xFF000000u;
    const float off = outline ? 0.0f : 1.0f;
    const float z = a.m_fDepth;
    inLink = false;
    auto bottomAlign = [&]
    {
        const int diff = lineH - m_nLineHeight;
        if (diff == 0) return;
        for (int p = 0; p < pages; ++p)
            for (int v = lineStart[p]; v < filled[p]; ++v) cached->Vertices[p][v].y += static_cast<float>(diff);
    };
    auto newLine = [&]
    {
        bottomAlign();
        if (lineW > widest) widest = lineW;
        penX = x;
        penY += lineH + a.m_nLineSpacing;
        lineW = 0;
        lineH = m_nLineHeight;
        lineStart = filled;
    };
    auto measureOf = [&](char16_t c)
    {
        if (const CCharacterCacheAttrib* g = GetCharacterCache(c, 0)) return static_cast<int>(g->byMeasureWidth);
        SIZE sz{};
        GetTextExtentPoint32W(m_hMeasureDC, &c, 1, &sz);
        return static_cast<int>(sz.cx);
    };
    for (int i = 0; i < n; ++i)
    {
        const char16_t ch = text[i];
        if (ch == u'\n')
        {
            if (wrap) newLine();
            continue;
        }
        if (markup && ParseFontMark(text, i, n, mark))
        {
            switch (mark.kind)
            {
                case EFontMark::SysColor:
                    if (mark.value <= 15)
                        colors.push_back(Vantor_GetCharColorByIndex(mark.value) | 0xFF000000u);
                    else if (mark.value == 99 && colors.size() > 1)
                        colors.pop_back();
                    break;
                case EFontMark::RGBColor:
                    colors.push_back(mark.color);
                    break;
                case EFontMark::Space:
                    if (wrap && penX + mark.width > a.m_rcRect.right && penX > x) newLine();
                    penX += mark.width;
                    lineW += mark.width;
                    if (mark.height > lineH) lineH = mark.height;
                    break;
                case EFontMark::LinkStart:
                    if (!inLink)
                    {
                        CHyperlinkRenderAttrib la;
                        GetLinkAttrib(static_cast<uint32_t>(mark.value), la);
                        colors.push_back(la.m_dwColor | 0xFF000000u);
                        inLink = true;
                    }
                    break;
                case EFontMark::LinkEnd:
                    if (inLink)
                    {
                        if (colors.size() > 1) colors.pop_back();
                        inLink = false;
                    }
                    break;
                default:
                    break;
            }
            i += mark.len - 1;
            continue;
        }
        if (wrap && lookahead == 0)
        {
            int sum = 0, count = 0;
            for (int j = i; j < n; ++j)
            {
                const char16_t c = text[j];
                if (c == u'\n' || c >= 0x80) break;
                if (markup && c == u'&' && j + 1 < n && text[j + 1] == u'3' && FontDigits(text, j + 2, 10, n)) break;
                sum += measureOf(c);
                ++count;
                if (c == u' ') break;
            }
            const bool breakable = i > 0 && (text[i - 1] == u' ' || text[i - 1] >= 0x80);
            if (penX + sum > a.m_rcRect.right && breakable && count < 40 && penX > x) newLine();
            lookahead = count;
        }
        if (lookahead > 0) --lookahead;
        CCharacterCacheAttrib* g = g_FontGlyphs[i];
        CCharacterCacheAttrib* s = g_FontShadows[i];
        if (!g || !s) continue;
        const int mw = g->byMeasureWidth, mh = g->byMeasureHeight;
        if (wrap && penX + mw > a.m_rcRect.right && penX > x) newLine();
        const float l = static_cast<float>(penX) - 0.5f, t = static_cast<float>(penY) - 0.5f;
        SUIPicVertex* sv = cached->Vertices[s->byPage] + filled[s->byPage];
        PutFontQuad(sv, l + off, t + off, l + off + static_cast<float>(mw), t + off + static_cast<float>(mh), z, effect,
                    *s);
        filled[s->byPage] += 4;
        SUIPicVertex* cv = cached->Vertices[g->byPage] + filled[g->byPage];
        PutFontQuad(cv, l, t, l + static_cast<float>(mw), t + static_cast<float>(mh), z, colors.back(), *g);
        filled[g->byPage] += 4;
        penX += mw;
        lineW += mw;
    }
    bottomAlign();
    if (lineW > widest) widest = lineW;
    for (int p = 0; p < pages; ++p) cached->Triangles[p] = static_cast<WORD>(filled[p] / 2);
    cached->wWidth = static_cast<WORD>(widest);
    cached->wHeight = static_cast<WORD>(lineH + penY - y);
    cached->nX = x;
    cached->nY = y;
    RenderText(cached, x, y, color, &a);
    return 1;
}

void CFontRender::ReleaseCharacterRef(CFontVertexBufferCache* cached)
{
    const std::u16string& t = cached->strText;
    const int n = static_cast<int>(t.size());
    const bool markup = (cached->Attrib.m_dwFlags & kTextMarkup) != 0;
    const bool outline = cached->Attrib.IsOutline();
    size_t style = 0;
    auto styleAt = [&](size_t k) -> WORD { return k < cached->LinkStyles.size() ? cached->LinkStyles[k] : 0; };
    bool inLink = false;
    SFontMark mark;
    for (int i = 0; i < n; ++i)
    {
        const char16_t ch = t[static_cast<size_t>(i)];
        if (ch == u'\n') continue;
        if (markup && ParseFontMark(t.c_str(), i, n, mark))
        {
            if ((mark.kind == EFontMark::LinkStart && !inLink) || (mark.kind == EFontMark::LinkEnd && inLink))
            {
                ++style;
                inLink = !inLink;
            }
            i += mark.len - 1;
            continue;
        }
        const WORD u = styleAt(style);
        if (!outline)
            Unref(GetCharacterCache(ch, u));
        else
        {
            Unref(GetCharacterCache(ch, static_cast<WORD>(0x3200 | u)));
            Unref(GetCharacterCache(ch, static_cast<WORD>(u << 8 | kFontStyleOutline)));
        }
    }
}

void CFontRender::DrawPages(CFontVertexBufferCache* cached, DWORD color, const CTextRenderAttrib& attrib)
{
    (void)attrib;
    const DWORD flags = cached->Attrib.m_dwFlags;
    SFontDrawStates states(1, (flags & kTextDepthTest) && (flags & kTextDepthWrite) ? flags : 0, 0);
    CRenderStateMng factor(D3DRS_TEXTUREFACTOR, color);
    for (int p = 0; p < cached->nPageCount && p < m_nPageCount; ++p)
    {
        if (!cached->Triangles[p]) continue;
        m_pDevice->SetTexture(0, m_Pages[p]->pTexture);
        m_PageVB[p]->RenderVertex(reinterpret_cast<const unsigned char*>(cached->Vertices[p]),
                                  cached->Triangles[p] * 2u * sizeof(SUIPicVertex), cached->Triangles[p]);
    }
}

int CFontRender::RenderText(CFontVertexBufferCache* cached, int x, int y, DWORD color, const CTextRenderAttrib* attrib)
{
    if (!m_pDevice) return 1;
    const CTextRenderAttrib& a = attrib ? *attrib : m_CurAttrib;
    const bool batched = m_bBatch && (color >> 24) == 0xFF;
    bool scissor = false;
    if (cached->Attrib.m_dwFlags & kTextClip)
    {
        const RECT& r = a.m_rcRect;
        const int right = x + cached->wWidth, bottom = y + cached->wHeight;
        if (right <= r.left || x >= r.right || bottom <= r.top || y >= r.bottom) return 1;
        scissor = !(x >= r.left && y >= r.top && right <= r.right && bottom <= r.bottom);
    }
    if (x != cached->nX || y != cached->nY)
    {
        const float dx = static_cast<float>(x - cached->nX), dy = static_cast<float>(y - cached->nY);
        for (int p = 0; p < cached->nPageCount; ++p)
            for (int v = 0; v < cached->Triangles[p] * 2; ++v)
            {
                cached->Vertices[p][v].x += dx;
                cached->Vertices[p][v].y += dy;
            }
        cached->nX = x;
        cached->nY = y;
    }
    if ((a.m_dwFlags & (kTextDepthTest | kTextDepthWrite)) && std::fabs(a.m_fDepth - cached->Attrib.m_fDepth) > 1e-8f)
    {
        const float dz = a.m_fDepth - cached->Attrib.m_fDepth;
        for (int p = 0; p < cached->nPageCount; ++p)
            for (int v = 0; v < cached->Triangles[p] * 2; ++v) cached->Vertices[p][v].z += dz;
        cached->Attrib.m_fDepth = a.m_fDepth;
    }
    if (batched)
    {
        for (int p = 0; p < cached->nPageCount; ++p)
            for (int v = 0; v < cached->Triangles[p] * 2; ++v)
            {
                DWORD& c = cached->Vertices[p][v].dwColor;
                if ((c >> 24) == 0) c = color & 0x00FFFFFFu;
            }
        for (int p = 0; p < cached->nPageCount && p < m_nPageCount; ++p)
        {
            if (!cached->Triangles[p]) continue;
            const unsigned bytes = cached->Triangles[p] * 2u * sizeof(SUIPicVertex);
            const auto* data = reinterpret_cast<const unsigned char*>(cached->Vertices[p]);
            if (m_PageVB[p]->IsRealNeedToRenderVertex(bytes))
            {
                RECT saved{};
                const bool clip = (m_CurAttrib.m_dwFlags & kTextClip) && GetScissorRect(saved);
                if (clip) SetScissorRect(m_CurAttrib.m_rcRect);
                {
                    SFontDrawStates states(1, m_CurAttrib.m_dwFlags, 1);
                    m_pDevice->SetTexture(0, m_Pages[p]->pTexture);
                    m_PageVB[p]->BatchRenderVertex(data, bytes, cached->Triangles[p]);
                }
                if (clip) SetScissorRect(saved);
            }
            else
                m_PageVB[p]->BatchRenderVertex(data, bytes, cached->Triangles[p]);
        }
        return 1;
    }
    RECT saved{};
    if (scissor && GetScissorRect(saved))
        SetScissorRect(a.m_rcRect);
    else
        scissor = false;
    DrawPages(cached, color, a);
    if (scissor) SetScissorRect(saved);
    return 1;
}

void CFontRender::FlushBatch(DWORD alphaRef)
{
    bool any = false;
    for (int p = 0; p < m_nPageCount; ++p) any = any || m_PageVB[p]->IsRealNeedToRenderVertex(0);
    if (!any || !m_pDevice)
    {
        for (CDynamicVertexBufferForFont* vb : m_PageVB) vb->EndBatchRender();
        return;
    }
    RECT saved{};
    const bool clip = (m_CurAttrib.m_dwFlags & kTextClip) && GetScissorRect(saved);
    if (clip) SetScissorRect(m_CurAttrib.m_rcRect);
    {
        SFontDrawStates states(alphaRef, m_CurAttrib.m_dwFlags, 1);
        for (int p = 0; p < m_nPageCount; ++p)
        {
            if (m_PageVB[p]->IsRealNeedToRenderVertex(0)) m_pDevice->SetTexture(0, m_Pages[p]->pTexture);
            m_PageVB[p]->EndBatchRender();
        }
    }
    if (clip) SetScissorRect(saved);
}

int CFontRender::BeginBatchRender(CTextRenderAttrib* attrib)
{
    if (!m_AttribStack.empty())
    {
        // The nested batch starts from what the outer one collected: drawn without depth.
        const DWORD flags = m_CurAttrib.m_dwFlags;
        m_CurAttrib.m_dwFlags &= ~(kTextDepthTest | kTextDepthWrite);
        FlushBatch(8);
        m_CurAttrib.m_dwFlags = flags;
    }
    m_bBatch = 1;
    m_CurAttrib = attrib ? *attrib : m_BatchDefAttrib;
    m_AttribStack.push_back(m_CurAttrib);
    for (CDynamicVertexBufferForFont* vb : m_PageVB) vb->BeginBatchRender();
    return 1;
}

int CFontRender::EndBatchRender()
{
    if (m_AttribStack.empty())
    {
        m_bBatch = 0;
        return 0;
    }
    FlushBatch(8);
    m_AttribStack.pop_back();
    if (!m_AttribStack.empty())
    {
        m_CurAttrib = m_AttribStack.back();
        for (CDynamicVertexBufferForFont* vb : m_PageVB) vb->BeginBatchRender();
        m_bBatch = 1;
    }
    else
        m_bBatch = 0;
    return 1;
}

// --- measuring ---

int CFontRender::GetTextInfo(const char16_t* text, const CTextRenderAttrib* attrib, int* lines,
                             std::list<SGfxTextHyperlinkInfo>* links, std::list<SGfxTextSpaceInfo>* spaces, SIZE* size)
{
    if (lines) *lines = 0;
    if (links) links->clear();
    if (spaces) spaces->clear();
    if (!m_hRenderFont || !text) return 0;
    const CTextRenderAttrib a = attrib ? *attrib : m_CurAttrib;
    int n = 0;
    while (text[n]) ++n;
    if (n == 0) return 1;
    const bool markup = (a.m_dwFlags & kTextMarkup) != 0;
    const bool wrap = (a.m_dwFlags & kTextWrap) != 0;
    const int x = a.m_rcRect.left;
    int count = 1;
    int penX = x, penY = a.m_rcRect.top, lineH = m_nLineHeight, lineW = 0, widest = 0, lookahead = 0;
    bool inLink = false;
    SGfxTextHyperlinkInfo run{};
    int runFirst = 0;
    std::list<SGfxTextHyperlinkInfo> lineRuns;  // closed runs of the current line
    auto closeRun = [&](int index)
    {
        run.right = penX;
        run.dwRange = static_cast<uint32_t>(runFirst & 0xFFFF) | static_cast<uint32_t>((index - runFirst) & 0xFFFF)
                                                                     << 16;
        lineRuns.push_back(run);
    };
    auto endLine = [&]
    {
        const int diff = lineH - m_nLineHeight;
        for (SGfxTextHyperlinkInfo& r : lineRuns)
        {
            r.top += diff;
            r.bottom += diff;
        }
        if (links) links->splice(links->end(), lineRuns);
        lineRuns.clear();
    };
    auto newLine = [&](int index)
    {
        if (inLink) closeRun(index);
        endLine();
        if (lineW > widest) widest = lineW;
        penX = x;
        penY += lineH + a.m_nLineSpacing;
        lineW = 0;
        lineH = m_nLineHeight;
        ++count;
        if (inLink)
        {
            runFirst = index;
            run.left = penX;
            run.top = penY;
            run.bottom = penY + lineH;
        }
    };
    auto advanceOf = [&](char16_t c)
    {
        if (const CCharacterCacheAttrib* g = GetCharacterCache(c, 0)) return static_cast<int>(g->byMeasureWidth);
        SIZE sz{};
        GetTextExtentPoint32W(m_hMeasureDC, &c, 1, &sz);
        return static_cast<int>(sz.cx);
    };
    SFontMark mark;
    for (int i = 0; i < n; ++i)
    {
        const char16_t ch = text[i];
        if (ch == u'\n')
        {
            if (wrap) newLine(i);
            continue;
        }
        if (markup && ParseFontMark(text, i, n, mark))
        {
            if (mark.kind == EFontMark::Space)
            {
                if (wrap && penX + mark.width > a.m_rcRect.right && penX > x) newLine(i);
                if (spaces)
                    spaces->push_back(SGfxTextSpaceInfo{penX, penY, penX + mark.width, penY + mark.height,
                                                        static_cast<uint32_t>(mark.gfx)});
                penX += mark.width;
                lineW += mark.width;
                if (mark.height > lineH) lineH = mark.height;
            }
            else if (mark.kind == EFontMark::LinkStart && !inLink)
            {
                inLink = true;
                runFirst = i + mark.len;
                run = SGfxTextHyperlinkInfo{penX, penY, 0, penY + lineH, static_cast<uint32_t>(mark.value), 0};
            }
            else if (mark.kind == EFontMark::LinkEnd && inLink)
            {
                closeRun(i);
                inLink = false;
            }
            i += mark.len - 1;
            continue;
        }
        const int w = advanceOf(ch);
        if (w <= 0) continue;
        if (wrap && lookahead == 0)
        {
            int sum = 0, words = 0;
            for (int j = i; j < n; ++j)
            {
                const char16_t c = text[j];
                if (c == u'\n' || c >= 0x80) break;
                if (markup && c == u'&' && j + 1 < n && text[j + 1] == u'3' && FontDigits(text, j + 2, 10, n)) break;
                sum += advanceOf(c);
                ++words;
                if (c == u' ') break;
            }
            const bool breakable = i > 0 && (text[i - 1] == u' ' || text[i - 1] >= 0x80);
            if (penX + sum > a.m_rcRect.right && breakable && words < 40 && penX > x) newLine(i);
            lookahead = words;
        }
        if (lookahead > 0) --lookahead;
        if (wrap && penX + w > a.m_rcRect.right && penX > x) newLine(i);
        penX += w;
        lineW += w;
    }
    if (inLink) closeRun(n);
    endLine();
    if (lineW > widest) widest = lineW;
    if (lines) *lines = count;
    if (size)
    {
        size->cx = widest;
        size->cy = static_cast<uint16_t>(lineH + penY - a.m_rcRect.top);
    }
    return 1;
}

int CFontRender::GetTextExtentPointA(const char16_t* text, int count, int raw, SIZE* size)
{
    if (!text || !size) return 0;
    if (raw)
    {
        if (!m_hMeasureDC) return 0;
        if (count < 0)
        {
            count = 0;
            while (text[count]) ++count;
        }
        return GetTextExtentPoint32W(m_hMeasureDC, text, count, size) ? 1 : 0;
    }
    CTextRenderAttrib def;
    return GetTextInfo(text, &def, nullptr, nullptr, nullptr, size);
}
