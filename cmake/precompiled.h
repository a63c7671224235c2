// Precompiled once per build and given to every library, tool and test (ENCORE_PCH): the standard
// headers that nearly every file of the game includes anyway, through the engine's core headers.
// Only headers whose inclusion cannot change what a file means belong here; nlohmann/json stays
// out, so a header that needs Json has to include it and files that do not, never parse it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
