#!/usr/bin/env bash
# Plan computes from the command line on the demonstration project's flows: an hourly host series
# imported with "quor-cli rkv import" arrives as daily means in the host's RKV file, which is also the
# compute's output store, several regimes come from a CSV, and an unsupported interval stops the plan before the compute.
set -euo pipefail
bin=$1
demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$bin/quor-demo-flows" . > /dev/null
cp "$demo/demo.quor" .
# Ten water years of the reservoir's flows as hourly values that swing around each day's flow, so
# that each day's mean is that flow again; the stage is held at the day's stage.
awk -F, -v pi=3.14159265358979 '
  BEGIN { print "date,flow,stage" }
  $1 >= "1975-10-01" && $1 < "1985-10-01" {
    split($1, d, "-")
    for (h = 0; h < 24; h++) {
      printf "%d/%d/%d %02d:00,%.6f,%s\n", d[2], d[3], d[1], h, $2 * (1 + 0.3 * sin(2 * pi * h / 24)), $3
    }
  }' reservoir.csv > hourly.csv
"$bin/quor-cli" rkv import plan.rkv hourly.csv --path "/BEAR CREEK/PLAN/FLOW//1HOUR/HOST/" --column 2 > /dev/null
"$bin/quor-cli" rkv import plan.rkv hourly.csv --path "/BEAR CREEK/PLAN/STAGE//1HOUR/HOST/" --column 3 > /dev/null

"$bin/quor-cli" plan --project-folder . --project-file demo.quor --start 10/1/1975 --end 10/1/1985 \
  --regime "Plan A" --input plan.rkv --flow-path "/BEAR CREEK/PLAN/FLOW//1HOUR/HOST/" \
  --stage-path "/BEAR CREEK/PLAN/STAGE//1HOUR/HOST/" 2> status.txt > wrote.txt
grep -qx '\[ *[0-9]*%\] Opening project' status.txt
grep -qx '\[ *[0-9]*%\] Project opened' status.txt
grep -qx "Wrote $work/quoroutput.xml" wrote.txt
grep -q '<dataset id="Plan A"' quoroutput.xml

# The daily series went back into the host's file: each day's hours from 01:00 to 24:00 averaged into
# that day's value, and -902 standing at the start's 00:00, which closes the day before.
"$bin/quor-cli" rkv catalog plan.rkv > catalog.txt
grep -qx '/BEAR CREEK/PLAN/FLOW/01JAN1975/1DAY/HOST/' catalog.txt
"$bin/quor-cli" rkv export plan.rkv --path "/BEAR CREEK/PLAN/FLOW//1DAY/HOST/" > daily.csv
sed -n 2p daily.csv | grep -qx '9/30/1975,-902'
expected=$(awk -F, '$1 == "1976-03-14" { today = $2 } $1 == "1976-03-15" { print (23 * today + $2) / 24 }' reservoir.csv)
actual=$(awk -F, '$1 == "3/14/1976" { print $2 }' daily.csv)
awk -v e="$expected" -v a="$actual" 'BEGIN { d = e - a; exit !(d < 0.01 && d > -0.01) }'

# The existing conditions as the reference and the host's plan as the alternative.
printf 'identifier,record file,flow pathname,stage pathname\n' > regimes.csv
printf 'Existing,existing.txt,,\n' >> regimes.csv
printf '"Plan A, hourly",plan.rkv,/BEAR CREEK/PLAN/FLOW//1DAY/HOST/,/BEAR CREEK/PLAN/STAGE//1DAY/HOST/\n' >> regimes.csv
mkdir several
"$bin/quor-cli" plan --project-folder . --project-file demo.quor --start 10/1/1975 --end 10/1/1985 \
  --regimes regimes.csv --working-folder several -q 2> status.txt
grep -q '<dataset id="Existing"' several/quoroutput.xml
grep -q '<dataset id="Plan A, hourly"' several/quoroutput.xml

mkdir refused
if "$bin/quor-cli" plan --project-folder . --project-file demo.quor --start 10/1/1975 --end 10/1/1985 \
  --regime "Plan B" --input plan.rkv --flow-path "/BEAR CREEK/PLAN/FLOW//45MIN/HOST/" \
  --working-folder refused 2> error.txt; then
  exit 1
fi
grep -qx 'quor-cli: Interval not supported: 45MIN' error.txt
test ! -e refused/quoroutput.xml
echo "plan computes from quor-cli work"
