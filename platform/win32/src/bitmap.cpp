#include "win32/bitmap.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace
{
std::mutex g_bitmapLock;
std::unordered_map<HBITMAP, std::unique_ptr<plat::BitmapData>> g_bitmaps;
}  // namespace

namespace plat
{
HBITMAP BitmapCreate(int width, int height)
{
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || int64_t(width) * height > (int64_t(1) << 26))
        return nullptr;
    auto data = std::make_unique<BitmapData>();
    data->width = width;
    data->height = height;
    data->pixels.assign(size_t(width) * size_t(height), 0);
    HBITMAP handle = data.get();
    std::lock_guard guard(g_bitmapLock);
    g_bitmaps.emplace(handle, std::move(data));
    return handle;
}

BitmapData* BitmapFind(HBITMAP bitmap)
{
    std::lock_guard guard(g_bitmapLock);
    auto it = g_bitmaps.find(bitmap);
    return it == g_bitmaps.end() ? nullptr : it->second.get();
}

bool BitmapDelete(HBITMAP bitmap)
{
    std::lock_guard guard(g_bitmapLock);
    return g_bitmaps.erase(bitmap) == 1;
}
}  // namespace plat
