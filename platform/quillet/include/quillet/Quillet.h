#pragma once
// The text-resource library: interface texts by id, placeholders, GBK and UTF-16 conversion.

#include "quillet/Combine.h"
#include "quillet/Convert.h"
#include "quillet/TextRes.h"
