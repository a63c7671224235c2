#pragma once
// Registers the components of the menus and the scene spine.
void RegisterSceneTypes();
