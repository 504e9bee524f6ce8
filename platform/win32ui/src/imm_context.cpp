#include <memory>
#include <mutex>
#include <unordered_map>

#include "win32ui/imm.h"

struct HIMC__
{
    BOOL open = FALSE;
};

namespace
{
std::mutex g_immLock;
std::unordered_map<HIMC, std::unique_ptr<HIMC__>> g_contexts;
std::unordered_map<HWND, HIMC> g_associated;  // a window's current context (null: none)

// The window's entry, made with a new default context on the first ask.
HIMC& ImmWindowEntry(HWND window)
{
    auto it = g_associated.find(window);
    if (it != g_associated.end()) return it->second;
    auto context = std::make_unique<HIMC__>();
    HIMC h = context.get();
    g_contexts.emplace(h, std::move(context));
    return g_associated.emplace(window, h).first->second;
}
}  // namespace

HIMC ImmGetContext(HWND window)
{
    if (!window) return nullptr;
    std::lock_guard guard(g_immLock);
    return ImmWindowEntry(window);
}

BOOL ImmReleaseContext(HWND, HIMC)
{
    return TRUE;
}

HIMC ImmAssociateContext(HWND window, HIMC context)
{
    if (!window) return nullptr;
    std::lock_guard guard(g_immLock);
    if (context && !g_contexts.count(context)) return nullptr;
    HIMC& entry = ImmWindowEntry(window);
    const HIMC previous = entry;
    entry = context;
    return previous;
}

BOOL ImmGetOpenStatus(HIMC context)
{
    std::lock_guard guard(g_immLock);
    auto it = g_contexts.find(context);
    return it != g_contexts.end() && it->second->open;
}

BOOL ImmSetOpenStatus(HIMC context, BOOL open)
{
    std::lock_guard guard(g_immLock);
    auto it = g_contexts.find(context);
    if (it == g_contexts.end()) return FALSE;
    it->second->open = open ? TRUE : FALSE;
    return TRUE;
}

namespace plat
{
void ImmTest_Reset()
{
    std::lock_guard guard(g_immLock);
    g_associated.clear();
    g_contexts.clear();
}
}  // namespace plat
