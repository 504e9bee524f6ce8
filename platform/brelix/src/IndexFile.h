#pragma once
// The index-library container (see IndexLib.h for the layout): bounded reading and
// writing. Not part of the library's interface.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bxindex
{
inline constexpr char kMagic[4] = {'B', 'X', 'I', 'L'};
inline constexpr uint32_t kVersion = 1;
inline constexpr uint32_t kStreamFlag = 1;
inline constexpr size_t kMaxName = 127;
inline constexpr size_t kMaxSubFolder = 259;

struct Record
{
    uint32_t id = 0;
    std::string name;
    uint64_t offset = 0;  // of the stored bytes in the file
    uint32_t size = 0;    // stored bytes
    std::string bytes;    // the stored bytes, when held in memory
    bool held = false;
};

struct Contents
{
    uint32_t flags = 0;
    uint32_t nextID = 1;
    std::string subFolder;
    std::vector<Record> records;
};

// Reads an index file. Stored bytes are read into the records when keepBytes is set;
// otherwise only their offsets and sizes are kept. False when the file cannot be read
// or any field is out of bounds or invalid.
bool Read(std::string_view path, bool keepBytes, Contents& out);
// Reads `size` bytes at `offset` of a file; false when they are not all there.
bool ReadAt(std::string_view path, uint64_t offset, uint32_t size, std::string& out);
// The file image of the contents; each record's bytes are written when the library is
// a stream library, and its offset is set to where they lie.
std::string Write(Contents& c);

// An item name: 1 to 127 bytes, no NUL, no path separator or drive colon, not "." or "..".
bool ValidName(std::string_view name);
// A sub-folder: at most 259 bytes, no NUL, no drive colon, no leading separator and no
// ".." component; may be empty.
bool ValidSubFolder(std::string_view sub);
}  // namespace bxindex
