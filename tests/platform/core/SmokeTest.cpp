/*
 * Checks that an empty World can be built and stepped.
 */
#include <gtest/gtest.h>
#include "platform/core/World.h"
TEST(Smoke, Builds) { soak::World w; w.step(0.016f); }
