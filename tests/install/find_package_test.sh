#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds a small program against it with find_package(Quor)
# and runs it: the engine's headers, libraries, data folder and the store library are where the package
# says. Arguments: build folder, version, generator, C++ compiler, extra compiler flags (the sanitizers).
set -euo pipefail
build_dir=$1
version=$2
generator=$3
compiler=$4
flags=${5:-}
consumer=$(cd "$(dirname "$0")/consumer" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix/usr" >/dev/null
cmake -S "$consumer" -B "$prefix/consumer" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$prefix/usr" >/dev/null
cmake --build "$prefix/consumer" >/dev/null
actual=$("$prefix/consumer/quor-consumer")
expected=$(printf '%s\n' "$version" 9/30/2015 "$prefix/usr/share/quor" "Bear Creek" \
  "store handle")
if [ "$actual" != "$expected" ]; then
  echo "the consumer printed:"
  echo "$actual"
  echo "expected:"
  echo "$expected"
  exit 1
fi
echo "built and ran a find_package(Quor) consumer against $prefix/usr"
