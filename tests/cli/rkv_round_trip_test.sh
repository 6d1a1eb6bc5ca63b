#!/usr/bin/env bash
# Imports a daily and an hourly series with quor-cli, exports them again and compares.
set -euo pipefail
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '2000-02-27,1.5\n2000-02-28,2\n2000-02-29,\n2000-03-01,4.25\n' > daily.csv
"$cli" rkv import store.rkv daily.csv --path /R/G/FLOW//1DAY/OBS/ > import.txt
grep -q 'Missing: 1 empty or non-numeric values' import.txt
"$cli" rkv export store.rkv --path /R/G/FLOW//1DAY/OBS/ -o out.csv
printf 'date,value\n2/27/2000,1.5\n2/28/2000,2\n2/29/2000,-901\n3/1/2000,4.25\n' > expected.csv
diff expected.csv out.csv

printf 'date,value\n1/31/2000 23:00,1\n2/1/2000 00:00,2\n2/1/2000 01:00,3\n' > hourly.csv
"$cli" rkv import store.rkv hourly.csv --path /R/G/FLOW//1HOUR/OBS/ > /dev/null
"$cli" rkv export store.rkv --path /R/G/FLOW//1HOUR/OBS/ > out.csv
printf 'date,value\n1/31/2000 23:00:00,1\n2/1/2000 00:00:00,2\n2/1/2000 01:00:00,3\n' > expected.csv
diff expected.csv out.csv

"$cli" rkv catalog store.rkv > catalog.txt
grep -qx '/R/G/FLOW/01JAN2000/1DAY/OBS/' catalog.txt
grep -qx '/R/G/FLOW/01JAN2000/1HOUR/OBS/' catalog.txt
grep -qx '/R/G/FLOW/01FEB2000/1HOUR/OBS/' catalog.txt

if "$cli" rkv export store.rkv --path /R/G/NONE//1DAY/OBS/ 2> error.txt; then exit 1; fi
grep -q 'no record /R/G/NONE//1DAY/OBS/' error.txt
"$cli" rkv delete store.rkv --path /R/G/FLOW//1HOUR/OBS/ > /dev/null
! grep -q 1HOUR <("$cli" rkv catalog store.rkv)

# Listing commands only read: an empty file stays empty.
: > empty.rkv
if "$cli" rkv catalog empty.rkv 2> error.txt; then exit 1; fi
grep -q 'empty' error.txt
[ ! -s empty.rkv ] && [ ! -e empty.rkv-journal ]

# check: a sound file passes; changed values are named and make the exit status 1.
"$cli" rkv check store.rkv | grep -q 'no problems found'
sqlite3 store.rkv "UPDATE series_block SET vals = zeroblob(length(vals))"
if "$cli" rkv check store.rkv > check.txt 2> error.txt; then exit 1; fi
grep -q '/R/G/FLOW/01JAN2000/1DAY/OBS/: the values do not match their digest' check.txt
grep -q 'problems found; the file is damaged' error.txt

# A damaged record is named with its file, and the long listing goes on with the next record.
"$cli" rkv import store.rkv daily.csv --path /R/G/STAGE//1DAY/OBS/ > /dev/null
sqlite3 store.rkv "UPDATE series_block SET vals = X'0000803F' WHERE c = 'FLOW'"
if "$cli" rkv catalog store.rkv --long > listing.txt 2> error.txt; then exit 1; fi
grep -qx 'quor-cli: corrupt record /R/G/FLOW/01JAN2000/1DAY/OBS/ in store.rkv: block 01JAN2000 has 1 values, expected 366' error.txt
grep -q '/R/G/STAGE/01JAN2000/1DAY/OBS/' listing.txt
echo "round trips through quor-cli rkv match"
