#pragma once
// CShatterGroup: one place of a scene where pieces keep falling while the player is near;
// it spawns a piece (a scene object) at its interval and owns the live pieces.

#include "brelix/PointerArray.h"
#include "system/env/Shatter.h"

class CGameMap;
class CScene;
class IDirect3DDevice8;

class CShatterGroup
{
public:
    static constexpr uint32_t kVersion = 1001;
    // Bytes of the shortest stored group: version, the oldest attributes, timer, count.
    static constexpr uint32_t kMinStoredBytes = 4 + SShatterGroupAttrib::kMinStoredBytes + 8;

    CShatterGroup() = default;
    ~CShatterGroup() { Release(); }
    CShatterGroup(const CShatterGroup&) = delete;
    // Rebuilds with the other group's attributes and a copy of each of its pieces.
    CShatterGroup& operator=(const CShatterGroup& other);

    int Build(const SShatterGroupAttrib* attrib);
    void Release();
    BOOL IsBuilt() const { return m_bBuilt; }

    // Appends a piece with a copy of the given one's attributes; its index, or 0xFFFFFFFF.
    DWORD AddShatter(const CShatter* shatter);
    int EditShatter(DWORD index, const CShatter* shatter);
    int DelShatter(DWORD index);
    CShatter* GetShatter(DWORD index) const { return static_cast<CShatter*>(m_Shatters.GetPointer(index)); }
    DWORD GetNumShatters() const { return m_Shatters.GetNumber(); }

    SShatterGroupAttrib* GetAttrib() { return &m_Attrib; }
    const SShatterGroupAttrib* GetAttrib() const { return &m_Attrib; }
    void SetActived(int active) { m_bActived = active; }
    BOOL IsActived() const { return m_bActived; }
    int IsFinishLogic() const { return m_Shatters.GetNumber() == 0 ? 1 : 0; }
    float GetSpawnTimer() const { return m_fSpawnTimer; }
    void SetSpawnTimer(float t) { m_fSpawnTimer = t; }

    // The spawn step.
    HRESULT LogicFrame(float dt, CScene* scene);
    // Moves every piece; landed ones are removed in the same pass.
    HRESULT FrameMove(float dt, CScene* scene);
    // The same over a given map (none: no ground test).
    HRESULT FrameMoveOnMap(float dt, CGameMap* map);
    // The pieces are scene objects, drawn with the scene's objects.
    HRESULT Render(IDirect3DDevice8* device);

    void Serialize(CBXArchive& ar);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Save(Ar& ar);
    void DeleteAt(DWORD index);

    BOOL m_bBuilt = 0;
    SShatterGroupAttrib m_Attrib;
    CPointerArray m_Shatters;
    float m_fSpawnTimer = 0.0f;
    BOOL m_bActived = 0;
};
