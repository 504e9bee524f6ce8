#include "win32ui/cursor.h"

#include <SDL2/SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "cursor_file.h"
#include "win32/clock.h"
#include "win32/whole_file.h"
#include "win32ui/sdl_window.h"
#include "window_state.h"

namespace
{
struct CursorRec
{
    plat::CursorImage image;  // the first frame
    win32ui::CursorAnimation animation;
    bool shared = false;           // a standard cursor: never destroyed
    int system = -1;               // the SDL system cursor a standard cursor shows, -1 for none
    std::vector<SDL_Cursor*> sdl;  // one per frame, made when first shown
    ~CursorRec()
    {
        for (SDL_Cursor* c : sdl)
            if (c) SDL_FreeCursor(c);
    }
};

std::recursive_mutex g_cursorLock;
std::unordered_map<HCURSOR, std::unique_ptr<CursorRec>> g_cursors;
HCURSOR g_current = nullptr;
DWORD g_currentSince = 0;  // when the current cursor was set: its animation starts there
uint32_t g_shownFrame = 0;
int g_showCount = 0;
bool g_refuse = false;

CursorRec* FindCursor(HCURSOR h)
{
    auto it = g_cursors.find(h);
    return it == g_cursors.end() ? nullptr : it->second.get();
}

HCURSOR AddCursor(plat::CursorImage image, bool shared = false, int system = -1)
{
    auto rec = std::make_unique<CursorRec>();
    rec->image = std::move(image);
    rec->shared = shared;
    rec->system = system;
    HCURSOR h = rec.get();
    g_cursors.emplace(h, std::move(rec));
    return h;
}

HCURSOR AddAnimatedCursor(plat::CursorImage image, win32ui::CursorAnimation animation)
{
    HCURSOR h = AddCursor(std::move(image));
    FindCursor(h)->animation = std::move(animation);
    return h;
}

// The frame an animation shows `elapsed` ms after it started: its steps in turn, each for
// its jiffies (1/60 s), over and over.
uint32_t AnimationFrameAt(const win32ui::CursorAnimation& a, DWORD elapsed)
{
    if (a.stepFrames.size() < 2) return 0;
    uint64_t cycle = 0;
    for (uint32_t j : a.stepJiffies) cycle += j;
    uint64_t at = uint64_t(elapsed) * 60 / 1000 % cycle;
    for (size_t i = 0; i < a.stepFrames.size(); ++i)
    {
        if (at < a.stepJiffies[i]) return a.stepFrames[i];
        at -= a.stepJiffies[i];
    }
    return a.stepFrames.back();
}

// A 12 x 19 arrow: black outline, white inside, hot spot at the tip.
plat::CursorImage ArrowImage()
{
    static const char* const rows[] = {"X",           "XX",           "X.X",          "X..X",      "X...X",
                                       "X....X",      "X.....X",      "X......X",     "X.......X", "X........X",
                                       "X.........X", "X..........X", "X......XXXXX", "X...X..X",  "X..XX..X",
                                       "X.X  X..X",   "XX   X..X",    "X     X..X",   "      XXX"};
    plat::CursorImage img;
    img.width = 12;
    img.height = 19;
    img.frames = 1;
    img.pixels.assign(12 * 19, 0);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] != ' ')
                img.pixels[size_t(y) * 12 + size_t(x)] = rows[y][x] == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
    return img;
}

// The SDL cursor of a frame, made on first use: a standard cursor is SDL's own, the others
// colour cursors of their pixels.
SDL_Cursor* SdlCursorOf(CursorRec* rec, uint32_t frame)
{
    const size_t frames = rec->animation.frames.empty() ? 1 : rec->animation.frames.size();
    if (frame >= frames) frame = 0;
    if (rec->sdl.size() < frames) rec->sdl.resize(frames, nullptr);
    if (rec->sdl[frame]) return rec->sdl[frame];
    if (rec->system >= 0) rec->sdl[frame] = SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(rec->system));
    if (!rec->sdl[frame])
    {
        plat::CursorImage& img = rec->animation.frames.empty() ? rec->image : rec->animation.frames[frame];
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.pixels.data(), img.width, img.height, 32, img.width * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        rec->sdl[frame] = SDL_CreateColorCursor(s, img.hotX, img.hotY);
        SDL_FreeSurface(s);
    }
    return rec->sdl[frame];
}

