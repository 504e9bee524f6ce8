#pragma once
// Layouts of the bulletin board, the reward-task windows and the ranking windows for the
// tests: each control by its layout id, of the kind the window reads (every other id a small
// label), laid out on a grid so that each can be pointed at.

#include <cstdint>
#include <map>
#include <string>

#include "testing/ui_layout_writer.h"

namespace boardtest
{
enum EBoardKind : uint32_t
{
    kButton = 1,
    kRadio = 4,
    kList = 6,
    kDrop = 7,
    kScroll = 9,
    kLabel = 11,
    kPic = 12,
    kEdit = 13,
    kFrame = 16,
};

// A dialog of ids 0 .. last; `kinds` names the ids that are not labels.
inline void AddBoardDialog(kvtest::LayoutWriter& writer, const std::string& name, int last,
                           const std::map<int, uint32_t>& kinds)
{
    std::map<uint32_t, uint32_t> classes;
    auto classOf = [&](uint32_t kind)
    {
        auto it = classes.find(kind);
        if (it != classes.end()) return it->second;
        uint32_t number = 0;
        if (kind == kRadio)
            number = writer.AddClass(kind, {0, 0, 0, 0});
        else if (kind == kPic)
            number = writer.AddClass(kind, {0});
        else if (kind == kFrame)
            number = writer.AddClass(kind, {0, 0, 0, 0, 0, 0, 0, 0});
        else
            number = writer.AddClass(kind);
        classes[kind] = number;
        return number;
    };
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = 400;
    d.height = 420;
    for (int id = 0; id <= last; ++id)
    {
        auto it = kinds.find(id);
        const uint32_t kind = it == kinds.end() ? kLabel : it->second;
        const int32_t x = 4 + (id % 10) * 38;
        const int32_t y = 4 + (id / 10) * 40;
        d.ctrls.push_back({classOf(kind), 30, kind == kList ? 36u : 16u, 0, 0, x, y, "c" + std::to_string(id)});
    }
    writer.AddDialog(d);
}

inline void AddCallboardLayouts(kvtest::LayoutWriter& writer)
{
    AddBoardDialog(writer, "CallboardDlg", 24,
                   {{1, kButton}, {12, kButton}, {18, kList}, {19, kList}, {20, kButton}, {24, kRadio}});
    AddBoardDialog(writer, "BulletinIssueDlg", 13, {{0, kButton}, {11, kButton}, {12, kButton}, {13, kEdit}});
}
}  // namespace boardtest
