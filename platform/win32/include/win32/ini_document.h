#pragma once
// The one ini grammar of the system, used by the profile calls and by the utility
// library's ini file class.
//
// File format: GBK text, lines ending in LF or CRLF.
// - "[name]" opens a section; the name is the text between '[' and the first ']',
//   blanks (space, tab) trimmed. A line starting with '[' without ']' closes the
//   current section and opens none.
// - "key=value" inside a section; blanks around the key and the value are trimmed (also
//   around the key that is looked up); a value in double quotes loses one pair of them.
// - Lines starting with ';' or '#', blank lines, lines without '=' and lines outside a
//   section are ignored.
// - Section and key names compare ignoring ASCII case (GBK characters compare whole).
//   The first occurrence of a section wins (keys of a later block with the same name
//   are not seen), and within it the first occurrence of a key.
//
// Writes keep every other line as it was. An existing key (its first occurrence) gets
// its line replaced by "key=value" with the file's spelling of the key; a missing key is
// added after the last non-blank line of the section; a missing section is appended at
// the end of the file. A value with blanks at either end, or in double quotes, is
// written in an extra pair of quotes so that it reads back unchanged; a key that already
// reads back as the value keeps its line. A new file uses CRLF, an existing one keeps its
// line ends. Each write that changes the document saves the whole file at once (or, while
// writes are held, at the next Flush), and a file that exists but cannot be read is never
// replaced.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/types.h"

namespace plat
{
class IniDocument
{
public:
    IniDocument();
    ~IniDocument();
    IniDocument(const IniDocument&) = delete;
    IniDocument& operator=(const IniDocument&) = delete;

    // Reads the file at `path` (a system path); false when it cannot be read (the path is
    // kept, so a write can create the file).
    bool Load(std::string_view path);
    const std::string& Path() const;

    // The value of a key (quotes removed), or nothing when the section or key is missing.
    std::optional<std::string_view> Find(const char* section, const char* key) const;
    // Section names, and the key names of one section, in file order as spelt there.
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const char* section) const;

    // Writes "key=value". S_OK when written; E_INVALIDARG for a null or unusable name (an
    // empty key, a key with '=', a key starting with ';', '#' or '[', a section with ']', a
    // line break anywhere) or a value with a line break; E_FAIL when there is no path or the
    // file cannot be written (nothing changes then).
    HRESULT Save(const char* section, const char* key, std::string_view value);
    // Adds an empty section when it is missing; S_OK, or Save's errors for the name.
    HRESULT AddSection(const char* section);
    // Removes every line of the key's first occurrence; with a null key, the whole first
    // block of the section. S_OK also when there was nothing to remove.
    HRESULT Remove(const char* section, const char* key);

    // From here to Flush, writes change the document only: a run of writes costs one save.
    void HoldWrites();
    // Ends the hold and saves what changed during it: S_OK when saved or when nothing
    // changed, E_FAIL when the file cannot be written (the changes stay in the document and
    // are saved with its next save).
    HRESULT Flush();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
}  // namespace plat
