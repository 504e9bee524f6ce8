#pragma once
// Messages the network client writes as Chinese words of its own: the boxes of the play-time
// protection. Each has a text id of its own: the text resources' text at that id is shown when
// they hold one, so a region's text file gives it in its language; the Chinese words stand when
// they do not.

#include <cstdint>

// The forced-off box of the play-time code: "防沉迷系统显示您累计在线时间已满三小时,...".
inline constexpr uint32_t kNetCaptionPlayTimeOff = 63950;
// The login's real-name notice: "系统检测到您的账号处于防沉迷保护状态，...".
inline constexpr uint32_t kNetCaptionRealName = 63951;
inline constexpr uint32_t kNetCaptionFirst = kNetCaptionPlayTimeOff;
inline constexpr uint32_t kNetCaptionLast = kNetCaptionRealName;
