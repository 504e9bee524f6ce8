#include "ui/render/FontRender.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "d3d8/D3DXTex.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "ui/render/DynamicVertexBufferForFont.h"
#include "vantor/Vantor.h"

namespace
{
constexpr unsigned kFontPageVBBytes = 0x1C000;  // 4096 vertices
constexpr char16_t kLineHeightChar = u'\u5F20';
}  // namespace

void CFontVertexBufferCache::FreeArrays()
{
    for (SUIPicVertex* v : Vertices) delete[] v;
    Vertices.clear();
    Capacity.clear();
    Triangles.clear();
}

void CFontVertexBufferCache::Reset()
{
    FreeArrays();
    strText.clear();
    nPageCount = 0;
    wFrame = 0;
    nX = nY = 0;
    wWidth = wHeight = 0;
    Attrib = CTextRenderAttrib();
    LinkStyles.clear();
}

CFontRender::CFontRender()
{
    m_CurAttrib = CTextRenderAttrib();
    m_BatchDefAttrib = CTextRenderAttrib();
}

CFontRender::~CFontRender()
{
    Clean();
}

HFONT CFontRender::MakeFont(int size, int underline, const char* face, DWORD quality)
{
    const int dpi = static_cast<int>(static_cast<float>(GetDeviceCaps(m_hRenderDC, LOGPIXELSY)) * m_fTexScale);
    const int height = -MulDiv(size, dpi, 72);
    return CreateFontA(height, 0, 0, 0, (m_dwStyle & 1) ? FW_BOLD : FW_NORMAL, (m_dwStyle & 2) ? 1 : 0,
                       underline ? 1 : 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality,
                       VARIABLE_PITCH, face);
}