// Shows a frame of the cursor through SDL when a real window exists.
void ShowOnScreen(CursorRec* rec, uint32_t frame = 0)
{
    g_shownFrame = rec ? frame : 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || plat::IsHeadlessVideo()) return;
    if (!rec)
    {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    if (SDL_Cursor* c = SdlCursorOf(rec, frame)) SDL_SetCursor(c);
    SDL_ShowCursor(g_showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

HCURSOR Arrow()
{
    static HCURSOR arrow = []
    {
        plat::CursorImage image = ArrowImage();
        image.standardId = 32512;
        return AddCursor(std::move(image), true, SDL_SYSTEM_CURSOR_ARROW);
    }();
    return arrow;
}

// The standard cursors SDL has a system cursor for; the other standard ids share the arrow.
HCURSOR StandardCursor(uintptr_t id)
{
    static const struct
    {
        uintptr_t id;
        SDL_SystemCursor system;
    } kStandard[] = {
        {32513, SDL_SYSTEM_CURSOR_IBEAM},    {32514, SDL_SYSTEM_CURSOR_WAIT},     {32515, SDL_SYSTEM_CURSOR_CROSSHAIR},
        {32642, SDL_SYSTEM_CURSOR_SIZENWSE}, {32643, SDL_SYSTEM_CURSOR_SIZENESW}, {32644, SDL_SYSTEM_CURSOR_SIZEWE},
        {32645, SDL_SYSTEM_CURSOR_SIZENS},   {32646, SDL_SYSTEM_CURSOR_SIZEALL},  {32648, SDL_SYSTEM_CURSOR_NO},
        {32649, SDL_SYSTEM_CURSOR_HAND},     {32650, SDL_SYSTEM_CURSOR_WAITARROW}};
    static std::unordered_map<uintptr_t, HCURSOR> made;
    for (const auto& s : kStandard)
    {
        if (s.id != id) continue;
        HCURSOR& h = made[id];
        if (!h)
        {
            h = AddCursor(ArrowImage(), true, s.system);
            FindCursor(h)->image.standardId = int(id);
        }
        return h;
    }
    return Arrow();
}
}  // namespace

namespace win32ui
{
void AnimateCursor()
{
    std::lock_guard guard(g_cursorLock);
    CursorRec* rec = g_current ? FindCursor(g_current) : nullptr;
    if (!rec || rec->animation.stepFrames.size() < 2) return;
    const uint32_t frame = AnimationFrameAt(rec->animation, GetTickCount() - g_currentSince);
    if (frame != g_shownFrame) ShowOnScreen(rec, frame);
}
}  // namespace win32ui

HCURSOR LoadCursorFromFileA(LPCSTR file)
{
    if (!file || !file[0]) return nullptr;
    std::string bytes;
    if (!plat::wholefile::ReadAll(file, bytes)) return nullptr;
    plat::CursorImage image;
    win32ui::CursorAnimation animation;
    if (!win32ui::ReadCursorFile(bytes, &image, &animation)) return nullptr;
    std::lock_guard guard(g_cursorLock);
    return AddAnimatedCursor(std::move(image), std::move(animation));
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    const uintptr_t id = reinterpret_cast<uintptr_t>(name);
    if (instance || id < 32512 || id > 32651) return nullptr;
    std::lock_guard guard(g_cursorLock);
    return StandardCursor(id);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    std::lock_guard guard(g_cursorLock);
    CursorRec* rec = cursor ? FindCursor(cursor) : nullptr;
    if (cursor && !rec) return nullptr;
    const HCURSOR previous = g_current;
    if (g_refuse) return previous;
    // Setting the cursor shown again keeps its animation running.
    if (cursor != previous || !rec)
    {
        g_current = cursor;
        g_currentSince = GetTickCount();
        ShowOnScreen(rec);
    }
    else
        ShowOnScreen(rec, g_shownFrame);
    return previous;
}

HCURSOR GetCursor()
{
    std::lock_guard guard(g_cursorLock);
    return g_current;
}

int ShowCursor(BOOL show)
{
    std::lock_guard guard(g_cursorLock);
    g_showCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO) && !plat::IsHeadlessVideo())
        SDL_ShowCursor(g_showCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return g_showCount;
}

BOOL DestroyCursor(HCURSOR cursor)
{
    std::lock_guard guard(g_cursorLock);
    CursorRec* rec = FindCursor(cursor);
    if (!rec) return FALSE;
    if (rec->shared) return TRUE;
    if (g_current == cursor)
    {
        g_current = nullptr;
        ShowOnScreen(nullptr);
    }
    g_cursors.erase(cursor);
    return TRUE;
}

