#!/bin/bash
# The strong computer on other fields and under the standard rule: each
# answer places a dot of the colour to move on a free node of the field.
# Its moves depend on time, so the answers are checked, not compared.
set -euo pipefail
cli=$1
check() {
    local width=$1 height=$2 rule=$3
    local answers
    answers=$(printf 'field %s %s\nrules %s\ncross\nstrong 50\nstrong 50\nstrong 50\n' \
        "$width" "$height" "$rule" | "$cli")
    echo "$answers" | awk -v w="$width" -v h="$height" '
        NR <= 3 { if ($0 != "ok") { print "expected ok: " $0; exit 1 } next }
        {
            colour = (NR - 4) % 2 + 1
            if ($1 != "strong" || $4 != colour || $2 < 1 || $2 > w || $3 < 1 || $3 > h ||
                seen[$2 " " $3]++ || ($2 == int((w + 1) / 2) || $2 == int((w + 1) / 2) + 1) &&
                ($3 == int((h + 1) / 2) || $3 == int((h + 1) / 2) + 1)) {
                print "bad answer on " w "x" h ": " $0; exit 1
            }
        }
        END { if (NR != 6) { print "expected 6 answers, got " NR; exit 1 } }'
}
check 20 20 orvane
check 39 32 standard
check 52 52 standard
