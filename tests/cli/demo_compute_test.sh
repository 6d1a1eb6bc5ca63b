#!/usr/bin/env bash
# Computes the demonstration project over a shorter period (1976-1990, to stay quick under the
# sanitizers), checks that the rendered results name every relationship and every flow regime, and
# compares the written documents with their reference copies in tests/data/demo: every number within a
# relative 1e-6 (a few steps of a single-precision value), every other value exactly, time stamps and
# folders masked. QUOR_UPDATE_REFERENCE=1 rewrites the copies from this run instead (after a deliberate
# change of results; review their diff).
set -euo pipefail
cli=$1
flows=$2
source_dir=$3
compare_xml=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$flows" "$work" >/dev/null
for alternative in reservoir diversion; do
  b_part=$(echo "$alternative" | tr '[:lower:]' '[:upper:]')
  "$cli" rkv import "$work/demo.rkv" "$work/$alternative.csv" --path "/BEAR CREEK/$b_part/FLOW//1DAY/DEMO/" --column 2 >/dev/null
  "$cli" rkv import "$work/demo.rkv" "$work/$alternative.csv" --path "/BEAR CREEK/$b_part/STAGE//1DAY/DEMO/" --column 3 >/dev/null
done
sed -e 's#starting="10/1/1950"#starting="10/1/1975"#g' -e 's#ending="9/30/2015"#ending="9/30/1990"#g' \
  "$source_dir/examples/demo/demo.quor" >"$work/demo.quor"

"$cli" compute "$work/demo.quor" --render --quiet

html="$work/quoroutput.html"
status=0
check() {
  if ! grep -qF -- "$1" "$html"; then
    echo "quoroutput.html does not show: $1"
    status=1
  fi
}
while IFS= read -r name; do check "$name"; done < <(sed -n 's/.*<Criterion ID="[0-9]*" Name="\([^"]*\)".*/\1/p' "$work/demo.quor")
while IFS= read -r regime; do check "$regime"; done < <(sed -n 's/.*<Identifier>\([^<]*\)<\/Identifier>.*/\1/p' "$work/demo.quor")
[ "$(grep -c '<Criterion ID=' "$work/demo.quor")" -ge 10 ] || { echo "the demo has fewer than ten relationships"; status=1; }
grep -q 'diagnostic' "$work/quoroutput.xml" && { echo "a demo relationship failed:"; grep -o '<diagnostic>[^<]*' "$work/quoroutput.xml"; status=1; }

reference=$source_dir/tests/data/demo
compare() {
  "$compare_xml" ${QUOR_UPDATE_REFERENCE:+--update} --tolerance 1e-6 --mask-folder "$work" --mask-folder "$source_dir" \
    "$reference/$1" "$work/$2" || status=1
}
compare quoroutput.xml quoroutput.xml
compare quordatasummary.xml quordatasummary.xml
compare "Reservoir_Spring snowmelt peak.xml" "Arrays/Reservoir_Spring snowmelt peak.xml"
exit $status
