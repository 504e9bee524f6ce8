#include "rules/items/checks/KVCheckFunc_SkillCheck.h"

#include <cstdint>

#include "rules/data/items/ItemIdentifiers.h"
#include "rules/records/SkillRows.h"

namespace
{
constexpr int kSkillLevels = 25;
constexpr float kCostPresent = 0.1f;

// The mask bit of a relation against a target kind; -1 outside the 3 x 3 map.
int TargetBit(int relation, int targetKind)
{
    // Rows: neutral, friend, enemy; columns: player, summon, monster.
    static constexpr int kBits[3][3] = {{5, 2, 8}, {3, 0, 6}, {4, 1, 7}};
    if (relation < 0 || relation > 2 || targetKind < 0 || targetKind > 2) return -1;
    return kBits[relation][targetKind];
}

int AllowedBy(uint32_t caps, int relation, int targetKind)
{
    const int bit = TargetBit(relation, targetKind);
    if (bit < 0) return -1;
    return (caps >> bit & 1u) ? 1 : -1;
}

bool Present(int cost)
{
    return static_cast<float>(cost) > kCostPresent;
}
}  // namespace

int EX_IsCanUseSkill(int, int levelIndex)
{
    return levelIndex >= 0 && levelIndex < kSkillLevels ? 1 : 41245;
}

int GetWeaponStateByItemID(int itemID)
{
    if (itemID == -1 || itemID == 0) return 0;
    const int kind = GetItemKindByExcelID(itemID);
    if (kind == 2 || kind == 3) return 1;
    if (kind == 6 || kind == 7) return 2;
    if (kind >= 8 && kind <= 13) return 4;
    if ((kind >= 14 && kind <= 19) || (kind >= 21 && kind <= 26) || (kind >= 34 && kind <= 39) || kind == 43) return 8;
    if (kind == 20 || kind == 27 || kind == 40) return 16;
    if (kind >= 28 && kind <= 33) return 32 << (kind - 28);
    return 0;
}

int EX_GetWeaponState(int id0, int present0, int id1, int present1, int id2, int present2, int id3, int present3,
                      int id4, int present4, int id5, int present5)
{
    const int ids[6] = {id0, id1, id2, id3, id4, id5};
    const int present[6] = {present0, present1, present2, present3, present4, present5};
    int state = 0;
    for (int i = 0; i < 6; ++i)
        if (present[i]) state |= GetWeaponStateByItemID(ids[i]);
    return state;
}

int GetWeaponNeedErrorCode(int need)
{
    switch (need)
    {
        case 1:
            return 41225;
        case 2:
            return 41227;
        case 4:
            return 41228;
        case 16:
            return 41229;
        case 17:
            return 41235;
        case 28:
            return 41226;
        case 32:
            return 41230;
        case 64:
            return 41231;
        case 512:
            return 41232;
        case 1024:
            return 41233;
        default:
            return 41234;
    }
}

int EX_IsCanUseSkillAttack(int weaponNeed, int cost1, int cost2, int cost3, int weaponState, int current1, int current2,
                           int current3, int skipFirstTwo)
{
    if (!skipFirstTwo)
    {
        // The first cost must stay strictly below its current value.
        if (Present(cost1) && cost1 >= current1) return 41219;
        if (Present(cost2) && cost2 > current2) return 41220;
    }
    if (Present(cost3) && cost3 > current3) return 41221;
    if (weaponNeed == 0 || weaponNeed == -1 || (weaponNeed & weaponState)) return 1;
    return GetWeaponNeedErrorCode(weaponNeed);
}

int EX_IsCanUseSkillDamage(int relation, const CKVNewSkillDamage* row, int targetKind)
{
    return row ? AllowedBy(row->GetData().dwCaps, relation, targetKind) : -1;
}

int EX_IsCanUseSkillToOther(int relation, const CKVNewSkill* row, int targetKind)
{
    return row ? AllowedBy(row->GetData().dwCaps, relation, targetKind) : -1;
}
