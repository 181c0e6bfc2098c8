/*
 * Runs the ddhost command-line app in-process with JSON output and checks what it prints for
 * relations, collections, arrays and the registry's list of unbuilt items. DdhostJson adds --json,
 * runs RunDdhost with captured streams and a fixed program path, and parses stdout; a nonzero exit
 * is recorded as a failure, but parsing still runs.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontends/cli/ddhost_app.h"

namespace gnx::testing {
namespace {

nlohmann::ordered_json DdhostJson(std::vector<std::string> args) {
  std::ostringstream out, err;
  args.insert(args.begin(), "--json");
  const int code = tools::RunDdhost(args, out, err, "/opt/dd/bin/ddhost");
  EXPECT_EQ(code, 0) << err.str();
  return nlohmann::ordered_json::parse(out.str());
}

TEST(DdhostStructure, RelationsShowTheirListsByRegisteredKind) {
  // A refresh relation (kind 5) lists refreshed variables, which may repeat, as parTubeDiameter
  // does at 18 and 20, plus its triggers, and has no unitVariable.
  auto refresh = DdhostJson({"relation", "parDistanceUnit_refresh"});
  EXPECT_EQ(refresh["kind"], 5);
  ASSERT_EQ(refresh["refreshed"].size(), 40u);
  EXPECT_EQ(refresh["refreshed"][18], "parTubeDiameter");
  EXPECT_EQ(refresh["refreshed"][20], "parTubeDiameter");
  EXPECT_EQ(refresh["triggers"], nlohmann::ordered_json::array({"parDistanceUnit"}));
  EXPECT_FALSE(refresh.contains("unitVariable"));

  // A unit relation (kind 6) has unitVariable and dependents instead of a refreshed list.
  auto unit = DdhostJson({"relation", "parDistanceUnit_relation"});
  EXPECT_EQ(unit["kind"], 6);
  EXPECT_EQ(unit["unitVariable"], "parDistanceUnit");
  EXPECT_EQ(unit["dependents"].size(), 17u);
  EXPECT_EQ(unit["dependents"][0], "parAbsMaxMessDist");
  EXPECT_FALSE(unit.contains("refreshed"));
}

TEST(DdhostStructure, CollectionsAndArraysShowMembersAndElements) {
  auto dtm = DdhostJson({"collection", "DTMData"});
  EXPECT_FALSE(dtm.contains("label"));  // never written
  EXPECT_EQ(dtm["members"], nlohmann::ordered_json::parse(R"([
              {"name":"TAG","ref":"tag","kind":0,"description":"","help":""},
              {"name":"ADDRESSNr","ref":"polling_address","kind":0,"description":"","help":""}
            ])"));

  auto level = DdhostJson({"collection", "var_collection_level_1"});
  EXPECT_EQ(level["label"], "Lvl|fr|Niveau|de|Füllstand|kt|reberu");
  EXPECT_EQ(level["members"].size(), 15u);

  auto points = DdhostJson({"array", "XValue_00_00_com"});
  EXPECT_FALSE(points.contains("label"));
  ASSERT_EQ(points["elements"].size(), 32u);
  EXPECT_EQ(points["elements"][31]["index"], 243);
  EXPECT_EQ(points["elements"][31]["ref"], "LEInputLevelManual_1_31");

  auto unit = DdhostJson({"array", "variable_array_unit"});
  EXPECT_EQ(unit["label"], "VARIABLE_ARRAY_UNIT");
  EXPECT_EQ(unit["elements"].size(), 134u);
}

TEST(DdhostStructure, NoRelationCollectionOrArrayIsLeftUnbuilt) {
  // --unbuilt reports, for each kind, registered items that have no builder; all three lists must
  // be empty.
  auto unbuilt = DdhostJson({"registry", "--unbuilt"});
  for (const char* kind : {"relation", "array", "collection"}) {
    EXPECT_TRUE(unbuilt[kind].empty()) << kind << ": " << unbuilt[kind].dump();
  }
}

}  // namespace
}  // namespace gnx::testing
