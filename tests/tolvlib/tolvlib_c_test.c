/* tolvlib_c_test.c: the interface compiles and works from plain C: write, read back, catalog. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "tolvlib.h"

/* Prints what failed and returns 1, or returns 0 on success, so results add up into a failure
   count. */
static int Check(int condition, const char* what) {
  if (!condition) fprintf(stderr, "failed: %s\n", what);
  return condition ? 0 : 1;
}

int main(void) {
  char folder[] = "/tmp/tolvlib_c_test_XXXXXX";
  if (mkdtemp(folder) == NULL) return 1;
  /* Points TMPDIR at the test folder, so that files placed in it are removed with the folder at
     the end. */
  setenv("TMPDIR", folder, 1);
  char file[256];
  char catalog[256];
  snprintf(file, sizeof file, "%s/c.rkv", folder);
  snprintf(catalog, sizeof catalog, "%s/c.rkc", folder);

  tolv_handle* handle = NULL;
  int failures = Check(tolv_handle_new(&handle) == TOLV_OK, "handle");
  failures += Check(tolv_open(handle, file) == TOLV_OK, "open");
  /* The missing value in the middle is what makes the read return TOLV_SOME_MISSING instead of
     TOLV_OK. */
  const float written[3] = {1.5f, TOLV_MISSING, 3.25f};
  /* For daily data a start time of "2400" names the same start as "0000", so the read with an
     empty time on the same date finds these values. */
  failures += Check(
      tolv_write_regular(handle, "/A/B/C//1DAY/F/", "31DEC1999", "2400", 3, written, "CFS", "INST-VAL") == TOLV_OK,
      "write");
  float read[3] = {0};
  char units[TOLV_TEXT_SIZE];
  char type[TOLV_TEXT_SIZE];
  int32_t count_read = 0;
  failures += Check(tolv_read_regular(handle, "/A/B/C//1DAY/F/", "31DEC1999", "", 3, read, units, type, &count_read) ==
                        TOLV_SOME_MISSING,
                    "read reports the missing value");
  /* memcmp compares bytes, so the missing marker must come back exactly as it was written. */
  failures += Check(memcmp(read, written, sizeof read) == 0 && count_read == 3, "values read back");
  failures += Check(strcmp(units, "CFS") == 0 && strcmp(type, "INST-VAL") == 0, "units and type");
  const char* error = NULL;
  failures += Check(tolv_last_error(handle, &error) == TOLV_OK && strstr(error, "missing") != NULL, "last error");
  failures += Check(tolv_make_catalog(handle, catalog) == TOLV_OK, "catalog");
  failures += Check(tolv_close(handle) == TOLV_OK, "close");
  failures += Check(tolv_handle_free(handle) == TOLV_OK, "free");
  /* A null handle is refused before the file is touched. */
  failures += Check(tolv_open(NULL, file) == TOLV_BAD_ARGUMENT, "null handle");

  remove(file);
  remove(catalog);
  char log[256];
  snprintf(log, sizeof log, "%s/tolvlib_console.txt", folder);
  remove(log);
  rmdir(folder);
  return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
