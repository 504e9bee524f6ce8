#pragma once
// Spindrift: spray effect objects of a scene whose animation starts after a delay.
// SSpindriftItem names the objects by CRID and holds the delay; CSpindriftMng holds the
// items of one client scene and runs their delays from the application clock.

#include <cstdint>

#include "brelix/PointerArray.h"
#include "win32/carray.h"
#include "win32/types.h"

class CBXArchive;
class CArchive;
class IDirect3DDevice8;

struct SSpindriftItem
{
    static constexpr uint32_t kVersion = 1002;

    SSpindriftItem() = default;
    SSpindriftItem(const SSpindriftItem& other) { *this = other; }
    SSpindriftItem& operator=(const SSpindriftItem& other);

    void Clear();
    int IsWorkOver() const { return m_fDelay <= 0.0f ? 1 : 0; }
    // Counts the delay down; while it runs the objects are held still, the visit that ends
    // it switches their animation on.
    HRESULT FrameMove(float dt);
    // Once the delay is over: the frame move of each object that still exists.
    HRESULT FrameMoveObj(float dt);

    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    CArray<DWORD, DWORD> m_aObjCRID;
    float m_fDelay = 0.0f;
};

class CSpindriftMng
{
public:
    static constexpr uint32_t kVersion = 1003;

    CSpindriftMng();
    ~CSpindriftMng();
    CSpindriftMng(const CSpindriftMng&) = delete;
    CSpindriftMng& operator=(const CSpindriftMng&) = delete;

    int Build();
    void Release();
    BOOL IsBuilt() const { return m_bBuilt; }

    // Appends a copy; its index (0xFFFFFFFF for a null item or a full list).
    DWORD AddSpindrift(const SSpindriftItem* item);
    int EditSpindrift(int index, const SSpindriftItem* item);
    int DelSpindrift(int index);
    SSpindriftItem* GetSpindrift(int index) const;
    DWORD GetNumSpindrift() const { return m_Items.GetNumber(); }

    // `time` is the application clock in seconds; the first call has a step of 0.
    HRESULT FrameMove(float time);
    HRESULT Render(IDirect3DDevice8* device);

    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

    float GetLastTime() const { return m_fLastTime; }

private:
    template <class Ar>
    void Load(Ar& ar);
    void BuildList();

    BOOL m_bBuilt = 0;
    float m_fLastTime = -1.0f;
    CPointerArray m_Items;
};
