#include "rules/front/player/PlayerExtension.h"

#include "rules/data/formula/FormulaParamGlobals.h"

SPlayerExtension::SPlayerExtension()
    : TradeMoneyToken(45.0f, 150.0f),
      SysTradeMoneyToken(sFormulaParamenter_TradeMoney_SysSpeed, sFormulaParamenter_TradeMoney_SysMax,
                         sFormulaParamenter_TradeMoney_SysDef),
      ManTradeMoneyToken(sFormulaParamenter_TradeMoney_ManSpeed, sFormulaParamenter_TradeMoney_ManMax,
                         sFormulaParamenter_TradeMoney_ManDef),
      MoneyRefreshToken(10000.0f, 1.0f, 1.0f)
{
}
