// The gem ladders, the upgrade chains with a kept base and the set gems.
#include <cstdint>

#include "rules/items/checks/CompoundOutcomeWriter.h"
#include "rules/records/RuleHelpers.h"

namespace
{
// A block of ten recipes whose n-th recipe gives the n-th ID of its ranges: the success
// band, the first success ID, the first failure ID and how many failure results.
struct SGemBlock
{
    int first;
    uint8_t band;
    DWORD success;
    DWORD failure;
    uint8_t failCopies;
};

constexpr SGemBlock kGemBlocks[] = {
    {11750, 50, 431401, 430495, 1}, {11760, 40, 431411, 431401, 1}, {11770, 20, 431421, 431411, 1},
    {11780, 50, 431401, 430495, 2}, {11790, 40, 431411, 431401, 2}, {11800, 20, 431421, 431411, 2},
    {11941, 50, 431401, 430495, 2}, {11951, 40, 431411, 431401, 2}, {11961, 20, 431421, 431411, 2},
    {11817, 50, 431434, 430485, 1}, {11827, 40, 431444, 431434, 1}, {11837, 20, 431454, 431444, 1},
    {11847, 50, 431434, 430485, 2}, {11857, 40, 431444, 431434, 2}, {11867, 20, 431454, 431444, 2},
    {11971, 50, 431434, 430485, 2}, {11981, 40, 431444, 431434, 2}, {11991, 20, 431454, 431444, 2},
    {12026, 20, 431521, 431421, 1}, {12036, 20, 431521, 431421, 2}, {12046, 20, 431531, 431454, 1},
    {12056, 20, 431531, 431454, 2},
};

// Three chains of upgrades: four recipes from `first` (one lower on failure, one result),
// then seven that climb twice (one lower written twice on failure, resultCount 1).
constexpr int kChainFirst[3] = {12099, 12110, 12121};
constexpr DWORD kChainBase[3] = {431644, 431649, 431656};
constexpr uint8_t kChainBands[11] = {50, 40, 20, 20, 50, 40, 20, 50, 40, 20, 20};
constexpr uint8_t kChainSteps[11] = {0, 1, 2, 3, 0, 1, 2, 0, 1, 2, 3};

// 12094-12098: the success ID, and the failure pair (a, b) written a, a, b, b.
constexpr DWORD kDoubleGemSuccess[5] = {431642, 431653, 431654, 431660, 431661};
constexpr DWORD kDoubleGemFailure[5][2] = {
    {431533, 431539}, {431527, 431647}, {431652, 431528}, {431531, 431659}, {431530, 431540}};

// The upgrade chains 14269-14328: the success bands of levels 1-10.
constexpr uint8_t kKeptChainBands[10] = {90, 80, 70, 60, 50, 45, 30, 20, 15, 10};
constexpr DWORD kKeptChainTop = 443871;

// Set gems: the bands of levels 1-4 and the first set gem.
constexpr uint8_t kSetGemBands[4] = {60, 40, 20, 15};
constexpr DWORD kSetGemFirst = 431707;
constexpr DWORD kSetGemMaterial = 443661;
constexpr DWORD kSetJewelry[5] = {7199959, 7199969, 7199999, 7199989, 7199949};

// The gem ladder blocks; false for a recipe outside them.
bool GemBlockOutcome(int recipe, int r, CCompoundOutcomeWriter& out, int& success)
{
    for (const SGemBlock& block : kGemBlocks)
    {
        const int n = recipe - block.first;
        if (n < 0 || n > 9) continue;
        if (r <= block.band)
        {
            out.Give(block.success + static_cast<DWORD>(n));
            return true;
        }
        success = 0;
        const DWORD fail = block.failure + static_cast<DWORD>(n);
        // The first recipe of the two runs 11780 and 11941 writes the ID twice but counts one.
        const bool countOne = (recipe == 11780 || recipe == 11941);
        out.Give(fail, block.failCopies, countOne ? 1 : block.failCopies);
        return true;
    }
    for (int c = 0; c < 3; ++c)
    {
        const int k = recipe - kChainFirst[c];
        if (k < 0 || k > 10) continue;
        const DWORD id = kChainBase[c] + kChainSteps[k];
        if (r <= kChainBands[k])
        {
            out.Give(id);
            return true;
        }
        success = 0;
        out.Give(id - 1, k < 4 ? 1 : 2, 1);
        return true;
    }
    return false;
}

// The single recipes of the gem table; false for a recipe without a case.
bool SingleGemOutcome(int recipe, int r, CCompoundOutcomeWriter& out, int& success)
{
    if (recipe == 11810)
        out.Give(443443);
    else if (recipe == 11811 || recipe == 11812)
        out.Give((r <= 30 ? 443406u : 443408u) + static_cast<DWORD>(recipe - 11811));
    else if (recipe >= 11813 && recipe <= 11816)
        out.Give(443406u + static_cast<DWORD>((recipe - 11813) % 2));
    else if (recipe == 12001)
        out.Give(441490);
    else if (recipe >= 12066 && recipe <= 12071)
        out.Give(431551u + 15u * static_cast<DWORD>(recipe - 12066));
    else if (recipe >= 12072 && recipe <= 12082)
        out.Give(443559u + static_cast<DWORD>(recipe - 12072));
    else if (recipe >= 12083 && recipe <= 12092)
        out.Give(recipe <= 12087 ? 423424u : 423425u, r <= 20 ? 2 : 1);
    else if (recipe >= 12094 && recipe <= 12098)
    {
        const int k = recipe - 12094;
        if (r <= 10)
            out.Give(kDoubleGemSuccess[k]);
        else
        {
            success = 0;
            const DWORD a = kDoubleGemFailure[k][0];
            const DWORD b = kDoubleGemFailure[k][1];
            out.GiveList({a, a, b, b}, 1);
        }
    }
    else if (recipe == 14268)
        out.Give(444098);
    else if (recipe == 14973)
        out.Give(590071u + 8u * static_cast<DWORD>(RandomInRange(0, 9)));
    else if (recipe >= 14974 && recipe <= 14980)
        out.Give(443631u + static_cast<DWORD>(recipe - 14974));
    else if (recipe >= 14981 && recipe <= 15060)
    {
        const int b = (recipe - 14981) / 10;
        const int n = (recipe - 14981) % 10;
        out.Give(590072u + static_cast<DWORD>(b + 8 * n));
    }
    else if (recipe == 16256 || recipe == 16257)
    {
        const bool first = recipe == 16256;
        if (r <= 10)
            out.Give(first ? 431742u : 431743u);
        else
        {
            success = 0;
            out.GiveList({431533, 431539, first ? 431642u : 431742u, first ? 444027u : 444028u}, 1);
        }
    }
    else if (recipe == 16258)
    {
        if (r <= 5)
            out.Give(431744);
        else
        {
            success = 0;
            out.GiveList({431642, 431642, 431743}, 3);
        }
    }
    else if (recipe == 16287 || recipe == 16385)
    {
        const bool first = recipe == 16287;
        if (r <= (first ? 15 : 5))
            out.Give(first ? 431762u : 431763u);
        else
        {
            success = 0;
            out.GiveList({431660, 431660, first ? 431761u : 431762u}, 3);
        }
    }
    else if (recipe == 16286)
    {
        if (r <= 10)
            out.Give(431761);
        else
        {
            success = 0;
            out.GiveList({431531, 431659, 444041, 431660}, 1);
        }
    }
    else if (recipe >= 16264 && recipe <= 16273)
        out.Give(590151u + static_cast<DWORD>(recipe - 16264));
    else if (recipe == 16274)
        out.Give(444039);
    else if (recipe >= 16275 && recipe <= 16284)
        out.Give(444040);
    else if (recipe == 16288)
        out.Give(443691);
    else
        return false;
    return true;
}
}  // namespace

