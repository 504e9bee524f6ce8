#include "tress/TressEffectDll.h"

#include <map>
#include <mutex>

#include "tress/TressEffectLib.h"

namespace
{
struct TressEffectState
{
    std::mutex lock;
    bool started = false;
    STressEffectInit init;
    std::map<DWORD, DWORD> holders;  // effect id -> holders
};

TressEffectState& State()
{
    static TressEffectState state;
    return state;
}

// Releases every held effect in the library; the caller holds the lock.
void ReleaseAllHeld(TressEffectState& s)
{
    if (s.started && s.init.pEffectLib)
        for (const auto& [id, count] : s.holders)
            if (SIdxLibItem* item = s.init.pEffectLib->GetItem(id)) item->Release();
    s.holders.clear();
}
}  // namespace

HRESULT InitTressEffectDll(const STressEffectInit* init)
{
    if (!init || !init->pEffectLib) return E_INVALIDARG;
    TressEffectState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    ReleaseAllHeld(s);
    s.init = *init;
    s.started = true;
    s.init.pEffectLib->SetMeshMng(init->pMeshMng);
    s.init.pEffectLib->SetTextureMng(init->pTextureMng);
    return S_OK;
}

void UnInitTressEffectDll()
{
    TressEffectState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    ReleaseAllHeld(s);
    s.started = false;
    s.init = STressEffectInit();
}

const STressEffectInit* TressEffect_GetInit()
{
    TressEffectState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.started ? &s.init : nullptr;
}

HRESULT TressEffect_QueryEffect3dResByID(DWORD id)
{
    TressEffectState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.started || !s.init.pEffectLib->QueryEffect(id)) return E_FAIL;
    ++s.holders[id];
    return S_OK;
}

HRESULT TressEffect_ReleaseEffect3dResByID(DWORD id)
{
    TressEffectState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    auto it = s.holders.find(id);
    if (!s.started || it == s.holders.end()) return S_FALSE;
    if (--it->second == 0)
    {
        if (SIdxLibItem* item = s.init.pEffectLib->GetItem(id)) item->Release();
        s.holders.erase(it);
    }
    return S_OK;
}

DWORD TressEffect_GetEffect3dResRefCount(DWORD id)
{
    TressEffectState& s = State();
    std::lock_guard<std::mutex> hold(s.lock);
    auto it = s.holders.find(id);
    return it == s.holders.end() ? 0 : it->second;
}
