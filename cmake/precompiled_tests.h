// Precompiled for the test executables (ENCORE_PCH): the library set and GoogleTest.
#pragma once

#include "cmake/precompiled.h"

#include <gtest/gtest.h>
