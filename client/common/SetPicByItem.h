#pragma once
// SetPicByItem: an item's icon into a picture control, through the item's shape or, without
// one, the item's own icon.

class CUICtrlPic;
struct SPDItem;

void SetPicByItem(CUICtrlPic* pic, const SPDItem* item);