int CFontRender::Init(IDirect3DDevice8* device, const char* faceName, int measureSize, int renderSize,
                      const char* fontFile, DWORD style, int textureSize)
{
    if (measureSize == 0 || measureSize > 512 || textureSize < 64 || textureSize > 1024) return 0;
    if (measureSize > 30) measureSize = 14;
    if (measureSize < 8) measureSize = 10;
    if (renderSize > 30 || renderSize < 9) renderSize = 14;
    Clean();
    m_nMeasureSize = measureSize;
    m_nRenderSize = renderSize;

    m_pDevice = device;
    CRenderStateMng::m_pd3dDevice = device;
    CTextureStageStateMng::m_pd3dDevice = device;
    m_dwStyle = style;
    m_strFaceName = faceName ? faceName : "";
    if (fontFile)
    {
        m_strFontFile = fontFile;
        AddFontResourceA(fontFile);
    }

    m_nTexWidth = m_nTexHeight = textureSize;
    m_fTexScale = 1.0f;
    D3DCAPS8 caps{};
    if (device && SUCCEEDED(device->GetDeviceCaps(&caps)) && caps.MaxTextureWidth > 0 &&
        caps.MaxTextureWidth < static_cast<DWORD>(textureSize))
    {
        m_nTexWidth = m_nTexHeight = static_cast<int>(caps.MaxTextureWidth);
        m_fTexScale = static_cast<float>(caps.MaxTextureWidth) / static_cast<float>(textureSize);
    }

    m_nBitmapSide = renderSize * 2 < m_nTexWidth ? renderSize * 2 : m_nTexWidth;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = m_nBitmapSide;
    info.bmiHeader.biHeight = -m_nBitmapSide;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    m_hRenderDC = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_hRenderBitmap = m_hRenderDC ? CreateDIBSection(m_hRenderDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (!m_hRenderBitmap)
    {
        Clean();
        return 0;
    }
    m_pBits = static_cast<uint32_t*>(bits);
    SetMapMode(m_hRenderDC, MM_TEXT);

    const char* face = m_strFaceName.c_str();
    m_hRenderFont = MakeFont(renderSize, 0, face, ANTIALIASED_QUALITY);
    for (const char* fallback : {"华文新魏", "Fixedsys"})
    {
        if (m_hRenderFont) break;
        m_hRenderFont = MakeFont(renderSize, 0, fallback, DEFAULT_QUALITY);
        if (m_hRenderFont) face = fallback;
    }
    if (!m_hRenderFont)
    {
        Clean();
        return 0;
    }
    m_strFaceName = face;
    m_hUnderlineFont = MakeFont(renderSize, 1, m_strFaceName.c_str(), ANTIALIASED_QUALITY);
    if (!m_hUnderlineFont)
    {
        Clean();
        return 0;
    }
    SelectObject(m_hRenderDC, m_hRenderBitmap);
    SelectObject(m_hRenderDC, m_hRenderFont);
    SetTextColor(m_hRenderDC, 0xFFFFFF);
    SetBkColor(m_hRenderDC, 0);
    SetTextAlign(m_hRenderDC, TA_LEFT | TA_TOP);

    m_hMeasureDC = CreateCompatibleDC(nullptr);
    void* measureBits = nullptr;
    m_hMeasureBitmap =
        m_hMeasureDC ? CreateDIBSection(m_hMeasureDC, &info, DIB_RGB_COLORS, &measureBits, nullptr, 0) : nullptr;
    m_hMeasureFont = m_hMeasureBitmap ? MakeFont(measureSize, 0, m_strFaceName.c_str(), ANTIALIASED_QUALITY) : nullptr;
    if (!m_hMeasureFont)
    {
        Clean();
        return 0;
    }
    SetMapMode(m_hMeasureDC, MM_TEXT);
    SelectObject(m_hMeasureDC, m_hMeasureBitmap);
    SelectObject(m_hMeasureDC, m_hMeasureFont);
    SetTextColor(m_hMeasureDC, 0xFFFFFF);
    SetBkColor(m_hMeasureDC, 0);
    SetTextAlign(m_hMeasureDC, TA_LEFT | TA_TOP);

    SIZE size{};
    GetTextExtentPoint32W(m_hMeasureDC, &kLineHeightChar, 1, &size);
    m_nLineHeight = size.cy;

    m_DefLinkAttrib.m_dwColor = 0xFF0000FFu;
    m_DefLinkAttrib.m_bNoUnderline = 0;
    if (!Resize(2)) return 0;
    return 1;
}

int CFontRender::Resize(int pages)
{
    if (pages == m_nPageCount) return 1;
    while (m_nPageCount > pages)
    {
        const int i = m_nPageCount - 1;
        if (m_Pages[i]->pTexture) m_Pages[i]->pTexture->Release();
        delete m_Pages[i];
        m_PageVB[i]->Release();
        delete m_PageVB[i];
        delete m_FreeLists[i];
        m_Pages.pop_back();
        m_PageVB.pop_back();
        m_FreeLists.pop_back();
        --m_nPageCount;
    }
    // The page number is one byte.
    if (pages > 256) return 0;
    while (m_nPageCount < pages)
    {
        SFontTexPage* page = new SFontTexPage{nullptr, m_nTexWidth, m_nTexHeight, 0, 0};
        if (!m_pDevice ||
            FAILED(m_pDevice->CreateTexture(static_cast<UINT>(m_nTexWidth), static_cast<UINT>(m_nTexHeight), 1, 0,
                                            D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &page->pTexture)))
        {
            delete page;
            Clean();
            return 0;
        }
        auto* vb = new CDynamicVertexBufferForFont(1);
        vb->Init(m_pDevice, kFontPageVBBytes, kUIPicVertexFvf, sizeof(SUIPicVertex));
        vb->OnResetDevice();
        m_Pages.push_back(page);
        m_PageVB.push_back(vb);
        m_FreeLists.push_back(new FontFreeList());
        ++m_nPageCount;
    }
    return 1;
}

void CFontRender::Clean()
{
    delete m_pLinkMsg;
    m_pLinkMsg = nullptr;
    if (!m_strFontFile.empty()) RemoveFontResourceA(m_strFontFile.c_str());
    m_strFontFile.clear();
    if (m_hRenderDC) DeleteDC(m_hRenderDC);
    if (m_hRenderBitmap) DeleteObject(m_hRenderBitmap);
    if (m_hRenderFont) DeleteObject(m_hRenderFont);
    if (m_hMeasureDC) DeleteDC(m_hMeasureDC);
    if (m_hMeasureBitmap) DeleteObject(m_hMeasureBitmap);
    if (m_hMeasureFont) DeleteObject(m_hMeasureFont);
    if (m_hUnderlineFont) DeleteObject(m_hUnderlineFont);
    m_hRenderDC = m_hMeasureDC = nullptr;
    m_hRenderBitmap = m_hMeasureBitmap = nullptr;
    m_hRenderFont = m_hMeasureFont = m_hUnderlineFont = nullptr;
    m_pBits = nullptr;
    for (CCharacterCacheAttrib* g : m_AllGlyphs) delete g;
    m_AllGlyphs.clear();
    m_Glyphs.clear();
    for (CFontVertexBufferCache* c : m_TextCache) m_TextPool.DeleteObject(c);
    m_TextCache.clear();
    m_TextPool.CleanUp();
    for (int i = 0; i < m_nPageCount; ++i)
    {
        if (m_Pages[i]->pTexture) m_Pages[i]->pTexture->Release();
        delete m_Pages[i];
        m_PageVB[i]->Release();
        delete m_PageVB[i];
        delete m_FreeLists[i];
    }
    m_Pages.clear();
    m_PageVB.clear();
    m_FreeLists.clear();
    m_nPageCount = 0;
    m_AttribStack.clear();
    m_bBatch = 0;
    // The state setters must not outlive the device they were given.
    if (m_pDevice && CRenderStateMng::m_pd3dDevice == m_pDevice) CRenderStateMng::m_pd3dDevice = nullptr;
    if (m_pDevice && CTextureStageStateMng::m_pd3dDevice == m_pDevice) CTextureStageStateMng::m_pd3dDevice = nullptr;
    m_pDevice = nullptr;
}

HRESULT CFontRender::FrameMove()
{
    if (!m_hRenderFont) return E_FAIL;
    if (!m_TextCache.empty())
    {
        int removed = 0;
        while (removed < 31 && m_TextCache.size() > 1)
        {
            CFontVertexBufferCache* last = m_TextCache.back();
            if (static_cast<WORD>(m_wFrame - last->wFrame) <= 3) break;
            ReleaseCharacterRef(last);
            m_TextCache.pop_back();
            last->Reset();
            m_TextPool.ReturnObject(last);
            ++removed;
        }
    }
    ++m_wFrame;
    if (m_wFrame == 0xFFFF) m_wFrame = 0;
    return S_OK;
}

HRESULT CFontRender::OnLostDevice()
{
    for (CDynamicVertexBufferForFont* vb : m_PageVB) vb->OnLostDevice();
    return S_OK;
}

HRESULT CFontRender::OnResetDevice()
{
    for (CDynamicVertexBufferForFont* vb : m_PageVB) vb->OnResetDevice();
    return S_OK;
}

void CFontRender::SaveFontTexture(const char* folder, const char* tag)
{
    if (!folder) return;
    for (int i = 0; i < m_nPageCount; ++i)
    {
        char name[600];
        std::snprintf(name, sizeof name, "%s\\FontTex_%s_%d.dds", folder, tag ? tag : "", i);
        D3DXSaveTextureToFileA(name, D3DXIFF_DDS, m_Pages[i]->pTexture, nullptr);
    }
}

size_t CFontRender::GetFreeCount(int page) const
{
    return page >= 0 && page < m_nPageCount ? m_FreeLists[page]->size() : 0;
}

const CCharacterCacheAttrib* CFontRender::FindGlyph(char16_t ch, WORD style) const
{
    auto it = m_Glyphs.find(DWORD{style} << 16 | ch);
    return it == m_Glyphs.end() ? nullptr : it->second;
}

const CFontVertexBufferCache* CFontRender::GetCachedText(int i) const
{
    for (const CFontVertexBufferCache* c : m_TextCache)
        if (i-- == 0) return c;
    return nullptr;
}

int CFontRender::SetScissorRect(const RECT& rect)
{
    if (!m_pDevice) return 0;
    const VANTOR_CONFIG* cfg = Vantor_GetCfg();
    const LONG sw = cfg ? Vantor_GetWinCxByRes(cfg->eResolution) : 0;
    const LONG sh = cfg ? Vantor_GetWinCyByRes(cfg->eResolution) : 0;
    RECT r = rect;
    if (r.left < 0) r.left = 0;
    if (r.top < 0) r.top = 0;
    if (sw > 0 && r.right > sw) r.right = sw;
    if (sh > 0 && r.bottom > sh) r.bottom = sh;
    if (r.left > sw && sw > 0) r.left = sw;
    if (r.top > sh && sh > 0) r.top = sh;
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    D3DVIEWPORT8 vp{static_cast<DWORD>(r.left),
                    static_cast<DWORD>(r.top),
                    static_cast<DWORD>(r.right - r.left),
                    static_cast<DWORD>(r.bottom - r.top),
                    0.0f,
                    1.0f};
    return SUCCEEDED(m_pDevice->SetViewport(&vp)) ? 1 : 0;
}

int CFontRender::GetScissorRect(RECT& rect)
{
    D3DVIEWPORT8 vp{};
    if (!m_pDevice || FAILED(m_pDevice->GetViewport(&vp))) return 0;
    rect = RECT{static_cast<LONG>(vp.X), static_cast<LONG>(vp.Y), static_cast<LONG>(vp.X + vp.Width),
                static_cast<LONG>(vp.Y + vp.Height)};
    return 1;
}

// --- the glyph cache ---

int CFontRender::Rasterise(char16_t ch, int& w, int& h)
{
    if (!m_hRenderDC || !m_pBits) return 0;
    SIZE size{};
    GetTextExtentPoint32W(m_hRenderDC, &ch, 1, &size);
    if (size.cx <= 0 || size.cy <= 0) return 0;
    // The glyph box never reaches past the bitmap nor past a byte.
    w = size.cx < m_nBitmapSide ? size.cx : m_nBitmapSide;
    h = size.cy < m_nBitmapSide ? size.cy : m_nBitmapSide;
    if (w > 255) w = 255;
    if (h > 255) h = 255;
    TextOutW(m_hRenderDC, 0, 0, &ch, 1);
    return 1;
}

int CFontRender::FitsOnPage(SFontTexPage& page, int w, int h, int& x, int& y, int markFull)
{
    if (page.IsFull()) return 0;
    x = page.nNextX;
    y = page.nNextY;
    if (x + w + 1 > page.nWidth)
    {
        x = 0;
        y = y + h + 1;
    }
    if (y + h + 1 > page.nHeight)
    {
        if (markFull)
        {
            page.nNextX = page.nWidth;
            page.nNextY = page.nHeight;
        }
        return 0;
    }
    return 1;
}

int CFontRender::PlaceOnPage(int pageIndex, int w, int h, WORD style, int& x, int& y)
{
    SFontTexPage& page = *m_Pages[pageIndex];
    if (!FitsOnPage(page, w, h, x, y, 1)) return 0;
    if (!Upload(pageIndex, x, y, w, h, style)) return 0;
    page.nNextX = x + w;
    page.nNextY = y;
    return 1;
}

int CFontRender::Upload(int pageIndex, int x, int y, int w, int h, WORD style)
{
    if (style != 0 && style != 1 && style != 50) return 1;
    if (w <= 0 || h <= 0) return 1;
    SFontTexPage& page = *m_Pages[pageIndex];
    if (x < 0 || y < 0 || x + w > page.nWidth || y + h > page.nHeight) return 0;
    D3DLOCKED_RECT locked{};
    if (FAILED(page.pTexture->LockRect(0, &locked, nullptr, 0)) || !locked.pBits) return 1;
    auto texel = [&](int px, int py) -> uint16_t&
    {
        return *reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.pBits) +
                                            static_cast<size_t>(y + py) * static_cast<size_t>(locked.Pitch) +
                                            static_cast<size_t>(x + px) * 2);
    };
    auto dib = [&](int px, int py) { return m_pBits[static_cast<size_t>(py) * m_nBitmapSide + px]; };
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) texel(px, py) = static_cast<uint16_t>((dib(px, py) & 0xFF) << 8 | 0x0FFF);
    if (style == 50)
    {
        static const int kOutlineSteps[8][2] = {{-1, 0}, {-2, 0}, {0, -1}, {0, -2}, {1, 0}, {2, 0}, {0, 1}, {0, 2}};
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
            {
                if (dib(px, py) == 0) continue;
                const uint16_t v = texel(px, py);
                for (const auto& s : kOutlineSteps)
                {
                    const int qx = px + s[0], qy = py + s[1];
                    if (qx < 0 || qy < 0 || qx >= w || qy >= h || dib(qx, qy) != 0) continue;
                    texel(qx, qy) = v;
                }
            }
    }
    page.pTexture->UnlockRect(0);
    return 1;
}

