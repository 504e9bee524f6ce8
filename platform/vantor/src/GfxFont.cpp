#include "vantor/GfxFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>

#include "brelix/WinIniFile.h"
#include "quillet/Convert.h"
#include "vantor/Vantor.h"
#include "vantor/VantorSavedStates.h"
#include "win32/host_path.h"

namespace
{
constexpr UINT kAtlasSize = 512;

struct AtlasCell
{
    int x, y;
};
}  // namespace

struct CGfxFont::Font
{
    std::string face;
    int height = 0;
    FT_Library library = nullptr;
    FT_Face ft = nullptr;
    int ascender = 0;
    int descender = 0;  // rows below the baseline
    std::map<char16_t, SGfxGlyph> glyphs;
    // The texture glyphs are packed into, for one device.
    IDirect3DDevice8* device = nullptr;
    IDirect3DTexture8* atlas = nullptr;
    std::map<char16_t, AtlasCell> cells;
    int shelfX = 0, shelfY = 0, shelfH = 0;
    uint32_t generation = 1;  // raised whenever cells are dropped

    ~Font() { Unload(); }

    void DropAtlas()
    {
        if (atlas) atlas->Release();
        atlas = nullptr;
        device = nullptr;
        ClearCells();
    }

    void ClearCells()
    {
        cells.clear();
        shelfX = shelfY = shelfH = 0;
        ++generation;
    }

    void Unload()
    {
        DropAtlas();
        glyphs.clear();
        if (ft) FT_Done_Face(ft), ft = nullptr;
        if (library) FT_Done_FreeType(library), library = nullptr;
    }

    bool Load(std::string* error)
    {
        if (ft) return true;
        if (height <= 0 || height > 256)
        {
            *error = "font height out of range: " + std::to_string(height);
            return false;
        }
        if (FT_Init_FreeType(&library) != 0)
        {
            *error = "FreeType could not start";
            return false;
        }
        std::string path = plat::HostPath(face);
        if (FT_New_Face(library, path.c_str(), 0, &ft) != 0)
        {
            *error = "cannot open font face \"" + face + "\"";
            FT_Done_FreeType(library), library = nullptr;
            ft = nullptr;
            return false;
        }
        FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(height));
        ascender = static_cast<int>(ft->size->metrics.ascender >> 6);
        descender = static_cast<int>(-ft->size->metrics.descender >> 6);
        return true;
    }

    const SGfxGlyph* Glyph(char16_t ch)
    {
        auto it = glyphs.find(ch);
        if (it != glyphs.end()) return &it->second;
        if (!ft) return nullptr;
        SGfxGlyph g;
        FT_UInt index = FT_Get_Char_Index(ft, ch);
        if (FT_Load_Glyph(ft, index, FT_LOAD_DEFAULT) == 0 && FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) == 0)
        {
            const FT_Bitmap& bm = ft->glyph->bitmap;
            g.width = static_cast<int>(bm.width);
            g.height = static_cast<int>(bm.rows);
            g.left = ft->glyph->bitmap_left;
            g.top = ascender - ft->glyph->bitmap_top;
            g.advance = static_cast<int>(ft->glyph->advance.x >> 6);
            g.coverage.resize(size_t(g.width) * g.height);
            for (int y = 0; y < g.height; ++y)
                std::memcpy(&g.coverage[size_t(y) * g.width], bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch,
                            size_t(g.width));
        }
        return &glyphs.emplace(ch, std::move(g)).first->second;
    }
};

CGfxFont::CGfxFont() = default;

CGfxFont::~CGfxFont()
{
    Release();
}

void CGfxFont::Release()
{
    FlushGlyphSink();
    m_fonts.clear();
    m_current = 0;
}

CGfxFont::Font* CGfxFont::Current()
{
    if (m_current < 0 || m_current >= static_cast<int>(m_fonts.size())) return nullptr;
    Font* f = m_fonts[size_t(m_current)].get();
    return f->ft ? f : nullptr;
}

