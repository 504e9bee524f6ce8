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
// Message balls of marriage requests.
inline constexpr uint32_t kCaptionMarryUnknown = 60143;       // "结婚系统：未知错误"
inline constexpr uint32_t kCaptionMarryNoPlayer = 60144;      // "未找到玩家，可能当前不在本服务器！"
inline constexpr uint32_t kCaptionMarrySameSex = 60145;       // "不能向同性别的玩家求婚！"
inline constexpr uint32_t kCaptionMarryAsked = 60146;         // "您已经向该玩家求过婚！"
inline constexpr uint32_t kCaptionMarrySelfUnder18 = 60147;   // "您的年龄不足18岁，不能求婚！"
inline constexpr uint32_t kCaptionMarrySelfUnder16 = 60148;   // "您的年龄不足16岁，不能求婚！"
inline constexpr uint32_t kCaptionMarryOtherUnder18 = 60149;  // "对方的年龄不足18岁，不能求婚！"
inline constexpr uint32_t kCaptionMarryOtherUnder16 = 60150;  // "对方的年龄不足16岁，不能求婚！"
inline constexpr uint32_t kCaptionMarryNoMoney = 60151;       // "对不起，您的金钱不足！"
inline constexpr uint32_t kCaptionMarrySelfEngaged = 60152;   // "不能完成请求，因为您已经订婚！"
inline constexpr uint32_t kCaptionMarryOtherEngaged = 60153;  // "不能完成请求，因为对方已经订婚！"
inline constexpr uint32_t kCaptionMarrySelfMarried = 60154;   // "不能完成请求，因为您已经结婚！"
inline constexpr uint32_t kCaptionMarryOtherMarried = 60155;  // "不能完成请求，因为对方已经结婚！"
inline constexpr uint32_t kCaptionMarryBusy = 60156;  // "服务器正在处理，请等待上一个操作完成..."
inline constexpr uint32_t kCaptionMarryBadEffect = 60157;   // "系统错误：特效不正确！"
inline constexpr uint32_t kCaptionMarryBadScene = 60158;    // "系统错误：场景不正确！"
inline constexpr uint32_t kCaptionMarryMatchmaker = 60159;  // "也许我该去找媒婆询问一下结婚相关事宜"
// Message balls of riding and of the PK contest.
inline constexpr uint32_t kCaptionWhipRideBag = 60160;      // "骑乘物品栏有道具,请移除,才可使用此鞭."
inline constexpr uint32_t kCaptionPkStarted = 60161;        // "PK 争霸赛已经开始了！"
inline constexpr uint32_t kCaptionPkDeciding = 60162;       // "PK 争霸已经进入决胜阶段！"
inline constexpr uint32_t kCaptionPkUnderWay = 60163;       // "PK 争霸赛正在进行中..."
inline constexpr uint32_t kCaptionPkDraw = 60164;           // "本场PK争霸赛结束，双方未分胜负！"
inline constexpr uint32_t kCaptionPkOver = 60165;           // "本场PK争霸赛结束，" before the winner
inline constexpr uint32_t kCaptionPkWins = 60166;           // "获胜！" after the winner
inline constexpr uint32_t kCaptionPkWhiteForfeits = 60167;  // "白队弃权！"
inline constexpr uint32_t kCaptionPkBlackForfeits = 60168;  // "黑队弃权！"
inline constexpr uint32_t kCaptionPkKnockDown = 60169;  // "现在进入决胜阶段，先击倒对方%d个人的队伍将获胜"
// Chat lines and message balls of item upgrades and item use.
inline constexpr uint32_t kCaptionUpgraded = 60170;      // "升级成功"
inline constexpr uint32_t kCaptionUpgradeUnfit = 60171;  // "该位置装备不满足合成条件或合成材料不足..."
inline constexpr uint32_t kCaptionUpgradeNoItem = 60172;    // "所选位置无装备"
inline constexpr uint32_t kCaptionUpgradeFailed = 60173;    // "装备升级失败！！！"
inline constexpr uint32_t kCaptionNoPointCard = 60174;      // "点卡不足"
inline constexpr uint32_t kCaptionItemUsed = 60175;         // "正确使用道具"
inline constexpr uint32_t kCaptionStrengthRemoved = 60176;  // "强化除成功"
inline constexpr uint32_t kCaptionNoWearCooling = 60177;    // "不掉耐久冷却时间未到不能再次使用"
// The chat line a box opened sends: "恭喜[" name "]开启" box "获得了" item.
inline constexpr uint32_t kCaptionBoxNewsStart = 60178;   // "恭喜["
inline constexpr uint32_t kCaptionBoxNewsOpened = 60179;  // "]开启"
inline constexpr uint32_t kCaptionBoxNewsGot = 60180;     // "获得了"
// The path search's message balls.
inline constexpr uint32_t kCaptionPathTooFast = 60181;    // "请不要频繁点击！"
inline constexpr uint32_t kCaptionPathReplaced = 60182;   // "前一个寻路任务取消，执行新的寻路任务。"
inline constexpr uint32_t kCaptionPathSearching = 60183;  // "正在寻路……"
inline constexpr uint32_t kCaptionPathArrived = 60184;    // "已到达目的地！"
inline constexpr uint32_t kCaptionPathUnwalkable = 60185;  // "目标地点处于不能走的区域，请重新设置目标地点。"
inline constexpr uint32_t kCaptionPathInterrupted = 60186;  // "自动寻路已中断！"
inline constexpr uint32_t kCaptionPathTooFar = 60187;       // "目的地过远，寻路失败！"
inline constexpr uint32_t kCaptionPathDead = 60188;         // "您的角色已死亡，自动寻路停止！"
inline constexpr uint32_t kCaptionPathGoing = 60189;        // "正在前往目的地……"
// The credits' roll when its file cannot be read.
inline constexpr uint32_t kCaptionNoCredits = 60190;  // "无法读取制作人员名单"
// The results of strengthening a soldier-soul jewelry set.
inline constexpr uint32_t kCaptionStrengthenMaxed = 60191;  // "有一条或全部属性强化到最大等级,无法使用该物品"
inline constexpr uint32_t kCaptionStrengthenDone = 60192;       // "强化成功"
inline constexpr uint32_t kCaptionStrengthenFailed = 60193;     // "强化失败，效果可能归为初始值或不变"
inline constexpr uint32_t kCaptionStrengthenDestroyed = 60194;  // "强化失败，物品损坏"
inline constexpr uint32_t kCaptionLast = kCaptionStrengthenDestroyed;

// The text resources' text of `id`, or `chinese` when they hold none (or an empty one).
const char16_t* CaptionText(uint32_t id, const char16_t* chinese);
