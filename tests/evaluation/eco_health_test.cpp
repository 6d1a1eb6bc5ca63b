// The eco-health comparison: the hypothesis curve, the direction and size of a change, and the
// eco values of each season.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/evaluation/eco_health.h"
#include "engine/model/xml_fields.h"
#include "tests/evaluation/evaluation_fixture.h"
#include "tests/support/expect_error.h"

namespace quor {
namespace {

// Tests GetEcoValue and EcoHealthResult on relationships whose hypothesis curve is built in memory
// as "item" nodes, each holding an x attribute and a value. The table-driven tests run every case
// on a fresh criterion and QZData. Each case checks either a number within kHandTolerance or the
// error number and text that ExpectError catches. The lookup flag reads the curve's x as a
// percentage, so the same points answer a frequency of 0.5 with lookup and 50 without it.
// EcoHealthResult writes the eco value into the QZData and the percentage change into delta;
// seeding both shows when they are left untouched.
struct CurvePoint {
  std::string x;
  float value;
};

// A relationship whose eco health follows a curve of "flow" (or "flowfreq") points.
std::shared_ptr<Criterion> CurveRelationship(const std::vector<CurvePoint>& points, const char* x_name = "flow") {
  auto criterion = std::make_shared<Criterion>();
  // The curve option comes before the points; a default Criterion, with no option set, makes both
  // functions raise TypeMismatch (13).
  criterion->SetEcoHealthOption(ecoHealthUseCurve);
  for (const CurvePoint& point : points) {
    pugi::xml_node item = criterion->HypoCurve().append_child("item");
    // The x is written as text under the given attribute name, so one helper builds both "flow"
    // and "flowfreq" curves; repeated x values stay separate items.
    item.append_attribute(x_name) = point.x.c_str();
    item.append_attribute("value") = point.value;
  }
  return criterion;
}

struct CurveCase {
  std::vector<CurvePoint> points;
  float argument;
  std::optional<float> expected;
  // The error number ExpectError compares along with the message; it is 0 where a value is
  // expected.
  std::optional<ErrorId> error;
  std::int64_t number;
};

TEST(HypothesisCurveTest, InterpolatesWithinTheCurveOnly) {
  const std::vector<CurvePoint> line = {{"0", 0.0F}, {"100", 10.0F}};
  // On the line (0, 0) to (100, 10), 50 gives 50 / 100 * 10 = 5; 101 and -1 fall outside and raise
  // 780, and fewer than two points raise 774.
  const std::vector<CurveCase> cases = {
      {line, 50.0F, 5.0F, std::nullopt, 0},
      {line, 100.0F, 10.0F, std::nullopt, 0},
      {line, 0.0F, 0.0F, std::nullopt, 0},
      {line, 101.0F, std::nullopt, ErrorId::CannotExtrapolateCurve, 780},
      {line, -1.0F, std::nullopt, ErrorId::CannotExtrapolateCurve, 780},
      {{{"0", 0.0F}}, 0.0F, std::nullopt, ErrorId::InsufficientCurveEntries, 774},
      {{}, 0.0F, std::nullopt, ErrorId::InsufficientCurveEntries, 774},
      // The first point above 10 is 20, so the segment is (10, 5) to (20, 7).
      {{{"0", 0.0F}, {"10", 5.0F}, {"10", 5.0F}, {"20", 7.0F}}, 10.0F, 5.0F, std::nullopt, 0},
      // A vertical last step is a value only when both ends agree.
      {{{"0", 0.0F}, {"10", 5.0F}, {"10", 5.0F}}, 10.0F, 5.0F, std::nullopt, 0},
      {{{"0", 0.0F}, {"10", 5.0F}, {"10", 6.0F}}, 10.0F, std::nullopt, ErrorId::EcoHealthRangeInvalid, 1103},
  };
  for (const CurveCase& row : cases) {
    // Names the failing row by its point count and argument, since several rows share a line.
    SCOPED_TRACE(testing::Message() << row.points.size() << " points at " << row.argument);
    const std::shared_ptr<Criterion> criterion = CurveRelationship(row.points);
    QZData data;
    if (row.expected) {
      EXPECT_NEAR(GetEcoValue(*criterion, row.argument, data, false), *row.expected, kHandTolerance);
    } else {
      ExpectError([&] { GetEcoValue(*criterion, row.argument, data, false); }, row.number, ErrorText(*row.error));
    }
  }
}

TEST(HypothesisCurveTest, LookupCurveIsInPercent) {
  const std::shared_ptr<Criterion> criterion = CurveRelationship({{"10", 0.0F}, {"90", 8.0F}}, "flowfreq");
  QZData data;
  // Frequencies 0.10 to 0.90: 0.5 lies halfway.
  EXPECT_NEAR(GetEcoValue(*criterion, 0.5F, data, true), 4.0F, kHandTolerance);
  // Without lookup the points stay 10 and 90.
  EXPECT_NEAR(GetEcoValue(*criterion, 50.0F, data, false), 4.0F, kHandTolerance);
  // Without lookup, 0.5 lies below the first point at 10, so it is an extrapolation.
  ExpectError([&] { GetEcoValue(*criterion, 0.5F, data, false); }, 780, ErrorText(ErrorId::CannotExtrapolateCurve));
}

TEST(EcoHealthResultTest, EmptyOptionIsATypeMismatch) {
  Criterion criterion;
  QZData data;
  float delta = 0.0F;
  ExpectError([&] { EcoHealthResult(criterion, 1.0F, 2.0F, data, delta, false); }, 13,
              ErrorText(ErrorId::TypeMismatch));
  ExpectError([&] { GetEcoValue(criterion, 1.0F, data, false); }, 13, ErrorText(ErrorId::TypeMismatch));
}

struct ResultCase {
  std::string option;
  float result;
  float reference;
  enuEcoHealthDelta expected;
  float eco_value;
  float delta;
};

// With option "2" the curve gives 24 for 12 and 20 for 10, so delta is (24 - 20) / 20 = 20
// percent.
TEST(EcoHealthResultTest, DirectionAndPercentByOption) {
  // A curve doubling flow: eco values 24 and 20 for 12 and 10.
  const std::vector<ResultCase> cases = {
      {"1", 12.0F, 10.0F, ecoHealthEnhance, 12.0F, 20.0F},
      {"1", 8.0F, 10.0F, ecoHealthDegrade, 8.0F, 20.0F},
      {"-1", 12.0F, 10.0F, ecoHealthDegrade, 12.0F, 20.0F},
      {"-1", 8.0F, 10.0F, ecoHealthEnhance, 8.0F, 20.0F},
      {"-1", 12.0F, 0.0F, ecoHealthDegrade, 12.0F, 0.0F},
      {"-1", 10.0F, 10.0F, ecoHealthNoChange, 10.0F, 0.0F},
      {"0", 12.0F, 10.0F, ecoHealthNoChange, 12.0F, 20.0F},
      {"2", 12.0F, 10.0F, ecoHealthEnhance, 24.0F, 20.0F},
      // Any other option changes nothing.
      {"5", 12.0F, 10.0F, ecoHealthNoChange, -3.0F, -7.0F},
  };
  for (const ResultCase& row : cases) {
    SCOPED_TRACE("option " + row.option + " result " + std::to_string(row.result));
    const std::shared_ptr<Criterion> criterion = CurveRelationship({{"0", 0.0F}, {"100", 200.0F}});
    // The option goes in as element text, so a value such as "5" that no case handles reaches the
    // code.
    SetElementText(criterion->OptionsElement().child("EcoHealthOption"), row.option);
    QZData data;
    // Seeds that expose which rows leave eco value and delta alone; option "5" returns both as
    // seeded.
    data.SetEcoValue(-3.0F);
    float delta = -7.0F;
    EXPECT_EQ(EcoHealthResult(*criterion, row.result, row.reference, data, delta, false), row.expected);
    EXPECT_NEAR(data.EcoValue(), row.eco_value, kHandTolerance);
    EXPECT_NEAR(delta, row.delta, kHandTolerance);
  }
}

TEST(EcoHealthResultTest, CurveChecksBothValuesBeforeTakingEither) {
  const std::shared_ptr<Criterion> criterion = CurveRelationship({{"0", 0.0F}, {"100", 10.0F}});
  QZData data;
  data.SetEcoValue(-3.0F);
  float delta = -7.0F;
  // 50 lies on the curve but 150 does not, so the error must come before any eco value or delta is
  // stored.
  ExpectError([&] { EcoHealthResult(*criterion, 50.0F, 150.0F, data, delta, false); }, 780,
              ErrorText(ErrorId::CannotExtrapolateCurve));
  EXPECT_EQ(data.EcoValue(), -3.0F);
  EXPECT_EQ(delta, -7.0F);
  // A lookup compares frequencies: 0.10 and 0.90 on a curve of 10 and 90 percent.
  const std::shared_ptr<Criterion> lookup = CurveRelationship({{"10", 0.0F}, {"90", 8.0F}}, "flowfreq");
  // With lookup, 0.9 and 0.1 read as 90 and 10 percent, giving eco values 8 and 0.
  EXPECT_EQ(EcoHealthResult(*lookup, 0.9F, 0.1F, data, delta, true), ecoHealthEnhance);
  EXPECT_NEAR(data.EcoValue(), 8.0F, kHandTolerance);
  // From an eco value of 0 at the reference there is no percentage.
  EXPECT_EQ(delta, 0.0F);
}

}  // namespace
}  // namespace quor
