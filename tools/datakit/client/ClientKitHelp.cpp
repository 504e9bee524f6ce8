#include "datakit/client/ClientKitHelp.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "datakit/client/ClientKit.h"
#include "datakit/client/ClientKitCanvas.h"
#include "datakit/client/ClientKitLayouts.h"

namespace datakit
{
namespace
{
// The canvas as a 24-bit bitmap file, rows bottom up.
std::string HelpBmp(const KitCanvas& canvas)
{
    const uint32_t w = canvas.Width(), h = canvas.Height(), stride = (w * 3 + 3) & ~3u;
    std::string out = "BM";
    const auto put32 = [&out](uint32_t v)
    {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    put32(54 + stride * h);
    put32(0);
    put32(54);
    put32(40);
    put32(w);
    put32(h);
    put32(1u | 24u << 16);  // one plane, 24 bits a pixel
    for (int i = 0; i < 6; ++i) put32(0);
    for (uint32_t y = h; y-- > 0;)
    {
        std::string row(stride, '\0');
        for (uint32_t x = 0; x < w; ++x)
        {
            const uint32_t c = canvas.At(x, y);
            row[x * 3] = static_cast<char>(c);
            row[x * 3 + 1] = static_cast<char>(c >> 8);
            row[x * 3 + 2] = static_cast<char>(c >> 16);
        }
        out += row;
    }
    return out;
}

// The frame's background: a title bar and a light edge round the page view (9, 76)-(793, 538).
KitCanvas HelpBackground()
{
    KitCanvas back(800, 600, kClientHelpBackColor);
    back.Fill(0, 0, 800, 30, KitFaceShade(kClientHelpBackColor, 30));
    back.Text(12, 8, "HELP", 0xFFFFFFFFu, 2);
    back.Fill(8, 75, 786, 464, kClientHelpEdgeColor);
    back.Fill(9, 76, 784, 462, 0xFFFFFFFFu);
    back.Frame(kClientHelpEdgeColor);
    return back;
}

// A circular arrow: a square ring open at its top right, the arrow's head there.
void HelpTurningArrow(KitCanvas& face, uint32_t color)
{
    const int left = static_cast<int>(face.Width()) / 2 - 8, top = static_cast<int>(face.Height()) / 2 - 8;
    face.Fill(left, top, 10, 2, color);
    face.Fill(left, top, 2, 16, color);
    face.Fill(left, top + 14, 16, 2, color);
    face.Fill(left + 14, top + 6, 2, 10, color);
    for (int i = 0; i < 4; ++i) face.Fill(left + 11 + i, top + 2 + i, 7 - 2 * i, 1, color);
}

// The four faces of a button: its colour, pressed darker, under the mouse lighter, disabled grey.
void HelpButtonFaces(const char* name, int w, int h, uint32_t color, const std::string& word, int scale,
                     std::vector<std::pair<std::string, std::string>>* files)
{
    const uint32_t faces[4] = {color, KitFaceShade(color, -40), KitFaceShade(color, 40), kClientDisabledFace};
    for (int n = 1; n <= 4; ++n)
    {
        KitCanvas face(static_cast<uint32_t>(w), static_cast<uint32_t>(h), faces[n - 1]);
        face.Frame(KitFaceShade(faces[n - 1], 70));
        const uint32_t ink = n == 4 ? 0xFFA0A0A0u : 0xFFFFFFFFu;
        if (word.empty())
            HelpTurningArrow(face, ink);
        else
            face.CentredText(word, ink, scale);
        files->emplace_back(std::string(name) + std::to_string(n) + ".bmp", HelpBmp(face));
    }
}

std::string HelpPage(const char* title, const std::string& body, bool back = true)
{
    return std::string("<html><head><title>") + title + "</title></head><body>\r\n<h1>" + title + "</h1>\r\n" + body +
           (back ? "<p><a href=\"index.html\">Back to the contents</a></p>\r\n" : "") + "</body></html>\r\n";
}

bool HelpWrite(const std::filesystem::path& path, const std::string& bytes, std::string* error)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok && error) *error = "cannot write " + path.string();
    return ok;
}
}  // namespace

