#include <cmath>
#include <cstdlib>
#include <new>

#include "system/scene/TeamForm.h"
#include "system/scene/map/GameMap.h"
#include "system/scene/map/PathSearcher.h"

namespace
{
// The step from one unit to the next: a shared layer and a pass bit of the kinds on the
// unit left; a missing unit does not stop the walk.
int MapStepTest(const SMapUnitEx* prev, const SMapUnitEx* next, DWORD kinds)
{
    if (!prev || !next) return 1;
    return (next->GetFlag() & prev->GetFlag() & 0x3FF) != 0 && (prev->GetPassFiat() & kinds & 15) != 0 ? 1 : 0;
}
}  // namespace

int CGameMap::IsCanDirectlyMoveTo(float fromX, float fromZ, float toX, float toZ, DWORD kinds) const
{
    const SMapUnitEx* a = GetSafeMU(fromX, fromZ);
    const SMapUnitEx* b = GetSafeMU(toX, toZ);
    if (!a || !b || a == b) return 1;
    if (!MapStepTest(a, b, kinds)) return 0;
    const float dx = fromX - toX, dz = fromZ - toZ;
    const bool columns = std::fabs(dx) > std::fabs(dz);
    // Walk the major axis; m is the major coordinate, the line gives the minor one.
    const float fromM = columns ? fromX : fromZ, toM = columns ? toX : toZ;
    const float fromN = columns ? fromZ : fromX;
    const float k = columns ? dz / dx : dx / dz;
    const float c = fromN - k * fromM;
    const int first = static_cast<int>(std::floor(fromM)), last = static_cast<int>(std::floor(toM));
    const int step = fromM > toM ? -1 : 1;
    auto unitAt = [&](int m, float n)
    {
        const auto fm = static_cast<float>(m);
        return columns ? GetSafeMU(fm, n) : GetSafeMU(n, fm);
    };
    const SMapUnitEx* prev = a;
    for (int m = first;; m += step)
    {
        const SMapUnitEx* u1 = unitAt(m, (static_cast<float>(m) + 0.25f) * k + c);
        const SMapUnitEx* u2 = unitAt(m, (static_cast<float>(m) + 0.75f) * k + c);
        if (!MapStepTest(prev, u1, kinds)) return 0;
        if (u2 != u1 && !MapStepTest(prev, u2, kinds)) return 0;
        prev = u1;
        if (m == last) break;
    }
    return 1;
}

int CGameMap::IsCanDirectlyMoveTo(int fromX, int fromZ, int toX, int toZ, DWORD kinds) const
{
    return IsCanDirectlyMoveTo(static_cast<float>(fromX) + 0.5f, static_cast<float>(fromZ) + 0.5f,
                               static_cast<float>(toX) + 0.5f, static_cast<float>(toZ) + 0.5f, kinds);
}

int CGameMap::AdjustDestPos(float* destX, float* destZ, float fromX, float fromZ, DWORD kinds, DWORD layers,
                            ENUM_ADJUST_DEST_TYPE type) const
{
    if (!destX || !destZ) return 0;
    if (!IsInside(fromX, fromZ) || !IsInside(*destX, *destZ)) return 1;
    const SMapUnitEx* d = GetSafeMU(*destX, *destZ);
    const SMapUnitEx* s = GetSafeMU(fromX, fromZ);
    if (!d || !s) return 0;
    if (d->IsPassFiatToMe(kinds)) return 1;
    if (s == d) return 0;

    if (type == ADT_FORMATION)
    {
        CTeamFormManager* manager = CTeamFormManager::GetTeamFormManager();
        if (!manager) return 0;
        CTeamForm* form = manager->GetForm(4);
        if (FAILED(form->InitToMaxEntry(*destX, *destZ, 0.0f, -1.0f))) return 0;
        const DWORD n = std::min<DWORD>(form->GetNumEntries(), 32);
        for (DWORD i = 1; i < n; ++i)
        {
            float x = *destX, z = *destZ;
            form->GetPos(&x, &z, i, nullptr);
            if (!IsInside(x, z)) continue;
            const SMapUnitEx* unit = GetSafeMU(x, z);
            if (!unit || !unit->IsCanAdjustDestToMe(kinds, layers)) continue;
            // The centre of the accepting place's unit.
            *destX = std::floor(x) + 0.5f;
            *destZ = std::floor(z) + 0.5f;
            return 1;
        }
        return 0;
    }

    const int sx = static_cast<int>(std::floor(fromX)), sz = static_cast<int>(std::floor(fromZ));
    const int ux = static_cast<int>(std::floor(*destX)), uz = static_cast<int>(std::floor(*destZ));
    const bool columns = std::abs(ux - sx) > std::abs(uz - sz);
    const int sm = columns ? sx : sz, um = columns ? ux : uz;
    const int sn = columns ? sz : sx, un = columns ? uz : ux;
    const float k = static_cast<float>(un - sn) / static_cast<float>(um - sm);
    const float c = static_cast<float>(un) - k * static_cast<float>(um);
    const int step = um > sm ? 1 : -1;
    bool seenAccept = false;
    int prevM = sm, prevN = sn;
    for (int m = sm + step;; m += step)
    {
        const int n = static_cast<int>(std::trunc(k * static_cast<float>(m) + c));
        const SMapUnitEx* unit = columns ? GetSafeMU(m, n) : GetSafeMU(n, m);
        const bool accepts = unit && unit->IsCanAdjustDestToMe(kinds, layers);
        if (accepts)
            seenAccept = true;
        else if (seenAccept)
        {
            *destX = static_cast<float>(columns ? prevM : prevN) + 0.5f;
            *destZ = static_cast<float>(columns ? prevN : prevM) + 0.5f;
            return 1;
        }
        prevM = m;
        prevN = n;
        if (m == um) break;
    }
    return 0;
}

HRESULT CGameMap::InitPathSearcher()
{
    if (!m_pPathSearcher) m_pPathSearcher.reset(new (std::nothrow) CPathSearcher);
    if (!m_pPathSearcher) return E_OUTOFMEMORY;
    const auto side = static_cast<int>(m_Data.m_dwUnitCols);
    return m_pPathSearcher->Build(m_pMUList.get(), side, side < 512 ? 512 : 1024, 1024);
}

CGamePath* CGameMap::SearchPathA(CGamePath* path, int fromX, int fromZ, int toX, int toZ, uint8_t kinds, int mode,
                                 int nearest, int)
{
    if (!m_pPathSearcher) return nullptr;
    return m_pPathSearcher->Search(path, fromX, fromZ, toX, toZ, kinds, mode, nearest);
}
