// The headers of the tests, for precompiling.
#pragma once

#include "std.h"

#include <gtest/gtest.h>
