#pragma once
// Captions and messages the game shop, recharge, reward-task, rune and star windows write as
// Chinese words of their own: each has a text id of its own (client/common/CaptionTexts.h).

#include <cstdint>

#include "client/common/CaptionTexts.h"

// The game shop: its reset button and tooltip, the confirmation's unit price of currency 0.
inline constexpr uint32_t kShopCaptionReset = 61900;      // "重置"
inline constexpr uint32_t kShopCaptionResetTip = 61901;   // "重置当前分页的所有要购买道具的数量为零"
inline constexpr uint32_t kShopCaptionUnitPrice = 61902;  // "单价: %6d点数"
// The recharge activity: the end of the activities, the question before a purchase, the time
// of an activity ("活动时间:" start "至" end) and the server's results 3 to 8.
inline constexpr uint32_t kShopCaptionActivityEnded = 61903;    // "当前活动已经结束！！"
inline constexpr uint32_t kShopCaptionBuyQuestion = 61904;      // "是否购买"
inline constexpr uint32_t kShopCaptionActivityTime = 61905;     // "活动时间:"
inline constexpr uint32_t kShopCaptionTimeTo = 61906;           // "至"
inline constexpr uint32_t kShopCaptionClaimed = 61907;          // "你已经领取了对应的奖励"
inline constexpr uint32_t kShopCaptionNotMet = 61908;           // "条件不足，不能领取"
inline constexpr uint32_t kShopCaptionBought = 61909;           // "已购买，不能重复购买"
inline constexpr uint32_t kShopCaptionNoPoints = 61910;         // "点数不足，无法购买"
inline constexpr uint32_t kShopCaptionNotRunning = 61911;       // "当前不在活动时间内"
inline constexpr uint32_t kShopCaptionWrongProfession = 61912;  // "您的职业不符合活动要求"
// The reward tasks: the ring tasks' tab, the item a task needs, the new ring task and two
// refusals of notice 13527.
inline constexpr uint32_t kShopCaptionRingTasks = 61913;  // "跑环任务"
inline constexpr uint32_t kShopCaptionNeedsItem = 61914;  // "需要物品:"
inline constexpr uint32_t kShopCaptionNewRing = 61915;    // "您到一个新的跑环任务&001："
inline constexpr uint32_t kShopCaptionNoTaskItem = 61916;  // "您没有任务需求指定的物品，不能接这个挑战任务。"
inline constexpr uint32_t kShopCaptionTaskFull = 61917;  // "您的该任务的级别已满，不能再接。"
// The rune pages: their tabs (the upgrade tab's word is also the upgrade button's), the summon
// slots and the summon button.
inline constexpr uint32_t kShopCaptionRuneInlay = 61918;    // "镶嵌"
inline constexpr uint32_t kShopCaptionRuneUpgrade = 61919;  // "升级"
inline constexpr uint32_t kShopCaptionRuneSummon = 61920;   // "召唤"
inline constexpr uint32_t kShopCaptionRune1 = 61921;        // "符文1"
inline constexpr uint32_t kShopCaptionRune2 = 61922;        // "符文2"
inline constexpr uint32_t kShopCaptionRune3 = 61923;        // "符文3"
inline constexpr uint32_t kShopCaptionPray = 61924;         // "祈愿"
// Star divination: the cells' take and sell, the qualities, the captions of the sale, the points
// and the money, the gold mark after an amount and the roll messages.
inline constexpr uint32_t kShopCaptionTake = 61925;           // "拾取"
inline constexpr uint32_t kShopCaptionSell = 61926;           // "卖出"
inline constexpr uint32_t kShopCaptionWhite = 61927;          // "白"
inline constexpr uint32_t kShopCaptionGreen = 61928;          // "绿"
inline constexpr uint32_t kShopCaptionBlue = 61929;           // "蓝"
inline constexpr uint32_t kShopCaptionSellQuality = 61930;    // "一键卖出品质："
inline constexpr uint32_t kShopCaptionPoints = 61931;         // "当前积分："
inline constexpr uint32_t kShopCaptionGold = 61932;           // "当前金钱："
inline constexpr uint32_t kShopCaptionGoldMark = 61933;       // "金" (no longer shown)
inline constexpr uint32_t kShopCaptionNoAuguryGold = 61934;   // "占卜资金不足！"
inline constexpr uint32_t kShopCaptionDustFull = 61935;       // "星尘数量已满，无法占卜！"
inline constexpr uint32_t kShopCaptionStarBagFull = 61936;    // "星图星尘数量已满！"
inline constexpr uint32_t kShopCaptionNoMaterial = 61937;     // "请放入合成材料！"
inline constexpr uint32_t kShopCaptionSoulsFull = 61938;      // "星魂数量已满，无法占卜！"
inline constexpr uint32_t kShopCaptionNothingToTake = 61939;  // "没有可拾取的材料！"
inline constexpr uint32_t kShopCaptionNoExpSoul = 61940;      // "经验星魂不能放入！"
// The star-soul plate.
inline constexpr uint32_t kShopCaptionNotOpen = 61941;         // "该功能暂未开放！"
inline constexpr uint32_t kShopCaptionSoulMaxLevel = 61942;    // "星魂已达到最大等级！"
inline constexpr uint32_t kShopCaptionLevelZero = 61943;       // "等级：0"
inline constexpr uint32_t kShopCaptionLevel = 61944;           // "等级:" before a level
inline constexpr uint32_t kShopCaptionSoulUpgraded = 61945;    // "星魂升级成功！"
inline constexpr uint32_t kShopCaptionSoulReadFailed = 61946;  // "读取数据出错，升级失败！"
inline constexpr uint32_t kShopCaptionExpSoulMain = 61947;     // "经验星魂不能当做主材料！"
inline constexpr uint32_t kShopCaptionComposeSoul = 61948;     // "您将把星魂" before the first soul
inline constexpr uint32_t kShopCaptionComposeInto = 61949;     // "合成进星魂" before the second
// The gold exchange's answer (61950-61958 are the kit's names of goods and boards).
inline constexpr uint32_t kShopCaptionGoldExchanged = 61959;     // "%d金币已兑换成点数！"
inline constexpr uint32_t kShopCaptionGoldNotExchanged = 61960;  // "金币兑换没有成功！"
inline constexpr uint32_t kShopCaptionFirst = kShopCaptionReset;
// The ranking awards taken.
inline constexpr uint32_t kShopCaptionAwardsTaken = 61961;   // "领取了%d个奖励！"
inline constexpr uint32_t kShopCaptionNoAwardTaken = 61962;  // "没有领取到奖励！"
inline constexpr uint32_t kShopCaptionLast = kShopCaptionNoAwardTaken;