HICON ExtractIconA(HINSTANCE, LPCSTR file, UINT index)
{
    if (!file || !file[0]) return nullptr;
    std::string bytes;
    plat::CursorImage image;
    // An icon directory: reserved 0, type 1.
    const bool icon = plat::wholefile::ReadAll(file, bytes) && bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 &&
                      bytes[2] == 1 && bytes[3] == 0 && win32ui::ReadCursorFile(bytes, &image);
    if (index == UINT(-1)) return reinterpret_cast<HICON>(uintptr_t(icon ? 1 : 0));
    if (!icon || index != 0) return nullptr;
    image.hotX = 0;
    image.hotY = 0;
    std::lock_guard guard(g_cursorLock);
    return AddCursor(std::move(image));
}

BOOL DestroyIcon(HICON icon)
{
    return DestroyCursor(icon);
}

HICON CreateIconIndirect(PICONINFO info)
{
    if (!info) return nullptr;
    const plat::BitmapData* mask = plat::BitmapFind(info->hbmMask);
    const plat::BitmapData* color = plat::BitmapFind(info->hbmColor);
    if (!mask || !color || mask->width != color->width || mask->height != color->height) return nullptr;
    plat::CursorImage img;
    img.width = color->width;
    img.height = color->height;
    img.frames = 1;
    img.hotX = info->fIcon ? img.width / 2 : int(info->xHotspot);
    img.hotY = info->fIcon ? img.height / 2 : int(info->yHotspot);
    if (img.hotX < 0 || img.hotY < 0 || img.hotX >= img.width || img.hotY >= img.height) return nullptr;
    img.pixels.resize(color->pixels.size());
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = (mask->pixels[i] & 0xFFFFFF) ? 0 : (color->pixels[i] | 0xFF000000u);
    std::lock_guard guard(g_cursorLock);
    return AddCursor(std::move(img));
}

HCURSOR CreateCursor(HINSTANCE, int xHotSpot, int yHotSpot, int width, int height, const void* andPlane,
                     const void* xorPlane)
{
    if (!andPlane || !xorPlane || width <= 0 || height <= 0 || width > 256 || height > 256 || xHotSpot < 0 ||
        yHotSpot < 0 || xHotSpot >= width || yHotSpot >= height)
        return nullptr;
    const auto* andBits = static_cast<const uint8_t*>(andPlane);
    const auto* xorBits = static_cast<const uint8_t*>(xorPlane);
    const size_t stride = ((size_t(width) + 15) / 16) * 2;
    plat::CursorImage img;
    img.width = width;
    img.height = height;
    img.hotX = xHotSpot;
    img.hotY = yHotSpot;
    img.frames = 1;
    img.pixels.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const size_t byte = size_t(y) * stride + size_t(x) / 8;
            const int bit = 7 - x % 8;
            const bool a = (andBits[byte] >> bit) & 1, o = (xorBits[byte] >> bit) & 1;
            uint32_t p = 0;
            if (!a)
                p = o ? 0xFFFFFFFFu : 0xFF000000u;
            else if (o)
                p = 0xFF000000u;
            img.pixels[size_t(y) * size_t(width) + size_t(x)] = p;
        }
    std::lock_guard guard(g_cursorLock);
    return AddCursor(std::move(img));
}

namespace plat
{
bool CursorImageOf(HCURSOR cursor, CursorImage* image)
{
    std::lock_guard guard(g_cursorLock);
    const CursorRec* rec = FindCursor(cursor);
    if (!rec || !image) return false;
    *image = rec->image;
    return true;
}

void CursorTest_Refuse(bool refuse)
{
    std::lock_guard guard(g_cursorLock);
    g_refuse = refuse;
}

uint32_t CursorFrameAt(HCURSOR cursor, DWORD elapsed)
{
    std::lock_guard guard(g_cursorLock);
    const CursorRec* rec = FindCursor(cursor);
    return rec ? AnimationFrameAt(rec->animation, elapsed) : 0;
}

uint32_t CursorShownFrame()
{
    std::lock_guard guard(g_cursorLock);
    return g_current ? g_shownFrame : 0;
}

void CursorTest_Reset()
{
    std::lock_guard guard(g_cursorLock);
    g_current = nullptr;
    g_shownFrame = 0;
    g_showCount = 0;
    g_refuse = false;
}
}  // namespace plat
