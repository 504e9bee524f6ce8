#include <cstdint>

#include "base/log/ErrorReport.h"
#include "rules/front/player/KVPlayer.h"
#include "rules/services/UserLogon.h"
#include "rules/services/UserLogonShared.h"

namespace
{
constexpr int kSkillLevelSlots = 20;

void AddShortcut(CKVPlayer* player, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f)
{
    SShortcutData data;
    data.nLinkPanel = a;
    data.nLinkX = b;
    data.nLinkY = c;
    data.nBar = d;
    data.nX = e;
    data.nY = f;
    player->AddShortcutData(&data);
}
}  // namespace

void USER_AddDefaultShortcuts(CKVPlayer* player)
{
    if (!player) return;
    AddShortcut(player, 4, 20, 0, 8, 0, 0);
    AddShortcut(player, 4, 20, 0, 5, 0, 0);
    AddShortcut(player, 4, 21, 0, 5, 1, 0);
}

void USER_CheckDefaultShortcut(CKVPlayer* player)
{
    if (!player) return;
    CPointerArray& list = player->GetShortcutDataList();
    for (DWORD i = 0; i < list.GetNumber(); ++i)
    {
        const auto* data = static_cast<const SShortcutData*>(list.GetPointer(i));
        if (data && data->nBar == 8 && data->nX == 0 && data->nY == 0) return;
    }
    AddShortcut(player, 4, 20, 0, 8, 0, 0);
}

void USER_CheckSkillPoint(CKVPlayer* player)
{
    if (!player) return;
    int64_t sum = 0;
    for (int slot = 0; slot < kSkillLevelSlots; ++slot)
    {
        const int level = player->GetSkillData().GetSkillLv(static_cast<DWORD>(slot));
        if (level >= 0) sum += level + 1;
    }
    const int level = player->GetInt(3);
    const int bonus = player->GetInt(211) == 1 ? level / 5 + 4 : 0;
    // Levels come from the save file: kept in 64 bits and clamped.
    const int64_t wide = static_cast<int64_t>(level) + bonus - sum;
    const int expected = wide < INT32_MIN ? INT32_MIN : wide > INT32_MAX ? INT32_MAX : static_cast<int>(wide);
    const int stored = player->GetInt(172);
    if (stored == expected) return;
    OutputError(
        0xE0010000u, kUserSource, 1422,
        "角色存盘文件中的技能剩余点数错误，文件中的点数是<%d>，根据技能算出来的应该是<%d>，服务器已经对他作了纠正！",
        stored, expected);
    player->SetInt(172, expected);
}
