#include <SDL2/SDL.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "quillet/Convert.h"
#include "win32/last_error.h"
#include "win32ui/clipboard.h"
#include "win32ui/sdl_window.h"

namespace
{
std::mutex g_clipLock;
bool g_clipRefuseOpen = false;  // a test switch
bool g_open = false;
std::map<UINT, HGLOBAL> g_data;  // owned blocks by format
std::string g_sentToDesktop;     // the UTF-8 text last given to SDL

bool IsText(UINT format)
{
    return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

bool DesktopClipboard()
{
    return SDL_WasInit(SDL_INIT_VIDEO) && !plat::IsHeadlessVideo();
}

void Free(UINT format)
{
    auto it = g_data.find(format);
    if (it == g_data.end()) return;
    GlobalFree(it->second);
    g_data.erase(it);
}

HGLOBAL Block(const void* bytes, size_t size)
{
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    std::memcpy(GlobalLock(mem), bytes, size);
    GlobalUnlock(mem);
    return mem;
}

// The text of a block, as UTF-16, up to its terminator or its end.
std::u16string TextOf(UINT format, HGLOBAL mem)
{
    size_t size = GlobalSize(mem);
    const void* p = GlobalLock(mem);
    std::u16string out;
    if (p && format == CF_UNICODETEXT)
    {
        const auto* units = static_cast<const char16_t*>(p);
        size_t n = 0;
        while (n < size / 2 && units[n]) ++n;
        out.assign(units, n);
    }
    else if (p)
    {
        const char* bytes = static_cast<const char*>(p);
        out = quillet::GbkToUtf16(std::string_view(bytes, strnlen(bytes, size)));
    }
    GlobalUnlock(mem);
    return out;
}

HGLOBAL MakeText(UINT format, const std::u16string& text)
{
    if (format == CF_UNICODETEXT) return Block(text.c_str(), (text.size() + 1) * sizeof(char16_t));
    std::string gbk = quillet::Utf16ToGbk(text);
    return Block(gbk.c_str(), gbk.size() + 1);
}

// Text put on the desktop's clipboard by another program replaces ours.
void TakeDesktopText()
{
    if (!DesktopClipboard() || !SDL_HasClipboardText()) return;
    char* text = SDL_GetClipboardText();
    if (!text) return;
    std::string utf8 = text;
    SDL_free(text);
    if (utf8 == g_sentToDesktop) return;
    g_sentToDesktop = utf8;
    for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT}) Free(f);
    g_data[CF_UNICODETEXT] = MakeText(CF_UNICODETEXT, quillet::Utf8ToUtf16(utf8));
}
}  // namespace

BOOL OpenClipboard(HWND)
{
    std::lock_guard guard(g_clipLock);
    if (g_open || g_clipRefuseOpen)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    g_open = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    std::lock_guard guard(g_clipLock);
    if (!g_open) return FALSE;
    g_open = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    std::lock_guard guard(g_clipLock);
    if (!g_open) return FALSE;
    while (!g_data.empty()) Free(g_data.begin()->first);
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    std::lock_guard guard(g_clipLock);
    TakeDesktopText();
    if (g_data.count(format)) return TRUE;
    if (!IsText(format)) return FALSE;
    for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT})
        if (g_data.count(f)) return TRUE;
    return FALSE;
}

HANDLE GetClipboardData(UINT format)
{
    std::lock_guard guard(g_clipLock);
    if (!g_open) return nullptr;
    TakeDesktopText();
    auto it = g_data.find(format);
    if (it != g_data.end()) return it->second;
    if (!IsText(format)) return nullptr;
    for (UINT f : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT})
        if (auto src = g_data.find(f); src != g_data.end())
            return g_data[format] = MakeText(format, TextOf(f, src->second));
    return nullptr;
}

HANDLE SetClipboardData(UINT format, HANDLE mem)
{
    std::lock_guard guard(g_clipLock);
    if (!g_open || !mem || GlobalSize(mem) == 0) return nullptr;
    std::erase_if(g_data, [&](const auto& entry) { return entry.second == mem; });  // set again: not freed
    if (IsText(format))
        for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT})
            Free(f);  // the other forms were converted from the old text
    else
        Free(format);
    g_data[format] = mem;
    if (IsText(format) && DesktopClipboard())
    {
        g_sentToDesktop = quillet::Utf16ToUtf8(TextOf(format, mem));
        SDL_SetClipboardText(g_sentToDesktop.c_str());
    }
    return mem;
}

namespace plat
{
void ClipboardTest_FailOpen(bool fail)
{
    std::lock_guard guard(g_clipLock);
    g_clipRefuseOpen = fail;
}
}  // namespace plat
