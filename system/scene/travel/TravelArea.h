#pragma once
// A travel area: a named set of map points where units are born and wander. An area of type
// 1 (birth range) hands out random points cell by cell; type 0 hands out its own points.

#include <cstdint>
#include <memory>

#include "brelix/PointerArray.h"
#include "system/scene/travel/TravelAreaCell.h"
#include "system/scene/travel/TravelPointMaster.h"
#include "vantor/Plane.h"
#include "win32/types.h"

class CArchive;
class CBXArchive;
class CKVTAMonsterMaster;
class IVirtualFile;

enum ENUM_TRAVELAREA_TYPE : int32_t
{
    TRAVELAREA_TYPE_POINT = 0,
    TRAVELAREA_TYPE_BIRTH_RANGE = 1,
};

struct STravelArea
{
    static constexpr uint32_t kVersion = 4;

    explicit STravelArea(int id);
    virtual ~STravelArea();
    STravelArea(const STravelArea&) = delete;
    STravelArea& operator=(const STravelArea&) = delete;

    int GetID() const { return m_nID; }
    void SetID(int id) { m_nID = id < 1 ? 0 : id; }
    ENUM_TRAVELAREA_TYPE GetType() const { return m_Type; }
    void SetType(ENUM_TRAVELAREA_TYPE type) { m_Type = type; }
    DWORD GetNumPoints() const { return m_Points.GetNumber(); }
    int IsCycleEnable() const { return m_bCycleEnable; }
    void SetCycleEnable(int b) { m_bCycleEnable = b; }
    int IsFollowPos() const { return m_bFollowPos; }
    int IsRealFollowPos() const { return m_bFollowPos; }
    void SetFollowPos(int b) { m_bFollowPos = b; }

    // The new point's index; -1 as unsigned when it cannot be stored.
    DWORD AppendTravelPoint(float x, float y);
    HRESULT SetTravelPoint(const VANTORPOINT2& point, DWORD index);
    HRESULT SetTravelPoint(float x, float y, DWORD index);
    // The point at the index, with jitter moved up to 0.5 either way on each axis.
    HRESULT GetTravelPoint(float& x, float& y, DWORD index, int jitter) const;
    HRESULT GetTravelPoint(VANTORPOINT2& point, DWORD index, int jitter) const;
    HRESULT GetRandTravelPoint(float& x, float& y, int jitter);
    HRESULT GetRandTravelPoint(VANTORPOINT2& point, int jitter);
    HRESULT RemoveTravelPoint(DWORD index);
    // Removes the first point within 0.001 (fast distance) of (x, y).
    HRESULT RemoveTravelPoint(float x, float y);
    void RemoveAllTravelPoint();
    float GetBirthRangeAcreage() const;

    const CTravelAreaCellSelector& GetCellSelector() const { return m_CellSelector; }
    CTravelPointMaster* GetPointMaster() const { return m_pPointMaster.get(); }
    void DeletePointerMaster() { m_pPointMaster.reset(); }

    // One point spawner per step x step square of the indexed cells (step at least 4.0).
    // S_FALSE without points, E_FAIL without a point master.
    HRESULT FillMonsterMaster(const char* name, float step, float delay, int enable, int onRadar, float dir,
                              float randRange, int autoDisable, CKVTAMonsterMaster* master);

    // The record: version 4 written; versions 0-3 read. A point count past the archive's
    // bytes, or a short read, throws the archive's exception before anything is allocated.
    void Serialize(CBXArchive& ar);
    void Serialize(CBXArchive& ar, IVirtualFile* file);
    void Serialize(CArchive& ar);

private:
    template <class Ar>
    void Load(Ar& ar);
    template <class Ar>
    void Store(Ar& ar) const;
    void FinishLoad(uint32_t version, float width, float height);
    HRESULT MakeOneMonsterMaster(const char* name, float delay, int enable, int onRadar, float dir, float randRange,
                                 int autoDisable, CKVTAMonsterMaster* master, int pointIndex);
    const VANTORPOINT2* PointAt(DWORD index) const
    {
        return static_cast<const VANTORPOINT2*>(m_Points.GetPointer(index));
    }

    int32_t m_nID = 0;
    CPointerArray m_Points;  // owned VANTORPOINT2s, packed
    ENUM_TRAVELAREA_TYPE m_Type = TRAVELAREA_TYPE_BIRTH_RANGE;
    CTravelAreaCellSelector m_CellSelector;
    int32_t m_bCycleEnable = 0;
    int32_t m_bFollowPos = 1;
    std::unique_ptr<CTravelPointMaster> m_pPointMaster;
};
