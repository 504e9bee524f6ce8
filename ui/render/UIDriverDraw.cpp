// Picture drawing of the UI driver: batched and immediate pictures, stretching, tiling,
// cutting and clipping, strips, rotation, billboards and fills.
#include <algorithm>

#include "base/math/TruncToInt.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"
#include "ui/render/DynamicVertexBufferForFont.h"
#include "ui/render/UIDriverStates.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/Texture.h"

namespace
{
constexpr DWORD kUIFillVertexFvf = 0x44;
constexpr float kFillDepthEpsilon = 1e-7f;

// Scratch tiles of the cutting forms (overwritten by every call).
__PICTILE_INFO g_CutPicScratch;
__PICTILE_INFO g_CutBillboardScratch;
__PICTILE_INFO g_ExtendClipScratch;

SUIPicVertex PicVertex(float x, float y, float z, DWORD color, const SUIPicVertex& uv)
{
    return SUIPicVertex{x, y, z, 1.0f, color, uv.tu, uv.tv};
}

// Positions of a tile's own four vertices for an immediate draw.
void PlaceTileVertices(__PICTILE_INFO& tile, int x, int y, float z)
{
    const float l = static_cast<float>(x), t = static_cast<float>(y);
    const float r = l + static_cast<float>(tile.dwWidth), b = t + static_cast<float>(tile.dwHeight);
    const float pos[4][2] = {{l, b}, {l, t}, {r, b}, {r, t}};
    for (int i = 0; i < 4; ++i)
    {
        tile.Vertex[i].x = pos[i][0];
        tile.Vertex[i].y = pos[i][1];
        tile.Vertex[i].z = z;
        tile.Vertex[i].rhw = 1.0f;
    }
}

// A tile's origin moved by an offset; values out of the int range wrap as on the original.
int TileOffset(int32_t origin, int offset)
{
    return static_cast<int>(static_cast<uint32_t>(origin) + static_cast<uint32_t>(offset));
}

bool PicIsOffScreen(const __PICTILE_INFO& tile, int x, int y)
{
    return static_cast<int64_t>(tile.dwWidth) + x <= 0 || static_cast<int64_t>(tile.dwHeight) + y <= 0;
}

IDirect3DBaseTexture8* D3DTextureOf(CTexture* texture)
{
    return texture ? texture->GetD3DTexture() : nullptr;
}
}  // namespace

void CUIDriver::DrawPic(__PICTILE_INFO& tile, int x, int y)
{
    if (!tile.pTexture || !m_pDevice || PicIsOffScreen(tile, x, y)) return;
    if (m_bBatch)
    {
        if (m_nBatchVertexCount + 4 > kUIBatchVertexCount) EndBatch();
        if (tile.pTexture != m_pBatchTexture) BeginBatch(tile.pTexture);
        const float l = static_cast<float>(x), t = static_cast<float>(y);
        const float r = l + static_cast<float>(tile.dwWidth), b = t + static_cast<float>(tile.dwHeight);
        StreamPlace(kStreamPic, {l, t, r, b});
        SUIPicVertex* v = &m_BatchVertex[m_nBatchVertexCount];
        v[0] = PicVertex(l, b, m_fBatchZ, m_dwBatchColor, tile.Vertex[PICTILE_BOTTOM_LEFT]);
        v[1] = PicVertex(l, t, m_fBatchZ, m_dwBatchColor, tile.Vertex[PICTILE_TOP_LEFT]);
        v[2] = PicVertex(r, t, m_fBatchZ, m_dwBatchColor, tile.Vertex[PICTILE_TOP_RIGHT]);
        v[3] = PicVertex(r, b, m_fBatchZ, m_dwBatchColor, tile.Vertex[PICTILE_BOTTOM_RIGHT]);
        m_nBatchVertexCount += 4;
        return;
    }
    PlaceTileVertices(tile, x, y, m_fBatchZ);
    m_pDevice->SetVertexShader(kUIPicVertexFvf);
    m_pDevice->SetTexture(0, D3DTextureOf(tile.pTexture));
    m_pOldRenderTexture = tile.pTexture;
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, tile.Vertex, sizeof(SUIPicVertex));
}

// A tinted picture is drawn apart from a batch: the quads staged before it are flushed under
// the states they were staged with, and its own quad is flushed before the colour goes.
void CUIDriver::BeginTint(DWORD color)
{
    if (!color) return;
    if (m_bBatch) EndBatch();
    __Effect_Color(color);
}

