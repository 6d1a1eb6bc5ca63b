// The number, source and text of every error of the engine as users see them, spelled out here rather
// than read from the table the code raises from.
#include "tests/support/pinned_errors.h"

namespace quor {
namespace {

// clang-format off
constexpr PinnedError<ErrorId> kPinnedErrors[] = {
    // Shared collections
    {ErrorId::DuplicateKey, 457, "", "This key is already associated with an element of this collection"},
    {ErrorId::InvalidArgument, 5, "", "Invalid procedure call or argument"},
    // Calendar
    {ErrorId::MonthDayFormat, 1, "", "Invalid date:  use month/day format"},
    {ErrorId::MonthDayRange, 1, "", "Invalid date: specify month (1-12), slash, day (1-31)"},
    // Store binding
    {ErrorId::TolvLibraryLoad, 0x80040000, "", "Problem loading the Tolv library, filename {}"},
    {ErrorId::TolvConsoleLog, 0x80042710, "", "Unable to open console log file"},
    {ErrorId::RkvSevere, 0x80042001, "Tolv-RKV accessor class", "RKV: severe error, code {} -- reading {} in {}: {}"},
    {ErrorId::RkvDataMissing, 0x80042001, "Tolv-RKV accessor class", "RKV: some or all data missing -- {} in {} does not hold every value of the period"},
    {ErrorId::RkvUnexpectedCount, 0x80042001, "Tolv-RKV accessor class", "RKV: retrieved unexpected number of values -- {} in {}"},
    {ErrorId::RkvCatalog, 16384, "Tolv-RKV accessor class", "RKV: unable to write the catalog, status {} -- {}: {}"},
    {ErrorId::StoreCorruptRecord, 0x80042001, "Tolv-RKV accessor class", "corrupt record {} in {}: {}"},
    {ErrorId::RkvPathname, 9032, "Tolv-RKV accessor class", "Invalid RKV pathname"},
    {ErrorId::CatalogLine, 0x80040000, "", "RKV catalog {} line {}: expected a record number, a tag and a pathname /A/B/C/D/E/F/, found \"{}\""},
    // Interval transform
    {ErrorId::IntervalNotSupported, 5, "", "Interval not supported: {}"},
    {ErrorId::NonstandardInterval, 131, "", "Nonstandard time interval specified: {}"},
    {ErrorId::UndefinedAggregation, 1005, "", "Undefined aggregation type"},
    // Project model: project file, relationships, spatial tagging
    {ErrorId::SubscriptOutOfRange, 9, "", "Subscript out of range"},
    {ErrorId::TypeMismatch, 13, "", "Type mismatch"},
    {ErrorId::Overflow, 6, "", "Overflow"},
    {ErrorId::ObjectInvalidArgument, 0x80040005, "", "Invalid procedure call or argument"},
    {ErrorId::MemberNotSupported, 0x80040005, "", "{} is not supported"},
    {ErrorId::XmlElementMissing, 91, "", "Element \"{}\" is missing from \"{}\"."},
    {ErrorId::XmlAttributeMissing, 91, "", "Attribute \"{}\" is missing from \"{}\"."},
    {ErrorId::XmlNumberInvalid, 13, "", "Type mismatch: \"{}\" in \"{}\" is not a number."},
    {ErrorId::XmlNumberOverflow, 6, "", "Overflow: \"{}\" in \"{}\" is out of range."},
    {ErrorId::XmlNumberRange, 6, "", "Overflow: \"{}\" in \"{}\" is out of range: expected {}."},
    {ErrorId::XmlBooleanInvalid, 13, "", "Type mismatch: \"{}\" in \"{}\" is not true or false."},
    {ErrorId::ProjectFileInvalid, 0x80041B59, "", "Invalid Quor file: The file does not conform to Quor file format.\rParser Error: {}"},
    {ErrorId::ProjectFileProblem, 0x80041B59, "Warning", "There is a problem with the Quor file, which is typically due to a formatting error or use of an incompatible version of the software.\r{}"},
    {ErrorId::ProjectUnknownElement, 0, "", "{} line {}: element \"{}\" is not one that \"{}\" holds in a project file; it is ignored"},
    {ErrorId::FileUnreadable, 75, "", "Path/File access error: cannot read \"{}\": {}"},
    {ErrorId::FolderUnusable, 75, "", "Path/File access error: cannot use the folder \"{}\": {}"},
    {ErrorId::FileWriteFailed, 75, "", "Path/File access error: cannot write \"{}\": {}"},
    // Flow regime data set
    {ErrorId::ObsoleteEntry, 0x80040005, "", "Obsolete entry: the series are read by Populate"},
    {ErrorId::RecordFileMissing, 651, "", "Unable to find file {} -- Check working folder"},
    {ErrorId::StoreConnect, 700, "", "Unable to connect to {} -- {}"},
    {ErrorId::StoreWrite, 700, "", "Unable to write {} to {} (store status {})"},
    {ErrorId::StoreDriverUnavailable, 0, "", "{}\nUnable to connect to Tolv-RKV driver."},
    {ErrorId::AsciiDataMissing, 7200, "", "ASCII: some or all data missing -- {} holds {} to {}, the period asks for {} to {}"},
    {ErrorId::AsciiNoLines, 7200, "", "ASCII: some or all data missing -- {} holds no dated line"},
    {ErrorId::TextByteOrderMark, 0, "", "{}, line 1: the byte order mark at the start of the file is ignored"},
    {ErrorId::TextDateRepeated, 0, "", "{}, line {}: {} repeats the date of line {}; the values of the later line are kept"},
    {ErrorId::TextDateOutOfOrder, 0, "", "{}, line {}: {} is before {} of line {}; its values are stored at their own date"},
    {ErrorId::TextDaysWithoutLine, 0, "", "{}, lines {} to {}: no line for the {} day(s) from {} to {}; their flow reads as 0"},
    {ErrorId::TextLastLineCuts, 0, "", "{}, line {}: the last line ends the series at {}; values dated up to {} on earlier lines are dropped"},
    {ErrorId::TextDateInvalid, 13, "", "{}, line {}: \"{}\" is not a date"},
    {ErrorId::TextValueInvalid, 13, "", "{}, line {}: \"{}\" is not a number"},
    {ErrorId::TextDateBeforeFirst, 9, "", "{}, line {}: {} is dated before the first line"},
    {ErrorId::PeriodDateInvalid, 13, "", "Period of record: \"{}\" is not a date"},
    {ErrorId::PeriodReversed, 5, "", "Period of record: starting {} is after ending {}"},
    {ErrorId::SeriesSpansDiffer, 5, "", "The stage series must span the days of the flow series"},
    {ErrorId::InterpolationRange, 1103, "", "Range invalid for frequency interpolation"},
    {ErrorId::InterpolationArgument, 1105, "", "Argument out-of-range for frequency interpolation"},
    // Rendering of XML documents by the command line
    {ErrorId::RenderCannotRead, 5, "quor-cli", "{}: cannot read the file"},
    {ErrorId::RenderBadXml, 5, "quor-cli", "{} line {}: expected well-formed XML: {}"},
    {ErrorId::RenderNoStylesheet, 5, "quor-cli", "{}: expected an xml-stylesheet processing instruction with an href before the root element"},
    {ErrorId::RenderStylesheetNotFound, 5, "quor-cli", "{}: stylesheet \"{}\" not found beside the document nor in {}"},
    {ErrorId::RenderBadStylesheet, 5, "quor-cli", "{}: expected an XSLT 1.0 stylesheet: {}"},
    {ErrorId::RenderTransformFailed, 5, "quor-cli", "{}: applying the stylesheet {} failed: {}"},
    // Statistical queries and frequency/duration analysis
    {ErrorId::IncorrectDays, 5, "", "Incorrect parameter: Days={}"},
    {ErrorId::IncorrectThreshold, 5, "", "Incorrect parameter: Threshold={}"},
    {ErrorId::ScanFromStart, 5, "", "Starting at beginning not implemented"},
    {ErrorId::InvalidComputeTime, 5300, "", "Invalid compute time"},
    {ErrorId::CheckPeriodOfRecord, 7103, "", "Check period of record"},
    {ErrorId::UnrecognizedPlottingPosition, 7107, "", "Unrecognized plotting position type"},
    {ErrorId::PercentileOutOfRange, 7108, "", "out of range"},
    {ErrorId::SampleSizeBelowOne, 7171, "", "Sample size is less than one"},
    {ErrorId::RankBelowOne, 7172, "", "Rank is less than one"},
    {ErrorId::RankExceedsSampleSize, 7173, "", "Rank exceeds sample size"},
    {ErrorId::LookupBelowSample, 7408, "", "out of range"},
    {ErrorId::LookupAboveSample, 7409, "", "out of range"},
    {ErrorId::NoSeasonForMean, 11, "", "Division by zero: no season contributes to the mean"},
    {ErrorId::ChangeWindowPastRecord, 9, "", "Rate of change window from {} to {} reaches past the end of the record"},
    // Computation arrays
    {ErrorId::ArraysFileNotSaved, 75, "", "Unable to save the computation arrays file {}"},
    {ErrorId::ArraysStoreStopped, 0, "", "Writing the computation arrays into {} stopped at store status {}: {}"},
    // Relationship evaluation and the eco-health comparison
    {ErrorId::NoDurationAnalysisAllowed, 930, "", "No duration analysis allowed"},
    {ErrorId::InsufficientAnalysisCriteria, 930, "", "Insufficient analysis criteria specified"},
    {ErrorId::NoFrequencyOrDurationAnalysisAllowed, 930, "", "No frequency or duration analysis allowed"},
    {ErrorId::NoFrequencyAnalysisAllowed, 930, "", "No frequency analysis allowed"},
    {ErrorId::PriorCritResultWaterYearUnavailable, 700, "", "PriorCritResultWaterYear is not available"},
    {ErrorId::WaterYearIndividualUnavailable, 705, "", "WaterYearIndividual is not available"},
    {ErrorId::NoDataSatisfyingCriteria, 710, "", "No data satisfying analysis criteria found"},
    {ErrorId::InsufficientFrequencyCriteria, 713, "", "Insufficient frequency criteria specified"},
    {ErrorId::InsufficientCurveEntries, 774, "", "Insufficient curve entries"},
    {ErrorId::CannotExtrapolateCurve, 780, "", "Cannot extrapolate curve values"},
    {ErrorId::EcoHealthRangeInvalid, 1103, "", "Range invalid for ecohealth interpolation"},
    {ErrorId::EcoHealthArgumentOutOfRange, 1105, "", "Argument out-of-range for ecohealth interpolation"},
    {ErrorId::EcoValueSeriesNotWritten, 0, "", "The eco-value series of {} on {} were not written: {} cannot be opened for writing."},
    // Compute driver
    {ErrorId::NoRelationshipToEvaluate, 11, "", "Division by zero: the project has no relationships to evaluate"},
    // Plan computes for a host application
    {ErrorId::PlanEndDateInvalid, 13, "", "Type mismatch: the plan's ending \"{}\" is not a date"},
    {ErrorId::PlanPeriodEmpty, 5, "", "The plan's period from {} to {} holds no whole day"},
    {ErrorId::PlanPathnameInvalid, 9032, "", "Invalid RKV pathname: \"{}\" is not /A/B/C/D/E/F/"},
    {ErrorId::PlanNoRegimes, 5, "", "The plan names no flow regime"},
};
// clang-format on

TEST(ErrorTableTest, EveryErrorHasItsPinnedNumberSourceAndText) {
  // Built from errors.def by redefining QUOR_ERROR, so each entry expands to its ErrorId paired
  // with its name, turned into a string by #name. The number, source and text arguments are
  // dropped, so the expected values come only from kPinnedErrors above and never from the table
  // the code raises from. Each expansion ends in a comma, which a braced array initializer allows
  // even after the last element. The macro is undefined straight after the include so this
  // expansion does not carry into later code.
  const std::pair<ErrorId, std::string_view> table[] = {
#define QUOR_ERROR(name, number, source, text) {ErrorId::name, #name},
#include "engine/core/errors.def"
#undef QUOR_ERROR
  };
  // Both lists are handed over together. The generated list covers every id that errors.def
  // declares, with its name for messages, and the pinned list holds the number, source and text
  // that users should see for each id.
  ExpectPinnedErrors<ErrorId>(kPinnedErrors, table);
}

}  // namespace
}  // namespace quor
