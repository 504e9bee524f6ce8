#pragma once
// Layouts of the depot PIN dialogs' tests: "CheckUserPasswordDlg" and "DepotSettingPWDDlg"
// with check boxes, edit boxes and buttons at the ids the dialogs use, labels elsewhere, laid
// out in a grid so that each child can be clicked; an empty "NewKeyboardDlg".

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/items/bag/StoragePinDigest.h"
#include "client/tests/support/sys_msg_drain.h"
#include "testing/ui_layout_writer.h"
#include "ui/core/UIResourceFile.h"
#include "win32/cfile.h"

namespace pintest
{
inline std::unique_ptr<CUIResourceFile> LoadPinLayouts(const std::string& path)
{
    kvtest::LayoutWriter writer;
    const std::map<uint32_t, uint32_t> kinds = {
        {1, writer.AddClass(1)}, {3, writer.AddClass(3)}, {11, writer.AddClass(11)}, {13, writer.AddClass(13)}};
    auto add = [&](const char* name, int count, const std::map<int, uint32_t>& kindOf)
    {
        kvtest::LayoutDialog d;
        d.name = name;
        d.width = 420;
        d.height = 200;
        for (int i = 0; i < count; ++i)
        {
            const auto it = kindOf.find(i);
            const uint32_t kind = it == kindOf.end() ? 11 : it->second;
            d.ctrls.push_back(
                {kinds.at(kind), 40, 20, 0, 0, 10 + 50 * (i % 8), 10 + 30 * (i / 8), "c" + std::to_string(i)});
        }
        writer.AddDialog(d);
    };
    add("CheckUserPasswordDlg", 21, {{13, 1}, {14, 1}, {20, 1}, {16, 13}});
    add("DepotSettingPWDDlg", 40,
        {{0, 1}, {10, 13}, {18, 13}, {22, 13}, {27, 13}, {31, 3}, {32, 3}, {36, 3}, {37, 3}, {38, 1}, {39, 1}});
    add("NewKeyboardDlg", 0, {});
    auto layouts = std::make_unique<CUIResourceFile>();
    CFile file;
    EXPECT_TRUE(file.Open(writer.Write(path).c_str(), CFile::modeRead));
    EXPECT_EQ(1, layouts->ParseUIResourceFile(file));
    return layouts;
}

// The digest words of a text.
inline SStoragePinDigest PinWords(const std::u16string& pin)
{
    return StoragePinDigest(pin.c_str(), static_cast<int>(pin.size()));
}

inline std::string PinBytes(const SStoragePinDigest& d)
{
    return std::string(reinterpret_cast<const char*>(&d), sizeof d);
}

// A 36-byte setting record built by hand: flags, then the two digests, little-endian.
inline std::string SettingBytes(uint32_t flags, const SStoragePinDigest& first, const SStoragePinDigest& second)
{
    std::string out(36, '\0');
    for (int b = 0; b < 4; ++b) out[static_cast<size_t>(b)] = static_cast<char>((flags >> (8 * b)) & 0xFF);
    for (int j = 0; j < 4; ++j)
        for (int b = 0; b < 4; ++b)
        {
            out[static_cast<size_t>(4 + 4 * j + b)] = static_cast<char>((first.dwWord[j] >> (8 * b)) & 0xFF);
            out[static_cast<size_t>(20 + 4 * j + b)] = static_cast<char>((second.dwWord[j] >> (8 * b)) & 0xFF);
        }
    return out;
}
}  // namespace pintest