void CFontRender::SetUV(CCharacterCacheAttrib* g, int w, int h)
{
    const float pw = static_cast<float>(m_nTexWidth), ph = static_cast<float>(m_nTexHeight);
    g->fLeftU = static_cast<float>(g->wX) / pw;
    g->fTopV = static_cast<float>(g->wY) / ph;
    g->fRightU = static_cast<float>(g->wX + w) / pw;
    g->fBottomV = static_cast<float>(g->wY + h) / ph;
}

void CFontRender::FinishGlyph(CCharacterCacheAttrib* g, char16_t ch, WORD style, int w, int h)
{
    g->wChar = ch;
    g->wStyle = style;
    g->byWidth = static_cast<BYTE>(w);
    g->byHeight = static_cast<BYTE>(h);
    g->wRef = 0;
    SIZE m{};
    GetTextExtentPoint32W(m_hMeasureDC, &ch, 1, &m);
    g->byMeasureWidth = static_cast<BYTE>(m.cx < 0 ? 0 : (m.cx > 255 ? 255 : m.cx));
    g->byMeasureHeight = static_cast<BYTE>(m.cy < 0 ? 0 : (m.cy > 255 ? 255 : m.cy));
    m_Glyphs[g->Key()] = g;
}

void CFontRender::LeaveFreeList(CCharacterCacheAttrib* g)
{
    if (!g->bInFreeList) return;
    m_FreeLists[g->byPage]->erase(g->pos);
    g->bInFreeList = false;
}

