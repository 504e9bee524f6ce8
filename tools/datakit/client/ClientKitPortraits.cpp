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
    // A sight's ring and cross on the dark ground: it frames any unit, beast, trader or player, alike.
    constexpr int side = kClientTargetPictureSide;
    KitCanvas picture(side, side, kClientTargetPictureBack);
    constexpr uint32_t rim = 0xFFB89A5Au;
    Ellipse(picture, 22, 22, 15, 15, rim);
    Ellipse(picture, 22, 22, 12, 12, kClientTargetPictureBack);
    picture.Fill(21, 5, 2, 12, rim);
    picture.Fill(21, 27, 2, 12, rim);
    picture.Fill(5, 21, 12, 2, rim);
    picture.Fill(27, 21, 12, 2, rim);
    picture.Fill(20, 20, 4, 4, rim);
    picture.Frame(KitFaceShade(kClientTargetPictureBack, 70));
    return {kClientTargetPicture, "TargetPicture.png", picture.Png()};
}
}  // namespace datakit
