#pragma once
// Registers the shop screens' types: MarketManager, MarketPage, MarketObject, MarketPageButton,
// SkipDragHandler, LightManagerMarket, SceneLightObjectMarket and the DisplayPerformer.
void RegisterMarketTypes();
