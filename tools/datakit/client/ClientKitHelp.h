#pragma once
// The help browser's files: its skin (the frame's background and the pictures of its six
// buttons, 24-bit bitmaps) and its local pages, under the root's "Help" folder.
//
//   OUT/Help/back.bmp            the frame's 800 x 600 background: a title bar reading "HELP"
//                                and a light edge round the page view
//   OUT/Help/<name><n>.bmp       each button's four faces (normal, pressed, under the mouse,
//                                disabled): home "HOME", next ">", prev "<", refresh a turning
//                                arrow, uisimple "GUIDE", ok "X"
//   OUT/Help/Html/index.html     the contents, linking every other page
//   OUT/Help/Html/<page>.html    the pages of ClientKitHelpPages, each linking back
//
// System.cfg's section "Help" names index.html as the start page (ClientKitHelpConfigText).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datakit
{
// The frame's background colour and the colour of the edge round the page view.
inline constexpr uint32_t kClientHelpBackColor = 0xFF1E2A38u;
inline constexpr uint32_t kClientHelpEdgeColor = 0xFF8AA0B8u;
inline constexpr const char* kClientHelpIndex = "index.html";

// A help page: its file name in Help/Html and its HTML.
struct SKitHelpPage
{
    const char* file;
    std::string html;
};

// The pages, the contents (kClientHelpIndex) first.
std::vector<SKitHelpPage> ClientKitHelpPages();
// The section "Help" of System.cfg: the start page and local pages.
std::string ClientKitHelpConfigText();
// Writes the skin and the pages under `root`/Help. False with a reason in `error` when a file
// could not be written.
bool WriteClientKitHelp(const std::filesystem::path& root, std::string* error = nullptr);
}  // namespace datakit
