#pragma once
// The settings program's texts in the client kit: "QuvSetupText.ini" (the settings dialog's
// labels) and "SystemDetector.ini" (the system analysis's labels and the game's requirements)
// in the region folders the program picks by language: CHINESEPRC (its Chinese texts) and
// ENGLISH (the folder of every language without one of its own).
//
//   OUT/Region/CHINESEPRC/QuvSetupText.ini, SystemDetector.ini
//   OUT/Region/ENGLISH/QuvSetupText.ini, SystemDetector.ini
//
// The requirements: an operating system of major version 3 (a Linux kernel release 3 or
// later), a 1000 MHz processor, 512 MB of memory, 64 MB of video memory and DirectX 8.1.

#include <string>
#include <vector>

namespace datakit
{
struct SClientKitTextFile
{
    std::string path;  // under the kit's root, with '/' separators
    std::string text;  // GBK, CRLF line ends
};

const std::vector<SClientKitTextFile>& ClientSetupTextFiles();
}  // namespace datakit
