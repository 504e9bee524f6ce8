#pragma once
// The help window's button tips, which the program writes as Chinese words of its own: each has
// a text id of its own (CaptionText, CaptionTexts.h), the text resources' text shown when they
// hold one.

#include <cstdint>

inline constexpr uint32_t kCaptionHelpHome = 60010;     // "主页"
inline constexpr uint32_t kCaptionHelpNext = 60011;     // "下一页"
inline constexpr uint32_t kCaptionHelpPrev = 60012;     // "上一页"
inline constexpr uint32_t kCaptionHelpRefresh = 60013;  // "刷新"
inline constexpr uint32_t kCaptionHelpGuide = 60014;    // "界面指引图"
inline constexpr uint32_t kCaptionHelpExit = 60015;     // "退出"
inline constexpr uint32_t kCaptionHelpFirst = kCaptionHelpHome;
inline constexpr uint32_t kCaptionHelpLast = kCaptionHelpExit;
