#!/usr/bin/env bash
# Makes a project with "quor-cli new" from a text file and an RKV file of the demonstration's flows (16
# water years of the reference, to stay quick under the sanitizers), then checks that it validates,
# passes "quor-cli check", computes without a warning or a failed relationship, and lists its results.
set -euo pipefail
cli=$1
flows=$2
schema=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$flows" "$work" >/dev/null
head -n 5844 "$work/existing.txt" >"$work/short.txt"
for part in FLOW:2 STAGE:3; do
  "$cli" rkv import "$work/alternatives.rkv" "$work/reservoir.csv" \
    --path "/BEAR CREEK/RESERVOIR/${part%:*}//1DAY/DEMO/" --column "${part#*:}" >/dev/null
done
"$cli" new "$work/study/study.quor" --reference "Existing=$work/short.txt" \
  --alternative "Reservoir=$work/alternatives.rkv:/BEAR CREEK/RESERVOIR/FLOW//1DAY/DEMO/:/BEAR CREEK/RESERVOIR/STAGE//1DAY/DEMO/" \
  --relationships standard >/dev/null

status=0
xmllint --noout --schema "$schema" "$work/study/study.quor" 2>/dev/null || { echo "the new project does not validate"; status=1; }
"$cli" check "$work/study/study.quor" >"$work/check.txt" || { echo "check found problems:"; cat "$work/check.txt"; status=1; }
"$cli" compute "$work/study/study.quor" --quiet 2>"$work/warnings.txt"
[ -s "$work/warnings.txt" ] && { echo "compute warned:"; cat "$work/warnings.txt"; status=1; }
grep -q '<diagnostic>' "$work/study/quoroutput.xml" && { echo "a relationship failed:"; grep -o '<diagnostic>[^<]*' "$work/study/quoroutput.xml"; status=1; }
rows=$("$cli" results "$work/study/quoroutput.xml" | tail -n +2 | wc -l)
[ "$rows" -eq 10 ] || { echo "expected 10 result rows (5 relationships x 2 regimes), found $rows"; status=1; }
"$cli" new "$work/study/study.quor" --reference "Existing=$work/short.txt" >/dev/null 2>&1 && { echo "new overwrote a project"; status=1; }
exit $status
