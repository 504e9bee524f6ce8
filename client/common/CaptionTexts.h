#pragma once
// Captions and messages the program writes as Chinese words of its own (tab names, short
// captions beside values, tooltips, the clock's half of the day, chat and message-ball lines).
// Each has a text id of its own: the text resources' text at that id is shown when they hold one,
// so a region's text file gives it in its language; the Chinese words stand when they do not.

#include <cstdint>

inline constexpr uint32_t kCaptionAutoFight = 60101;         // "自动杀怪"
inline constexpr uint32_t kCaptionAutoRevive = 60102;        // "自动复活"
inline constexpr uint32_t kCaptionSpouseTab = 60103;         // "配偶"
inline constexpr uint32_t kCaptionAttack = 60104;            // "武"
inline constexpr uint32_t kCaptionDefence = 60105;           // "防"
inline constexpr uint32_t kCaptionPower = 60106;             // "威"
inline constexpr uint32_t kCaptionPoints = 60107;            // "点"
inline constexpr uint32_t kCaptionActivateSoul = 60108;      // "激活将魂"
inline constexpr uint32_t kCaptionBodyguard = 60109;         // "侍卫"
inline constexpr uint32_t kCaptionSpouseName = 60110;        // "姓名"
inline constexpr uint32_t kCaptionSpouseAge = 60111;         // "年龄"
inline constexpr uint32_t kCaptionSpouseCountry = 60112;     // "国家"
inline constexpr uint32_t kCaptionSpouseProfession = 60113;  // "职业"
inline constexpr uint32_t kCaptionSpouseLevel = 60114;       // "等级"
inline constexpr uint32_t kCaptionSpouseRelation = 60115;    // "关系"
inline constexpr uint32_t kCaptionEngaged = 60116;           // "已订婚"
inline constexpr uint32_t kCaptionMarried = 60117;           // "已结婚"
inline constexpr uint32_t kCaptionExtendBag = 60118;         // "扩展背包"
inline constexpr uint32_t kCaptionHpMarkTip = 60119;         // "右键点击设置自动补血界限"
inline constexpr uint32_t kCaptionMpMarkTip = 60120;         // "右键点击设置自动补气界限"
inline constexpr uint32_t kCaptionCorpsPk = 60121;           // "军团PK"
// The level mark after a unit's level in the selected target's name line: "(8级)".
inline constexpr uint32_t kCaptionLevelMark = 60122;  // "级"
// The clock's half of the day, before the time.
inline constexpr uint32_t kCaptionMorning = 60123;    // "上午"
inline constexpr uint32_t kCaptionAfternoon = 60124;  // "下午"
// Chat: the system's notices, and the names a scene that hides players' names shows.
inline constexpr uint32_t kCaptionSystemNotice = 60125;  // "系统公告"
inline constexpr uint32_t kCaptionSomeone = 60126;       // "有人"
inline constexpr uint32_t kCaptionHim = 60127;           // "他"
// Message balls: the automatic potions run out, items that cannot be used now.
inline constexpr uint32_t kCaptionNoHpPotions = 60128;    // "危险：恢复生命值的药品用完了！"
inline constexpr uint32_t kCaptionNoMpPotions = 60129;    // "注意：恢复魔法值的药品用完了！"
inline constexpr uint32_t kCaptionTeleportDead = 60130;   // "死亡状态不能使用传送石"
inline constexpr uint32_t kCaptionTeleportFight = 60131;  // "战斗状态不能使用传送石"
inline constexpr uint32_t kCaptionTeleportAway = 60132;   // "挂机状态不能使用传送石"
inline constexpr uint32_t kCaptionLevelTooLow = 60133;    // "等级不够"
inline constexpr uint32_t kCaptionCoolingDown = 60134;    // "冷却时间还没到"
inline constexpr uint32_t kCaptionOnline1Hour = 60135;    // "您累计在线时间已满1小时!"
inline constexpr uint32_t kCaptionOnline2Hours = 60136;   // "您累计在线时间已满2小时!"
inline constexpr uint32_t kCaptionOnlineTired = 60137;    // "您累计在线时间已2小时30分钟，..."
inline constexpr uint32_t kCaptionOnlineLogout = 60138;  // "系统将自动对您的角色进行下线保护处理，..."
// The quick bar's run button, the input box's buttons.
inline constexpr uint32_t kCaptionRun = 60139;        // "跑步"
inline constexpr uint32_t kCaptionOk = 60140;         // "确定"
inline constexpr uint32_t kCaptionCancel = 60141;     // "取消"
inline constexpr uint32_t kCaptionStarPlate = 60142;  // "打开/关闭星盘窗口"
inline constexpr uint32_t kCaptionLast = kCaptionStarPlate;

// The text resources' text of `id`, or `chinese` when they hold none (or an empty one).
const char16_t* CaptionText(uint32_t id, const char16_t* chinese);
