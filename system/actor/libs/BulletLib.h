#pragma once
// Bullets: the flight and hit parameters of missiles and their six graphic effect lists, one
// item file each in the index library "Bullet.idx".
//
// Item file (little-endian, version 3): version; parameters 1-20; 21 (version 2 on); 23; the
// six lists (count, then each effect's record); 30, 31, 32; 22 (version 1 on); the six split
// counts (version 3 on; older files take each list's length).

#include <cstdint>
#include <memory>
#include <vector>

#include "brelix/IdxLibItem.h"
#include "brelix/IndexLib.h"
#include "system/actor/GraphicEffect.h"
#include "win32/types.h"

class CBXArchive;

inline constexpr int kBulletEffectKinds = 6;

// An ordered list of owned effects; a firer of profession level 0 gets the first
// m_nSplitCount of them, one of level 1 the rest (all when the split count is the length).
struct SBulletEffectList
{
    SBulletEffectList() = default;
    SBulletEffectList(const SBulletEffectList& other) { *this = other; }
    SBulletEffectList& operator=(const SBulletEffectList& other);

    int GetCount() const { return static_cast<int>(m_Effects.size()); }
    void Clear()
    {
        m_Effects.clear();
        m_nSplitCount = 0;
    }

    std::vector<std::unique_ptr<SGraphicEffect>> m_Effects;
    int32_t m_nSplitCount = 0;
};

struct SBullet : public SIdxLibItem
{
    static constexpr uint32_t kVersion = 3;

    SBullet() { Cleanup(); }
    SBullet(const SBullet& other) : SIdxLibItem() { *this = other; }
    // Every parameter and new copies of every effect.
    SBullet& operator=(const SBullet& other);
    ~SBullet() override;

    void OnInitFromFileInMemory(const void* data, DWORD size) override;
    void OnUpdateToFile(const char* folder) const override;
    // Destroys the effects and resets the parameters.
    virtual void Cleanup();
    // The item file; 0, or E_FAIL when asked to load from an archive that is not loading. A
    // short read throws CBXArchiveException.
    virtual HRESULT Serialize(CBXArchive& ar, int bStoring);

    // Kind 0 to 5; null (or 0, -1) for any other.
    SBulletEffectList* GetBulletEffectList(int kind);
    const SBulletEffectList* GetBulletEffectList(int kind) const;
    int GetGraphicEffectCount(int kind) const;
    SGraphicEffect* GetGraphicEffect(int kind, int index);
    const SGraphicEffect* GetConstGraphicEffect(int kind, int index) const;
    // A copy inserted before `position` (-1, or past the end: appended); the count - 1.
    int InsertGraphicEffect(int kind, const SGraphicEffect* effect, int position);
    int DeleteGraphicEffect(int kind, int index);

    int32_t m_nFlyMode;    // 1 to the target, 2 along its course, 3 in place, 4 riding
    int32_t m_nPathMode;   // 1 arc, 2 along the ground, else straight
    int32_t m_nStartMode;  // 1 from the target moved by the launch offset
    int32_t m_nSingPlace;  // body point of the firer it starts from
    float m_fLaunchOffsetX;
    float m_fLaunchOffsetY;
    float m_fLaunchOffsetZ;
    int32_t m_bTrack;      // steers toward the target's centre
    float m_fLaunchAngle;  // added to the firer's direction
    float m_fRange;
    float m_fArcHeight;           // times the travel distance
    int32_t m_nRangeBonusTarget;  // 1 hit-area size, 2 range
    int32_t m_nSpeedBonus;        // 1 the first, 2 the second
    float m_fSpeed;
    int32_t m_nHitShape;  // 1 sector, 2 circle, else sphere
    float m_fHitSize;
    float m_fHitHeight;
    float m_fLifeTime;
    uint32_t m_dwHitCount;
    int32_t m_bRepeatHit;
    int32_t m_bCarryHitUnits;
    int32_t m_bShareHitList;  // 0: a relay missile starts with this one's hit list
    int32_t m_bUseFirerShape;
    SBulletEffectList m_EffectLists[kBulletEffectKinds];
    int32_t m_nSoundType;  // 0 to 13, else silent
    int32_t m_bHitSound2;
    int32_t m_bHitSound3;
};

class CBulletLib : public CIndexLib
{
public:
    // The first library constructed is the process-wide one.
    CBulletLib();
    ~CBulletLib() override;

    HRESULT OnNewItem(SIdxLibItem*& pItem) override;
    void OnDeleteItem(SIdxLibItem*& pItem) override;

    static CBulletLib* GetBulletLib() { return s_pBulletLib; }

    // The item, its file read on first use; null when the id is unknown or the read fails.
    SBullet* GetSafeBullet(DWORD id);
    SBullet* GetSafeBulletByIndex(DWORD index);
    // The table only.
    SBullet* GetBullet(DWORD id) const;
    SBullet* GetBulletByIndex(DWORD index) const;

private:
    static CBulletLib* s_pBulletLib;
};
