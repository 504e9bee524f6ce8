// The picture-tile table of the UI driver: building, copying, deleting, references and
// queries of tiles, and reading the layout file's tile block.
#include <cstring>
#include <vector>

#include "kelmor/TaggedAllocator.h"
#include "ui/render/UIDriver_DX8.h"
#include "vantor/TextureMng.h"
#include "win32/cfile.h"

KM_TAG_ALLOCATOR(UIDriverAlloc, "__ALLOC__UI_DRIVER_DX8__H__");

namespace
{
constexpr DWORD kTileNoSlot = 0xFFFFFFFFu;

CTexture* QueryTileTexture(CTextureMng* mng, DWORD texID)
{
    return mng->QueryTexture(texID, 1, nullptr, D3DFMT_UNKNOWN, -1, -1, 0, 4, 4, 0);
}

// A texture size minus one, never below 1 (a one-pixel texture would divide by zero).
float TileUVDivisor(int size)
{
    return size > 1 ? static_cast<float>(size - 1) : 1.0f;
}
}  // namespace

__PICTILE_INFO* CUIDriver::Slot(DWORD handle)
{
    return handle >= 1 && handle <= kUIPicTileCount ? &m_PicTile[handle - 1] : nullptr;
}

const __PICTILE_INFO* CUIDriver::Slot(DWORD handle) const
{
    return handle >= 1 && handle <= kUIPicTileCount ? &m_PicTile[handle - 1] : nullptr;
}

void CUIDriver::TransformUV(__PICTILE_INFO& tile, int left, int top, int width, int height, int texWidth, int texHeight)
{
    tile.nLeft = left;
    tile.nTop = top;
    tile.dwWidth = static_cast<uint32_t>(width);
    tile.dwHeight = static_cast<uint32_t>(height);
    tile.dwTexWidth = static_cast<uint32_t>(texWidth);
    tile.dwTexHeight = static_cast<uint32_t>(texHeight);
    const float du = TileUVDivisor(texWidth), dv = TileUVDivisor(texHeight);
    const float l = static_cast<float>(left) / du;
    const float r = (static_cast<float>(left) + static_cast<float>(width)) / du;
    const float t = static_cast<float>(top) / dv;
    const float b = (static_cast<float>(top) + static_cast<float>(height)) / dv;
    tile.Vertex[PICTILE_BOTTOM_LEFT].tu = l;
    tile.Vertex[PICTILE_BOTTOM_LEFT].tv = b;
    tile.Vertex[PICTILE_TOP_LEFT].tu = l;
    tile.Vertex[PICTILE_TOP_LEFT].tv = t;
    tile.Vertex[PICTILE_BOTTOM_RIGHT].tu = r;
    tile.Vertex[PICTILE_BOTTOM_RIGHT].tv = b;
    tile.Vertex[PICTILE_TOP_RIGHT].tu = r;
    tile.Vertex[PICTILE_TOP_RIGHT].tv = t;
    for (SUIPicVertex& v : tile.Vertex) v.dwColor = 0x11FFFF11u;
}

DWORD CUIDriver::FillBuiltSlot(DWORD slot, DWORD texID, CTextureMng* mng, int left, int top, int width, int height,
                               int texWidth, int texHeight)
{
    CTexture* texture = QueryTileTexture(mng, texID);
    if (!texture) return 0;
    __PICTILE_INFO& tile = m_PicTile[slot];
    tile.pTexture = texture;
    tile.nQueryCount = 0;
    if (texWidth <= 0 || texHeight <= 0)
    {
        texWidth = static_cast<int>(texture->GetWidth());
        texHeight = static_cast<int>(texture->GetHeight());
    }
    if (width == -1 || height == -1)
    {
        width = texWidth;
        height = texHeight;
    }
    tile.bValid = 1;
    tile.dwReserved = 0;
    tile.dwTexID = texID;
    tile.pTextureMng = mng;
    TransformUV(tile, left, top, width, height, texWidth, texHeight);
    tile.nQueryCount = 1;
    for (SUIPicVertex& v : tile.Vertex) v.dwColor = 0xFFFF0000u;
    m_dwCurPos = slot + 1;
    return slot + 1;
}

DWORD CUIDriver::BuildPic(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                          int texHeight)
{
    if (!mng) return 0;
    if (m_dwCurPos >= kUIPicTileCount) m_dwCurPos = 0;
    if (m_PicTile[m_dwCurPos].bValid)
    {
        m_dwCurPos = m_dwProtectedPos;
        while (m_dwCurPos < kUIPicTileCount && m_PicTile[m_dwCurPos].bValid) ++m_dwCurPos;
    }
    if (m_dwCurPos >= kUIPicTileCount)
    {
        m_dwCurPos = 0;
        return 0;
    }
    return FillBuiltSlot(m_dwCurPos, texID, mng, left, top, width, height, texWidth, texHeight);
}

