#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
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

// The one scripted context and what was asked of it.
struct SImmScriptState
{
    HIMC context = nullptr;
    plat::ImmScript script;
    std::vector<DWORD> hotKeys;
    std::vector<DWORD> notifications;
    POINT statusPos = {0, 0};
};
std::optional<SImmScriptState> g_immScript;

// The script of `context`, or null (call under the lock).
SImmScriptState* ImmScriptOf(HIMC context)
{
    return g_immScript && context != nullptr && g_immScript->context == context ? &*g_immScript : nullptr;
}

LONG ImmCopyString(const void* data, size_t bytes, LPVOID buffer, DWORD size)
{
    if (buffer == nullptr || size == 0) return static_cast<LONG>(bytes);
    const size_t n = std::min<size_t>(bytes, size);
    if (n > 0) std::memcpy(buffer, data, n);
    return static_cast<LONG>(n);
}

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

HKL GetKeyboardLayout(DWORD)
{
    std::lock_guard guard(g_immLock);
    const DWORD layout = g_immScript ? g_immScript->script.layout : 0x04090409u;
    return reinterpret_cast<HKL>(static_cast<uintptr_t>(layout));
}

BOOL ImmIsIME(HKL)
{
    std::lock_guard guard(g_immLock);
    return g_immScript ? TRUE : FALSE;
}

LONG ImmGetCompositionStringA(HIMC context, DWORD index, LPVOID buffer, DWORD size)
{
    std::lock_guard guard(g_immLock);
    SImmScriptState* s = ImmScriptOf(context);
    if (s == nullptr) return 0;
    const std::string* text = index == GCS_RESULTSTR     ? &s->script.resultA
                              : index == GCS_COMPREADSTR ? &s->script.compositionReadingA
                                                         : nullptr;
    if (text == nullptr) return 0;
    return ImmCopyString(text->data(), text->size(), buffer, size);
}

LONG ImmGetCompositionStringW(HIMC context, DWORD index, LPVOID buffer, DWORD size)
{
    std::lock_guard guard(g_immLock);
    SImmScriptState* s = ImmScriptOf(context);
    if (s == nullptr) return 0;
    const std::u16string* text = index == GCS_RESULTSTR ? &s->script.resultW
                                 : index == GCS_COMPSTR ? &s->script.compositionW
                                                        : nullptr;
    if (text == nullptr) return 0;
    return ImmCopyString(text->data(), text->size() * sizeof(char16_t), buffer, size);
}

DWORD ImmGetCandidateListA(HIMC context, DWORD index, LPCANDIDATELIST list, DWORD size)
{
    std::lock_guard guard(g_immLock);
    SImmScriptState* s = ImmScriptOf(context);
    if (s == nullptr || index != 0 || s->script.candidates.empty()) return 0;
    const auto& items = s->script.candidates;
    const size_t header = offsetof(CANDIDATELIST, dwOffset) + sizeof(DWORD) * items.size();
    size_t total = header;
    for (const std::string& c : items) total += c.size() + 1;
    if (list == nullptr || size == 0) return static_cast<DWORD>(total);
    if (size < total) return 0;
    auto* bytes = reinterpret_cast<uint8_t*>(list);
    std::memset(bytes, 0, total);
    list->dwSize = static_cast<DWORD>(total);
    list->dwStyle = 1;
    list->dwCount = static_cast<DWORD>(items.size());
    list->dwSelection = s->script.selection;
    list->dwPageStart = s->script.pageStart;
    list->dwPageSize = s->script.pageSize;
    size_t at = header;
    for (size_t i = 0; i < items.size(); ++i)
    {
        const DWORD offset = static_cast<DWORD>(at);
        std::memcpy(bytes + offsetof(CANDIDATELIST, dwOffset) + i * sizeof(DWORD), &offset, sizeof(DWORD));
        std::memcpy(bytes + at, items[i].c_str(), items[i].size() + 1);
        at += items[i].size() + 1;
    }
    return static_cast<DWORD>(total);
}

BOOL ImmGetConversionStatus(HIMC context, DWORD* conversion, DWORD* sentence)
{
    std::lock_guard guard(g_immLock);
    SImmScriptState* s = ImmScriptOf(context);
    if (conversion) *conversion = s ? s->script.conversion : 0;
    if (sentence) *sentence = 0;
    return s ? TRUE : FALSE;
}

BOOL ImmSetConversionStatus(HIMC context, DWORD conversion, DWORD)
{
    std::lock_guard guard(g_immLock);
    SImmScriptState* s = ImmScriptOf(context);
    if (s == nullptr) return FALSE;
    s->script.conversion = conversion;
    return TRUE;
}

BOOL ImmSetStatusWindowPos(HIMC context, LPPOINT point)
{
    std::lock_guard guard(g_immLock);
    SImmScriptState* s = ImmScriptOf(context);
    if (s == nullptr || point == nullptr) return FALSE;
    s->statusPos = *point;
    return TRUE;
}

BOOL ImmNotifyIME(HIMC context, DWORD action, DWORD, DWORD)
{
    std::lock_guard guard(g_immLock);
    SImmScriptState* s = ImmScriptOf(context);
    if (s == nullptr) return FALSE;
    s->notifications.push_back(action);
    return TRUE;
}

BOOL ImmSimulateHotKey(HWND window, DWORD hotKey)
{
    std::lock_guard guard(g_immLock);
    if (!g_immScript || window == nullptr) return FALSE;
    g_immScript->hotKeys.push_back(hotKey);
    return TRUE;
}

namespace plat
{
void ImmTest_Reset()
{
    std::lock_guard guard(g_immLock);
    g_associated.clear();
    g_contexts.clear();
    g_immScript.reset();
}

bool ImmTest_Script(HIMC context, const ImmScript& script)
{
    std::lock_guard guard(g_immLock);
    auto it = g_contexts.find(context);
    if (it == g_contexts.end()) return false;
    it->second->open = script.open ? TRUE : FALSE;
    g_immScript.emplace();
    g_immScript->context = context;
    g_immScript->script = script;
    return true;
}

void ImmTest_ClearScript()
{
    std::lock_guard guard(g_immLock);
    g_immScript.reset();
}

DWORD ImmTest_Conversion()
{
    std::lock_guard guard(g_immLock);
    return g_immScript ? g_immScript->script.conversion : 0;
}

std::vector<DWORD> ImmTest_SimulatedHotKeys()
{
    std::lock_guard guard(g_immLock);
    return g_immScript ? g_immScript->hotKeys : std::vector<DWORD>();
}

std::vector<DWORD> ImmTest_Notifications()
{
    std::lock_guard guard(g_immLock);
    return g_immScript ? g_immScript->notifications : std::vector<DWORD>();
}

POINT ImmTest_StatusWindowPos()
{
    std::lock_guard guard(g_immLock);
    return g_immScript ? g_immScript->statusPos : POINT{0, 0};
}
}  // namespace plat
