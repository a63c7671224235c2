#pragma once
// Registers the Balance components ("Balance.GameManager", "Balance.Character",
// "Balance.GlassParent", "Balance.Glass", "Balance.Jury") and its automatic player.
void RegisterBalanceTypes();
