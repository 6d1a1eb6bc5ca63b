/* tolvlib.h: C interface of libtolvlib60, the RKV time-series store (one SQLite database per RKV file). */
#ifndef TOLVLIB_H
#define TOLVLIB_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TOLV_API __attribute__((visibility("default")))

/* Status returned by every call. 0 success; 1-5 some or all data missing (values are still filled, gaps
   with TOLV_MISSING); above 5 severe: nothing was read or written. When several missing kinds apply the
   highest number wins. The text of the last failure is kept per handle (tolv_last_error). */
enum {
#define TOLV_STATUS(name, cpp_name, number, text) TOLV_##name = (number),
#include "status_codes.def"
#undef TOLV_STATUS
};

#define TOLV_MISSING (-901.0f)
/* Buffer sizes including the terminating NUL: units and types hold 8 characters, labels 12. */
#define TOLV_TEXT_SIZE 9
#define TOLV_LABEL_SIZE 13
#define TOLV_SETTING_SIZE 9
/* Pathname limits: parts A, B, C and F at most 80 characters, the whole "/A/B/C/D/E/F/" at most 478. */
#define TOLV_PART_MAX 80
#define TOLV_PATHNAME_MAX 478

/* Record kinds (tolv_record_type) and their catalog tags. */
#define TOLV_KIND_NONE 0
#define TOLV_KIND_REGULAR 1 /* catalog tag "RTS": one block of a regular series */
#define TOLV_KIND_PAIRED 2  /* catalog tag "PD": one paired-data record */

typedef struct tolv_handle tolv_handle;

/* A handle holds at most one open file, its last-error text and its options. */
TOLV_API int tolv_handle_new(tolv_handle** handle);
TOLV_API int tolv_handle_free(tolv_handle* handle);
/* Text of the handle's last failure ("" after a success); valid until the next call on the handle. */
TOLV_API int tolv_last_error(const tolv_handle* handle, const char** text);
/* Fixed description of a status number. */
TOLV_API int tolv_status_text(int status, const char** text);

/* Opens the RKV file, creating it when it does not exist (or is empty); a file already open on the handle
   is closed. A read-only file, folder or file system is opened for reading only (see tolv_inquire_setting
   "READ"). Opening checks the file's identity (an RKV file of a known format version), not the
   integrity of its pages and records: see tolv_check. */
TOLV_API int tolv_open(tolv_handle* handle, const char* file);
/* Opens an existing RKV file for reading only: it is never created or changed, and reading takes no
   write lock, so it succeeds while another process writes (waiting at most for that writer's commit). */
TOLV_API int tolv_open_read_only(tolv_handle* handle, const char* file);
/* Closing with a transaction open rolls it back. */
TOLV_API int tolv_close(tolv_handle* handle);

/* Groups the writes that follow (series, paired data, deletions) into one transaction on the open file:
   they are synced once, at tolv_commit, and a crash or kill before it leaves the file as it was at
   tolv_begin. A write that fails inside the transaction changes nothing and leaves the transaction open
   for the caller to commit or roll back. Without tolv_begin, every write is a transaction of its own.
   Other processes can still read during the transaction. */
TOLV_API int tolv_begin(tolv_handle* handle);
TOLV_API int tolv_commit(tolv_handle* handle);
TOLV_API int tolv_rollback(tolv_handle* handle);
/* Inside a transaction, writes what it holds in memory (the blocks of series purged and written again)
   into the file's transaction now rather than at tolv_commit: a caller with a thread to spare takes
   that work off the one that commits. Nothing is synced and the transaction stays open. */
TOLV_API int tolv_write_pending(tolv_handle* handle);

/* Regular series, identified by the A, B, C, E and F parts; E names the interval ("1DAY", "12HOUR" ...
   "1HOUR", "30MIN" ... "1MIN"). D is ignored on read and write: blocks decide it. Value i stands at
   start + i intervals. start_date is "ddmmmyyyy" (e.g. "01JAN1990", month in any case); start_time
   "HHNN". For "1DAY" data the time must be "", "0000" or "2400" and all three mean the day itself.
   For sub-daily data "" means "0000", "2400" the next day's "0000", and the time must fall on the
   interval grid counted from midnight.
   Read fills count values (TOLV_MISSING where nothing is stored), units and type (trimmed, NUL-terminated,
   TOLV_TEXT_SIZE buffers) and count_read (count when the series exists, else 0). Status: 0 all present;
   TOLV_SOME_MISSING missing values inside the stored span (first to last stored block);
   TOLV_PAST_STORED_SPAN part of the range lies outside it; TOLV_ALL_MISSING nothing present;
   TOLV_RECORD_NOT_FOUND no block of the series exists.
   Write merges into the blocks (stored values outside the written range stay) in one transaction; units
   and type (at most 8 characters after trimming trailing blanks) replace those of the touched blocks. */
