#pragma once
// The name-plate pictures of the first game entry: the picture controls of the "NewTextPicDlg"
// layout handed to the name-plate manager, and control 127 as the item hot picture.

#include <functional>

#include "win32/types.h"

class C2DBillboardMng;
class CUICore;

// Hands over the picture of each control (`pictureOf` gives the picture of control n), then
// the manager queries its pictures.
void HandNamePlatePictures(const std::function<DWORD(int)>& pictureOf, C2DBillboardMng& plates, CUICore* core);
// Loads "NewTextPicDlg" into a temporary dialog and hands its pictures over; 0 when the layout
// cannot be loaded (nothing is set then).
int LoadNamePlatePictures();
