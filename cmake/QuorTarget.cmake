# Per-target build settings: warnings as errors and, in the test build, the sanitizers.
function(quor_target_settings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion -Werror)
  # GCC 12 at -O3 reports string concatenations as overlapping copies and optional/string members of
  # fully built objects as maybe uninitialised (false positives fixed in 13); the sanitizer build keeps
  # watching for real ones.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-maybe-uninitialized)
  endif()
  # float-cast-overflow is not part of GCC's "undefined": without it a text such as "9e9" cast to an
  # integer would pass unseen.
  if(QUOR_SANITIZE OR QUOR_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow
                                             -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
  # Coverage for libFuzzer in every library the fuzz targets reach; the targets add the fuzzer's main.
  if(QUOR_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