DWORD CUIDriver::BuildPic(DWORD texID, ENUM_UI_TEXTUREMNG_TYPE kind, int left, int top, int width, int height,
                          int texWidth, int texHeight)
{
    CTextureMng* mng = GetTextureMng(kind);
    if (!mng) return 0;
    return BuildPic(texID, mng, left, top, width, height, texWidth, texHeight);
}

DWORD CUIDriver::BuildPic(DWORD handle, int x, int y, int width, int height)
{
    const __PICTILE_INFO* tile = Slot(handle);
    if (!tile || !tile->bValid || width <= 0 || height <= 0) return 0;
    const int64_t tw = tile->dwWidth, th = tile->dwHeight;
    if (x >= tw || y >= th) return 0;
    if (width > tw) width = static_cast<int>(tw);
    if (height > th) height = static_cast<int>(th);
    if (x < 0) x = 0;
    if (x + static_cast<int64_t>(width) > tw) x = static_cast<int>(tw - width);
    if (y < 0) y = 0;
    if (y + static_cast<int64_t>(height) > th) y = static_cast<int>(th - height);
    const int left = static_cast<int>(static_cast<uint32_t>(tile->nLeft) + static_cast<uint32_t>(x));
    const int top = static_cast<int>(static_cast<uint32_t>(tile->nTop) + static_cast<uint32_t>(y));
    return BuildPic(tile->dwTexID, tile->pTextureMng, left, top, width, height, static_cast<int>(tile->dwTexWidth),
                    static_cast<int>(tile->dwTexHeight));
}

DWORD CUIDriver::FindEmptyPos()
{
    if (m_dwCurPos >= kUIPicTileCount) m_dwCurPos = m_dwProtectedPos;
    if (m_dwCurPos < kUIPicTileCount && !m_PicTile[m_dwCurPos].bValid) return m_dwCurPos;
    for (DWORD i = m_dwProtectedPos; i < kUIPicTileCount; ++i)
    {
        if (m_PicTile[i].bValid) continue;
        m_dwCurPos = i;
        return i;
    }
    return kTileNoSlot;
}

DWORD CUIDriver::FillNoQuerySlot(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                                 int texHeight, ENUM_UI_TEXTUREMNG_TYPE kind, int setKind)
{
    if (!mng) return 0;
    const DWORD slot = FindEmptyPos();
    if (slot == kTileNoSlot) return 0;
    __PICTILE_INFO& tile = m_PicTile[slot];
    tile.dwTexID = texID;
    tile.pTextureMng = mng;
    tile.nQueryCount = 0;
    tile.bValid = 1;
    TransformUV(tile, left, top, width, height, texWidth, texHeight);
    if (setKind) tile.eTexMngType = kind;
    m_dwCurPos = slot + 1;
    return slot + 1;
}

DWORD CUIDriver::BuildPicNoQuery(DWORD texID, CTextureMng* mng, int left, int top, int width, int height, int texWidth,
                                 int texHeight)
{
    return FillNoQuerySlot(texID, mng, left, top, width, height, texWidth, texHeight, UI_TEXTUREMNG_UI, 0);
}

DWORD CUIDriver::BuildPicNoQuery(DWORD texID, ENUM_UI_TEXTUREMNG_TYPE kind, int left, int top, int width, int height,
                                 int texWidth, int texHeight)
{
    return FillNoQuerySlot(texID, GetTextureMng(kind), left, top, width, height, texWidth, texHeight, kind, 1);
}

DWORD CUIDriver::CopyPic(DWORD handle)
{
    const __PICTILE_INFO* tile = Slot(handle);
    if (!tile || !tile->bValid) return 0;
    const DWORD slot = FindEmptyPos();
    if (slot == kTileNoSlot) return 0;
    m_PicTile[slot] = *tile;
    m_PicTile[slot].nQueryCount = 0;
    m_PicTile[slot].pTexture = nullptr;
    m_dwCurPos = slot + 1;
    return slot + 1;
}

int CUIDriver::LoadFile(CFile& file, DWORD count)
{
    if (count > kUIPicTileCount) count = kUIPicTileCount;
    std::vector<uint8_t, UIDriverAlloc<uint8_t>> bytes(static_cast<size_t>(count) * kPicTileRecordSize);
    const UINT read = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    // A block shorter than its count is refused whole: the table keeps what it held.
    if (read != bytes.size()) return 0;
    for (DWORD i = 0; i < count; ++i)
    {
        __PICTILE_INFO& tile = m_PicTile[i];
        ReadPicTileRecord(bytes.data() + static_cast<size_t>(i) * kPicTileRecordSize, tile);
        tile.pTexture = nullptr;
        tile.nQueryCount = 0;
        tile.pTextureMng = tile.eTexMngType == UI_TEXTUREMNG_SHELL ? GetTextureMng(UI_TEXTUREMNG_SHELL)
                                                                   : GetTextureMng(UI_TEXTUREMNG_UI);
    }
    m_dwCurPos = count;
    m_dwProtectedPos = 0;
    return 1;
}

