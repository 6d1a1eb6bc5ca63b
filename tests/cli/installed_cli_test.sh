#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that the installed command line runs there.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -f "$prefix/lib/libquorengine.so"
test -d "$prefix/share/quor"
"$prefix/bin/quor-cli" --version | grep -q '^quor-cli [0-9]'
"$prefix/bin/quor-cli" --help | grep -q 'Usage: quor-cli'
# The stylesheets the documents name, and the schema their roots name.
for data_file in Quorstats.xsl datasummary.xsl report.xsl arrays.xsl QuorModel.xsd; do
  test -f "$prefix/share/quor/$data_file"
done
# A results document renders through the installed stylesheet it names by bare file name.
fixtures=$(cd "$(dirname "$0")/../data/render" && pwd)
cp "$fixtures/quoroutput.xml" "$prefix/quoroutput.xml"
"$prefix/bin/quor-cli" render "$prefix/quoroutput.xml" >/dev/null
grep -q 'Floodplain inundation' "$prefix/quoroutput.html"
echo "installed quor-cli runs from $prefix"
