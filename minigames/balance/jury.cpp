/*
 * Instantiates the shared jury template for Balance's controller, whose full definition is
 * included above.
 */
#include "minigames/balance/jury.h"

#include "minigames/balance/game_manager.h"

template class stage::Jury<Balance::GameManager>;
