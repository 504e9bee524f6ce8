#include "datakit/client/ClientKitTooltipColors.h"

namespace datakit
{
void ClientKitTooltipColors(SConfigUI& ui)
{
    ui.Level00_Color = kKitTooltipNameColor;
    ui.Level01_Color = 0xFF40FF40u;
    ui.Level02_Color = 0xFF4090FFu;
    ui.Level03_Color = 0xFFC060FFu;
    for (DWORD* line : {&ui.Normal, &ui.Price, &ui.Lasting, &ui.EffectPlus, &ui.EffectBeset, &ui.EffectSuit,
                        &ui.SuitUsing, &ui.SuitHold, &ui.EffectFMS, &ui.EffectEX, &ui.EffectXTian, &ui.EffectXTian_b,
                        &ui.EffectXTian_E, &ui.JianHunEffect})
        *line = kKitTooltipLineColor;
    for (DWORD* minor : {&ui.Subordinate, &ui.Useless, &ui.SuitLack, &ui.WearMaxInvalid})
        *minor = kKitTooltipMinorColor;
    ui.WearMaxLessA = 0xFFFFD040u;
    ui.WearMaxLessB = 0xFFFF6040u;
}
}  // namespace datakit
