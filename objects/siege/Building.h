#pragma once
// CBuilding: a grid object that scripts drive through its script id; CBldMartial: the
// building armies fight over, with a garrison of at most 32 battle units, a banner at its
// banner place and its capture announced to every side.

#include <memory>

#include "objects/siege/GridObj.h"

class CBattleUnit;
class CIndicateFlag;
class CObjManager;

struct SBuildingInit : SGridObjInit
{
};

struct SBldMartialInit : SBuildingInit
{
};

class CBuilding : public CGridObj
{
public:
    static constexpr uint8_t kRecordVersion = 4;
    static constexpr DWORD kDefaultScriptID = 0xFFFF;

    CBuilding();
    ~CBuilding() override;

    HRESULT Build() override;
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    int SaveAttribs(const char* file) override;
    int LoadAttribs(const char* file) override;
    void OnAttachToScene() override;
    void OnDetachFromScene() override;
    // Plain buildings whose description is named as ice also show their bound box.
    HRESULT RenderWhole(IDirect3DDevice8* device) override;
    // Kind 0: a building-state record (form index, play mode); every kind answers 1.
    int DealScriptCmd(DWORD kind, const void* data, DWORD length) override;
    DWORD GetScriptID() const override { return m_dwScriptID; }
    void SetScriptID(DWORD id) override { m_dwScriptID = id; }

protected:
    uint32_t m_dwScriptID = 0xFFFFFFFFu;
};

class CBldMartial : public CBuilding
{
public:
    static constexpr uint32_t kRecordVersion = 4;
    static constexpr DWORD kMaxGarrison = 32;
    static constexpr unsigned long kBannerTag = 0x200;

    CBldMartial();
    ~CBldMartial() override;

    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    void OnAttachToScene() override;
    void OnDetachFromScene() override;
    int IsCanBeOccupied() const override;
    int IsCanBeHighLighted(int) const override;

    virtual HRESULT AttachGarrisoningUnit(DWORD crid);
    virtual HRESULT DetachGarrisoningUnit(DWORD crid);
    virtual HRESULT DetachGarrisoningUnitByIndex(DWORD index);
    virtual void CloneUnitState(CBattleUnit* unit);
    virtual HRESULT BeOccupied(uint8_t side);
    virtual int GetEntryPos(float*, float*, float*) { return 0; }
    virtual int CanEnterToMe(CBattleUnit*) { return 0; }

    DWORD GetGarrisonUnitCRID(DWORD index) const;
    DWORD GetNumGarrisonUnits() const;
    DWORD GetGarrisonUnitArrayLenth() const;
    const D3DXVECTOR3* GetBannerPos() const;
    DWORD GetBannerCRID() const;
    CIndicateFlag* GetBanner() const { return m_pBanner; }
    float GetStoredBannerHP() const { return m_fBannerHP; }

protected:
    // A new, initialised garrison manager; null when it cannot be made.
    static std::unique_ptr<CObjManager> NewGarrison();

    std::unique_ptr<CObjManager> m_pGarrison;
    CIndicateFlag* m_pBanner = nullptr;
    float m_fBannerHP = 3.4028235e38f;
};