std::vector<SKitHelpPage> ClientKitHelpPages()
{
    return {
        {kClientHelpIndex,
         HelpPage("Help",
                  "<p>Choose a topic:</p>\r\n<ul>\r\n"
                  "<li><a href=\"play.html\">Walking and fighting</a></li>\r\n"
                  "<li><a href=\"keys.html\">Keys</a></li>\r\n"
                  "<li><a href=\"items.html\">The bag and its items</a></li>\r\n"
                  "<li><a href=\"options.html\">The system menu</a></li>\r\n</ul>\r\n"
                  "<p>The buttons above this page go back, forward, home to these contents and load the page "
                  "again; the X button at the top right closes this window.</p>\r\n",
                  false)},
        {"play.html",
         HelpPage("Walking and fighting",
                  "<p>A left click on the ground walks there, and the camera follows.</p>\r\n"
                  "<p>A left click on a monster selects it: the window at the top shows its name, level, HP and "
                  "mana. Esc clears the selection.</p>\r\n"
                  "<p>A right click on a monster attacks it with the skill of the right button, whose picture "
                  "shows on the quick bar left of its page button.</p>\r\n"
                  "<p>Your HP shows at the top left.</p>\r\n")},
        {"keys.html", HelpPage("Keys",
                               "<p>B shows and hides the bag,<br>C the character window,<br>E the equipment,<br>K the "
                               "skills.</p>\r\n"
                               "<p>Enter opens the chat line; Enter again sends what you typed.</p>\r\n"
                               "<p>Esc closes the open windows; with none open it shows the system menu.</p>\r\n"
                               "<p>The hot-key page of the option window binds other keys.</p>\r\n")},
        {"items.html",
         HelpPage("The bag and its items",
                  "<p>B, or the bag button of the quick bar, shows the bag.</p>\r\n"
                  "<p>Rest the mouse on an item to see its tooltip: its first lines tell what the mouse does with "
                  "the item, then come its name and its kind.</p>\r\n"
                  "<p>Which clicks do what follows the mouse-button choice of the option window's personal "
                  "page.</p>\r\n")},
        {"options.html",
         HelpPage("The system menu",
                  "<p>Esc with no window open shows the system menu. Its options button opens the option window "
                  "(hot keys, sound and video, personal choices), its credits button rolls the credits, its select "
                  "button goes back to character select and its quit button ends the game.</p>\r\n")},
    };
}

std::string ClientKitHelpConfigText()
{
    return std::string("\r\n[Help]\r\nIndex=") + kClientHelpIndex + "\r\nbInternet=0\r\n";
}

bool WriteClientKitHelp(const std::filesystem::path& root, std::string* error)
{
    const std::filesystem::path help = root / "Help", html = help / "Html";
    std::error_code ec;
    std::filesystem::create_directories(html, ec);
    if (ec)
    {
        if (error) *error = "cannot create " + html.string();
        return false;
    }
    std::vector<std::pair<std::string, std::string>> files = {{"back.bmp", HelpBmp(HelpBackground())}};
    HelpButtonFaces("home", 34, 34, kClientButtonFace, "HOME", 1, &files);
    HelpButtonFaces("next", 34, 34, kClientButtonFace, ">", 2, &files);
    HelpButtonFaces("prev", 34, 34, kClientButtonFace, "<", 2, &files);
    HelpButtonFaces("refresh", 34, 34, kClientButtonFace, "", 1, &files);
    HelpButtonFaces("uisimple", 91, 34, kClientButtonFace, "GUIDE", 1, &files);
    HelpButtonFaces("ok", 16, 16, kClientCancelFace, "X", 1, &files);
    for (const auto& [name, bytes] : files)
        if (!HelpWrite(help / name, bytes, error)) return false;
    for (const SKitHelpPage& page : ClientKitHelpPages())
        if (!HelpWrite(html / page.file, page.html, error)) return false;
    return true;
}
}  // namespace datakit
