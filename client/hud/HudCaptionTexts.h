#pragma once
// Captions and messages the in-game shell's PK and city-battle panels write as Chinese words of their own: each has
// a text id of its own, whose text in the text resources is shown when they hold one (CaptionText,
// client/common/CaptionTexts.h); the Chinese words stand when they do not. Formats keep their placeholders.

#include <cstdint>

#include "client/common/CaptionTexts.h"

// The days of the week, Sunday first (the city battle's times and the ranking's weekday list).
inline constexpr uint32_t kHudCaptionSunday = 60300;  // "星期日" ... 60306 "星期六"
// The city battle.
inline constexpr uint32_t kHudCaptionDefenders = 60307;   // "守城方"
inline constexpr uint32_t kHudCaptionAttackers = 60308;   // "攻城方"
inline constexpr uint32_t kHudCaptionClose = 60309;       // "关闭"
inline constexpr uint32_t kHudCaptionUndecided = 60310;   // "待定..."
inline constexpr uint32_t kHudCaptionThisWeek = 60311;    // "本周"
inline constexpr uint32_t kHudCaptionNextWeek = 60312;    // "下周"
inline constexpr uint32_t kHudCaptionWeekN = 60313;       // "第%d周"
inline constexpr uint32_t kHudCaptionBattleTime = 60314;  // "%s%s %d时%d分"
inline constexpr uint32_t kHudCaptionCorpsId = 60315;     // "军团ID: %d"
// The competition hall.
inline constexpr uint32_t kHudCaptionWeekRanking = 60316;  // "本周排名"
inline constexpr uint32_t kHudCaptionAllLevels = 60317;    // "全部"; 60318 "1-20级" ... 60327 "181-200级"
inline constexpr uint32_t kHudCaptionTodayPoints = 60328;  // "今日积分"
inline constexpr uint32_t kHudCaptionTodayRank = 60329;    // "今日排名"
inline constexpr uint32_t kHudCaptionOnlineOnly = 60330;   // "仅显示在线玩家"
inline constexpr uint32_t kHudCaptionUnknown = 60331;      // "未知"
inline constexpr uint32_t kHudCaptionSearchDone = 60332;   // "已经搜索完整个玩家列表"
// The PK room's preparation and creation.
inline constexpr uint32_t kHudCaptionLowestLevel = 60333;   // "等级下限"
inline constexpr uint32_t kHudCaptionHighestLevel = 60334;  // "等级上限"
inline constexpr uint32_t kHudCaptionTeamName = 60335;      // "队伍名称"
inline constexpr uint32_t kHudCaptionOwnBets = 60336;       // "己方下注额"
inline constexpr uint32_t kHudCaptionAllBets = 60337;       // "总下注额"
inline constexpr uint32_t kHudCaptionOdds = 60338;          // "赔率"
inline constexpr uint32_t kHudCaptionMapSize = 60339;       // "宽:%d, 高:%d"
inline constexpr uint32_t kHudCaptionName = 60340;          // "名称"
inline constexpr uint32_t kHudCaptionProfession = 60341;    // "职业"
inline constexpr uint32_t kHudCaptionLevel = 60342;         // "等级"
inline constexpr uint32_t kHudCaptionRank = 60343;          // "排名"
inline constexpr uint32_t kHudCaptionTeamFull = 60344;      // "不能加入：队伍人瞒！"
inline constexpr uint32_t kHudCaptionMatchStarts = 60345;   // "比赛开始: %d"
inline constexpr uint32_t kHudCaptionRoomName = 60346;      // "请输入房间名"
inline constexpr uint32_t kHudCaptionTeamRange = 60347;     // "此模式下该地图要求队伍数范围: [%d - %d]"
inline constexpr uint32_t kHudCaptionLowAboveYou = 60348;   // "房间最低等级不能高于您自己的等级！"
inline constexpr uint32_t kHudCaptionHighBelowYou = 60349;  // "房间最高等级不能低于您自己的等级！"
inline constexpr uint32_t kHudCaptionRoomMade = 60350;      // "创建房间成功!"
inline constexpr uint32_t kHudCaptionRoomNotMade = 60351;   // "创建房间失败!"
inline constexpr uint32_t kHudCaptionBackToRooms = 60352;   // "返回房间列表"
inline constexpr uint32_t kHudCaptionNoArenaMap = 60353;    // "没有可以开新房间的比赛地图"
// The map markers.
inline constexpr uint32_t kHudCaptionMarkerName = 60354;  // "请输入标记的名字"
inline constexpr uint32_t kHudCaptionLast = kHudCaptionMarkerName;
