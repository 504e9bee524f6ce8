#pragma once
// Dialog templates: the program's dialog resources, kept as tables.
//
// Sizes and places are in dialog units; the layer turns them into pixels with fixed base
// units (a horizontal unit is 49/32 pixel, a vertical one 13/8), so a 571 x 311 dialog
// fills an 870 x 507 window and its x 271 lies at pixel 414.

#include <string>
#include <vector>

#include "win32/types.h"

enum class DialogControlKind
{
    PushButton,
    DefPushButton,
    AutoRadioButton,
    AutoCheckBox,
    GroupBox,
    Static,
    Icon,
    Slider,
    DropDownList,
    ListView,
};

struct DialogControlDef
{
    int id;
    DialogControlKind kind;
    std::string caption;  // GBK
    int x, y, cx, cy;     // dialog units
    DWORD style;          // WS_GROUP, WS_TABSTOP, WS_DISABLED, and the kind's own bits
};

struct DialogTemplateDef
{
    UINT id;
    std::string caption;  // GBK
    int cx, cy;           // dialog units
    std::string fontName;
    int fontSize;
    std::vector<DialogControlDef> controls;  // in tab order
};

namespace plat
{
// Adds a template to the program's resources (replacing one with the same id).
void AddDialogTemplate(const DialogTemplateDef& dialog);
// The template of `id`; null when the program has none.
const DialogTemplateDef* FindDialogTemplate(UINT id);
// Dialog units to pixels.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
}  // namespace plat
