#pragma once

// docs/rules.ru.md, the players' text, as it was at build time, in UTF-8.
extern const char kRulesText[];
