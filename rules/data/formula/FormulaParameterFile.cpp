#include "rules/data/formula/FormulaParameterFile.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "rules/data/formula/FormulaKeyTable.h"
#include "win32/host_path.h"

namespace
{
namespace keys = formula_keys;

struct SLine
{
    std::string key;
    std::string value;
};

struct SSection
{
    std::string name;
    std::vector<SLine> lines;
};

std::string Trimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

std::string Folded(const std::string& s)
{
    std::string out = Trimmed(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

template <class V>
std::string Number(V v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
}

std::string DefaultText(const SFormulaKey& k)
{
    switch (k.type)
    {
        case EFormulaKeyType::DWord:
            return Number(static_cast<uint32_t>(static_cast<int64_t>(k.def)));
        case EFormulaKeyType::Float:
            return Number(static_cast<float>(k.def));
        case EFormulaKeyType::Double:
            return Number(k.def);
        case EFormulaKeyType::Int64:
            return Number(static_cast<int64_t>(k.def));
        case EFormulaKeyType::String:
            return k.text ? k.text : "";
        case EFormulaKeyType::IntArray:
        case EFormulaKeyType::FloatArray:
        {
            const std::string one = k.type == EFormulaKeyType::IntArray ? Number(static_cast<int32_t>(k.def))
                                                                        : Number(static_cast<float>(k.def));
            std::string text;
            for (uint16_t i = 0; i < k.numbers; ++i) text += (i ? "," : "") + one;
            return text;
        }
        default:
            return Number(static_cast<int32_t>(k.def));
    }
}

class CFileText
{
public:
    void Add(const std::string& section, const std::string& key, const std::string& value)
    {
        Section(section).lines.push_back({Trimmed(key), value});
    }
    void AddGroup(EFormulaKeyGroup group)
    {
        for (const SFormulaKey& k : GetFormulaKeys(group)) Add(k.section, k.key, DefaultText(k));
    }
    void Apply(const SFormulaFileChange& change)
    {
        SSection& section = Section(change.section);
        const std::string key = Folded(change.key);
        for (auto it = section.lines.begin(); it != section.lines.end(); ++it)
        {
            if (Folded(it->key) != key) continue;
            if (change.value)
                it->value = *change.value;
            else
                section.lines.erase(it);
            return;
        }
        if (change.value) section.lines.push_back({Trimmed(change.key), *change.value});
    }
    std::string Text() const
    {
        std::string out;
        for (const SSection& s : m_sections)
        {
            if (s.lines.empty()) continue;
            if (!out.empty()) out += "\r\n";
            out += "[" + s.name + "]\r\n";
            for (const SLine& l : s.lines) out += l.key + "=" + l.value + "\r\n";
        }
        return out;
    }

private:
    SSection& Section(const std::string& name)
    {
        const std::string folded = Folded(name);
        for (SSection& s : m_sections)
            if (Folded(s.name) == folded) return s;
        m_sections.push_back({Trimmed(name), {}});
        return m_sections.back();
    }

    std::vector<SSection> m_sections;
};
}  // namespace

std::string MakeDefaultFormulaParameterText(const std::vector<SFormulaFileChange>& changes, bool withOptional)
{
    CFileText file;
    file.AddGroup(EFormulaKeyGroup::Coefficients);
    file.AddGroup(EFormulaKeyGroup::GlobalRequired);
    file.AddGroup(EFormulaKeyGroup::Hireling);
    file.AddGroup(EFormulaKeyGroup::GlobalRequired2);
    file.Add(keys::PickaxeCountSection, keys::COUNT, "0");
    file.Add(keys::PKAllSceneSection, keys::IsAllLimit, "0");
    file.Add(keys::PKSceneCountSection, keys::SceneCount, "0");
    file.Add(keys::PKPlayerLevelSection, keys::PlayerLevel, "0");
    file.AddGroup(EFormulaKeyGroup::Switches);
    file.Add(keys::GLB, keys::NumBirthScenes, "0");
    file.Add(keys::GLB, keys::MaxThreadTryTimes, "8");
    file.AddGroup(EFormulaKeyGroup::GlobalLate);
    file.Add(keys::GLB, keys::PVP_NumLinks, "0");
    if (withOptional) file.AddGroup(EFormulaKeyGroup::Optional);
    for (const SFormulaFileChange& change : changes) file.Apply(change);
    return file.Text();
}

bool WriteDefaultFormulaParameterFile(const char* path, const std::vector<SFormulaFileChange>& changes,
                                      bool withOptional)
{
    if (!path) return false;
    const std::string text = MakeDefaultFormulaParameterText(changes, withOptional);
    struct Closer
    {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> f(std::fopen(plat::HostPath(path).c_str(), "wb"));
    if (!f) return false;
    if (std::fwrite(text.data(), 1, text.size(), f.get()) != text.size()) return false;
    return std::fclose(f.release()) == 0;
}
