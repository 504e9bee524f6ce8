#include "rules/records/SubEffectRules.h"

int KVSubEffectIsPersistent(int kind, int cls, float timeLeft)
{
    return (kind == 1 || kind == 3) && (cls == 1 || cls == 2) && timeLeft >= 15.0f ? 1 : 0;
}

int KVSubEffectIsActive(int effectID, int cls, float timeLeft, uint8_t applied)
{
    if (effectID < 0) return 0;
    switch (cls)
    {
        case 0:
            return applied == 0 ? 1 : 0;
        case 1:
            return timeLeft < 0.0f || timeLeft >= 0.001f ? 1 : 0;
        case 2:
            return timeLeft >= 0.001f ? 1 : 0;
        default:
            return 0;
    }
}

int KVSubEffectIsKeptOnDeathKind(int kind)
{
    return (kind >= 4 && kind <= 9) || kind == 11 ? 1 : 0;
}
