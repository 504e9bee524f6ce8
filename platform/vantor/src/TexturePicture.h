#pragma once
// The picture part of making a texture, without a device (see vantor/Texture.h for the
// arguments).

#include <cstdint>
#include <vector>

#include "d3d8/D3D8.h"
#include "vantor/TextureConfig.h"

namespace vantor_detail
{
struct TexturePicture
{
    D3DFORMAT format = D3DFMT_A8R8G8B8;
    UINT width = 0;
    UINT height = 0;
    // A8R8G8B8 levels, top row first: level 0 is width × height, each further level half
    // the one before (at least 1 pixel).
    std::vector<std::vector<uint32_t>> levels;
};

// A PNG picture into A8R8G8B8 pixels; false for bytes that are no readable picture, a
// side above 4096 or a pixel count out of proportion to the file size.
bool DecodePng(const void* data, size_t size, UINT* width, UINT* height, std::vector<uint32_t>* pixels);

bool MakeTexturePicture(const void* data, size_t size, const TEXTURE_CONFIG* cfg, D3DFORMAT format, int width,
                        int height, UINT mipLevels, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                        TexturePicture* out);

// Whether textures are stored in the format.
bool IsStoredTextureFormat(D3DFORMAT format);
// One A8R8G8B8 pixel in a stored format (the low bytes of the result).
uint32_t ConvertTexel(uint32_t argb, D3DFORMAT format);
}  // namespace vantor_detail
