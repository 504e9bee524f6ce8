#pragma once
// The additional-effect records: one effect (SKVSubEffect, copied whole, 45 bytes) and an
// effect laid on a person (SKVPersonSubEffect, 105 bytes). Both packed, fields in order.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SKVSubEffect
{
    int32_t nEffectID = 0;    // -1 marks a slot whose effect is missing
    int32_t nParam = 0;       // the level of the value formula
    int8_t cSeed = 0;         // -127 to 127
    int32_t nValueKind = -1;  // -1 fixed, 0 and 1 multiplicative, 2 and 3 additive
    int32_t nTableValue = 0;
    float fBaseValue = 0.0f;
    float fGrowthValue = 0.0f;
    int32_t nEffectType = 0;
    int32_t nCompare[2] = {0, 0};
    float fValue = 0.0f;
    float fUnscaledValue = 0.0f;

    // 1 for the multiplicative kinds 0 and 1, whose values are never rounded.
    int IsUnroundedKind() const { return nValueKind == 0 || nValueKind == 1 ? 1 : 0; }
};

struct SKVPersonSubEffect
{
    int32_t nSource;  // 1 for the effects of a used item
    int32_t nCasterID;
    int8_t cSlot;
    int32_t nID[2];
    float fRemainTime;
    float fTimeStep;
    float fDuration;
    uint8_t byApplied;
    uint8_t byConverted;
    uint8_t byItemPlace[4];  // panel, two position values, socket
    uint8_t byScaleMode;
    float fScaleFactor;
    int32_t nConditionMask;
    int32_t nStatusFlag;
    uint8_t byField0;
    int32_t nField1;
    uint16_t wField2;
    uint8_t byField3;
    int32_t nMode;  // -1 free, 0 one-shot, 1 once, 2 multi-time
    SKVSubEffect sEffect;

    SKVPersonSubEffect() { Clear(); }
    void Clear();

    // The tests of rules/records/SubEffectRules.h over this record: its source is the kind,
    // its mode the class, its remaining time the time left and `byApplied` the flag byte.
    int IsPersistent() const;
    int IsActive() const;
    int IsKeptOnDeathKind() const;
};
#pragma pack(pop)

static_assert(sizeof(SKVSubEffect) == 45);
static_assert(offsetof(SKVSubEffect, cSeed) == 8 && offsetof(SKVSubEffect, nValueKind) == 9 &&
              offsetof(SKVSubEffect, nEffectType) == 25 && offsetof(SKVSubEffect, fValue) == 37);
static_assert(sizeof(SKVPersonSubEffect) == 105);
static_assert(offsetof(SKVPersonSubEffect, cSlot) == 8 && offsetof(SKVPersonSubEffect, fRemainTime) == 17 &&
              offsetof(SKVPersonSubEffect, byItemPlace) == 31 && offsetof(SKVPersonSubEffect, fScaleFactor) == 36 &&
              offsetof(SKVPersonSubEffect, byField0) == 48 && offsetof(SKVPersonSubEffect, wField2) == 53 &&
              offsetof(SKVPersonSubEffect, nMode) == 56 && offsetof(SKVPersonSubEffect, sEffect) == 60);
