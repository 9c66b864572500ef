#include "board/placement.h"

#include <gtest/gtest.h>

TEST(Snap, Placeholder) {}