TOLV_API int tolv_read_regular(tolv_handle* handle, const char* pathname, const char* start_date,
                               const char* start_time, int32_t count, float* values, char* units, char* type,
                               int32_t* count_read);
TOLV_API int tolv_write_regular(tolv_handle* handle, const char* pathname, const char* start_date,
                                const char* start_time, int32_t count, const float* values, const char* units,
                                const char* type);

/* holds: 1 when the file holds the series exactly as writing these values into a file without the series
   would leave it (the same blocks and no other, the same units, type and values), else 0. Compares the
   digest kept with each block, so it neither reads nor writes the stored values. */
TOLV_API int tolv_holds_series(tolv_handle* handle, const char* pathname, const char* start_date,
                               const char* start_time, int32_t count, const float* values, const char* units,
                               const char* type, int32_t* holds);

/* Paired data: one record per full pathname. values holds the ordinates, then each curve in turn:
   ordinates * (curves + 1) numbers. labels is NULL (no labels) or curves texts of at most 12 characters. */
typedef struct tolv_paired_header {
  int32_t ordinates;
  int32_t curves;
  int32_t horizontal;
  int32_t has_labels;
  char units1[TOLV_TEXT_SIZE];
  char type1[TOLV_TEXT_SIZE];
  char units2[TOLV_TEXT_SIZE];
  char type2[TOLV_TEXT_SIZE];
} tolv_paired_header;

TOLV_API int tolv_write_paired(tolv_handle* handle, const char* pathname, const tolv_paired_header* header,
                               const float* values, const char* const* labels);
/* Fills header always; values (value_capacity numbers) and labels (label_capacity fields of
   TOLV_LABEL_SIZE characters, curve after curve; may be NULL) only when they are large enough, else
   TOLV_BUFFER_TOO_SMALL: call with capacity 0 first to learn the sizes. */
TOLV_API int tolv_read_paired(tolv_handle* handle, const char* pathname, tolv_paired_header* header, float* values,
                              int32_t value_capacity, char* labels, int32_t label_capacity);

/* kind: TOLV_KIND_*. For a regular series an empty D asks for any block, a D names one block. */
TOLV_API int tolv_record_type(tolv_handle* handle, const char* pathname, int32_t* kind);
/* deleted: 1 when something was deleted. A regular series with an empty D loses all its blocks. */
TOLV_API int tolv_delete_record(tolv_handle* handle, const char* pathname, int32_t* deleted);

/* "READ": text "ON" (number 1) when the open file is read-only, else "OFF" (0). text: TOLV_SETTING_SIZE. */
TOLV_API int tolv_inquire_setting(tolv_handle* handle, const char* item, char* text, int32_t* number);
/* "PROGRAM": the name of the calling program, shown in the catalog header and the console log. */
TOLV_API int tolv_set_option(tolv_handle* handle, const char* item, const char* value);

/* Compacts a closed RKV file (VACUUM): rewrites the whole file without its free space. */
TOLV_API int tolv_squeeze(tolv_handle* handle, const char* file);
/* Gives the open file's free space back, but only when it is a large share of the file (a quarter, and
   at least 1 MiB), so that it may be called after every unit of work. Not inside a transaction. */
TOLV_API int tolv_reclaim(tolv_handle* handle);

/* Checks the open file fully: SQLite's integrity check of every page, then every record's own rules
   (block lengths and boundaries, value digests, paired-data sizes and labels, pathname and text limits).
   Calls report (when not NULL) once per problem with its text; problems gets their count. Status
   TOLV_CORRUPT_FILE when there is a problem. */
typedef void (*tolv_problem_report)(void* context, const char* problem);
TOLV_API int tolv_check(tolv_handle* handle, tolv_problem_report report, void* context, int32_t* problems);

/* Writes the catalog of the open file: a 10-line header, then one line per record, ordered by A, B, C, E,
   F and time: the record number right-aligned in 7 characters, a blank, the tag ("RTS" or "PD") padded
   to 4 characters, then the pathname "/A/B/C/D/E/F/". A series shows once per block, with its D. */
TOLV_API int tolv_make_catalog(tolv_handle* handle, const char* catalog_file);

/* Calls visit once per series and once per paired record whose A and B parts are the given ones, ordered
   by C, E, F, kind and D, with its kind (TOLV_KIND_*) and pathname "/A/B/C/D/E/F/" (a series with an
   empty D). Reads one key per series and none of its blocks, so it stays cheap in a large file; no
   catalog file is written. */
typedef void (*tolv_record_visitor)(void* context, int32_t kind, const char* pathname);
TOLV_API int tolv_list_family(tolv_handle* handle, const char* a_part, const char* b_part, tolv_record_visitor visit,
                              void* context);

#ifdef __cplusplus
}
#endif

#endif /* TOLVLIB_H */
