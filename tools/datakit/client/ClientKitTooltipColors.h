#pragma once
// The tooltip colours of the client kit's configuration: light on the tooltips' dark box.

#include "system/config/ConfigUI.h"

namespace datakit
{
// The names by quality (white, green, blue, purple) and the lines by role.
inline constexpr DWORD kKitTooltipNameColor = 0xFFFFFFFFu;
inline constexpr DWORD kKitTooltipLineColor = 0xFFE0E0E0u;
inline constexpr DWORD kKitTooltipMinorColor = 0xFFA0A0A0u;

// Sets every tooltip colour of `ui`.
void ClientKitTooltipColors(SConfigUI& ui);
}  // namespace datakit
