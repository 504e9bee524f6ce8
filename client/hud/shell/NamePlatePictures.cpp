#include "client/hud/shell/NamePlatePictures.h"

#include "ui/controls/UICtrlPic.h"
#include "ui/core/UICore.h"
#include "ui/core/UIServer.h"
#include "ui/core/UIWndDialog.h"
#include "ui/render/2DBillboardMng.h"

void HandNamePlatePictures(const std::function<DWORD(int)>& pictureOf, C2DBillboardMng& plates, CUICore* core)
{
    static constexpr int kRowBase[12] = {0, 30, 102, 112, 92, 60, 80, 70, 50, 40, 10, 20};
    S2DBillboardPicInfo info{};
    for (int r = 0; r < 12; ++r)
        for (int i = 0; i < 10; ++i) info.dwDigit[r][i] = pictureOf(kRowBase[r] + i);
    static constexpr int kSingles[4] = {90, 91, 130, 131};
    for (int i = 0; i < 4; ++i) info.dwZero[i] = pictureOf(kSingles[i]);
    info.dwPlus = pictureOf(128);
    info.dwMinus = pictureOf(129);
    info.dwKind4Prefix = pictureOf(123);
    plates.SetPicInfo(info);

    plates.SetPKFlagPic(pictureOf(122));
    plates.SetCiKe240LevelFlagPic(pictureOf(132));
    plates.SetTouZhiShou240LevelFlagPic(pictureOf(133));
    plates.SetGongJianShou240LevelFlagPic(pictureOf(134));
    plates.SetFaShi240LevelFlagPic(pictureOf(135));
    plates.SetWuJiang240LevelFlagPic(pictureOf(136));
    plates.SetNPCChatPic(pictureOf(124), pictureOf(125), pictureOf(126), 0);
    if (core) core->InitItemMouseHotPic(pictureOf(127));
    plates.QueryPic();
}

int LoadNamePlatePictures()
{
    CUIServer* server = CUIServer::svrGetUIServer();
    if (!server) return 0;
    CUIWndDialog dialog;
    if (!dialog.InitUIWindow("NewTextPicDlg")) return 0;
    auto pictureOf = [&dialog](int n) -> DWORD
    {
        const auto* pic = dynamic_cast<const CUICtrlPic*>(dialog.GetChild(n));
        return pic ? pic->GetPic() : 0;
    };
    HandNamePlatePictures(pictureOf, server->svrGet2DBillboardMng(), &server->svrGetUICore());
    dialog.DestroyWindow();
    return 1;
}
