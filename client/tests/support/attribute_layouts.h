#pragma once
// The layouts of the character attribute window: its three tabs ("NUI_PLAYER_ATTRI_1" to
// "_3"), the titles window ("ChengHouDlg") and the name-modify dialog ("NameModifyDlg"),
// each control of the kind the window fetches at its id, labels elsewhere.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "testing/ui_layout_writer.h"

namespace attrtest
{
enum EAttrKind : uint32_t
{
    kAttrButton = 1,
    kAttrRadio = 4,
    kAttrScroll = 9,
    kAttrLabel = 11,
    kAttrPic = 12,
    kAttrEdit = 13,
};

inline void AddAttrDialog(kvtest::LayoutWriter& w, std::map<uint32_t, uint32_t>& classes, const std::string& name,
                          int count, std::initializer_list<std::pair<uint32_t, std::initializer_list<int>>> kinds)
{
    auto classOf = [&](uint32_t kind)
    {
        auto it = classes.find(kind);
        if (it != classes.end()) return it->second;
        const uint32_t number = kind == kAttrButton || kind == kAttrRadio ? w.AddClass(kind, {0, 0, 0, 0})
                                : kind == kAttrPic                        ? w.AddClass(kind, {0})
                                                                          : w.AddClass(kind);
        classes[kind] = number;
        return number;
    };
    kvtest::LayoutDialog d;
    d.name = name;
    d.width = 300;
    d.height = 400;
    for (int i = 0; i < count; ++i)
    {
        uint32_t kind = kAttrLabel;
        for (const auto& [k, ids] : kinds)
            for (int id : ids)
                if (id == i) kind = k;
        // Each control its own place, so that a click finds it.
        const uint32_t width = kind == kAttrEdit ? 200 : 8;  // an edit box holds a line of text
        d.ctrls.push_back({classOf(kind), width, 8, 0, 0, (i % 30) * 9, (i / 30) * 9, "a" + std::to_string(i)});
    }
    w.AddDialog(d);
}

inline void AddAttributeLayouts(kvtest::LayoutWriter& w)
{
    std::map<uint32_t, uint32_t> classes;
    AddAttrDialog(w, classes, "NUI_PLAYER_ATTRI_1", 114,
                  {{kAttrButton, {0, 1, 91}},
                   {kAttrRadio, {111, 112, 113}},
                   {kAttrPic, {16, 17, 18, 19, 20, 34, 36, 38, 40, 42, 44,  46,  48,
                               50, 58, 68, 92, 93, 94, 95, 96, 97, 98, 102, 103, 104}}});
    AddAttrDialog(w, classes, "NUI_PLAYER_ATTRI_2", 124,
                  {{kAttrButton, {5, 86, 105, 106, 107, 108, 109, 110, 111, 112, 113, 116}},
                   {kAttrRadio, {121, 122, 123}},
                   {kAttrPic, {114, 115}}});
    AddAttrDialog(w, classes, "NUI_PLAYER_ATTRI_3", 47,
                  {{kAttrButton, {0}}, {kAttrRadio, {44, 45, 46}}, {kAttrPic, {15, 26, 27, 28, 29, 36, 40}}});
    AddAttrDialog(w, classes, "ChengHouDlg", 42, {{kAttrButton, {0, 40, 41}}, {kAttrScroll, {26}}, {kAttrEdit, {39}}});
    AddAttrDialog(w, classes, "NameModifyDlg", 21, {{kAttrButton, {6, 19, 20}}, {kAttrEdit, {7, 9}}});
}
}  // namespace attrtest
