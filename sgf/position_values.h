#pragma once

#include "record/position_value.h"

#include <optional>
#include <string>
#include <string_view>

namespace sgf {

// A reviewed position's value as OVV holds it (README, "Saved games").
std::string writePositionValue(const PositionValue& value);

// The value of an OVV on a field of width x height nodes (the border ring
// included); none for a value out of its ranges, which opening ignores.
std::optional<PositionValue> readPositionValue(std::string_view text, int32_t width,
                                               int32_t height);

} // namespace sgf
