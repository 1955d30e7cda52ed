#include "frontend/localization/CSVLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "testkit/RuntimeTest.h"

namespace kelvane {
namespace {

using Fields = std::vector<std::string>;

// The fields come back raw, with quotes, doubled quotes and a carriage return still in them. An
// empty line gives one empty field, not none.
TEST(CSVLoaderTest, EntryLinesSplitOnlyAtCommasOutsideQuotes) {
    struct Case {
        std::string line;
        Fields fields;
    };
    const Case cases[] = {
        {"k,\"a, b\",c", {"k", "\"a, b\"", "c"}},
        {"k,,c,", {"k", "", "c", ""}},  // empty fields are kept
        {"\"k\",\"say \"\"hi\"\", ok\",x", {"\"k\"", "\"say \"\"hi\"\", ok\"", "x"}},
        {"k,v\r", {"k", "v\r"}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVLoader::SplitEntry(c.line), c.fields) << c.line;
}

TEST(CSVLoaderTest, FieldsLoseLeadingSpacesAndQuotesThenTrailingQuotesOnly) {
    const CSVLoader loader;
    struct Case {
        std::string raw;
        std::string clean;
    };
    const Case cases[] = {
        {"  \"text\"", "text"},
        {"\" \"spaced\"", "spaced"},             // spaces and quotes mixed at the front all go
        {"\"say \"\"hi\"\"\"", "say \"\"hi"},     // three trailing quotes go; earlier doubles stay doubled
        {"\"tail \"", "tail "},                   // trailing spaces stay
        {"\"v\"\r", "v\"\r"},                     // a carriage return shields the closing quote
    };
    for (const Case& c : cases) EXPECT_EQ(loader.Clean(c.raw), c.clean) << c.raw;
}

// The text has a repeated key, a short line and an empty last line, so one table covers every case
// of a line being kept or skipped.
TEST(CSVLoaderTest, ColumnsAreTheFirstHeaderCellContainingTheId) {
    CSVLoader loader;
    loader.csvFile =
        "\"key\",\"french\",\"en\"\n"
        "\"hello\",\"bonjour\",\"hello\"\n"
        "\"hello\",\"salut\",\"hi\"\n"         // a repeated key: the first line wins
        "\"short\"\n"                           // too few fields: skipped
        "\"comma\",\"a, b\",\"c\"\n"
        "\n";
    // The match is on part of the header cell and goes from left to right, so the French texts are
    // returned here. Column ids must not be contained in an earlier heading.
    const auto en = loader.GetDictionaryValues("en");  // "en" is inside "french"
    EXPECT_EQ(en.at("hello"), "bonjour");
    EXPECT_EQ(en.at("comma"), "a, b");
    EXPECT_EQ(en.count("short"), 0u);
    // Only hello and comma remain: the short line and the empty one don't reach the second column.
    EXPECT_EQ(en.size(), 2u);
    const auto keys = loader.GetDictionaryValues("key");
    // Column 0 exists on every line, so the lines skipped above do appear in this table.
    EXPECT_EQ(keys.at("short"), "short");
    EXPECT_EQ(keys.at(""), "");  // the empty last line holds one empty field
}

TEST(CSVLoaderTest, AMissingColumnIsReportedByIdAndGivesAnEmptyTable) {
    CSVLoader loader;
    loader.csvFile = "\"key\",\"en\"\n\"play\",\"Play\"\n";
    engine::LogCapture log;
    EXPECT_TRUE(loader.GetDictionaryValues("hu").empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"hu\""));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

using CSVResourceTest = engine::testkit::RuntimeTest;

TEST_F(CSVResourceTest, LoadCSVReadsTheLocalizationResource) {
    ExpectLoggedErrors();  // a missing resource is reported
    std::vector<std::string> asked;
    CSVLoader::SetResourceReader([&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        return std::string("\"key\",\"en\"\n\"a\",\"b\"");
    });
    CSVLoader loader;
    loader.LoadCSV();
    EXPECT_EQ(asked, std::vector<std::string>{"localization"});
    EXPECT_EQ(loader.GetDictionaryValues("en").at("a"), "b");

    CSVLoader::SetResourceReader([](const std::string&) { return std::optional<std::string>(); });
    engine::LogCapture log;
    loader.LoadCSV();
    EXPECT_TRUE(loader.csvFile.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace kelvane