CCharacterCacheAttrib* CFontRender::TakeFreeSlot(int page, int w, int prefer, const CCharacterCacheAttrib* except)
{
    FontFreeList& list = *m_FreeLists[page];
    for (int pass = 0; pass < 2; ++pass)
        for (CCharacterCacheAttrib* g : list)
        {
            if (g == except || g->byWidth < w) continue;
            if (pass == 0 && (prefer < 0 || g->IsOutlineKind() != (prefer == 1))) continue;
            return g;
        }
    return nullptr;
}

CCharacterCacheAttrib* CFontRender::GetCharacterCache(char16_t ch, WORD style)
{
    auto it = m_Glyphs.find(DWORD{style} << 16 | ch);
    return it == m_Glyphs.end() ? nullptr : it->second;
}

CCharacterCacheAttrib* CFontRender::CacheCharacter(const char16_t* pch, WORD style)
{
    if (!pch) return nullptr;
    const char16_t ch = *pch;
    int w = 0, h = 0;
    if (!Rasterise(ch, w, h)) return nullptr;
    if (FirstPageFull())
    {
        for (int p = 0; p < m_nPageCount; ++p)
        {
            CCharacterCacheAttrib* g = TakeFreeSlot(p, w, 0, nullptr);
            if (!g) continue;
            LeaveFreeList(g);
            m_Glyphs.erase(g->Key());
            Upload(p, g->wX, g->wY, w, h, style);
            SetUV(g, w, h);
            FinishGlyph(g, ch, style, w, h);
            return g;
        }
    }
    int page = -1, x = 0, y = 0;
    for (int p = 0; p < m_nPageCount && page < 0; ++p)
        if (FitsOnPage(*m_Pages[p], w, h, x, y, 1)) page = p;
    if (page < 0)
    {
        if (!Resize(m_nPageCount + 1)) return nullptr;
        page = m_nPageCount - 1;
    }
    if (!PlaceOnPage(page, w, h, style, x, y)) return nullptr;
    auto* g = new CCharacterCacheAttrib();
    m_AllGlyphs.push_back(g);
    g->byPage = static_cast<BYTE>(page);
    g->wX = static_cast<WORD>(x);
    g->wY = static_cast<WORD>(y);
    SetUV(g, w, h);
    FinishGlyph(g, ch, style, w, h);
    return g;
}

