#include "rules/functions/forge/KVFunc_PromotionBonus.h"

#include "rules/front/player/KVPlayer.h"
#include "rules/items/KVItem.h"
#include "rules/items/SubEffectNewMng.h"

namespace
{
struct SPromotionBonusTarget
{
    int attribute;  // player float attribute, 0 for none
    int notice;     // property-change ID
    bool halved;
};

SPromotionBonusTarget PromotionBonusTarget(int kind)
{
    if (kind >= 1 && kind <= 5) return {213, 171, kind == 5};
    if (kind >= 6 && kind <= 27)
    {
        const bool halved = kind == 10 || kind == 12 || kind == 14 || kind == 16 || kind == 18 || kind == 20 ||
                            (kind >= 23 && kind <= 27);
        return {212, 170, halved};
    }
    if (kind == 40) return {214, 172, false};
    return {0, 0, false};
}
}  // namespace

void ChangeData(CKVPlayer* player, CKVItem* item, int add, int star)
{
    if (!player || !item) return;
    const SPromotionBonusTarget target = PromotionBonusTarget(item->GetInt(5));
    if (target.attribute == 0) return;
    const float amount = target.halved ? static_cast<float>(star) * 0.5f : static_cast<float>(star);
    float value = player->GetFloat(target.attribute);
    if (add == 1)
    {
        value += amount;
    }
    else
    {
        if (value == 0.0f) return;
        value -= amount;
    }
    player->SetFloat(target.attribute, value);
    CKVSubEffectNewMng::SendPropChangeMsg(target.notice, player->ID());
}
