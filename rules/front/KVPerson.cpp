#include "rules/front/KVPerson.h"

#include "win32/clock.h"
#include "win32/crt.h"

BYTE CKVPerson::m_AttrTypeTable[CKVPerson::ATTR_COUNT] = {};

CKVPerson::CKVPerson()
{
    SetType(KV_TYPE_PERSON);
    SetAttrTable(m_AttrTypeTable, ATTR_COUNT);
}

int CKVPerson::RandomInRangeOf(int phase) const
{
    if (phase < 0 || phase > 3) return 0;
    const int64_t lo = m_MineCycleRow.nMin[phase];
    const int64_t span = static_cast<int64_t>(m_MineCycleRow.nMax[phase]) - lo;
    if (span == 0) return 0;
    return static_cast<int>(lo + msvc_rand() % span);
}

int64_t CKVPerson::RollTimedItemValues(int& phase, int64_t& stamp) const
{
    int64_t t = stamp;
    const int64_t now = plat::Time();
    int64_t d = 0;
    int idleDraws = 0;
    while (t < now && idleDraws < 4)
    {
        phase = ((phase % 4 + 4) % 4 + 1) % 4;
        d = RandomInRangeOf(phase);
        t += d;
        idleDraws = d == 0 ? idleDraws + 1 : 0;
    }
    stamp = now;
    return t + d;
}