void CUIDriver::EndTint(DWORD color)
{
    if (!color) return;
    if (m_bBatch) EndBatch();
    if (m_pDevice) m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
}

void CUIDriver::DrawPic(__PICTILE_INFO& tile, int x, int y, DWORD color)
{
    BeginTint(color);
    DrawPic(tile, x, y);
    EndTint(color);
}

void CUIDriver::ExtendPic(__PICTILE_INFO& tile, int x, int y, DWORD width, DWORD height)
{
    const DWORD w = tile.dwWidth, h = tile.dwHeight;
    tile.dwWidth = width;
    tile.dwHeight = height;
    DrawPic(tile, x, y);
    tile.dwWidth = w;
    tile.dwHeight = h;
}

void CUIDriver::DrawPic(__PICTILE_INFO& tile, int x, int y, int width, int height)
{
    const int64_t tw = tile.dwWidth, th = tile.dwHeight;
    if (width < tw || height < th)
    {
        if (width > 0 && height > 0) ExtendPic(tile, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height));
        return;
    }
    if (tw == 0 || th == 0) return;
    const int64_t lastLeft = static_cast<int64_t>(x) + width - tw, lastTop = static_cast<int64_t>(y) + height - th;
    for (int64_t top = y; top <= lastTop; top += th)
        for (int64_t left = x; left <= lastLeft; left += tw)
            DrawPic(tile, static_cast<int>(left), static_cast<int>(top));
    const bool partColumn = width % tw != 0, partRow = height % th != 0;
    if (partColumn)
        for (int64_t top = y; top <= lastTop; top += th)
            DrawPic(tile, static_cast<int>(lastLeft), static_cast<int>(top));
    if (partRow)
        for (int64_t left = x; left <= lastLeft; left += tw)
            DrawPic(tile, static_cast<int>(left), static_cast<int>(lastTop));
    if (partColumn && partRow) DrawPic(tile, static_cast<int>(lastLeft), static_cast<int>(lastTop));
}

void CUIDriver::ExtendPicV(__PICTILE_INFO& tile, int x, int y, float scale)
{
    const int32_t h = TruncToInt32(static_cast<double>(tile.dwHeight) * scale);
    if (h == INT32_MIN) return;
    ExtendPic(tile, x, y, tile.dwWidth, static_cast<DWORD>(h));
}

void CUIDriver::ExtendPicH(__PICTILE_INFO& tile, int x, int y, float scale)
{
    const int32_t w = TruncToInt32(static_cast<double>(tile.dwWidth) * scale);
    if (w == INT32_MIN) return;
    ExtendPic(tile, x, y, static_cast<DWORD>(w), tile.dwHeight);
}

void CUIDriver::CutPic(__PICTILE_INFO& tile, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight)
{
    g_CutPicScratch = tile;
    TransformUV(g_CutPicScratch, TileOffset(tile.nLeft, cutX), TileOffset(tile.nTop, cutY), cutWidth, cutHeight,
                static_cast<int>(tile.dwTexWidth), static_cast<int>(tile.dwTexHeight));
    DrawPic(g_CutPicScratch, x, y);
}

void CUIDriver::CutPic(__PICTILE_INFO& tile, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight, DWORD color)
{
    BeginTint(color);
    CutPic(tile, x, y, cutX, cutY, cutWidth, cutHeight);
    EndTint(color);
}

bool CUIDriver::ClipPart(int x, int y, int width, int height, int& ox, int& oy, int& vw, int& vh) const
{
    const int64_t L = m_rcClip.left, T = m_rcClip.top, R = m_rcClip.right, B = m_rcClip.bottom;
    const int64_t right = static_cast<int64_t>(x) + width, bottom = static_cast<int64_t>(y) + height;
    if (L >= right || R <= x || T >= bottom || B <= y) return false;
    const int64_t left0 = std::max<int64_t>(L - x, 0), right0 = std::min<int64_t>(R - x, width);
    const int64_t top0 = std::max<int64_t>(T - y, 0), bottom0 = std::min<int64_t>(B - y, height);
    ox = static_cast<int>(left0);
    oy = static_cast<int>(top0);
    vw = static_cast<int>(right0 - left0);
    vh = static_cast<int>(bottom0 - top0);
    return vw > 0 && vh > 0;
}

