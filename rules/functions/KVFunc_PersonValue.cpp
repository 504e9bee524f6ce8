#include "rules/functions/KVFunc_PersonValue.h"

#include "rules/front/KVPerson.h"

int SetHPLgc(CKVPerson* person, float hp, CKVObject* source, int showDamage)
{
    (void)source;
    (void)showDamage;
    if (!person || person->IsHaveKill()) return 0;
    const float maximum = person->GetFloat(5) + person->GetFloat(70);
    if (hp > maximum) hp = maximum;
    if (hp < 0.0f) hp = 0.0f;
    person->SetFloat(4, hp);
    return 1;
}
