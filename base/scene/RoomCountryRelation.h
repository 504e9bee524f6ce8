#pragma once
// SRoomCountryRelation: a room's own relations between the countries 0..2, with an active
// switch. Its 40 bytes travel as they are.

#include <cstdint>

// Relation of two countries or persons.
enum ENUM_RELATION : int32_t
{
    RELATION_NEUTRAL = 0,
    RELATION_FRIEND = 1,
    RELATION_ENEMY = 2,
};

#pragma pack(push, 1)
struct SRoomCountryRelation
{
    static constexpr int kCountries = 3;

    SRoomCountryRelation()
    {
        for (int a = 0; a < kCountries; ++a)
            for (int b = 0; b < kCountries; ++b) m_Relation[a][b] = RELATION_FRIEND;
    }

    // 0 when a country is outside 0..2, else stores the relation and returns 1.
    int SetCountryRelation(int a, int b, ENUM_RELATION relation)
    {
        if (!IsCountry(a) || !IsCountry(b)) return 0;
        m_Relation[a][b] = relation;
        return 1;
    }
    // The stored relation; 0 outside 0..2.
    ENUM_RELATION GetCountryRelation(int a, int b) const
    {
        return IsCountry(a) && IsCountry(b) ? m_Relation[a][b] : RELATION_NEUTRAL;
    }
    int IsCountryRelationActive() const { return m_bActive; }
    void SetCountryRelationActive(int bActive) { m_bActive = bActive; }

    static bool IsCountry(int c) { return c >= 0 && c < kCountries; }

    int32_t m_bActive = 0;
    ENUM_RELATION m_Relation[kCountries][kCountries];  // [first country][second country]
};
#pragma pack(pop)
static_assert(sizeof(SRoomCountryRelation) == 40);
