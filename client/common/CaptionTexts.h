#pragma once
// Captions the program writes as Chinese words of its own (tab names, short captions beside
// values, a few tooltips). Each has a text id of its own: the text resources' text at that id
// is shown when they hold one, so a region's text file gives the caption in its language; the
// Chinese word stands when they do not.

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

// The text resources' text of `id`, or `chinese` when they hold none (or an empty one).
const char16_t* CaptionText(uint32_t id, const char16_t* chinese);
