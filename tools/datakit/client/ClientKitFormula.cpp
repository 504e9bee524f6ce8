#include "datakit/client/ClientKitFormula.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "rules/data/formula/FormulaKeyTable.h"
#include "rules/data/formula/FormulaParameter.h"
#include "rules/data/formula/FormulaParameterFile.h"

namespace datakit
{
namespace
{
namespace keys = formula_keys;

template <class V>
V FormulaValue(const SFormulaParaFields& fields, const SFormulaKey& k, size_t element = 0)
{
    V value;
    std::memcpy(&value, static_cast<const unsigned char*>(FormulaField(fields, k)) + element * sizeof(V), sizeof(V));
    return value;
}

template <class V>
std::string FormulaNumber(V v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
}

// The keys the load turns from the file's units into the program's (minutes into seconds and
// milliseconds, a distance into its square) and the factor back.
double FormulaFileFactor(const SFormulaKey& k, double held)
{
    const std::string_view key = k.key;
    if (key == "ClientReportInterval" || key == "CalcPrestigeByFriendTime" || key == "GhostKillNPCTime" ||
        key == "GhostFreeTime" || key == "GhostPunishTime")
        return held / 60.0;
    if (key == "NPCGhostSkillTime") return held / 1000.0;
    if (key == "ServerStartTime") return held / 60000.0;
    if (key == "MaxTradeDistance" || key == "MaxActionDistance") return std::sqrt(held);
    return held;
}

// The file's text of a key's value as the program holds it.
std::string FormulaFileValue(const SFormulaParaFields& f, const SFormulaKey& k)
{
    switch (k.type)
    {
        case EFormulaKeyType::Int:
        case EFormulaKeyType::FloatToInt:
            return FormulaNumber(static_cast<int64_t>(FormulaFileFactor(k, FormulaValue<int32_t>(f, k))));
        case EFormulaKeyType::DWord:
            return FormulaNumber(static_cast<uint32_t>(FormulaFileFactor(k, FormulaValue<uint32_t>(f, k))));
        case EFormulaKeyType::Float:
        {
            float v = FormulaValue<float>(f, k);
            if (k.flags & FK_TURN_SPEED) v /= SFormulaParameter::kTurnToRadian;
            return FormulaNumber(static_cast<float>(FormulaFileFactor(k, v)));
        }
        case EFormulaKeyType::Double:
            return FormulaNumber(FormulaValue<double>(f, k));
        case EFormulaKeyType::Int64:
            return FormulaNumber(FormulaValue<int64_t>(f, k));
        case EFormulaKeyType::Byte:
        case EFormulaKeyType::Flag:
            return FormulaNumber(static_cast<int>(FormulaValue<uint8_t>(f, k)));
        case EFormulaKeyType::String:
        {
            const char* text = static_cast<const char*>(FormulaField(f, k));
            return std::string(text, strnlen(text, k.length));
        }
        case EFormulaKeyType::IntArray:
        case EFormulaKeyType::FloatArray:
        {
            std::string text;
            for (uint16_t i = 0; i < k.numbers; ++i)
                text += (i ? "," : "") + (k.type == EFormulaKeyType::IntArray
                                              ? FormulaNumber(FormulaValue<int32_t>(f, k, i))
                                              : FormulaNumber(FormulaValue<float>(f, k, i)));
            return text;
        }
    }
    return {};
}
}  // namespace

std::string ClientKitFormulaText()
{
    const auto held = std::make_unique<SFormulaParameter>();
    std::vector<SFormulaFileChange> changes;
    for (const EFormulaKeyGroup group :
         {EFormulaKeyGroup::Coefficients, EFormulaKeyGroup::GlobalRequired, EFormulaKeyGroup::Hireling,
          EFormulaKeyGroup::GlobalRequired2, EFormulaKeyGroup::Switches, EFormulaKeyGroup::GlobalLate,
          EFormulaKeyGroup::Optional})
        for (const SFormulaKey& k : GetFormulaKeys(group))
            changes.push_back({k.section, k.key, FormulaFileValue(*held, k)});
    // The PK limits the loader reads in code.
    const int32_t scenes = held->KV_PKLimit_SceneCount.SceneCount;
    changes.push_back(
        {keys::PKAllSceneSection, keys::IsAllLimit, FormulaNumber(held->KV_PKLimit_IsAllScene.IsAllLimit)});
    changes.push_back({keys::PKSceneCountSection, keys::SceneCount, FormulaNumber(scenes)});
    for (int32_t i = 0; i < scenes; ++i)
        changes.push_back({keys::PKSceneIDSection, keys::Indexed(keys::SceneID, i),
                           FormulaNumber(held->KV_PKLimit_SceneID.SceneID[i])});
    changes.push_back(
        {keys::PKPlayerLevelSection, keys::PlayerLevel, FormulaNumber(held->KV_PKLimit_PlayerLevel.PlayerLevel)});
    // The kit's windows.
    changes.push_back({"XingChenOpen", "XingChenOpen ", "1"});
    changes.push_back({"Optimize", "ChangeGoldSwitch", "1"});
    return MakeDefaultFormulaParameterText(changes, true);
}
}  // namespace datakit
