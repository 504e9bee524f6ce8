#pragma once
// The layouts of the trade, depot and stall windows for tests: each child id at its index,
// the kinds the windows fetch, plain labels elsewhere.

#include <cstdint>
#include <map>
#include <string>

#include "testing/ui_layout_writer.h"

namespace tradetest
{
enum ETradeKind
{
    kLabel,
    kButton,
    kRadio,
    kGrid,
    kEdit,
    kCheck,
    kScroll
};

// A dialog of `count` children: those in `kinds` of their kind (grids 10 x 6 cells of 24
// pixels at the top left), the others labels in a row below.
inline void AddTradeDialog(kvtest::LayoutWriter& writer, const std::string& name, int count,
                           const std::map<int, ETradeKind>& kinds, int width = 400, int height = 400)
{
    const uint32_t label = writer.AddClass(11);
    const uint32_t button = writer.AddClass(1);
    const uint32_t radio = writer.AddClass(4, {0, 0, 0, 0});
    const uint32_t grid = writer.AddClass(14, {0});
    const uint32_t edit = writer.AddClass(13);
    const uint32_t check = writer.AddClass(3, {0, 0, 0, 0});
    const uint32_t scroll = writer.AddClass(9);
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = static_cast<uint32_t>(width);
    d.height = static_cast<uint32_t>(height);
    for (int i = 0; i < count; ++i)
    {
        const auto it = kinds.find(i);
        const ETradeKind kind = it == kinds.end() ? kLabel : it->second;
        const std::string ctrl = "c" + std::to_string(i);
        if (kind == kGrid)
        {
            d.ctrls.push_back({grid, 288, 288, 0, 0, 10, 10, ctrl});
            continue;
        }
        const uint32_t cls = kind == kButton   ? button
                             : kind == kRadio  ? radio
                             : kind == kEdit   ? edit
                             : kind == kCheck  ? check
                             : kind == kScroll ? scroll
                                               : label;
        d.ctrls.push_back({cls, 20, 16, 0, 0, 5 + (i % 15) * 24, 310 + (i / 15) * 18, ctrl});
    }
    writer.AddDialog(d);
}

inline void AddDepotLayout(kvtest::LayoutWriter& writer)
{
    std::map<int, ETradeKind> kinds = {{5, kGrid}, {8, kButton}, {15, kButton}, {16, kButton}};
    for (int i = 18; i <= 22; ++i) kinds[i] = kRadio;
    AddTradeDialog(writer, "DepotDlg", 23, kinds);
}

inline void AddPlayerTradeLayout(kvtest::LayoutWriter& writer)
{
    std::map<int, ETradeKind> kinds = {{4, kGrid}, {5, kGrid}};
    for (int i : {44, 46, 47, 49, 65, 66, 67, 68}) kinds[i] = kButton;
    AddTradeDialog(writer, "PlayerTradeDlg", 69, kinds);
}

inline void AddStallLayouts(kvtest::LayoutWriter& writer)
{
    AddTradeDialog(writer, "StallPrepareDlg", 45,
                   {{1, kGrid}, {29, kEdit}, {33, kEdit}, {41, kButton}, {42, kButton}, {44, kButton}});
    AddTradeDialog(writer, "StallMinDlg", 1, {{0, kButton}}, 40, 30);
    AddTradeDialog(writer, "StallSellInput", 34,
                   {{9, kButton}, {13, kEdit}, {15, kEdit}, {28, kButton}, {29, kButton}, {31, kCheck}, {33, kCheck}});
    AddTradeDialog(writer, "StallPlayerBuyDlg", 41, {{12, kGrid}, {39, kButton}});
    AddTradeDialog(writer, "StallInfoDlg", 104, {{70, kScroll}});
}
}  // namespace tradetest
