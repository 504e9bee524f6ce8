// Pixel access to the textures of picture tiles.
#include <algorithm>
#include <cstring>

#include "ui/render/UIDriver_DX8.h"
#include "vantor/Texture.h"

namespace
{
// Locks the tile's rectangle of its texture; false when it cannot be locked.
bool LockTileRect(const __PICTILE_INFO& tile, const DBUF*& buf)
{
    const RECT rc{tile.nLeft, tile.nTop, static_cast<LONG>(tile.nLeft + static_cast<int64_t>(tile.dwWidth)),
                  static_cast<LONG>(tile.nTop + static_cast<int64_t>(tile.dwHeight))};
    if (FAILED(tile.pTexture->LockSurface(&rc, 0, 0))) return false;
    buf = &tile.pTexture->GetBuf();
    return buf->pBits != nullptr;
}

// 32-bit pixels can be written as they are; other formats would be overrun.
bool IsTileFormat32(D3DFORMAT format)
{
    return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
}

uint32_t* TileRow(const DBUF& buf, UINT row)
{
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(buf.pBits) + static_cast<size_t>(buf.nPitch) * row);
}
}  // namespace

DWORD CUIDriver::GetColorAt(__PICTILE_INFO& tile, int x, int y)
{
    if (!tile.pTexture || x < 0 || y < 0 || x == INT32_MAX || y == INT32_MAX) return 0;
    const RECT rc{x, y, x + 1, y + 1};
    if (FAILED(tile.pTexture->LockSurface(&rc, 0, D3DLOCK_READONLY))) return 0;
    const DWORD color = tile.pTexture->GetBuf().GetPixel(0, 0);
    tile.pTexture->UnlockSurface(0);
    return color;
}

int CUIDriver::IsEmptyColorAt(__PICTILE_INFO& tile, int x, int y)
{
    if (!tile.pTexture) return 0;
    return (GetColorAt(tile, x, y) >> 24) != 0;
}

DWORD CUIDriver::GetColorAt(DWORD handle, int x, int y)
{
    __PICTILE_INFO* tile = Slot(handle);
    return tile ? GetColorAt(*tile, x, y) : 0;
}

int CUIDriver::IsEmptyColorAt(DWORD handle, int x, int y)
{
    __PICTILE_INFO* tile = Slot(handle);
    return tile ? IsEmptyColorAt(*tile, x, y) : 0;
}

void CUIDriver::FillPic(DWORD handle, DWORD color)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!tile || !tile->pTexture || !IsTileFormat32(tile->pTexture->GetFormat())) return;
    const DBUF* buf = nullptr;
    if (!LockTileRect(*tile, buf))
    {
        tile->pTexture->UnlockSurface(0);
        return;
    }
    for (UINT row = 0; row < buf->uHeight; ++row) std::fill_n(TileRow(*buf, row), buf->uWidth, color);
    tile->pTexture->UnlockSurface(0);
}

void CUIDriver::FillPic(DWORD handle, const DWORD* src, DWORD srcWidth, DWORD srcHeight)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!tile || !src || srcWidth == 0 || srcHeight == 0 || !tile->pTexture ||
        tile->pTexture->GetFormat() != D3DFMT_A8R8G8B8)
        return;
    const DBUF* buf = nullptr;
    if (!LockTileRect(*tile, buf))
    {
        tile->pTexture->UnlockSurface(0);
        return;
    }
    const UINT width = std::min<UINT>(srcWidth, buf->uWidth), height = std::min<UINT>(srcHeight, buf->uHeight);
    for (UINT row = 0; row < height; ++row)
        std::memcpy(TileRow(*buf, row), src + static_cast<size_t>(row) * srcWidth, sizeof(uint32_t) * width);
    tile->pTexture->UnlockSurface(0);
}

int CUIDriver::GetPicColor(DWORD handle, DWORD* dst)
{
    __PICTILE_INFO* tile = Slot(handle);
    if (!tile || !dst || tile->dwWidth == 0 || tile->dwHeight == 0 || !tile->pTexture ||
        tile->pTexture->GetFormat() != D3DFMT_A8R8G8B8)
        return 0;
    const DBUF* buf = nullptr;
    if (!LockTileRect(*tile, buf))
    {
        tile->pTexture->UnlockSurface(0);
        return 0;
    }
    for (UINT row = 0; row < buf->uHeight; ++row)
        std::memcpy(dst + static_cast<size_t>(row) * tile->dwWidth, TileRow(*buf, row), sizeof(uint32_t) * buf->uWidth);
    tile->pTexture->UnlockSurface(0);
    return 1;
}
