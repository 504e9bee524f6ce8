#include "win32dlg/DialogTemplate.h"

#include <map>
#include <memory>
#include <mutex>

namespace
{
std::mutex g_templateLock;
std::map<UINT, std::unique_ptr<DialogTemplateDef>> g_templates;

// Fixed base units: 6.125 x 13 pixels per 4 x 8 dialog units.
constexpr int kBaseUnitXNumerator = 49;
constexpr int kBaseUnitXDenominator = 32;
constexpr int kBaseUnitYNumerator = 13;
constexpr int kBaseUnitYDenominator = 8;
}  // namespace

namespace plat
{
void AddDialogTemplate(const DialogTemplateDef& dialog)
{
    std::lock_guard<std::mutex> guard(g_templateLock);
    g_templates[dialog.id] = std::make_unique<DialogTemplateDef>(dialog);
}

const DialogTemplateDef* FindDialogTemplate(UINT id)
{
    std::lock_guard<std::mutex> guard(g_templateLock);
    auto it = g_templates.find(id);
    return it == g_templates.end() ? nullptr : it->second.get();
}

int DialogUnitsToPixelsX(int units)
{
    return static_cast<int>(static_cast<int64_t>(units) * kBaseUnitXNumerator / kBaseUnitXDenominator);
}

int DialogUnitsToPixelsY(int units)
{
    return static_cast<int>(static_cast<int64_t>(units) * kBaseUnitYNumerator / kBaseUnitYDenominator);
}
}  // namespace plat
