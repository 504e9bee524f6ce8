#pragma once
// CDust: a dust effect (type 2001) that keeps itself under another object, following the
// centre of that object's bound box at its own height.

#include <cstdint>

#include "objects/world/SurfaceObj.h"

struct SDustInit : SSurfaceObjInit
{
    uint32_t m_dwFollowedCRID = 0xFFFFFFFFu;
};

class CDust : public CSurfaceObj
{
public:
    static constexpr uint32_t kRecordVersion = 1;

    CDust();
    ~CDust() override;

    HRESULT Build() override;
    // The surface record, then u32 version 1 and u32 followed id.
    void Serialize(CBXArchive& ar) override;
    HRESULT Init(SSceneObjInit* init) override;
    HRESULT FrameMove() override;

    uint32_t GetFollowedCRID() const { return m_dwFollowedCRID; }

private:
    uint32_t m_dwFollowedCRID = 0xFFFFFFFFu;
};
