#include "datakit/client/ClientKitPortraits.h"

#include <cmath>

#include "datakit/client/ClientKitCanvas.h"
#include "datakit/client/ClientKitLayouts.h"
#include "vantor_fixtures/TextureFixture.h"

namespace datakit
{
namespace
{
// An ellipse around (cx, cy) with the half axes rx and ry, filled row by row.
void Ellipse(KitCanvas& canvas, int cx, int cy, int rx, int ry, uint32_t color)
{
    for (int dy = -ry; dy <= ry; ++dy)
    {
        const double k = 1.0 - static_cast<double>(dy * dy) / (static_cast<double>(ry) * ry);
        const int half = static_cast<int>(std::lround(rx * std::sqrt(k)));
        canvas.Fill(cx - half, cy + dy, 2 * half + 1, 1, color);
    }
}

// A triangle standing on the row `base` from `left` to `right`, its tip at (tipX, tipY) above.
void Triangle(KitCanvas& canvas, int tipX, int tipY, int left, int right, int base, uint32_t color)
{
    for (int y = tipY; y <= base; ++y)
    {
        const double k = static_cast<double>(y - tipY) / (base - tipY);
        const int l = static_cast<int>(std::lround(tipX + (left - tipX) * k));
        const int r = static_cast<int>(std::lround(tipX + (right - tipX) * k));
        canvas.Fill(l, y, r - l + 1, 1, color);
    }
}
}  // namespace

std::vector<vfix::IndexEntry> ClientKitPortraits()
{
    // Head and shoulders: a red tunic, the neck and face, brown hair, two eyes and a mouth.
    KitCanvas portrait(kClientPortraitWidth, kClientPortraitHeight, kClientPortraitBack);
    constexpr uint32_t skin = 0xFFE0B090u;
    Ellipse(portrait, 22, 70, 20, 18, 0xFF8A3030u);
    portrait.Fill(18, 42, 9, 10, skin);
    Ellipse(portrait, 22, 26, 12, 12, 0xFF5A3A1Au);
    Ellipse(portrait, 22, 33, 10, 13, skin);
    portrait.Fill(17, 31, 2, 2, 0xFF202020u);
    portrait.Fill(26, 31, 2, 2, 0xFF202020u);
    portrait.Fill(20, 40, 5, 1, 0xFF803030u);
    portrait.Frame(KitFaceShade(kClientPortraitBack, 70));
    return {{vfix::kTextureID, vfix::kTextureName, vfix::TexturePng()},
            {kClientPortraitID, "Portrait0.png", portrait.Png()}};
}

vfix::IndexEntry ClientKitTargetPicture()
{
    // A grey wolf's head: two ears, a lighter snout with a dark nose, yellow eyes.
    constexpr int side = kClientTargetPictureSide;
    KitCanvas picture(side, side, kClientTargetPictureBack);
    constexpr uint32_t fur = 0xFF8A8A90u;
    Triangle(picture, 11, 6, 8, 19, 20, fur);
    Triangle(picture, 32, 6, 24, 35, 20, fur);
    Ellipse(picture, 22, 25, 13, 11, fur);
    Ellipse(picture, 22, 32, 7, 6, 0xFFB8B8BCu);
    picture.Fill(20, 28, 5, 3, 0xFF181818u);
    picture.Fill(15, 21, 3, 2, 0xFFF0D040u);
    picture.Fill(26, 21, 3, 2, 0xFFF0D040u);
    picture.Frame(KitFaceShade(kClientTargetPictureBack, 70));
    return {kClientTargetPicture, "TargetPicture.png", picture.Png()};
}
}  // namespace datakit
