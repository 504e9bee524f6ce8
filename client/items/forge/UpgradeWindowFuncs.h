#pragma once
// What the forge pages and the stand-alone upgrade windows (enchant book, magic treasure,
// general soul) share: the message ball, the local player, the dead and trade guards, the drag
// highlight of an item cell and the put and take of a cell's item through the player data.

#include <string>

#include "win32/types.h"

class CPlayerData;
class CSoldier;
class CUICtrlLabel;
class CUICtrlPicTreasure;
class CUIWndBase;
class CUIWndDialog;
struct SPDItem;

inline constexpr DWORD kUpgradeAcceptColor = 0x404AA8A9u;
inline constexpr DWORD kUpgradeRefuseColor = 0x40C90606u;

// A text shown to the player: a text id, or a literal when the id is 0.
struct SForgeText
{
    DWORD id = 0;
    const char16_t* literal = nullptr;
    const char16_t* Get() const;
    bool Empty() const { return !id && !literal; }
};

// Puts a window that takes items from the extended bag (the forge pages, the compound window, the soldier-soul
// enhancement) right of the extended bag while that bag is shown, at its own height, kept on the screen: the bag
// whose goods go in stays in view beside it.
void PlaceBesideExtendedBag(CUIWndBase& wnd);

// The message ball (level 0, no click, no link); nothing for a null text.
void ForgeBall(const char16_t* text);
void ForgeBall(const SForgeText& text);
// The local player's unit; null without one.
CSoldier* ForgeCurrentSoldier();

// The texts a guarded click shows while dead, in a player trade or in an NPC trade; an empty
// text is no guard.
struct SUpgradeGuardTexts
{
    SForgeText dead;
    SForgeText playerTrade;
    SForgeText npcTrade;
};
// The enchant-book texts, and those of the magic-treasure and general-soul windows.
extern const SUpgradeGuardTexts kBookGuardTexts;
extern const SUpgradeGuardTexts kSoulGuardTexts;
// True when a guarded click may go on; otherwise its text is shown as a message ball.
bool PassUpgradeGuards(const CSoldier& player, const SUpgradeGuardTexts& texts);

// The child `id` of the dialog when it is of kind `kind`; null otherwise.
CUIWndBase* GetUpgradeChild(CUIWndDialog& dlg, int id, DWORD kind);
// A fresh window number, zoomed picture style and its slot.
void InitUpgradeCell(CUICtrlPicTreasure& cell, int slot);
// The item on the cell with its caption hidden, or with no item an empty cell and its caption.
void ShowUpgradeCellItem(CUICtrlPicTreasure& cell, CUICtrlLabel& caption, SPDItem* item);
// Colours the cell by whether the hand item may go into (panel, slot, 0); false (nothing
// coloured) without an item in the hand.
bool ColourUpgradeCell(CPlayerData& data, CUICtrlPicTreasure& cell, int panel, int slot);
// A click on a cell: the hand item goes into the slot (sound 570 when refused, the highlight
// cleared otherwise) or, with an empty hand, the slot's item is taken up.
void MoveUpgradeCellItem(CPlayerData& data, CUICtrlPicTreasure& cell, int panel, int slot);
// printf-style numbers as a wide text (the format holds ASCII only).
std::u16string FormatUpgradeNumbers(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