int CGfxFont::Build(const char* folder, const char* const* names, int count, int, const int* flags)
{
    if (!names || count <= 0) return 0;
    int ok = 1;
    for (int i = 0; i < count; ++i)
    {
        auto font = std::make_unique<Font>();
        const char* name = names[i] ? names[i] : "";
        std::string path = std::string(folder ? folder : "") + name;
        font->face = Vantor_GetCfg()->szFontFace;
        int digits = 0;
        while (std::isdigit(static_cast<unsigned char>(name[digits])) && digits < 4) ++digits;
        font->height = digits ? std::atoi(std::string(name, size_t(digits)).c_str()) : 16;
        CWinIniFile ini;
        if (SUCCEEDED(ini.Init(path.c_str())))
        {
            char face[520];
            ini.LoadProfileString("Font", "Face", "", face, sizeof face);
            if (face[0]) font->face = face;
            font->height = ini.LoadProfileInt("Font", "Height", font->height);
        }
        m_fonts.push_back(std::move(font));
        if ((!flags || flags[i]) && !LoadFont(static_cast<int>(m_fonts.size()) - 1)) ok = 0;
    }
    return ok;
}

HRESULT CGfxFont::CreateFromFile(const char* face, int pixelHeight)
{
    auto font = std::make_unique<Font>();
    font->face = face ? face : Vantor_GetCfg()->szFontFace;
    font->height = pixelHeight;
    if (!font->Load(&m_error)) return E_FAIL;
    m_fonts.push_back(std::move(font));
    m_current = static_cast<int>(m_fonts.size()) - 1;
    return S_OK;
}

BOOL CGfxFont::LoadFont(int index)
{
    if (index < 0 || index >= static_cast<int>(m_fonts.size())) return FALSE;
    if (!m_fonts[size_t(index)]->Load(&m_error))
    {
        VantorSaveLog(0, "CGfxFont: %s\n", m_error.c_str());
        return FALSE;
    }
    return TRUE;
}

void CGfxFont::UnloadFont(int index)
{
    if (index < 0 || index >= static_cast<int>(m_fonts.size())) return;
    FlushGlyphSink();
    m_fonts[size_t(index)]->Unload();
}

int CGfxFont::GetFontCount() const
{
    return static_cast<int>(m_fonts.size());
}

void CGfxFont::SetFontIndex(int index)
{
    if (index >= 0 && index < static_cast<int>(m_fonts.size())) m_current = index;
}

int CGfxFont::GetFontHeight() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_fonts.size())) return 0;
    const Font& f = *m_fonts[size_t(m_current)];
    return f.ft ? f.height : 0;
}

int CGfxFont::GetCellHeight() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_fonts.size())) return 0;
    const Font& f = *m_fonts[size_t(m_current)];
    return f.ft ? f.ascender + f.descender : 0;
}

bool CGfxFont::GetGlyphW(char16_t ch, SGfxGlyph* glyph)
{
    Font* f = Current();
    const SGfxGlyph* g = f ? f->Glyph(ch) : nullptr;
    if (!g) return false;
    if (glyph) *glyph = *g;
    return true;
}

bool CGfxFont::GetGlyphA(const char* gbk, SGfxGlyph* glyph)
{
    if (!gbk || !gbk[0]) return false;
    size_t len = (static_cast<unsigned char>(gbk[0]) >= 0x81 && gbk[1]) ? 2 : 1;
    std::u16string wide = quillet::GbkToUtf16(std::string_view(gbk, len));
    return !wide.empty() && GetGlyphW(wide[0], glyph);
}

int CGfxFont::GetCxFont(char16_t ch, int gap)
{
    Font* f = Current();
    const SGfxGlyph* g = f ? f->Glyph(ch) : nullptr;
    return g ? g->advance + gap : 0;
}

int CGfxFont::GetTextCxW(const char16_t* text, int count)
{
    if (!text) return 0;
    int n = count < 0 ? static_cast<int>(quillet::WcsLen(text)) : count;
    int width = 0;
    for (int i = 0; i < n; ++i) width += GetCxFont(text[i], 0);
    return width;
}

namespace
{
constexpr DWORD kTextFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The texture stages of glyph drawing: the glyph texture's coverage tinted by the vertex colour.
void SetGlyphStates(IDirect3DDevice8* device, IDirect3DTexture8* texture)
{
    device->SetTexture(0, texture);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    device->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_NONE);
    device->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device->SetVertexShader(kTextFvf);
}
}  // namespace