void CUIDriver::DrawPicClip(__PICTILE_INFO& tile, int x, int y)
{
    const int w = static_cast<int>(tile.dwWidth), h = static_cast<int>(tile.dwHeight);
    int ox = 0, oy = 0, vw = 0, vh = 0;
    if (!ClipPart(x, y, w, h, ox, oy, vw, vh)) return;
    if (ox == 0 && oy == 0 && vw == w && vh == h)
        DrawPic(tile, x, y);
    else
        CutPic(tile, x + ox, y + oy, ox, oy, vw, vh);
}

void CUIDriver::ExtendPicClip(__PICTILE_INFO& tile, int x, int y, DWORD width, DWORD height)
{
    if (width == 0 || height == 0) return;
    if (width == tile.dwWidth && height == tile.dwHeight)
    {
        DrawPicClip(tile, x, y);
        return;
    }
    int ox = 0, oy = 0, vw = 0, vh = 0;
    if (!ClipPart(x, y, static_cast<int>(width), static_cast<int>(height), ox, oy, vw, vh)) return;
    const uint64_t tw = tile.dwWidth, th = tile.dwHeight;
    g_ExtendClipScratch = tile;
    TransformUV(g_ExtendClipScratch, static_cast<int>(tile.nLeft + tw * static_cast<uint64_t>(ox) / width),
                static_cast<int>(tile.nTop + th * static_cast<uint64_t>(oy) / height),
                static_cast<int>(tw * static_cast<uint64_t>(vw) / width),
                static_cast<int>(th * static_cast<uint64_t>(vh) / height), static_cast<int>(tile.dwTexWidth),
                static_cast<int>(tile.dwTexHeight));
    g_ExtendClipScratch.dwWidth = static_cast<DWORD>(vw);
    g_ExtendClipScratch.dwHeight = static_cast<DWORD>(vh);
    DrawPic(g_ExtendClipScratch, x + ox, y + oy);
}

