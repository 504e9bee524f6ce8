#pragma once
// The shared rule helpers: random draws, rounding, object kind tests, item footprints,
// panel sizes and logic frequency periods. Every random rule of the rules library draws
// through msvc_rand (0 to 32767, the Windows run-time generator); nothing here seeds it.

#include <cstdint>
#include <utility>

#include "base/math/TruncToInt.h"
#include "rules/front/KVObject.h"
#include "win32/crt.h"
#include "win32/types.h"

// 1 / 32767 in single precision.
inline constexpr float KV_RAND_SCALE = 3.05185094e-5f;

// The period in seconds of logic frequency classes 0 to 8.
extern const float A_ELAPSED_TIME_LOGICFRAME[9];

// A whole number between the bounds (either order), both included. Only the draw 32767
// would give hi + 1, and gives lo instead.
inline int RandomInRange(int lo, int hi)
{
    if (lo > hi) std::swap(lo, hi);
    const int r = msvc_rand();
    const double span = static_cast<double>(static_cast<int64_t>(hi) - lo + 1);
    const int64_t v = lo + static_cast<int64_t>(static_cast<double>(r) * span * (1.0 / 32767));
    return v > hi ? lo : static_cast<int>(v);
}

// lo + r * (hi - lo) * k; the bounds are not swapped.
inline float RandomFloatInRange(float lo, float hi)
{
    const int r = msvc_rand();
    return lo + static_cast<float>(r) * (hi - lo) * KV_RAND_SCALE;
}

// 1 with probability p. p <= 0 and p >= 1 draw nothing.
inline int DiceProbability(float p)
{
    if (p <= 0.0f) return 0;
    if (p >= 1.0f) return 1;
    return static_cast<float>(msvc_rand()) * KV_RAND_SCALE <= p ? 1 : 0;
}

// Halves away from zero.
inline int RoundToInt(double x)
{
    return TruncToInt32(x >= 0.0 ? x + 0.5 : x - 0.5);
}
inline int RoundFloatToInt(float x)
{
    return TruncToInt32(x >= 0.0f ? x + 0.5f : x - 0.5f);
}

inline int IsPlayerObject(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_PLAYER ? 1 : 0;
}
// 1 for a person or a player.
inline int IsPersonObject(const CKVObject* object)
{
    return object && (object->GetType() == KV_TYPE_PERSON || object->GetType() == KV_TYPE_PLAYER) ? 1 : 0;
}
inline int IsNewSkillObject(const CKVObject* object)
{
    return object && object->GetType() == KV_TYPE_SKILL ? 1 : 0;
}

// 1 for 0 <= id < 1,048,320 (the server list's capacity).
inline int IsValidObjectID(int id)
{
    return id != -1 && id >= 0 && id < 0xFFF00 ? 1 : 0;
}

// The item panels of a person (0 to 51); numbers from 52 name interface windows without
// items. Only the panels the rules name are named.
enum ENUM_UI_PANEL : int
{
    UI_PANEL_MOUSE = 0,
    UI_PANEL_ITEM_1 = 1,
    UI_PANEL_ITEM_SPECIAL = 2,
    UI_PANEL_EQUIPMENT_1 = 3,
    UI_PANEL_SKILL = 4,
    UI_PANEL_PRIVATEHOME_1 = 9,
    UI_PANEL_STALL = 10,
    UI_PANEL_TRADE = 11,
    UI_PANEL_COMPOUND = 12,
    UI_PANEL_HORSE = 13,
    UI_PANEL_ITEM_2 = 16,
    UI_PANEL_ITEM_3 = 17,
    UI_PANEL_ITEM_4 = 18,
    UI_PANEL_PRIVATEHOME_2 = 19,
    UI_PANEL_PRIVATEHOME_3 = 20,
    UI_PANEL_PRIVATEHOME_4 = 21,
    UI_PANEL_STOREBOX = 24,
    UI_PANEL_ITEM_5 = 32,
    UI_PANEL_PRIVATEHOME_5 = 33,
    UI_PANEL_FUWEN = 34,
    UI_PANEL_BINGHUN = 37,
    UI_PANEL_AUGURY = 49,
    UI_PANEL_COUNT = 52,
};

// {width, height} in cells of an item size code (item attribute 27).
std::pair<int, int> GetItemCellSize(int sizeCode);

// Columns and rows of an item panel (ENUM_UI_PANEL 0 to 51); 0 outside.
BYTE GetUIPanelWidth(int panel);
BYTE GetUIPanelHeight(int panel);

// The period of a logic frequency class, the class clamped to 0 to 8.
float GetLogicFrequencyPeriod(int frequencyClass);

// The game clock's application time in seconds; 0 when no game clock exists.
float GetClockAppTime();
