#pragma once
// Captions and message balls the proposal, birthday, friend and other-player windows write as
// Chinese words of their own; each has a text id of its own (client/common/CaptionTexts.h gives
// the rule: the text resources' text at that id when they hold one, else the Chinese words).

#include <cstdint>

// The proposal reply window's buttons (its captions are the spouse tab's) and the message balls
// of a proposal and of its answer, after the other player's name.
inline constexpr uint32_t kCaptionProposeAccept = 62500;        // "接受"
inline constexpr uint32_t kCaptionProposeRefuse = 62501;        // "拒绝"
inline constexpr uint32_t kCaptionProposeRefuseDelete = 62502;  // "拒绝并删除"
inline constexpr uint32_t kCaptionProposesToYou = 62503;        // "向您求婚!"
inline constexpr uint32_t kCaptionProposalAccepted = 62504;     // "接受了您的求婚!"
inline constexpr uint32_t kCaptionProposalRefused = 62505;      // "拒绝了您的求婚!"
// The proposal form: its question, its three ways and the ball of an empty name.
inline constexpr uint32_t kCaptionProposeName = 62506;      // "输入你意中人游戏中的姓名："
inline constexpr uint32_t kCaptionProposeSurprise = 62507;  // "给你的意中人一个惊喜&2205111192(花费999点)&199"
inline constexpr uint32_t kCaptionProposeAll = 62508;  // "让所有人知道你的心意&2205111192(花费699点)&199"
inline constexpr uint32_t kCaptionProposeQuiet = 62509;  // "悄悄地告诉你的意中人&2205111192(花费9999铢)&199"
inline constexpr uint32_t kCaptionProposeNoName = 62510;  // "还没有输入您意中人的名字呢！"
// The birthday form.
inline constexpr uint32_t kCaptionBirthday = 62511;       // "请在下面输入您的生日（阳历）："
inline constexpr uint32_t kCaptionBirthHour = 62512;      // "您的生辰八字是："
inline constexpr uint32_t kCaptionBirthYear = 62513;      // "年"
inline constexpr uint32_t kCaptionBirthMonth = 62514;     // "月"
inline constexpr uint32_t kCaptionBirthDay = 62515;       // "日"
inline constexpr uint32_t kCaptionBirthHourMark = 62516;  // "时"
// The friends window's team application where the scene forbids teams.
inline constexpr uint32_t kCaptionNoTeamHere = 62517;  // "此场景禁止组队"
// The two names the F9 look at oneself offers the chat input.
inline constexpr uint32_t kCaptionSelfName = 62518;    // "自己"
inline constexpr uint32_t kCaptionSelfNameMe = 62519;  // "我"
// The corps's title list: its caption, its three edits (tooltips, and the ball of an edit's
// answer before its outcome), the input box's question; the position list: its caption, its
// three rows and the ball of a request still waiting.
inline constexpr uint32_t kCaptionTitleList = 62520;        // "职称列表"
inline constexpr uint32_t kCaptionTitleNew = 62521;         // "新建职称"
inline constexpr uint32_t kCaptionTitleRename = 62522;      // "修改职称"
inline constexpr uint32_t kCaptionTitleDelete = 62523;      // "删除职称"
inline constexpr uint32_t kCaptionEditDone = 62524;         // "成功"
inline constexpr uint32_t kCaptionEditFailed = 62525;       // "失败"
inline constexpr uint32_t kCaptionTitleAsk = 62526;         // "请您输入新的职称"
inline constexpr uint32_t kCaptionPositionList = 62527;     // "职位列表"
inline constexpr uint32_t kCaptionPositionMember = 62528;   // "普通成员"
inline constexpr uint32_t kCaptionPositionOfficer = 62529;  // "普通官员"
inline constexpr uint32_t kCaptionPositionDeputy = 62530;   // "副军团长"
inline constexpr uint32_t kCaptionWaitLastAnswer = 62531;   // "请等待上一个操作返回！"
inline constexpr uint32_t kCaptionSocialFirst = kCaptionProposeAccept;
inline constexpr uint32_t kCaptionSocialLast = kCaptionWaitLastAnswer;