void CUIDriver::DrawStagedStrip(DWORD vertices)
{
    if (!m_pVertexBuffer || vertices < 3) return;
    CUIStateDevice states(m_bBatchAlpha ? m_pDevice : nullptr);
    CTextureStageStateMng alphaOp(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    CTextureStageStateMng alphaArg(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_pVertexBuffer->BatchRenderVertex(reinterpret_cast<const unsigned char*>(m_BatchVertex),
                                       vertices * sizeof(SUIPicVertex), vertices - 2, D3DPT_TRIANGLESTRIP);
}

void CUIDriver::DrawPicRun(__PICTILE_INFO& tile, int x, int y, int count, bool vertical)
{
    if (!m_pDevice) return;
    EndBatch();
    m_pDevice->SetVertexShader(kUIPicVertexFvf);
    m_pDevice->SetTexture(0, D3DTextureOf(tile.pTexture));
    m_pOldRenderTexture = tile.pTexture;
    m_pBatchTexture = tile.pTexture;
    if (count < 1) return;
    const float w = static_cast<float>(tile.dwWidth), h = static_cast<float>(tile.dwHeight);
    const float start = static_cast<float>(vertical ? y : x);
    const float step = vertical ? h : w;
    // Each edge across the run is two vertices: left and right of a column, bottom and top of a
    // row, taking the tile's corners of alternate sides.
    const float across[2] = {vertical ? static_cast<float>(x) : static_cast<float>(y) + h,
                             vertical ? static_cast<float>(x) + w : static_cast<float>(y)};
    static constexpr int kColumn[2][2] = {{PICTILE_TOP_LEFT, PICTILE_TOP_RIGHT},
                                          {PICTILE_BOTTOM_LEFT, PICTILE_BOTTOM_RIGHT}};
    static constexpr int kRow[2][2] = {{PICTILE_BOTTOM_LEFT, PICTILE_TOP_LEFT},
                                       {PICTILE_BOTTOM_RIGHT, PICTILE_TOP_RIGHT}};
    const int(&corner)[2][2] = vertical ? kColumn : kRow;
    DWORD n = 0;
    int side = 0;
    auto edge = [&](float at)
    {
        for (int k = 0; k < 2; ++k)
            m_BatchVertex[n++] = PicVertex(vertical ? across[k] : at, vertical ? at : across[k], 0.0f, m_dwBatchColor,
                                           tile.Vertex[corner[side][k]]);
        side ^= 1;
    };
    for (int i = 0; i < count; ++i)
    {
        const float at = start + step * static_cast<float>(i);
        edge(at);
        if (i == count - 1 || n >= kUIBatchVertexCount - 2)
        {
            edge(at + step);
            DrawStagedStrip(n);
            if (i == count - 1) break;
            n = 0;
            side = 0;
            edge(at);
        }
    }
}

void CUIDriver::DrawPicV(__PICTILE_INFO& tile, int x, int y, int count)
{
    DrawPicRun(tile, x, y, count, true);
}

void CUIDriver::DrawPicH(__PICTILE_INFO& tile, int x, int y, int count)
{
    DrawPicRun(tile, x, y, count, false);
}

void CUIDriver::RotatePic(__PICTILE_INFO& tile, int x, int y, const D3DXMATRIX& matrix, int offsetX, int offsetY)
{
    if (!tile.pTexture || !m_pDevice) return;
    EndBatch();
    const float hw = static_cast<float>(tile.dwWidth) / 2, hh = static_cast<float>(tile.dwHeight) / 2;
    const float ox = static_cast<float>(offsetX), oy = static_cast<float>(offsetY);
    const float corners[4][2] = {{ox - hw, hh - oy}, {ox - hw, -hh - oy}, {ox + hw, hh - oy}, {ox + hw, -hh - oy}};
    const float cx = static_cast<float>(x) + hw, cy = static_cast<float>(y) + hh;
    for (int i = 0; i < 4; ++i)
    {
        const D3DXVECTOR4 in{corners[i][0], corners[i][1], 0.0f, 1.0f};
        D3DXVECTOR4 out{};
        D3DXVec4Transform(&out, &in, &matrix);
        tile.Vertex[i].x = out.x + cx;
        tile.Vertex[i].y = out.y + cy;
        tile.Vertex[i].z = out.z;
        tile.Vertex[i].rhw = out.w;
    }
    if (tile.pTexture != m_pOldRenderTexture)
    {
        m_pDevice->SetVertexShader(kUIPicVertexFvf);
        m_pDevice->SetTexture(0, D3DTextureOf(tile.pTexture));
        m_pOldRenderTexture = tile.pTexture;
    }
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, tile.Vertex, sizeof(SUIPicVertex));
}

void CUIDriver::WrapPic(__PICTILE_INFO& tile, int x, int y, int repeatU, int repeatV)
{
    if (!m_pDevice) return;
    m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
    SUIPicVertex saved[4];
    std::copy(std::begin(tile.Vertex), std::end(tile.Vertex), saved);
    for (SUIPicVertex& v : tile.Vertex)
    {
        v.tu *= static_cast<float>(repeatU);
        v.tv *= static_cast<float>(repeatV);
    }
    DrawPic(tile, x, y);
    // A staged quad must be drawn while the wrap addressing holds.
    EndBatch();
    for (int i = 0; i < 4; ++i)
    {
        tile.Vertex[i].tu = saved[i].tu;
        tile.Vertex[i].tv = saved[i].tv;
    }
    m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
}

void CUIDriver::DrawBillboard(__PICTILE_INFO& tile, int x, int y, float z)
{
    if (!tile.pTexture || !m_pDevice || PicIsOffScreen(tile, x, y)) return;
    EndBatch();
    PlaceTileVertices(tile, x, y, z);
    if (tile.pTexture != m_pOldRenderTexture)
    {
        m_pDevice->SetVertexShader(kUIPicVertexFvf);
        m_pDevice->SetTexture(0, D3DTextureOf(tile.pTexture));
        m_pOldRenderTexture = tile.pTexture;
    }
    CUIStateDevice states(m_pDevice);
    CRenderStateMng depth(D3DRS_ZENABLE, D3DZB_TRUE);
    CUIStateDevice alphaStates(m_bBatchAlpha ? m_pDevice : nullptr);
    CTextureStageStateMng alphaOp(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    CTextureStageStateMng alphaArg(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, tile.Vertex, sizeof(SUIPicVertex));
}

void CUIDriver::CutBillboard(__PICTILE_INFO& tile, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight,
                             float z)
{
    g_CutBillboardScratch = tile;
    TransformUV(g_CutBillboardScratch, TileOffset(tile.nLeft, cutX), TileOffset(tile.nTop, cutY), cutWidth, cutHeight,
                static_cast<int>(tile.dwTexWidth), static_cast<int>(tile.dwTexHeight));
    DrawBillboard(g_CutBillboardScratch, x, y, z);
}

void CUIDriver::FillScreen(int x, int y, int width, int height, DWORD color, float z)
{
    if (width <= 0 || height <= 0) return;
    const float l = static_cast<float>(x), t = static_cast<float>(y);
    const float r = l + static_cast<float>(width), b = t + static_cast<float>(height);
    if (m_bBatch && m_pDevice && z <= kFillDepthEpsilon && m_nStreamParts > 0)
    {
        // Joins a stream already staged, as the two triangles of the strip below; alone it is
        // drawn at once.
        StreamPlace(kStreamFill, {l, t, r, b});
        const SUIFillVertex lb{l, b, z, 1.0f, color}, lt{l, t, z, 1.0f, color};
        const SUIFillVertex rb{r, b, z, 1.0f, color}, rt{r, t, z, 1.0f, color};
        for (const SUIFillVertex& v : {lb, lt, rb, rb, lt, rt}) m_StreamFill.push_back(v);
        m_pOldRenderTexture = nullptr;
        return;
    }
    EndBatch();
    m_pOldRenderTexture = nullptr;
    if (!m_pDevice) return;
    const SUIFillVertex quad[4] = {
        {l, b, z, 1.0f, color}, {l, t, z, 1.0f, color}, {r, b, z, 1.0f, color}, {r, t, z, 1.0f, color}};
    DrawFillVertices(quad, 2, D3DPT_TRIANGLESTRIP, z);
}

void CUIDriver::DrawFillVertices(const SUIFillVertex* vertices, UINT primitives, D3DPRIMITIVETYPE type, float z)
{
    if (!m_pDevice || primitives == 0) return;
    CUIStateDevice states(m_pDevice);
    CRenderStateMng depth(D3DRS_ZENABLE, z > kFillDepthEpsilon ? D3DZB_TRUE : D3DZB_FALSE);
    CRenderStateMng fog(D3DRS_FOGENABLE, FALSE);
    CRenderStateMng blend(D3DRS_ALPHABLENDENABLE, TRUE);
    CRenderStateMng alphaTest(D3DRS_ALPHATESTENABLE, FALSE);
    CRenderStateMng blendOp(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    CRenderStateMng src(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    CRenderStateMng dst(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    CRenderStateMng zFunc(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    CTextureStageStateMng colorOp(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    CTextureStageStateMng colorArg(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    CTextureStageStateMng alphaOp(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    CTextureStageStateMng alphaArg(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    CTextureStageStateMng colorOp1(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    CTextureStageStateMng alphaOp1(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->SetTexture(1, nullptr);
    m_pDevice->SetVertexShader(kUIFillVertexFvf);
    m_pDevice->DrawPrimitiveUP(type, primitives, vertices, sizeof(SUIFillVertex));
}

void CUIDriver::FillScreen(int x, int y, int width, int height, const DWORD* colors, float z)
{
    if (!m_pDevice || !colors) return;
    EndBatch();
    m_pOldRenderTexture = nullptr;
    if (width <= 0 || height <= 0) return;
    const bool depth = z > kFillDepthEpsilon;
    if (depth) m_pDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    {
        CUIStateDevice states(m_pDevice);
        CTextureStageStateMng colorArg(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        CTextureStageStateMng alphaArg(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        m_pDevice->SetVertexShader(kUIFillVertexFvf);
        SUIFillVertex strip[32];
        int n = 0;
        const float l = static_cast<float>(x), r = l + static_cast<float>(width);
        for (int k = 0; k < height; ++k)
        {
            const float top = static_cast<float>(y) + static_cast<float>(k);
            strip[n++] = SUIFillVertex{l, top, z, 1.0f, colors[k]};
            strip[n++] = SUIFillVertex{r, top, z, 1.0f, colors[k]};
            if (n >= 30 || k == height - 1)
            {
                // Closed one pixel below the row; the next strip starts at that edge.
                strip[n++] = SUIFillVertex{l, top + 1.0f, z, 1.0f, colors[k]};
                strip[n++] = SUIFillVertex{r, top + 1.0f, z, 1.0f, colors[k]};
                m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<UINT>(n - 2), strip, sizeof(SUIFillVertex));
                n = 0;
            }
        }
    }
    if (depth) m_pDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
}

void CUIDriver::FillScreenClip(int x, int y, int width, int height, DWORD color, float z)
{
    const int64_t L = m_rcClip.left, T = m_rcClip.top, R = m_rcClip.right, B = m_rcClip.bottom;
    int64_t l = x, t = y, w = width, h = height;
    if (L > l + w || R < l || T > t + h || B < t) return;
    if (l < L)
    {
        w -= L - l;
        l = L;
    }
    if (l + w > R) w = R - l;
    if (t < T)
    {
        h -= T - t;
        t = T;
    }
    if (t + h > B) h = B - t;
    if (w > 0 && h > 0)
        FillScreen(static_cast<int>(l), static_cast<int>(t), static_cast<int>(w), static_cast<int>(h), color, z);
}

// Handle forms: the handle's slot, invalid handles ignored.
void CUIDriver::DrawPic(DWORD handle, int x, int y)
{
    if (__PICTILE_INFO* tile = Slot(handle)) DrawPic(*tile, x, y);
}

void CUIDriver::DrawPic(DWORD handle, int x, int y, DWORD color)
{
    if (__PICTILE_INFO* tile = Slot(handle)) DrawPic(*tile, x, y, color);
}

void CUIDriver::DrawPic(DWORD handle, int x, int y, int width, int height)
{
    if (__PICTILE_INFO* tile = Slot(handle)) DrawPic(*tile, x, y, width, height);
}

void CUIDriver::ExtendPic(DWORD handle, int x, int y, DWORD width, DWORD height, DWORD color)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!tile) return;
    BeginTint(color);
    ExtendPic(*tile, x, y, width, height);
    EndTint(color);
}

void CUIDriver::ExtendPicV(DWORD handle, int x, int y, float scale)
{
    if (__PICTILE_INFO* tile = Slot(handle)) ExtendPicV(*tile, x, y, scale);
}

void CUIDriver::ExtendPicH(DWORD handle, int x, int y, float scale)
{
    if (__PICTILE_INFO* tile = Slot(handle)) ExtendPicH(*tile, x, y, scale);
}

void CUIDriver::CutPic(DWORD handle, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight)
{
    if (__PICTILE_INFO* tile = Slot(handle)) CutPic(*tile, x, y, cutX, cutY, cutWidth, cutHeight);
}

void CUIDriver::CutPic(DWORD handle, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight, DWORD color)
{
    if (__PICTILE_INFO* tile = Slot(handle)) CutPic(*tile, x, y, cutX, cutY, cutWidth, cutHeight, color);
}

void CUIDriver::DrawPicClip(DWORD handle, int x, int y)
{
    if (__PICTILE_INFO* tile = Slot(handle)) DrawPicClip(*tile, x, y);
}

void CUIDriver::ExtendPicClip(DWORD handle, int x, int y, DWORD width, DWORD height)
{
    if (__PICTILE_INFO* tile = Slot(handle)) ExtendPicClip(*tile, x, y, width, height);
}

void CUIDriver::DrawPicV(DWORD handle, int x, int y, int count)
{
    if (__PICTILE_INFO* tile = Slot(handle)) DrawPicV(*tile, x, y, count);
}

void CUIDriver::DrawPicH(DWORD handle, int x, int y, int count)
{
    if (__PICTILE_INFO* tile = Slot(handle)) DrawPicH(*tile, x, y, count);
}

void CUIDriver::RotatePic(DWORD handle, int x, int y, const D3DXMATRIX& matrix, int offsetX, int offsetY)
{
    if (__PICTILE_INFO* tile = Slot(handle)) RotatePic(*tile, x, y, matrix, offsetX, offsetY);
}

void CUIDriver::WrapPic(DWORD, int, int, int, int)
{
    // The handle form draws nothing.
}

void CUIDriver::DrawBillboard(DWORD handle, int x, int y, float z)
{
    if (__PICTILE_INFO* tile = Slot(handle)) DrawBillboard(*tile, x, y, z);
}

void CUIDriver::CutBillboard(DWORD handle, int x, int y, int cutX, int cutY, int cutWidth, int cutHeight, float z)
{
    if (__PICTILE_INFO* tile = Slot(handle)) CutBillboard(*tile, x, y, cutX, cutY, cutWidth, cutHeight, z);
}