int CompoundOutcomeC(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType, DWORD* keepList,
                     int& createKind, int& success)
{
    resultCount = 1;
    removeType = COMPOUND_LGC_REMOVE_ALL;
    createKind = 2;
    success = 1;
    const int r = RandomInRange(1, 100);
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    if (!GemBlockOutcome(recipe, r, out, success)) SingleGemOutcome(recipe, r, out, success);
    out.Log(__LINE__);
    return 1;
}

int CompoundOutcome14269(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind, int& success)
{
    resultCount = 1;
    removeType = COMPOUND_LGC_KEEP_LISTED;
    createKind = 2;
    success = 1;
    const int r = RandomInRange(1, 100);
    if (recipe < 14269 || recipe > 14328) return 0;
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    const int at = recipe - 14269;
    const int chain = at / 20;
    const bool firstRun = at % 20 < 10;
    const int j = at % 10 + 1;
    const DWORD base = 431662u + 10u * static_cast<DWORD>(chain);
    if (chain == 2 && j == 10)
        out.Give(kKeptChainTop);  // the top of the third chain, both runs
    else if (r <= kKeptChainBands[j - 1])
        out.Give(base + static_cast<DWORD>(j));
    else
    {
        out.Keep(base + static_cast<DWORD>(j) - 1u);
        if (firstRun) success = 0;
    }
    out.Log(__LINE__);
    return 1;
}

int CompoundOutcome16084(int recipe, DWORD* results, int& resultCount, ENUM_COMPOUND_LGC_TYPE& removeType,
                         DWORD* keepList, int& createKind, int& success)
{
    removeType = COMPOUND_LGC_KEEP_LISTED;
    createKind = 2;
    success = 1;
    const int r = RandomInRange(1, 100);
    CCompoundOutcomeWriter out(results, resultCount, keepList);
    const bool marked = recipe >= 16084 && recipe <= 16112;
    const int at = recipe - (marked ? 16084 : 16113);
    if ((marked || (recipe >= 16113 && recipe <= 16141)) && at == 0)
    {
        if (r <= 80)
            out.Give(kSetGemFirst + 5u * static_cast<DWORD>(RandomInRange(1, 7) - 1));
        else
        {
            out.Keep(kSetGemMaterial);
            if (marked)
            {
                createKind = 3;
                success = 0;
            }
        }
    }
    else if (marked || (recipe >= 16113 && recipe <= 16141))
    {
        const int c = (at - 1) / 4;
        const int j = (at - 1) % 4 + 1;
        const DWORD id = kSetGemFirst + 5u * static_cast<DWORD>(c) + static_cast<DWORD>(j);
        if (r <= kSetGemBands[j - 1])
            out.Give(id);
        else
        {
            out.Keep(id - 1u);
            if (marked)
            {
                success = 0;
                if (j == 1) createKind = 3;
            }
        }
    }
    else if (recipe >= 16259 && recipe <= 16263)
    {
        out.Give(kSetJewelry[recipe - 16259]);
    }
    out.Log(__LINE__);
    return 1;
}
