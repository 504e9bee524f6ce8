#include "datakit/client/ClientKitLayouts.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitCanvas.h"
#include "datakit/client/ClientKitLayoutTable.h"
#include "datakit/client/ClientKitPortraits.h"
#include "datakit/client/ClientKitSkillIcons.h"
#include "testing/ui_layout_writer.h"

namespace datakit
{
namespace
{
// The first id of the pictures made for the layouts in the UI texture index.
constexpr uint32_t kFirstMadePicture = 1000;
// Where hidden controls lie.
constexpr int kHiddenPlace = -4000;
// Check boxes and radio buttons up to this side without a word are boxes that show a mark.
constexpr int kKitBoxSide = 20;
// The height of a drop list's face; its control's height is that of the opened list.
constexpr int kKitDropFaceHeight = 18;
}  // namespace

uint32_t KitFaceShade(uint32_t color, int delta)
{
    uint32_t out = color & 0xFF000000u;
    for (const int shift : {0, 8, 16})
    {
        const int c = std::clamp(static_cast<int>((color >> shift) & 0xFFu) + delta, 0, 255);
        out |= static_cast<uint32_t>(c) << shift;
    }
    return out;
}

namespace
{
// The made pictures and the tiles cut from them (1-based tile numbers are the picture handles).
class KitTiles
{
public:
    // A tile of a one-colour picture, w x h, with `word` in the middle.
    uint32_t Face(int w, int h, uint32_t color, const std::string& word, bool framed)
    {
        w = std::max(w, 1);
        h = std::max(h, 1);
        const auto key = std::make_tuple(w, h, color, word, framed);
        if (auto it = m_Faces.find(key); it != m_Faces.end()) return it->second;
        KitCanvas canvas(static_cast<uint32_t>(w), static_cast<uint32_t>(h), color);
        if (framed) canvas.Frame(KitFaceShade(color, 70));
        if (!word.empty())
        {
            const int scale = KitCanvas::TextWidth(word, 2) <= w - 4 && KitCanvas::TextHeight(2) <= h - 2 ? 2 : 1;
            canvas.CentredText(word, 0xFFFFFFFFu, scale);
        }
        const uint32_t id = kFirstMadePicture + static_cast<uint32_t>(m_Pictures.size());
        char name[32];
        std::snprintf(name, sizeof name, "Face%u.png", static_cast<unsigned>(id));
        m_Pictures.push_back({id, name, canvas.Png()});
        const uint32_t tile = Tile(id, w, h);
        m_Faces.emplace(key, tile);
        return tile;
    }
    // A tile of a whole w x h picture.
    uint32_t Tile(uint32_t picture, int w, int h)
    {
        m_Writer.AddTile(picture, 0, 0, static_cast<uint32_t>(w), static_cast<uint32_t>(h), static_cast<uint32_t>(w),
                         static_cast<uint32_t>(h));
        return ++m_nTiles;
    }
    uint32_t Class(uint32_t kind, const std::vector<uint32_t>& words)
    {
        const auto key = std::make_pair(kind, words);
        if (auto it = m_Classes.find(key); it != m_Classes.end()) return it->second;
        const uint32_t number = m_Writer.AddClass(kind, words);
        m_Classes.emplace(key, number);
        return number;
    }
    kvtest::LayoutWriter& Writer() { return m_Writer; }
    std::vector<vfix::IndexEntry>& Pictures() { return m_Pictures; }

private:
    kvtest::LayoutWriter m_Writer;
    uint32_t m_nTiles = 0;
    std::vector<vfix::IndexEntry> m_Pictures;
    std::map<std::tuple<int, int, uint32_t, std::string, bool>, uint32_t> m_Faces;
    std::map<std::pair<uint32_t, std::vector<uint32_t>>, uint32_t> m_Classes;
};

uint32_t KindNumber(char kind)
{
    static const std::string kLetters = "BNCRSTDPVHLIEGUF";
    const size_t at = kLetters.find(kind);
    return at == std::string::npos ? 11 : static_cast<uint32_t>(at + 1);
}

// The size a control of a kind takes when it is laid out in rows.
void FlowSize(char kind, int& w, int& h)
{
    switch (kind)
    {
        case 'B':
        case 'U':
            w = 56, h = 18;
            break;
        case 'I':
            w = 24, h = 24;
            break;
        case 'P':
        case 'N':
            w = 80, h = 6;
            break;
        case 'E':
        case 'D':
        case 'S':
            w = 100, h = 16;
            break;
        case 'G':
            w = 96, h = 96;
            break;
        case 'T':
            w = 120, h = 64;
            break;
        case 'V':
            w = 12, h = 64;
            break;
        case 'H':
            w = 64, h = 12;
            break;
        case 'C':
        case 'R':
            w = 14, h = 14;
            break;
        case 'F':
            w = 64, h = 32;
            break;
        default:
            w = 64, h = 14;
            break;
    }
}

// The class of a control: its kind's init record with the pictures of its look.
uint32_t CtrlClass(KitTiles& tiles, char kind, int w, int h, const std::string& text, uint32_t color, bool steady,
                   uint32_t picture)
{
    const uint32_t number = KindNumber(kind);
    switch (kind)
    {
        case 'B':
        case 'U':
        case 'C':
        case 'R':
        {
            // Normal, pressed, mouse on and disabled faces. A small box without a word shows a
            // mark when chosen: a check box is checked on its normal face, a radio button chosen
            // on its pressed one.
            const uint32_t face = color ? color : kClientButtonFace;
            const bool box = text.empty() && w <= kKitBoxSide && h <= kKitBoxSide;
            const uint32_t normal = tiles.Face(w, h, face, box && kind == 'C' ? "X" : text, true);
            const uint32_t pressed =
                steady ? normal : tiles.Face(w, h, KitFaceShade(face, -40), box && kind == 'R' ? "X" : text, true);
            const uint32_t over = tiles.Face(w, h, KitFaceShade(face, 40), text, true);
            const uint32_t disabled = tiles.Face(w, h, kClientDisabledFace, text, true);
            return tiles.Class(number, {normal, pressed, over, disabled});
        }
        case 'I':
            if (picture) return tiles.Class(number, {tiles.Tile(picture, w, h)});
            if (!color) return tiles.Class(number, {});
            return tiles.Class(number, {tiles.Face(w, h, color, text, false)});
        case 'P':
        case 'N':
        {
            // Head, body and tail of one colour: the body is stretched along the control.
            const uint32_t piece = h < w ? tiles.Face(2, h, color ? color : kClientBarColor, "", false)
                                         : tiles.Face(w, 2, color ? color : kClientBarColor, "", false);
            return tiles.Class(number, {piece, piece, piece});
        }
        case 'G':
            return tiles.Class(number, {tiles.Face(32, 32, kClientCellColor, "", true)});
        case 'D':
        {
            // The face showing the choice, the drop button at its right end (normal, pressed);
            // the opened list has no scroll bar.
            const uint32_t face = tiles.Face(w, kKitDropFaceHeight, kClientCellColor, "", true);
            const uint32_t drop = tiles.Face(kKitDropFaceHeight, kKitDropFaceHeight, kClientButtonFace, "V", true);
            const uint32_t dropPressed =
                tiles.Face(kKitDropFaceHeight, kKitDropFaceHeight, KitFaceShade(kClientButtonFace, -40), "V", true);
            return tiles.Class(number, {face, drop, dropPressed, 0, 0, 0, 0, 0, 0});
        }
        case 'V':
        case 'H':
        {
            // With a colour: the two arrows (normal, pressed), the thumb and the track between the
            // arrows; without, a bar that is not drawn.
            if (!color) return tiles.Class(number, {});
            const bool vertical = w < h;
            const int side = vertical ? w : h;
            const int track = std::max((vertical ? h : w) - 2 * side, 1);
            const char* first = vertical ? "^" : "<";
            const char* second = vertical ? "V" : ">";
            const uint32_t arrow = KitFaceShade(color, 30), pressed = KitFaceShade(color, -30);
            const uint32_t thumb = vertical ? tiles.Face(side, side, KitFaceShade(color, 90), "", true)
                                            : tiles.Face(side / 2 + 2, side, KitFaceShade(color, 90), "", true);
            const uint32_t trackPic = vertical ? tiles.Face(side, track, KitFaceShade(color, -50), "", false)
                                               : tiles.Face(track, side, KitFaceShade(color, -50), "", false);
            return tiles.Class(
                number, {tiles.Face(side, side, arrow, first, true), tiles.Face(side, side, pressed, first, true),
                         tiles.Face(side, side, arrow, second, true), tiles.Face(side, side, pressed, second, true),
                         thumb, trackPic});
        }
        default:
            return tiles.Class(number, {});
    }
}

void AddKitLayout(KitTiles& tiles, const SKitLayout& layout)
{
    kvtest::LayoutDialog dialog;
    dialog.name = layout.name;
    dialog.width = static_cast<uint32_t>(layout.width);
    dialog.height = static_cast<uint32_t>(layout.height);
    dialog.x = layout.x;
    dialog.y = layout.y;
    const int count = static_cast<int>(layout.kinds.size());
    // Rows from the top left, below the hand-placed controls that start at the top.
    int flowX = 4, flowY = layout.flowTop, rowH = 0;
    for (int id = 0; id < count; ++id)
    {
        const auto find = [id](const std::vector<SKitPlace>& places)
        { return std::find_if(places.begin(), places.end(), [id](const SKitPlace& p) { return p.id == id; }); };
        // A background takes control 0 as a picture unless it is placed by hand.
        const bool background = id == 0 && layout.back && find(layout.places) == layout.places.end();
        const char kind = background ? 'I' : layout.kinds[static_cast<size_t>(id)];
        SKitPlace place{id, 0, 0, 0, 0};
        if (const auto it = find(layout.places); it != layout.places.end())
            place = *it;
        else if (background)
            place = SKitPlace{0, 0, 0, layout.width, layout.height, "", layout.back};
        else if (const auto hid = find(layout.hidden); hid != layout.hidden.end() || layout.hideRest)
        {
            if (hid != layout.hidden.end()) place = *hid;
            place.x = kHiddenPlace;
            place.y = kHiddenPlace;
            if (place.w == 0) FlowSize(kind, place.w, place.h);
        }
        else
        {
            FlowSize(kind, place.w, place.h);
            if (flowX + place.w > layout.width - 4 && flowX > 4)
            {
                flowX = 4;
                flowY += rowH + 2;
                rowH = 0;
            }
            place.x = flowX;
            place.y = std::min(flowY, std::max(layout.height - place.h - 2, 0));
            flowX += place.w + 4;
            rowH = std::max(rowH, place.h);
        }
        const uint32_t cls =
            CtrlClass(tiles, kind, place.w, place.h, place.word, place.color, place.steady, place.picture);
        dialog.ctrls.push_back({cls, static_cast<uint32_t>(place.w), static_cast<uint32_t>(place.h), 0, 0, place.x,
                                place.y, std::string(1, kind) + std::to_string(id)});
    }
    tiles.Writer().AddDialog(dialog);
}

// A 256 x 256 sheet whose rectangles are the pictures the UI server cuts at start-up.
struct SSheetRect
{
    int x, y, w, h;
    uint32_t color;
    const char* word;
};
vfix::IndexEntry SheetPicture(uint32_t id, const char* name, const std::vector<SSheetRect>& rects)
{
    KitCanvas sheet(256, 256, 0);
    for (const SSheetRect& r : rects)
    {
        sheet.Fill(r.x, r.y, r.w, r.h, r.color);
        if (r.word)
            sheet.Text(r.x + (r.w - KitCanvas::TextWidth(r.word, 2)) / 2, r.y + (r.h - KitCanvas::TextHeight(2)) / 2,
                       r.word, 0xFFFFFFFFu, 2);
    }
    return {id, name, sheet.Png()};
}
}  // namespace

SKitPlace KitPicturePlace(int id, int x, int y, int w, int h, uint32_t picture)
{
    SKitPlace place{id, x, y, w, h};
    place.picture = picture;
    return place;
}

std::vector<SKitPlace> KitHidden(const std::vector<int>& ids, uint32_t color)
{
    std::vector<SKitPlace> out;
    for (const int id : ids) out.push_back({id, 0, 0, 0, 0, "", color});
    return out;
}

void KitBackAround(SKitLayout& layout, int first, const SKitPlace& hole)
{
    const int right = hole.x + hole.w, bottom = hole.y + hole.h;
    const SKitPlace pieces[4] = {{first, 0, 0, layout.width, hole.y, "", layout.back},
                                 {first + 1, 0, hole.y, hole.x, hole.h, "", layout.back},
                                 {first + 2, right, hole.y, layout.width - right, hole.h, "", layout.back},
                                 {first + 3, 0, bottom, layout.width, layout.height - bottom, "", layout.back}};
    for (const SKitPlace& piece : pieces)
    {
        layout.kinds[static_cast<size_t>(piece.id)] = 'I';
        layout.places.push_back(piece);
    }
}

std::string KitKinds(int count, char fill, const std::vector<SKitSpan>& spans)
{
    std::string kinds(static_cast<size_t>(std::max(count, 0)), fill);
    for (const SKitSpan& s : spans)
        for (int id = std::max(s.first, 0); id <= s.last && id < count; ++id) kinds[static_cast<size_t>(id)] = s.kind;
    return kinds;
}

std::vector<vfix::IndexEntry> ClientKitFixedPictures()
{
    const uint32_t back = kClientDialogColor, edge = KitFaceShade(kClientDialogColor, 60);
    std::vector<vfix::IndexEntry> out;
    // The message box: its background, the frame pieces (the box's, then its text's: the
    // pieces the server cuts from 219, 1 to 255, 37), the OK and Cancel faces (normal, pressed,
    // mouse on) at the places the UI server cuts them from picture 19.
    out.push_back(SheetPicture(kClientMessageBoxSheet, "MessageBox.png",
                               {{28, 24, 160, 64, back, nullptr},
                                {36, 1, 112, 6, edge, nullptr},
                                {36, 105, 112, 6, edge, nullptr},
                                {1, 36, 6, 32, edge, nullptr},
                                {212, 36, 6, 32, edge, nullptr},
                                {1, 1, 36, 36, edge, nullptr},
                                {1, 75, 36, 36, edge, nullptr},
                                {182, 1, 36, 36, edge, nullptr},
                                {182, 75, 36, 36, edge, nullptr},
                                // The text's frame: black but for a line along its outer
                                // edge, so that the text keeps clear of the line.
                                {219, 1, 36, 36, 0xFF000000u, nullptr},
                                {219, 1, 36, 1, edge, nullptr},
                                {219, 36, 36, 1, edge, nullptr},
                                {219, 1, 1, 36, edge, nullptr},
                                {254, 1, 1, 36, edge, nullptr},
                                {1, 132, 78, 29, kClientOkFace, "OK"},
                                {81, 132, 78, 29, KitFaceShade(kClientOkFace, -40), "OK"},
                                {168, 132, 78, 29, KitFaceShade(kClientOkFace, 40), "OK"},
                                {1, 165, 78, 29, kClientCancelFace, "CANCEL"},
                                {82, 165, 78, 29, KitFaceShade(kClientCancelFace, -40), "CANCEL"},
                                {168, 165, 78, 29, KitFaceShade(kClientCancelFace, 40), "CANCEL"}}));
    // Frames and title bars of picture 70.
    out.push_back(SheetPicture(kClientFrameSheet, "Frames.png",
                               {{194, 165, 20, 3, edge, nullptr},
                                {237, 95, 3, 12, edge, nullptr},
                                {198, 112, 4, 4, edge, nullptr},
                                {214, 116, 4, 4, edge, nullptr},
                                {193, 112, 4, 4, edge, nullptr},
                                {225, 100, 4, 4, edge, nullptr},
                                {123, 1, 24, 22, edge, nullptr},
                                {136, 1, 40, 22, edge, nullptr},
                                {164, 1, 24, 22, edge, nullptr},
                                {68, 6, 15, 15, kClientCancelFace, nullptr},
                                {66, 70, 15, 15, kClientCancelFace, nullptr},
                                {68, 38, 15, 15, kClientCancelFace, nullptr},
                                {68, 22, 15, 15, kClientCancelFace, nullptr},
                                {50, 70, 15, 15, kClientCancelFace, nullptr},
                                {68, 54, 15, 15, kClientCancelFace, nullptr}}));
    // The selected target's window's picture in its frame.
    out.push_back(ClientKitTargetPicture());
    out.push_back(ClientKitQuickSlotsPicture());
    // The skills' icons.
    out.push_back(ClientKitSkillIconPicture());
    // The large map's frame, cut 868 x 600 from a 1024 x 1024 picture: the dialog's back (the table's NUI_BIG_MAP,
    // 760 x 560) with the map area black, clear beyond it.
    {
        KitCanvas canvas(1024, 1024, 0);
        canvas.Fill(0, 0, 760, 560, KitFaceShade(kClientDialogColor, 60));
        canvas.Fill(2, 2, 756, 556, kClientDialogColor);
        canvas.Fill(10, 40, 520, 510, 0xFF000000u);
        out.push_back({kClientBigMapFramePicture, "BigMapFrame.png", canvas.Png()});
    }
    // Character creation's two backgrounds.
    for (const auto& [id, color] : {std::pair{kClientCreateBackPicture, kClientCreateBackColor},
                                    std::pair{kClientCreateBackPictureB, kClientCreateBackColor}})
    {
        KitCanvas canvas(8, 8, color);
        out.push_back({id, "CreateBack" + std::to_string(id) + ".png", canvas.Png()});
    }
    return out;
}

bool WriteClientKitLayouts(const std::filesystem::path& profile, std::vector<vfix::IndexEntry>* pictures,
                           std::string* error)
{
    std::string broken;
    ClientKitTableLayouts(&broken);
    if (!broken.empty())
    {
        if (error) *error = "a layout table cannot be read: " + broken;
        return false;
    }
    KitTiles tiles;
    for (const SKitLayout& layout : ClientKitAllLayouts()) AddKitLayout(tiles, layout);
    const std::vector<uint8_t> bytes = tiles.Writer().Bytes();
    const std::string path = (profile / "UIResource.dat").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok)
    {
        if (error) *error = "cannot write " + path;
        return false;
    }
    *pictures = std::move(tiles.Pictures());
    return true;
}
}  // namespace datakit
