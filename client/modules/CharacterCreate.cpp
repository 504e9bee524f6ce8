#include "client/modules/CharacterCreate.h"

CCharacterCreate g_CharacterCreate;