HRESULT CGfxFont::LayoutTextW(IDirect3DDevice8* device, const char16_t* text, int count,
                              std::vector<SGfxGlyphQuad>* quads, int* width, int gap)
{
    Font* f = Current();
    if (!device || !text || !quads) return E_INVALIDARG;
    quads->clear();
    if (!f) return E_FAIL;
    int n = count < 0 ? static_cast<int>(quillet::WcsLen(text)) : count;
    if (f->device != device)
    {
        FlushGlyphSink();
        f->DropAtlas();
        if (FAILED(device->CreateTexture(kAtlasSize, kAtlasSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &f->atlas)))
            return E_FAIL;
        f->device = device;
    }
    // Pack the glyphs that are not in the texture yet.
    for (int pass = 0; pass < 2; ++pass)
    {
        bool full = false;
        for (int i = 0; i < n && !full; ++i)
        {
            char16_t ch = text[i];
            if (f->cells.count(ch)) continue;
            const SGfxGlyph* g = f->Glyph(ch);
            int w = g->width + 1, h = g->height + 1;
            if (f->shelfX + w > static_cast<int>(kAtlasSize))
            {
                f->shelfX = 0;
                f->shelfY += f->shelfH;
                f->shelfH = 0;
            }
            if (f->shelfY + h > static_cast<int>(kAtlasSize) || w > static_cast<int>(kAtlasSize))
            {
                full = true;
                break;
            }
            AtlasCell cell{f->shelfX, f->shelfY};
            f->shelfX += w;
            f->shelfH = h > f->shelfH ? h : f->shelfH;
            if (g->width > 0 && g->height > 0)
            {
                RECT r{cell.x, cell.y, cell.x + g->width, cell.y + g->height};
                D3DLOCKED_RECT lr;
                if (FAILED(f->atlas->LockRect(0, &lr, &r, 0))) return E_FAIL;
                for (int yy = 0; yy < g->height; ++yy)
                {
                    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + yy * lr.Pitch);
                    for (int xx = 0; xx < g->width; ++xx)
                        row[xx] = (uint32_t(g->coverage[size_t(yy) * g->width + xx]) << 24) | 0x00FFFFFFu;
                }
                f->atlas->UnlockRect(0);
            }
            f->cells.emplace(ch, cell);
        }
        if (!full) break;
        // The texture is full: start it again with this line's glyphs.
        FlushGlyphSink();
        f->ClearCells();
    }
    quads->reserve(size_t(n));
    int pen = 0;
    const float texel = 1.0f / kAtlasSize;
    for (int i = 0; i < n; ++i)
    {
        const SGfxGlyph* g = f->Glyph(text[i]);
        auto cell = f->cells.find(text[i]);
        if (cell != f->cells.end() && g->width > 0 && g->height > 0)
        {
            const float x0 = float(pen + g->left), y0 = float(g->top);
            const float u0 = cell->second.x * texel, v0 = cell->second.y * texel;
            quads->push_back(
                {x0, y0, x0 + g->width, y0 + g->height, u0, v0, u0 + g->width * texel, v0 + g->height * texel});
        }
        pen += g->advance + gap;
    }
    if (width) *width = pen;
    return S_OK;
}

uint32_t CGfxFont::GetTextureBytes() const
{
    uint32_t bytes = 0;
    for (const auto& f : m_fonts)
        if (f && f->atlas) bytes += kAtlasSize * kAtlasSize * 4u;
    return bytes;
}

uint32_t CGfxFont::GetTextureGeneration() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_fonts.size())) return 0;
    return m_fonts[size_t(m_current)]->generation;
}

HRESULT CGfxFont::DrawGlyphQuads(IDirect3DDevice8* device, const SGfxGlyphQuad* quads, size_t count, float x, float y,
                                 float sx, float sy, D3DCOLOR color)
{
    m_colorScratch.assign(count, color);
    return DrawColoredGlyphQuads(device, quads, m_colorScratch.data(), count, x, y, sx, sy, 0.0f, FALSE);
}

