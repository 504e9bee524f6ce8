#pragma once
// CShatterMng: the shatter groups of one client scene; groups work while the local player
// is within 32 units of them.

#include "brelix/PointerArray.h"
#include "win32/types.h"

class CBXArchive;
class CArchive;
class CScene;
class CShatterGroup;
class IDirect3DDevice8;

class CShatterMng
{
public:
    static constexpr uint32_t kVersion = 1001;
    static constexpr float kActiveRangeSq = 1024.0f;

    explicit CShatterMng(CScene* scene = nullptr) : m_pScene(scene) {}
    ~CShatterMng() { Release(); }
    CShatterMng(const CShatterMng&) = delete;
    CShatterMng& operator=(const CShatterMng&) = delete;

    int Build();
    void Release();
    BOOL IsBuilt() const { return m_bBuilt; }

    // Appends a group assigned from the given one; its index, or 0xFFFFFFFF.
    DWORD AddShatterGroup(const CShatterGroup* group);
    int EditShatterGroup(DWORD index, const CShatterGroup* group);
    int DelShatterGroup(DWORD index);
    CShatterGroup* GetShatterGroup(DWORD index) const
    {
        return static_cast<CShatterGroup*>(m_Groups.GetPointer(index));
    }
    DWORD GetNumShatterGroups() const { return m_Groups.GetNumber(); }

    // `time` is the application clock in seconds (0 without a clock).
    HRESULT FrameMove(float time);
    HRESULT LogicFrame(float time);
    HRESULT Render(IDirect3DDevice8* device);

    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Save(Ar& ar);
    // Sets the group's activity from the player's distance to it.
    static bool UpdateActivity(CShatterGroup* group);

    BOOL m_bBuilt = 0;
    CPointerArray m_Groups;
    float m_fLastMoveTime = 0.0f;
    float m_fLastLogicTime = 0.0f;
    CScene* m_pScene = nullptr;
};
