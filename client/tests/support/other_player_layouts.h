#pragma once
// The layouts of the other player's view: the basic tab ("NUI_LOOK02") and the equipment tab
// ("NUI_LOOK" and "NUI_LOOK_Womman"), each control of the kind the tab fetches at its id.

#include <map>

#include "client/tests/support/attribute_layouts.h"

namespace attrtest
{
inline void AddOtherPlayerLayouts(kvtest::LayoutWriter& w)
{
    std::map<uint32_t, uint32_t> classes;
    AddAttrDialog(
        w, classes, "NUI_LOOK02", 86,
        {{kAttrButton, {5, 8, 9, 10, 11}}, {kAttrRadio, {84, 85}}, {kAttrPic, {37, 65, 66, 67, 68, 69, 70, 71}}});
    for (const char* name : {"NUI_LOOK", "NUI_LOOK_Womman"})
        AddAttrDialog(w, classes, name, 49,
                      {{kAttrButton, {5, 13, 38, 39, 40}},
                       {kAttrRadio, {42, 43}},
                       {kAttrPic, {27, 35, 28, 31, 26, 29, 30, 33, 34, 32, 37, 45, 48, 16,
                                   25, 17, 21, 15, 14, 19, 18, 20, 22, 23, 24, 36, 46}}});
}
}  // namespace attrtest

namespace attrtest
{
// The proposal form, the reply window and the birthday form.
inline void AddProposeLayouts(kvtest::LayoutWriter& w)
{
    std::map<uint32_t, uint32_t> classes;
    AddAttrDialog(w, classes, "ProposeDlg", 17,
                  {{kAttrButton, {0, 15, 16}}, {kAttrRadio, {9, 10, 11}}, {kAttrEdit, {8}}});
    AddAttrDialog(w, classes, "ProposeReply", 25, {{kAttrButton, {0, 5, 6, 24}}, {kAttrPic, {8, 13, 14, 15, 16, 22}}});
    AddAttrDialog(w, classes, "BirthdayInput", 22, {{kAttrButton, {14, 15}}, {kAttrEdit, {9, 11, 13, 19}}});
}
}  // namespace attrtest