HRESULT CGfxFont::DrawColoredGlyphQuads(IDirect3DDevice8* device, const SGfxGlyphQuad* quads, const D3DCOLOR* colors,
                                        size_t count, float x, float y, float sx, float sy, float z, BOOL depthTest)
{
    Font* f = Current();
    if (!device || (!quads && count) || (!colors && count)) return E_INVALIDARG;
    if (!f || f->device != device || !f->atlas) return E_FAIL;
    std::vector<TextVertex>& verts = m_vertexScratch;
    verts.clear();
    verts.reserve(count * 6);
    for (size_t i = 0; i < count; ++i)
    {
        const SGfxGlyphQuad& q = quads[i];
        if (q.x1 <= q.x0 || q.y1 <= q.y0) continue;
        const D3DCOLOR color = colors[i];
        // Texel centres meet pixel centres half a pixel up and left.
        const float x0 = x + q.x0 * sx - 0.5f, y0 = y + q.y0 * sy - 0.5f;
        const float x1 = x + q.x1 * sx - 0.5f, y1 = y + q.y1 * sy - 0.5f;
        TextVertex v[6] = {{x0, y0, z, 1, color, q.u0, q.v0}, {x1, y0, z, 1, color, q.u1, q.v0},
                           {x1, y1, z, 1, color, q.u1, q.v1}, {x0, y0, z, 1, color, q.u0, q.v0},
                           {x1, y1, z, 1, color, q.u1, q.v1}, {x0, y1, z, 1, color, q.u0, q.v1}};
        verts.insert(verts.end(), v, v + 6);
    }
    if (verts.empty()) return S_OK;
    if (!depthTest && m_sink && m_sink->TakeGlyphs(device, f->atlas, verts.data(), verts.size())) return S_OK;
    CVantorStateGuard saved(device);
    VantorSetOverlayStates(device);
    DWORD alphaRef = 0, alphaFunc = D3DCMP_ALWAYS;
    if (depthTest)
    {
        // Only covered texels write depth, so that a glyph's empty box hides nothing.
        device->GetRenderState(D3DRS_ALPHAREF, &alphaRef);
        device->GetRenderState(D3DRS_ALPHAFUNC, &alphaFunc);
        device->SetRenderState(D3DRS_ZENABLE, TRUE);
        device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        device->SetRenderState(D3DRS_ALPHAREF, 0);
        device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    }
    SetGlyphStates(device, f->atlas);
    const HRESULT hr = device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(verts.size() / 3), verts.data(),
                                               sizeof(TextVertex));
    if (depthTest)
    {
        device->SetRenderState(D3DRS_ALPHAREF, alphaRef);
        device->SetRenderState(D3DRS_ALPHAFUNC, alphaFunc);
    }
    return hr;
}

void CGfxFont::FlushGlyphSink()
{
    if (m_sink) m_sink->FlushGlyphs();
}

HRESULT CGfxFont::DrawGlyphVertices(IDirect3DDevice8* device, IDirect3DTexture8* texture,
                                    const SGfxTextVertex* vertices, size_t count)
{
    if (!device || !texture || (!vertices && count)) return E_INVALIDARG;
    if (count < 3) return S_OK;
    CVantorStateGuard saved(device);
    VantorSetOverlayStates(device);
    SetGlyphStates(device, texture);
    return device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(count / 3), vertices, sizeof(SGfxTextVertex));
}

HRESULT CGfxFont::LayoutGlyphsW(IDirect3DDevice8* device, const char16_t* chars, int count,
                                std::vector<SGfxGlyphQuad>* quads)
{
    if (!quads || count < 0) return E_INVALIDARG;
    HRESULT hr = LayoutTextW(device, chars, count, &m_lineScratch, nullptr);
    if (FAILED(hr)) return hr;
    Font* f = Current();
    quads->assign(size_t(count), SGfxGlyphQuad{0, 0, 0, 0, 0, 0, 0, 0});
    const float texel = 1.0f / kAtlasSize;
    for (int i = 0; i < count; ++i)
    {
        const SGfxGlyph* g = f->Glyph(chars[i]);
        auto cell = f->cells.find(chars[i]);
        if (cell == f->cells.end() || g->width <= 0 || g->height <= 0) continue;  // blank, or no room left
        const float x0 = float(g->left), y0 = float(g->top);
        const float u0 = cell->second.x * texel, v0 = cell->second.y * texel;
        (*quads)[size_t(i)] = {x0, y0, x0 + g->width,         y0 + g->height,
                               u0, v0, u0 + g->width * texel, v0 + g->height * texel};
    }
    return S_OK;
}

HRESULT CGfxFont::DrawTextW(IDirect3DDevice8* device, const char16_t* text, int count, float x, float y, D3DCOLOR color)
{
    std::vector<SGfxGlyphQuad> quads;
    HRESULT hr = LayoutTextW(device, text, count, &quads, nullptr);
    if (FAILED(hr)) return hr;
    return DrawGlyphQuads(device, quads.data(), quads.size(), x, y, 1.0f, 1.0f, color);
}

HRESULT CGfxFont::DrawTextA(IDirect3DDevice8* device, const char* gbk, int count, float x, float y, D3DCOLOR color)
{
    if (!gbk) return E_INVALIDARG;
    size_t len = count < 0 ? std::strlen(gbk) : static_cast<size_t>(count);
    std::u16string wide = quillet::GbkToUtf16(std::string_view(gbk, len));
    return DrawTextW(device, wide.c_str(), static_cast<int>(wide.size()), x, y, color);
}
