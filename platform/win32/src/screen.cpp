#include "win32/screen.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace
{
struct SScreenSource
{
    void* owner = nullptr;
    plat::ScreenReader reader = nullptr;
    plat::ScreenInfo info;
};

std::mutex g_screenLock;
SScreenSource g_screen;

// Two copies: a store fills the one not published, then publishes it. They are never freed:
// the crash handler reads the published one at any time, also during and after the static
// destructors at exit (a leak check failing at exit raises its signal then).
struct SScreenCopy
{
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
};
std::mutex g_copyLock;
SScreenCopy* const g_copies = new SScreenCopy[2];
std::atomic<int> g_published{-1};
std::atomic<bool> g_keepCopy{false};

constexpr int64_t kMaxScreenPixels = int64_t(1) << 26;
}  // namespace

namespace plat
{
void ScreenSetSource(void* owner, ScreenReader reader, const ScreenInfo& info)
{
    std::lock_guard guard(g_screenLock);
    g_screen = SScreenSource{owner, reader, info};
}

void ScreenClearSource(void* owner)
{
    std::lock_guard guard(g_screenLock);
    if (g_screen.owner == owner) g_screen = SScreenSource{};
}

bool ScreenGetInfo(ScreenInfo* info)
{
    std::lock_guard guard(g_screenLock);
    if (!g_screen.reader) return false;
    if (info) *info = g_screen.info;
    return true;
}

bool ScreenRead(int x, int y, int width, int height, uint32_t* out)
{
    SScreenSource source;
    {
        std::lock_guard guard(g_screenLock);
        source = g_screen;
    }
    if (!source.reader || !out || width <= 0 || height <= 0 || int64_t(width) * height > kMaxScreenPixels) return false;
    std::memset(out, 0, size_t(width) * size_t(height) * sizeof(uint32_t));
    // The part of the rectangle that the frame covers, in frame coordinates.
    const int64_t fx1 = std::max<int64_t>(int64_t(x) - source.info.x, 0);
    const int64_t fy1 = std::max<int64_t>(int64_t(y) - source.info.y, 0);
    const int64_t fx2 = std::min<int64_t>(int64_t(x) + width - source.info.x, source.info.width);
    const int64_t fy2 = std::min<int64_t>(int64_t(y) + height - source.info.y, source.info.height);
    if (fx2 <= fx1 || fy2 <= fy1) return true;
    const int cw = int(fx2 - fx1), ch = int(fy2 - fy1);
    std::vector<uint32_t> part(size_t(cw) * size_t(ch));
    if (!source.reader(source.owner, int(fx1), int(fy1), cw, ch, part.data())) return false;
    const int ox = int(fx1 + source.info.x - x), oy = int(fy1 + source.info.y - y);
    for (int row = 0; row < ch; ++row)
        std::memcpy(out + size_t(oy + row) * size_t(width) + size_t(ox), part.data() + size_t(row) * size_t(cw),
                    size_t(cw) * sizeof(uint32_t));
    return true;
}

void ScreenKeepCopy(bool keep)
{
    g_keepCopy = keep;
}

bool ScreenCopyWanted()
{
    return g_keepCopy;
}

void ScreenStoreCopy(const uint32_t* pixels, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0 || int64_t(width) * height > kMaxScreenPixels) return;
    std::lock_guard guard(g_copyLock);
    const int slot = g_published.load() == 0 ? 1 : 0;
    SScreenCopy& copy = g_copies[slot];
    copy.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
    copy.width = width;
    copy.height = height;
    g_published = slot;
}

bool ScreenLastCopy(const uint32_t** pixels, int* width, int* height)
{
    const int slot = g_published.load();
    if (slot < 0) return false;
    const SScreenCopy& copy = g_copies[slot];
    if (pixels) *pixels = copy.pixels.data();
    if (width) *width = copy.width;
    if (height) *height = copy.height;
    return true;
}
}  // namespace plat
