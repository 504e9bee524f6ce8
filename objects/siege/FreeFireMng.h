#pragma once
// CFreeFireMng: the scene's free fires: a list of fire descriptions with one fire manager
// each; a description whose manager asks for a fire gets a new one near its place.
// CFreeFireMngBuilder makes and destroys it for the client scene.
// Kept as part of the game-object library's interface: nothing in the program calls it; only
// its tests and a fuzz target reach it.

#include <cstdint>

#include "brelix/PointerArray.h"
#include "system/game/FreeFireMngBase.h"
#include "system/game/FreeFireMngBuilderBase.h"

class CArchive;
class CFireMng;
struct SFireInit;

class CFreeFireMng : public CFreeFireMngBase
{
public:
    static constexpr uint32_t kRecordVersion = 1001;
    static constexpr DWORD kFiresPerDescription = 20;

    CFreeFireMng() = default;
    ~CFreeFireMng() override;

    int Build() override;
    void Release() override;
    HRESULT LogicFrame(float) override;
    HRESULT FrameMove(float) override { return 0; }
    HRESULT Render(IDirect3DDevice8*) override { return 0; }
    // One manager of capacity 20 for each description that has none yet.
    int CreateFireMng() override;
    // Reading builds the manager afresh, adds the descriptions read and gives them their
    // fire managers.
    void Serialize(CBXArchive& ar) override;
    void Serialize(CArchive& ar);

    // The index of a copy of the description; 0xFFFFFFFF for null or without memory.
    DWORD AddFireInfo(const SFireInit* init);
    int EditFireInfo(DWORD index, const SFireInit* init);
    void DelFireInfo(DWORD index);
    DWORD GetFireInfoNumber() const { return m_FireInfos.GetNumber(); }
    SFireInit* GetFireInfo(DWORD index) const;
    CFireMng* GetFire(DWORD index) const;
    DWORD GetFireMngNumber() const { return m_FireMngs.GetNumber(); }
    void ReleaseFireInfo();
    void ReleaseFireMng();
    int IsBuilt() const { return m_pBuilt != nullptr; }

private:
    template <class Archive>
    void SerializeAll(Archive& ar);

    // Null = not built.
    void* m_pBuilt = nullptr;
    CPointerArray m_FireMngs;
    CPointerArray m_FireInfos;
};

class CFreeFireMngBuilder : public CFreeFireMngBuilderBase
{
public:
    CFreeFireMngBase* CreateFreeFireMng() override;
    void DestoryFreeFireMng(CFreeFireMngBase* mng) override;
};

// Registers itself as the only free-fire builder when the library is loaded.
extern CFreeFireMngBuilder gFreeFireMngBuilder;
