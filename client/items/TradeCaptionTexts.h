#pragma once
// Captions and messages the bag, the NPC shop, the trade and stall windows and the item tooltips
// write as Chinese words of their own, each with a text id of its own (CaptionText,
// client/common/CaptionTexts.h): a region's text resources give them in its language.

#include <cstdint>

#include "client/common/CaptionTexts.h"

// The bag's inlay question and refusals.
inline constexpr uint32_t kCaptionNoInlayTable = 61500;    // "没有镶嵌限制表"
inline constexpr uint32_t kCaptionGemNotForEquip = 61501;  // "宝石不能镶嵌到该装备"
inline constexpr uint32_t kCaptionInlayBinds = 61502;      // "非绑定物品变成绑定物品，是否确定镶嵌"
// Items with gems set in them stay out of trades and stalls.
inline constexpr uint32_t kCaptionGemsNoTrade = 61503;  // "道具有镶嵌宝石, 不能交易"
inline constexpr uint32_t kCaptionSoulTooWeak = 61504;  // "此兵魂不足6星或等级不足15级,无法替换"
// Riding and its whips.
inline constexpr uint32_t kCaptionNoRideChange = 61505;     // "骑乘时无法更换骑乘！"
inline constexpr uint32_t kCaptionNoWhipChange = 61506;     // "装备马装无法换鞭！"
inline constexpr uint32_t kCaptionWhipNoHorseGear = 61507;  // "装备虎鞭无法装备马装！"
inline constexpr uint32_t kCaptionWhipNoFodder = 61508;     // "装备虎鞭无法装备食料！"
// The NPC shop: stock, waits before a goods can be bought again, points prices.
inline constexpr uint32_t kCaptionOutOfStock = 61509;       // "该物品目前缺货！"
inline constexpr uint32_t kCaptionBuyAfterHours = 61510;    // "请在%.1f小时后再购买此物品！"
inline constexpr uint32_t kCaptionBuyAfterMinutes = 61511;  // "请在%d分钟后再购买此物品！"
inline constexpr uint32_t kCaptionBuyAfterSeconds = 61512;  // "请在%d秒后再购买此物品！"
inline constexpr uint32_t kCaptionPointsPrice = 61513;      // "积分:" before a points price
inline constexpr uint32_t kCaptionPointsUnit = 61514;       // "积分" after it
inline constexpr uint32_t kCaptionPointsTotal = 61515;      // "总积分:" before a total
inline constexpr uint32_t kCaptionNoMerit = 61516;          // "军公值不足!!!"
// The goods tooltip's lines.
inline constexpr uint32_t kCaptionTipBuyAfterHours = 61517;    // "请在%.1f小时后再购买此物品"
inline constexpr uint32_t kCaptionTipBuyAfterMinutes = 61518;  // "请在%d分钟后再购买此物品"
inline constexpr uint32_t kCaptionTipBuyAfterSeconds = 61519;  // "请在%d秒后再购买此物品"
inline constexpr uint32_t kCaptionTipMeritPrice = 61520;       // "买入军功值:%d积分"
inline constexpr uint32_t kCaptionTipNoLimit = 61521;          // "无限"
inline constexpr uint32_t kCaptionTipStock = 61522;            // "库存量: %s%d&199/%s"
// The item tooltip's lines.
inline constexpr uint32_t kCaptionTipBadStars = 61523;  // "（您的装备星级有误，请联系客服人员解决！）"
inline constexpr uint32_t kCaptionTipStarDust = 61524;     // "星尘类型"
inline constexpr uint32_t kCaptionTipDustAttack = 61525;   // "攻击"
inline constexpr uint32_t kCaptionTipDustDamage = 61526;   // "伤害"
inline constexpr uint32_t kCaptionTipDustDefence = 61527;  // "防御"
inline constexpr uint32_t kCaptionTipDustShield = 61528;   // "减伤"
inline constexpr uint32_t kCaptionTipDustMixed = 61529;    // "混合"
inline constexpr uint32_t kCaptionTipGuardStars = 61530;   // "%d★(星级)"
inline constexpr uint32_t kCaptionTipGuardScore = 61531;   // "分数: %.2f"
inline constexpr uint32_t kCaptionTipGuardStr = 61532;     // "力量: %.2f"
inline constexpr uint32_t kCaptionTipGuardWis = 61533;     // "智慧: %.2f"
inline constexpr uint32_t kCaptionTipGuardCon = 61534;     // "体质: %.2f"
inline constexpr uint32_t kCaptionTipGuardDex = 61535;     // "敏捷: %.2f"
inline constexpr uint32_t kCaptionTipGuardRank = 61536;    // "侍卫 阶: %d"
inline constexpr uint32_t kCaptionTipGuardLevel = 61537;   // "侍卫 等级: %d"
inline constexpr uint32_t kCaptionTipGuardExp = 61538;     // "侍卫 经验: %I64d / %I64d"
inline constexpr uint32_t kCaptionTipNotAdded = 61539;     // "未附加"
inline constexpr uint32_t kCaptionTipRefines = 61540;      // "精炼次数：%d"
inline constexpr uint32_t kCaptionTipStarSoul = 61541;     // "星魂值: %d/%d"
inline constexpr uint32_t kCaptionTipSoulSuit = 61542;     // "兵魂套套装属性:"
// The stall price input's title, over its money and points boxes.
inline constexpr uint32_t kCaptionStallPriceTitle = 61543;  // "出售价格"
inline constexpr uint32_t kCaptionTradeFirst = kCaptionNoInlayTable;
inline constexpr uint32_t kCaptionTradeLast = kCaptionStallPriceTitle;
