#pragma once
// The records of the radar: an event at a world position, a marker effect on the radar, a
// coloured group of mark rectangles and a screen vertex.

#include <cstdint>
#include <vector>

#include "d3d8/D3D8Types.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

// The kind of a radar event or effect; −1 marks an empty slot.
enum RADAR_EVENT_TYPE : int32_t
{
    RADAR_EVENT_NONE = -1,
};

struct SRadarEvent
{
    RADAR_EVENT_TYPE type = RADAR_EVENT_NONE;
    int32_t state = 0;  // 1: to be removed
    D3DXVECTOR3 pos{0.0f, 0.0f, 0.0f};
    uint32_t time = 0;  // minutes

    SRadarEvent() = default;
    SRadarEvent(RADAR_EVENT_TYPE t, const D3DXVECTOR3& p, uint32_t minutes) : type(t), pos(p), time(minutes) {}
    void Clear() { *this = SRadarEvent(); }
};

struct SRadarEffectData
{
    static constexpr uint32_t kClearColor = 0x80FF0000u;

    RADAR_EVENT_TYPE type = RADAR_EVENT_NONE;
    int32_t steps = 0;
    int32_t interval = 0;  // milliseconds between two steps
    int32_t x = 0;
    int32_t y = 0;
    uint32_t nextTime = 0;  // milliseconds
    uint32_t color = kClearColor;

    SRadarEffectData() = default;
    SRadarEffectData(int32_t s, int32_t i, uint32_t next, int32_t px, int32_t py, RADAR_EVENT_TYPE t)
        : type(t), steps(s), interval(i), x(px), y(py), nextTime(next)
    {
    }
    void Clear() { *this = SRadarEffectData(); }
};

struct SRadarVec
{
    float x = 0.0f, y = 0.0f, z = 0.0f, rhw = 1.0f, u = 0.0f, v = 0.0f;

    SRadarVec() = default;
    SRadarVec(float px, float py, float tu, float tv) : x(px), y(py), u(tu), v(tv) {}
};

// A group of radar marks: kind, colour and the marks' screen rectangles (copies are deep).
struct SRadarUnitData
{
    static constexpr uint32_t kNoKind = 0xFFFFFFFFu;
    static constexpr uint32_t kClearColor = 0xFF00FF00u;

    uint32_t kind = kNoKind;
    uint32_t color = kClearColor;
    std::vector<D3DRECT> rects;

    SRadarUnitData() = default;
    SRadarUnitData(uint32_t k, uint32_t c) : kind(k), color(c) {}
    void Clear()
    {
        kind = kNoKind;
        color = kClearColor;
        rects.clear();
        rects.shrink_to_fit();
    }
};
