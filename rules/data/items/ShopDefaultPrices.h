#pragma once
// Default prices of the game shop's goods: the fixed list of the functional items and the
// item-sale table for every other item.

// The functional items of the game shop.
enum ENUM_FUNCTIONAL_ITEM_GAMESHOP : int
{
    FUNCTIONAL_ITEM_GAMESHOP_FIRST = 440010,
    FUNCTIONAL_ITEM_GAMESHOP_LAST = 440023,
};

bool IfFunctionalItem(int itemID);
// A functional item's price and 0: true; otherwise both 0 and false.
bool GetFunctionalItemDefaultPrice(int itemID, int& price, int& price2);
// A functional item's prices, else columns 3 and 4 of the item-sale row whose column 1 is the
// item: true; no such row: both 0 and false.
bool GetSellItemDefaultPrice(int itemID, int& price, int& price2);
