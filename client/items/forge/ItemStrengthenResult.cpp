#include "client/items/forge/ItemStrengthenResult.h"

#include "client/common/CaptionTexts.h"
#include "client/items/tooltips/ItemMessageFuncs.h"

void ShowItemStrengthenResult(int kind, int result)
{
    if (kind != 1 && kind != 2) return;
    const char16_t* text = CaptionText(kCaptionStrengthenFailed, u"强化失败，效果可能归为初始值或不变");
    if (result == 0)
        text = CaptionText(kCaptionStrengthenMaxed, u"有一条或全部属性强化到最大等级,无法使用该物品");
    else if (result == 1)
        text = CaptionText(kCaptionStrengthenDone, u"强化成功");
    else if (result == 3)
        text = CaptionText(kCaptionStrengthenDestroyed, u"强化失败，物品损坏");
    ShowMsgBallText(text, 0, -1);
}
