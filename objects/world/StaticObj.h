#pragma once
// CStaticObj: a column object that never moves. It blocks with its hard column, can be hit,
// burnt and knocked over, and leaves remains. CTree is the scenery static object of the
// maps, with a random size and heading.

#include "objects/core/ColumnObj.h"

struct SStaticObjInit : SColumnObjInit
{
};

struct STreeInit : SStaticObjInit
{
};

class CStaticObj : public CColumnObj
{
public:
    static constexpr uint8_t kRecordVersion = 2;

    CStaticObj() = default;
    ~CStaticObj() override;

    void Serialize(CBXArchive& ar) override;
    const SBoundSphere* GetBoundSphere() const override;
    HRESULT Die(ENUM_UNITDEATHMODE mode, uint8_t deadLogicFrames) override;
    // Mode 1 leaves a fallen tree (type 2006) facing the nearest grid direction.
    HRESULT CreateBody(ENUM_UNITDEATHMODE mode) override;
    int IsCanBeHighLighted(int flag) const override;
    ENUM_JAMPUSH_LEVEL GetJampushLevel() const override { return JAMPUSH_LEVEL_STATIC; }
    int CanPutObjSoft(const CColumnObj* obj, float x, float z) const override;
    int CanPutObjHard(const CColumnObj* obj, float x, float z) const override;

    using CColumnObj::IsHitMe;
    // A point never hits a static object; a box hits its hard column.
    virtual int IsHitMe(const SBoundBox& box) { return CColumnObj::IsHitMe(box); }
    virtual int IsHitMe(const D3DXVECTOR3&) { return 0; }
    virtual HRESULT BeKilled(DWORD attack, DWORD bulletType);
};

class CTree : public CStaticObj
{
public:
    static constexpr uint8_t kRecordVersion = 2;

    // A random scaling reference in [0.8, 1.2] and heading in [0, 2π).
    CTree();
    ~CTree() override;

    HRESULT Build() override;
    void Release() override;
    void Serialize(CBXArchive& ar) override;
    // Logic stops without an STreeInit.
    HRESULT Init(SSceneObjInit* init) override;
};
