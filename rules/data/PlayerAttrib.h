#pragma once
// The start values of the six professions, read from their role rows of "Role_Attrib" for
// the character-creation screen.

#include <cstdint>

// Professions 0 to 5.
enum ENUM_PROFESSION : int
{
    PROFESSION_COUNT = 6,
};

// 20 ints, then 4 floats. Values 0 to 3 are the four base attributes, 4 the free points,
// 5 to 14 formula coefficients, 15 to 19 further values, 20 to 23 four weights.
class CPlayerAttrib
{
public:
    static constexpr int INT_COUNT = 20;
    static constexpr int FLOAT_COUNT = 4;

    int32_t m_nValue[INT_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 6};
    float m_fValue[FLOAT_COUNT] = {1.0f, 1.0f, 1.0f, 1.0f};
};
static_assert(sizeof(CPlayerAttrib) == 96);

// Fills `out` from the profession's role row (found by its model name in column 0): 1, or 0
// for a profession outside 0-5 or a missing row, leaving `out` as it was. Values 0 to 19
// are read as ints, truncating the float columns among them.
int GetPlayerAttrib(ENUM_PROFESSION profession, CPlayerAttrib& out);
