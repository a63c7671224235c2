// Registers the advert controller, the cloud components and the engine-side advert network and
// cloud service they use, and resets their class-wide state for every new game.
#pragma once

void RegisterServiceTypes();