CCharacterCacheAttrib* CFontRender::CacheCharacterAndShadow(const char16_t* pch, WORD style, WORD outlineStyle,
                                                            CCharacterCacheAttrib*& outline)
{
    if (!pch) return nullptr;
    const char16_t ch = *pch;
    const WORD charKey = static_cast<WORD>(outlineStyle << 8 | style);
    const WORD outlineKey = static_cast<WORD>(style << 8 | outlineStyle);
    CCharacterCacheAttrib* part = GetCharacterCache(ch, charKey);
    outline = GetCharacterCache(ch, outlineKey);
    if (part && outline) return nullptr;
    int w = 0, h = 0;
    if (!Rasterise(ch, w, h)) return nullptr;

    auto fill = [&](CCharacterCacheAttrib* g, WORD key, WORD uploadStyle)
    {
        m_Glyphs.erase(g->Key());
        Upload(g->byPage, g->wX, g->wY, w, h, uploadStyle);
        SetUV(g, w, h);
        FinishGlyph(g, ch, key, w, h);
    };

    if (part || outline)
    {
        CCharacterCacheAttrib* existing = part ? part : outline;
        CCharacterCacheAttrib* found = TakeFreeSlot(existing->byPage, w, -1, existing);
        if (found)
        {
            LeaveFreeList(found);
            LeaveFreeList(existing);
            if (part)
            {
                fill(found, outlineKey, 50);
                outline = found;
            }
            else
            {
                fill(found, charKey, style);
                part = found;
            }
            return part;
        }
        // Orphan the existing part: it stays in its free list as a reusable slot.
        m_Glyphs.erase(existing->Key());
        existing->wChar = 0;
        existing->wStyle = 0;
        part = outline = nullptr;
    }

    if (FirstPageFull())
    {
        for (int p = 0; p < m_nPageCount; ++p)
            for (int pass = 0; pass < 2; ++pass)
            {
                CCharacterCacheAttrib* a = nullptr;
                CCharacterCacheAttrib* b = nullptr;
                for (CCharacterCacheAttrib* g : *m_FreeLists[p])
                {
                    if (g->byWidth < w || (pass == 0 && !g->IsOutlineKind())) continue;
                    if (!a)
                        a = g;
                    else if (!b)
                        b = g;
                }
                if (!a || !b) continue;
                LeaveFreeList(a);
                LeaveFreeList(b);
                fill(a, charKey, style);
                fill(b, outlineKey, 50);
                outline = b;
                return a;
            }
    }

    int page = -1;
    for (int p = 0; p < m_nPageCount && page < 0; ++p)
    {
        // Two slots side by side, or on the next shelf.
        SFontTexPage probe = *m_Pages[p];
        int x = 0, y = 0;
        if (!FitsOnPage(*m_Pages[p], w, h, x, y, 1)) continue;
        probe.nNextX = x + w;
        probe.nNextY = y;
        if (FitsOnPage(probe, w, h, x, y, 0)) page = p;
    }
    if (page < 0)
    {
        if (!Resize(m_nPageCount + 1)) return nullptr;
        page = m_nPageCount - 1;
    }
    CCharacterCacheAttrib* made[2] = {nullptr, nullptr};
    const WORD keys[2] = {charKey, outlineKey};
    const WORD uploads[2] = {style, 50};
    for (int i = 0; i < 2; ++i)
    {
        int x = 0, y = 0;
        if (!PlaceOnPage(page, w, h, uploads[i], x, y))
        {
            return nullptr;  // a part already made stays a record without key
        }
        made[i] = new CCharacterCacheAttrib();
        m_AllGlyphs.push_back(made[i]);
        made[i]->byPage = static_cast<BYTE>(page);
        made[i]->wX = static_cast<WORD>(x);
        made[i]->wY = static_cast<WORD>(y);
        SetUV(made[i], w, h);
    }
    for (int i = 0; i < 2; ++i) FinishGlyph(made[i], ch, keys[i], w, h);
    outline = made[1];
    return made[0];
}

void CFontRender::AddRef(CCharacterCacheAttrib* g)
{
    if (g->wRef == 0) LeaveFreeList(g);
    ++g->wRef;
}

void CFontRender::Unref(CCharacterCacheAttrib* g)
{
    if (!g || g->wRef == 0) return;
    if (--g->wRef == 0)
    {
        FontFreeList& list = *m_FreeLists[g->byPage];
        g->pos = list.insert(list.end(), g);
        g->bInFreeList = true;
    }
}