void CUIDriver::DelPic(DWORD& handle)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!tile || handle <= m_dwProtectedPos) return;
    tile->Clear();
    m_dwCurPos = handle - 1;
    handle = 0;
}

void CUIDriver::DelPic(DWORD& handle, CTextureMng* mng)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!mng || !tile || handle <= m_dwProtectedPos) return;
    tile->pTextureMng = mng;
    tile->Clear();
    m_dwCurPos = handle - 1;
    handle = 0;
}

int CUIDriver::IsCanDelPic(DWORD handle) const
{
    return m_dwProtectedPos != 0 && handle > m_dwProtectedPos;
}

void CUIDriver::SetProtectedRange()
{
    if (m_dwProtectedPos == 0) m_dwProtectedPos = m_dwCurPos;
}

void CUIDriver::QueryPic(DWORD handle)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!tile) return;
    const int32_t before = tile->nQueryCount;
    if (tile->pTextureMng)
    {
        tile->pTexture = QueryTileTexture(tile->pTextureMng, tile->dwTexID);
        // Only a texture that was had counts: a release must match a query that worked.
        if (tile->pTexture) ++tile->nQueryCount;
    }
    if (before <= 0 && tile->pTexture &&
        (tile->pTexture->GetWidth() != tile->dwTexWidth || tile->pTexture->GetHeight() != tile->dwTexHeight))
    {
        TransformUV(*tile, tile->nLeft, tile->nTop, static_cast<int>(tile->dwWidth), static_cast<int>(tile->dwHeight),
                    static_cast<int>(tile->pTexture->GetWidth()), static_cast<int>(tile->pTexture->GetHeight()));
    }
}

void CUIDriver::ReleasePic(DWORD handle)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!tile || !tile->pTextureMng || tile->nQueryCount == 0) return;
    tile->pTextureMng->ReleaseTexture(tile->dwTexID, 1);
    --tile->nQueryCount;
}

int CUIDriver::IsQueryPic(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    if (!tile) return 1;
    return tile->pTexture != nullptr;
}

void CUIDriver::MirrorPic(__PICTILE_INFO& tile, int flag)
{
    if (flag)
    {
        std::swap(tile.Vertex[PICTILE_BOTTOM_LEFT], tile.Vertex[PICTILE_TOP_LEFT]);
        std::swap(tile.Vertex[PICTILE_BOTTOM_RIGHT], tile.Vertex[PICTILE_TOP_RIGHT]);
    }
    else
    {
        std::swap(tile.Vertex[PICTILE_BOTTOM_LEFT], tile.Vertex[PICTILE_BOTTOM_RIGHT]);
        std::swap(tile.Vertex[PICTILE_TOP_LEFT], tile.Vertex[PICTILE_TOP_RIGHT]);
    }
}

void CUIDriver::MirrorPic(DWORD handle, int flag)
{
    if (__PICTILE_INFO* tile = Slot(handle)) MirrorPic(*tile, flag);
}

void CUIDriver::ExtendPic(DWORD handle, DWORD width, DWORD height)
{
    if (__PICTILE_INFO* tile = Slot(handle))
    {
        tile->dwWidth = width;
        tile->dwHeight = height;
    }
}

void CUIDriver::SetPicName(DWORD handle, const char* name)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!tile || !name) return;
    // The field holds up to its whole size; a shorter name is padded with zeros.
    const size_t length = strnlen(name, sizeof tile->szName);
    std::memset(tile->szName, 0, sizeof tile->szName);
    std::memcpy(tile->szName, name, length);
}

const __PICTILE_INFO* CUIDriver::FastGetPicInfo(DWORD handle) const
{
    return Slot(handle);
}

int CUIDriver::GetPicInfo(DWORD handle, __PICTILE_INFO& out) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    if (!tile) return 0;
    out = *tile;
    return static_cast<int>(tile->bValid);
}

int CUIDriver::IsValid(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    return tile ? static_cast<int>(tile->bValid) : 0;
}

int CUIDriver::GetPicLeft(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    return tile ? tile->nLeft : 0;
}

int CUIDriver::GetPicTop(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    return tile ? tile->nTop : 0;
}

DWORD CUIDriver::GetPicWidth(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    return tile ? tile->dwWidth : 0;
}

DWORD CUIDriver::GetPicHeight(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    return tile ? tile->dwHeight : 0;
}

DWORD CUIDriver::GetPicTextureWidth(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    return tile ? tile->dwTexWidth : 0;
}

DWORD CUIDriver::GetPicTextureHeight(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    return tile ? tile->dwTexHeight : 0;
}

CTexture* CUIDriver::GetPicTexture(DWORD handle) const
{
    const __PICTILE_INFO* tile = Slot(handle);
    return tile ? tile->pTexture : nullptr;
}
