#include "client/common/CaptionTexts.h"

#include "quillet/TextRes.h"

const char16_t* CaptionText(uint32_t id, const char16_t* chinese)
{
    const char16_t* text = Quillet_GetStringW(id);
    return text && text[0] ? text : chinese;
}
