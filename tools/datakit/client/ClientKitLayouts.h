#pragma once
// The client kit's interface: the dialog layouts of "UIResource.dat" with the control kinds at
// the ids the program's dialogs look up, and the pictures they draw (the UI texture index).
//
// A layout names the kind of each control in id order with one letter each:
//   B button, N line, C check box, R radio button, S spin bar, T list box, D drop list,
//   P progress bar, V vertical scroll bar, H horizontal scroll bar, L label, I picture,
//   E edit box, G grid, U label button, F frame.
// Controls placed by hand take their rectangles (and a button's word, or a picture's colour); a
// drop list's height is that of its opened list, below a face of a fixed height;
// the others are laid out in rows over the dialog, but for those listed as hidden, which carry
// a picture the program takes (icons, digits) and lie far off the screen.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "vantor_fixtures/FixtureFile.h"

namespace datakit
{
// A control placed by hand.
struct SKitPlace
{
    SKitPlace(int id_, int x_, int y_, int w_, int h_, std::string word_ = {}, uint32_t color_ = 0,
              bool steady_ = false)
        : id(id_), x(x_), y(y_), w(w_), h(h_), word(std::move(word_)), color(color_), steady(steady_)
    {
    }

    int id;
    int x, y, w, h;
    // Buttons and label buttons: the word their faces show (empty: a plain face). Pictures: a
    // word shown in white on the picture.
    std::string word;
    // Pictures, lines and progress bars: their colour (0: a picture without a picture). Scroll
    // bars: the colour of their arrows, thumb and track (0: a bar that is not drawn).
    uint32_t color;
    // Buttons, check boxes and radio buttons: a pressed face like the normal one, for buttons
    // whose two states mean nothing to the player (a key button after its key is caught).
    bool steady;
    // Pictures: a picture of the UI texture index as large as the control, drawn whole in place
    // of a face (0: none).
    uint32_t picture = 0;
};

// A picture control showing the whole of the UI picture `picture`, as large as the control.
SKitPlace KitPicturePlace(int id, int x, int y, int w, int h, uint32_t picture);

// Ids first to last (inclusive) of one kind.
struct SKitSpan
{
    int first, last;
    char kind;
};

struct SKitLayout
{
    SKitLayout(std::string name_, int width_, int height_, int x_, int y_, std::string kinds_,
               std::vector<SKitPlace> places_ = {}, std::vector<SKitPlace> hidden_ = {}, uint32_t back_ = 0,
               int flowTop_ = 4, bool hideRest_ = false)
        : name(std::move(name_)),
          width(width_),
          height(height_),
          x(x_),
          y(y_),
          kinds(std::move(kinds_)),
          places(std::move(places_)),
          hidden(std::move(hidden_)),
          back(back_),
          flowTop(flowTop_),
          hideRest(hideRest_)
    {
    }

    std::string name;
    int width, height;
    int x, y;
    std::string kinds;
    std::vector<SKitPlace> places;
    // Controls that carry a picture for the program (hidden far off the screen): their ids
    // and the colour of each one's picture.
    std::vector<SKitPlace> hidden;
    // The dialog's background picture: control 0 is a picture over the whole dialog in this
    // colour (0: none).
    uint32_t back;
    // Where the rows of the controls not placed by hand begin; with hideRest they lie hidden
    // instead.
    int flowTop;
    bool hideRest;
};

// Hidden controls of the ids, their pictures in one colour (0: none).
std::vector<SKitPlace> KitHidden(const std::vector<int>& ids, uint32_t color = 0);

// The background of a dialog whose control 0 is a button placed by hand at `hole` (a close
// button), which a picture over the whole dialog drawn after it would cover: ids first to
// first + 3 become pictures in the layout's background colour above, left of, right of and
// below the hole.
void KitBackAround(SKitLayout& layout, int first, const SKitPlace& hole);

// A face colour `delta` lighter (darker when negative) in each channel: the faces of a pressed
// button (-40) and of a button under the mouse (+40).
uint32_t KitFaceShade(uint32_t color, int delta);

// The kind letters of `count` controls: `fill` but for the spans.
std::string KitKinds(int count, char fill, const std::vector<SKitSpan>& spans = {});

// The layouts of the select screen, character creation and the loading screen.
std::vector<SKitLayout> ClientKitShellLayouts();
// The layouts of the in-game interface, with the option window's pages.
std::vector<SKitLayout> ClientKitGameLayouts();
// The layouts of the option window's three pages.
std::vector<SKitLayout> ClientKitOptionLayouts();

// The UI pictures every layout shares and the program takes by id (backgrounds, the message
// box's and frames' sheets), and the selected target's window's picture.
std::vector<vfix::IndexEntry> ClientKitFixedPictures();

// The quick bar's slot grounds, a picture as large as the bar's row of slots: its ten slots and
// the single one, each a framed square where nothing else is drawn.
inline constexpr uint32_t kClientQuickSlotsPicture = 903;
inline constexpr int kClientQuickSlotsWidth = 620;
inline constexpr int kClientQuickSlotsHeight = 44;
vfix::IndexEntry ClientKitQuickSlotsPicture();

// Writes profile/UIResource.dat from the layouts and returns the pictures its tiles cut from
// (to go into the UI texture index), or false with the reason.
bool WriteClientKitLayouts(const std::filesystem::path& profile, std::vector<vfix::IndexEntry>* pictures,
                           std::string* error);
}  // namespace datakit
