#pragma once

// docs/rules.md as it was at build time, in UTF-8.
extern const char kRulesText[];
