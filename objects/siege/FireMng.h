#pragma once
// CFireMng: a fixed number of fire places, optionally the fire points of a grid object's
// form, and the countdown that says when a new fire is due.

#include <cstdint>
#include <vector>

#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CBXArchive;
class CGridObj;

class CFireMng
{
public:
    static constexpr uint32_t kRecordVersion = 1;
    static constexpr int kFireObjType = 2009;
    static constexpr unsigned long kFirePointTag = 16;

    CFireMng() = default;
    virtual ~CFireMng();
    CFireMng(const CFireMng&) = delete;
    CFireMng& operator=(const CFireMng&) = delete;

    HRESULT Build(DWORD capacity);
    // The fire points of the grid object's form 0; E_FAIL without the form or off a map.
    HRESULT Build(CGridObj* grid);
    void Release();
    // Frees the places whose fire is gone or dead.
    void Logic();
    // True when a place is free and the birth countdown has run out (it restarts at 1-4 s).
    int CheckNeedBirthFire();
    HRESULT RegistFire(DWORD crid);
    // Kills every registered fire that still exists.
    void Extinguish();
    virtual void Serialize(CBXArchive& ar);

    int IsBuilt() const { return m_bBuilt; }
    DWORD GetCapacity() const { return m_dwCapacity; }
    DWORD GetNumLiving() const { return m_dwLiving; }
    DWORD GetFireCRID(DWORD place) const { return place < m_Crids.size() ? m_Crids[place] : 0xFFFFFFFFu; }
    int IsHaveFirePoints() const { return m_Points.empty() ? 0 : 1; }
    const D3DXVECTOR3* GetFirePoint(DWORD place) const { return place < m_Points.size() ? &m_Points[place] : nullptr; }
    float GetBirthCountdown() const { return m_fCountdown; }

private:
    void Empty();

    uint32_t m_dwLiving = 0;
    uint32_t m_dwCapacity = 0;
    std::vector<uint32_t> m_Crids;
    float m_fCountdown = 10.0f;
    std::vector<D3DXVECTOR3> m_Points;
    int m_bBuilt = 0;
};
