#pragma once
// Layouts written as data: one compact table a dialog, read into the kit's layout record.
//
// A table is text. Its first line (blank lines and those starting with '#' are skipped, and a
// '#' after a space starts a comment) names the dialog:
//
//   NAME WIDTH HEIGHT [X Y] [back=COLOUR]
//
// X and Y are the place the layout gives (0 0 unless given: the program places the dialog);
// back= makes control 0 a picture of the colour over the whole dialog, unless a row places it.
// Every other line is a row of one control, or of a span of controls of one kind:
//
//   ID[-LAST] KIND X Y W H [TEXT] [COLOUR] [steady] [pic=N] [step=DX,DY]
//   ID[-LAST] KIND hidden [W H] [TEXT] [COLOUR]
//
// KIND is one letter of ClientKitLayouts.h (B button, L label, I picture, E edit box, ...).
// The controls of a span lie one after another, each DX right and DY below the one before
// (step=; without it they share the rectangle). "hidden" controls lie far off the screen,
// carrying a picture the program takes (W H its size). TEXT is the word a button's face (or a
// picture) shows: a number is a text of the kit's text table (ClientKitTexts.h), a quoted
// text stands as it is ("X", "<"). COLOUR is #AARRGGBB or a name of the kit's palette:
// face ok cancel quit disabled tab dialog bar cell bag slot edit edge hp mp stamina exp icon
// white black clear. steady gives a button a pressed face like its normal one; pic=N draws the
// whole UI picture N in a picture control.
//
// Every id from 0 to the largest appears in exactly one row: a dialog holds as many controls
// as its highest id, with no gaps.

#include <string>
#include <string_view>
#include <vector>

#include "datakit/client/ClientKitLayouts.h"

namespace datakit
{
// Reads one table into `out`; false with the reason (the dialog's name and the line) when a
// line cannot be read, an id is missing or given twice, or a text id is not in the kit.
bool ReadKitLayoutTable(std::string_view table, SKitLayout* out, std::string* error);

// The tables of the kit, by the families of the dialogs they lay out (tables/<Family>Tables.cpp).
std::vector<std::string_view> ClientKitHudTables();
std::vector<std::string_view> ClientKitTaskTables();
std::vector<std::string_view> ClientKitEquipTables();
std::vector<std::string_view> ClientKitTradeTables();
std::vector<std::string_view> ClientKitShopTables();
std::vector<std::string_view> ClientKitSocialTables();
std::vector<std::string_view> ClientKitCorpsTables();

// Every table of the kit read; a table that cannot be read is left out and its reason kept in
// `error` (the first one), so that the writer refuses to write a kit with a broken table.
std::vector<SKitLayout> ClientKitTableLayouts(std::string* error = nullptr);

// Every layout the kit writes: the select screen's, the in-game interface's and the tables'.
std::vector<SKitLayout> ClientKitAllLayouts();
}  // namespace datakit
