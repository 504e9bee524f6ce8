#pragma once
// The game shop's layouts for tests: "GameShop_New" (tabs 14-22, the goods list 63 with its
// scroll bar 61, buttons 25, 34-36 and 101, badge pictures 83-100, labels elsewhere), its row
// "Gameshop_TGoods" (30 high), "GameShop_ConfirmBuy", "CHANGE_GOLD" and "PackTipsDlg".

#include <string>

#include "testing/ui_layout_writer.h"

namespace shoptest
{
struct SShopClasses
{
    uint32_t label, button, radio, pic, edit, grid, list, bar, frame;
};

inline SShopClasses AddShopClasses(kvtest::LayoutWriter& w)
{
    SShopClasses c;
    c.label = w.AddClass(11);
    c.button = w.AddClass(1);
    c.radio = w.AddClass(4, {0, 0, 0, 0});
    c.pic = w.AddClass(12, {0});
    c.edit = w.AddClass(13);
    c.grid = w.AddClass(14, {0});
    c.list = w.AddClass(6);
    c.bar = w.AddClass(9);
    c.frame = w.AddClass(16, {0, 0, 0, 0, 0, 0, 0, 0});
    return c;
}

inline void AddShopLayouts(kvtest::LayoutWriter& w)
{
    const SShopClasses c = AddShopClasses(w);
    kvtest::LayoutDialog shop;
    shop.name = "GameShop_New";
    shop.width = 500;
    shop.height = 400;
    for (int i = 0; i <= 101; ++i)
    {
        uint32_t kind = c.label;
        if (i >= 14 && i <= 22) kind = c.radio;
        if (i == 25 || (i >= 34 && i <= 36) || i == 101) kind = c.button;
        if (i == 60 || i == 61) kind = c.bar;
        if (i >= 83 && i <= 100) kind = c.pic;
        const std::string name = "s" + std::to_string(i);
        if (i == 63)
            shop.ctrls.push_back({kind, 400, 100, 0, 0, 10, 60, name});
        else
            shop.ctrls.push_back({kind, 20, 16, 0, 0, 4 + (i % 20) * 24, 200 + (i / 20) * 20, name});
    }
    w.AddDialog(shop);

    kvtest::LayoutDialog row;
    row.name = "Gameshop_TGoods";
    row.width = 400;
    row.height = 30;
    for (int i = 0; i <= 100; ++i)
    {
        uint32_t kind = c.label;
        if (i == 0) kind = c.edit;
        if (i == 1 || i == 2) kind = c.button;
        if (i == 8 || i == 9) kind = c.radio;
        if (i == 10 || i == 26 || i == 27 || (i >= 83 && i <= 100)) kind = c.pic;
        if (i == 12) kind = c.grid;
        row.ctrls.push_back({kind, 12, 12, 0, 0, (i % 30) * 13, 2, "r" + std::to_string(i)});
    }
    w.AddDialog(row);

    kvtest::LayoutDialog confirm;
    confirm.name = "GameShop_ConfirmBuy";
    confirm.width = 300;
    confirm.height = 200;
    for (int i = 0; i <= 8; ++i)
    {
        const uint32_t kind = i == 6 ? c.list : (i == 5 || i == 7 || i == 8) ? c.button : c.label;
        confirm.ctrls.push_back(
            {kind, i == 6 ? 280u : 40u, i == 6 ? 150u : 16u, 0, 0, 10 + i * 30, 170, "c" + std::to_string(i)});
    }
    w.AddDialog(confirm);

    kvtest::LayoutDialog gold;
    gold.name = "CHANGE_GOLD";
    gold.width = 200;
    gold.height = 120;
    for (int i = 0; i <= 8; ++i)
    {
        const uint32_t kind = i == 7 ? c.edit : (i == 5 || i == 6) ? c.button : c.label;
        gold.ctrls.push_back({kind, 40, 16, 0, 0, 4 + i * 22, 60, "g" + std::to_string(i)});
    }
    w.AddDialog(gold);

    kvtest::LayoutDialog tips;
    tips.name = "PackTipsDlg";
    tips.width = 60;
    tips.height = 60;
    tips.ctrls = {{c.frame, 60, 60, 0, 0, 0, 0, "frame"}, {c.grid, 48, 48, 0, 0, 3, 3, "grid"}};
    w.AddDialog(tips);
}
}  // namespace shoptest
