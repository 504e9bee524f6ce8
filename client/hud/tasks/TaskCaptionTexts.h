#pragma once
// Captions and messages the task, team and prize panels write as Chinese words of their own:
// the task list's honour roll, the teammate menu's leader transfer, the turn table's and the
// treasure box's words. Each has a text id of its own (CaptionText, client/common/CaptionTexts.h).

#include <cstdint>

#include "client/common/CaptionTexts.h"

inline constexpr uint32_t kCaptionHonourTab = 60610;    // "荣誉榜"
inline constexpr uint32_t kCaptionRanking = 60611;      // "排名信息"
inline constexpr uint32_t kCaptionHonourRoll1 = 60612;  // "荣"
inline constexpr uint32_t kCaptionHonourRoll2 = 60613;  // "誉"
inline constexpr uint32_t kCaptionHonourRoll3 = 60614;  // "榜"
// A line of the honour roll, place, name and score: "NO.%d:姓名%s：,积分:%d" and "NO.%d:姓名：%s,积分:%d".
inline constexpr uint32_t kCaptionRankLine = 60615;
inline constexpr uint32_t kCaptionRankLineNamed = 60616;
inline constexpr uint32_t kCaptionValueColon = 60617;    // "：" before a teammate's health
inline constexpr uint32_t kCaptionMakeLeader = 60618;    // "转让队长"
inline constexpr uint32_t kCaptionTurn = 60620;          // "转动"
inline constexpr uint32_t kCaptionTurnClaim = 60621;     // "领取"
inline constexpr uint32_t kCaptionSecondPrize = 60622;   // "二等奖"
inline constexpr uint32_t kCaptionFirstPrize = 60623;    // "一等奖"
inline constexpr uint32_t kCaptionTopPrize = 60624;      // "特等奖"
inline constexpr uint32_t kCaptionWheelTitle = 60625;    // "Tuvik转盘"
inline constexpr uint32_t kCaptionBagFull = 60626;       // "背包已满，先清理背包后再进行！"
inline constexpr uint32_t kCaptionClearBag = 60627;      // "清理背包"
inline constexpr uint32_t kCaptionNoTicket = 60628;      // "对不起，物品没有，点卡也不足!!!"
inline constexpr uint32_t kCaptionNotTurned = 60629;     // "您还没有开始转动!!!"
inline constexpr uint32_t kCaptionCloseWheel = 60630;    // "确定关闭转盘"
inline constexpr uint32_t kCaptionPrizeWaiting = 60631;  // "还有礼品没领取，确定领取"
inline constexpr uint32_t kCaptionBoxStart = 60640;      // "开始猜宝"
inline constexpr uint32_t kCaptionBoxExit = 60641;       // "退出"
inline constexpr uint32_t kCaptionBoxStop = 60642;       // "停止猜宝"
inline constexpr uint32_t kCaptionBoxClaim = 60643;      // "领取宝物"
inline constexpr uint32_t kCaptionBoxToday = 60644;      // "今日已开宝箱"
inline constexpr uint32_t kCaptionBoxCount = 60645;      // "%d个"
inline constexpr uint32_t kCaptionTaskFirst = kCaptionHonourTab;
inline constexpr uint32_t kCaptionTaskLast = kCaptionBoxCount;
