// The kit's texts: every text a message box of the program shows, and the notices the same
// functions show, is in the kit with words. The text ids come from the program's sources: in
// every function that makes a box, the ids written in its text look-ups (Quillet_GetStringW,
// the helpers named ...Text, the box calls themselves), the ids the file assigns to the names
// used there (or the program's one value of a named constant) and the ids written in the
// file's own functions named there.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "datakit/client/ClientKitTexts.h"
#include "testing/source_tree.h"

namespace
{
namespace fs = std::filesystem;

struct SKitToken
{
    enum EKind
    {
        kIdent,
        kNumber,
        kPunct
    } kind;
    std::string text;
};

// The tokens of a source: comments dropped, string and character literals as one punctuation
// token each (their contents never read as code).
std::vector<SKitToken> KitTokens(const std::string& s)
{
    std::vector<SKitToken> out;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n)
    {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            ++i;
        }
        else if (c == '/' && i + 1 < n && s[i + 1] == '/')
        {
            while (i < n && s[i] != '\n') ++i;
        }
        else if (c == '/' && i + 1 < n && s[i + 1] == '*')
        {
            const size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        }
        else if (c == '"' || c == '\'')
        {
            // A raw string runs to its own delimiter.
            if (c == '"' && i > 0 && s[i - 1] == 'R')
            {
                const size_t open = s.find('(', i);
                const std::string close = ")" + s.substr(i + 1, open - i - 1) + "\"";
                const size_t end = open == std::string::npos ? std::string::npos : s.find(close, open);
                i = end == std::string::npos ? n : end + close.size();
            }
            else
            {
                for (++i; i < n && s[i] != c; ++i)
                    if (s[i] == '\\') ++i;
                ++i;
            }
            out.push_back({SKitToken::kPunct, "\""});
        }
        else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_')
        {
            const size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
            out.push_back({SKitToken::kIdent, s.substr(start, i - start)});
        }
        else if (std::isdigit(static_cast<unsigned char>(c)))
        {
            const size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == '\'')) ++i;
            std::string number = s.substr(start, i - start);
            while (!number.empty() && (number.back() == 'u' || number.back() == 'U')) number.pop_back();
            out.push_back({SKitToken::kNumber, number});
        }
        else
        {
            out.push_back({SKitToken::kPunct, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

// A text id written in the code: 4 or 5 decimal digits.
bool KitTextNumber(const SKitToken& t, uint32_t* id)
{
    if (t.kind != SKitToken::kNumber || t.text.size() < 4 || t.text.size() > 5) return false;
    for (const char c : t.text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    *id = static_cast<uint32_t>(std::stoul(t.text));
    return true;
}

bool KitEndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A name written as a constant: kName or NAME.
bool KitConstantName(const std::string& name)
{
    if (name.size() > 1 && name[0] == 'k' && std::isupper(static_cast<unsigned char>(name[1]))) return true;
    for (const char c : name)
        if (std::islower(static_cast<unsigned char>(c))) return false;
    return true;
}

bool KitBoxCall(const std::string& name)
{
    return name.find("MessageBox") != std::string::npos || (name.rfind("Show", 0) == 0 && KitEndsWith(name, "Box")) ||
           name == "NetBox";
}

bool KitTextCall(const std::string& name)
{
    return name == "Quillet_GetStringW" || KitEndsWith(name, "Text") || KitBoxCall(name);
}

struct SKitSource
{
    std::string path;
    std::vector<SKitToken> tokens;
    // The values the file assigns to each name (constants, and variables that hold text ids).
    std::map<std::string, std::set<uint32_t>> assigned;
    // Function bodies: [first token, last token] and the function's name.
    struct SBody
    {
        size_t begin, end;
        std::string name;
    };
    std::vector<SBody> bodies;
};

// The outermost blocks that open after a parameter list (functions, lambdas at namespace
// scope), with the name before that list.
void KitFindBodies(SKitSource& src)
{
    const std::vector<SKitToken>& t = src.tokens;
    struct SOpen
    {
        size_t at;
        bool function;
    };
    std::vector<SOpen> open;
    for (size_t i = 0; i < t.size(); ++i)
    {
        if (t[i].text == "{" && t[i].kind == SKitToken::kPunct)
        {
            bool function = false;
            size_t p = i;
            while (p > 0 && t[p - 1].kind == SKitToken::kIdent &&
                   (t[p - 1].text == "const" || t[p - 1].text == "override" || t[p - 1].text == "noexcept" ||
                    t[p - 1].text == "mutable" || t[p - 1].text == "final"))
                --p;
            if (p > 0 && t[p - 1].text == ")") function = true;
            bool inside = false;
            for (const SOpen& o : open) inside = inside || o.function;
            open.push_back({i, function && !inside});
        }
        else if (t[i].text == "}" && t[i].kind == SKitToken::kPunct && !open.empty())
        {
            const SOpen o = open.back();
            open.pop_back();
            if (!o.function) continue;
            // The name before the parameter list.
            size_t p = o.at;
            while (p > 0 && t[p - 1].text != ")") --p;
            int depth = 0;
            std::string name;
            for (size_t q = p; q-- > 0;)
            {
                if (t[q].text == ")") ++depth;
                if (t[q].text == "(" && --depth == 0)
                {
                    if (q > 0 && t[q - 1].kind == SKitToken::kIdent) name = t[q - 1].text;
                    break;
                }
            }
            src.bodies.push_back({o.at, i, name});
        }
    }
}

// The text ids of the program's boxes, each with the first source that shows it.
std::map<uint32_t, std::string> ProgramBoxTextIDs(const fs::path& root)
{
    std::vector<SKitSource> sources;
    std::map<std::string, std::set<uint32_t>> globals;
    for (const char* folder : {"client", "netclient", "ui", "objects"})
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder))
        {
            const std::string path = e.path().string();
            if (!e.is_regular_file() || path.find("/tests/") != std::string::npos ||
                (e.path().extension() != ".cpp" && e.path().extension() != ".h"))
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            SKitSource src;
            src.path = fs::relative(e.path(), root).string();
            src.tokens = KitTokens(bytes.str());
            const std::vector<SKitToken>& t = src.tokens;
            for (size_t i = 0; i + 3 < t.size(); ++i)
            {
                uint32_t value = 0;
                if (t[i].kind == SKitToken::kIdent && t[i + 1].text == "=" && KitTextNumber(t[i + 2], &value) &&
                    t[i + 3].text == ";")
                {
                    src.assigned[t[i].text].insert(value);
                    if (KitConstantName(t[i].text)) globals[t[i].text].insert(value);
                }
            }
            KitFindBodies(src);
            sources.push_back(std::move(src));
        }
    std::map<uint32_t, std::string> ids;
    for (const SKitSource& src : sources)
    {
        const std::vector<SKitToken>& t = src.tokens;
        for (const SKitSource::SBody& body : src.bodies)
        {
            bool box = false;
            for (size_t i = body.begin; i + 1 < body.end && !box; ++i)
                box = t[i].kind == SKitToken::kIdent && t[i + 1].text == "(" && KitBoxCall(t[i].text);
            if (!box) continue;
            for (size_t i = body.begin; i + 1 < body.end; ++i)
            {
                if (t[i].kind != SKitToken::kIdent || t[i + 1].text != "(" || !KitTextCall(t[i].text)) continue;
                int depth = 0;
                for (size_t a = i + 1; a < body.end; ++a)
                {
                    if (t[a].text == "(") ++depth;
                    if (t[a].text == ")" && --depth == 0) break;
                    uint32_t id = 0;
                    if (KitTextNumber(t[a], &id)) ids.emplace(id, src.path);
                    if (t[a].kind != SKitToken::kIdent) continue;
                    const auto own = src.assigned.find(t[a].text);
                    const auto global = globals.find(t[a].text);
                    if (own != src.assigned.end())
                        for (const uint32_t value : own->second) ids.emplace(value, src.path);
                    else if (global != globals.end() && global->second.size() == 1)
                        ids.emplace(*global->second.begin(), src.path);
                    for (const SKitSource::SBody& helper : src.bodies)
                        if (helper.name == t[a].text)
                            for (size_t h = helper.begin; h < helper.end; ++h)
                                if (KitTextNumber(t[h], &id)) ids.emplace(id, src.path);
                }
            }
        }
    }
    return ids;
}

// The kit's texts by id.
std::map<uint32_t, std::string> KitTexts()
{
    std::map<uint32_t, std::string> texts;
    std::istringstream table(datakit::ClientKitTextTable());
    for (std::string line; std::getline(table, line);)
    {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        texts[static_cast<uint32_t>(std::stoul(line.substr(0, tab)))] = line.substr(tab + 1);
    }
    return texts;
}

TEST(ClientKitTexts, EveryTextOfTheProgramsBoxesIsThere)
{
    const fs::path root = kvtest::SourceTree();
    ASSERT_TRUE(fs::is_directory(root / "client")) << "no sources in " << root;
    const std::map<uint32_t, std::string> ids = ProgramBoxTextIDs(root);
    // The lost-connection boxes, the leave-game notice and the world that never came are
    // among them.
    for (const uint32_t id : {26495u, 26514u, 34971u, 35705u, 35692u, 35704u, 1789u})
        EXPECT_EQ(ids.count(id), 1u) << id << " was not found in the sources";
    EXPECT_GT(ids.size(), 100u);
    const std::map<uint32_t, std::string> texts = KitTexts();
    for (const auto& [id, where] : ids)
    {
        const auto found = texts.find(id);
        EXPECT_TRUE(found != texts.end() && !found->second.empty()) << "text " << id << " of " << where;
    }
}
}  // namespace
