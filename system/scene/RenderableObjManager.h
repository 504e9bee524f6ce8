#pragma once
// The characters the client scene manager draws itself in a frame: map blocks hand their
// deferred objects here, and player objects beyond the players' render range are left out.

#include <cstdint>
#include <vector>

#include "d3d8/D3D8.h"
#include "win32/types.h"

class CSceneObj;

struct SRenderableObj
{
    CSceneObj* m_pObj = nullptr;
    uint32_t m_dwCRID = 0xFFFFFFFFu;
    float m_fDistSq = 0.0f;  // horizontal, to the current player
};

class CRenderableObjManager
{
public:
    static constexpr uint32_t kGrowBy = 50;

    CRenderableObjManager() = default;
    CRenderableObjManager(const CRenderableObjManager&) = delete;
    CRenderableObjManager& operator=(const CRenderableObjManager&) = delete;

    // Both lists to n entries for 31 <= n <= 1000: 1; else 0.
    int Init(int n);
    // 0 without a checker, a current player or an object; else 1.
    int AddRenderableObj(CSceneObj* obj);
    void RemoveAll();
    void SetMinNum(int n);
    void EnableRenderPlayerOnly(int on) { m_bRenderPlayerOnly = on; }
    int IsRenderPlayerOnly() const { return m_bRenderPlayerOnly; }
    HRESULT Update() { return 0; }
    HRESULT Render(IDirect3DDevice8* device);
    HRESULT RenderTressEffect(IDirect3DDevice8* device);
    HRESULT UpdateShadow(IDirect3DDevice8* device);
    HRESULT RenderShadow(IDirect3DDevice8* device);

    uint32_t GetNumKept() const { return m_dwNumKept; }
    uint32_t GetNumCulled() const { return m_dwNumCulled; }
    const SRenderableObj& GetKept(uint32_t i) const { return m_Kept[i]; }
    const SRenderableObj& GetCulled(uint32_t i) const { return m_Culled[i]; }
    size_t GetKeptCapacity() const { return m_Kept.size(); }
    size_t GetCulledCapacity() const { return m_Culled.size(); }
    float GetMinNum() const { return m_fMinNum; }

private:
    // Calls fn on each kept object that takes part (player objects only with the flag).
    template <class Fn>
    void ForEachDrawn(Fn&& fn);

    std::vector<SRenderableObj> m_Kept;
    std::vector<SRenderableObj> m_Culled;
    uint32_t m_dwNumKept = 0;
    uint32_t m_dwNumCulled = 0;
    float m_fNumCandidates = 0.0f;
    // Kept with the manager's state; no operation reads them.
    [[maybe_unused]] float m_fTargetNum = 50.0f;
    float m_fMinNum = 8.0f;
    [[maybe_unused]] float m_fCurLimit = 50.0f;
    [[maybe_unused]] int32_t m_nLimit = 50;
    int32_t m_bRenderPlayerOnly = 0;
};
