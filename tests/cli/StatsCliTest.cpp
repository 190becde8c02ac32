// zuvex-cli stats as a process: the table, CSV and JSON of one record agree cell for cell, the
// options limit the rows, and every real score file gives a table.
#include "CliRun.h"
#include "HandMadeRecord.h"
#include "ScoreFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace zuvex::test;

namespace {

// The order matters: the table, the CSV header, the JSON keys and the help are all checked against
// this list, and the cell loop below treats index 0, the player, as the only text column.
const std::vector<std::string> kColumns = {
    "player",      "seats",      "games",      "rank1",      "rank2",
    "rank3",       "rank4",      "avg_rank",   "avg_points", "avg_result_points",
    "hands",       "wins",       "tsumo_wins", "deal_ins",   "riichi",
    "riichi_wins", "call_hands", "draws",      "win_rate",   "deal_in_rate",
    "riichi_rate", "call_rate",  "avg_win",    "avg_deal_in"};

// getline gives no cell after a final separator, so "a,b," would yield two cells. The check on the
// last character adds the empty third one, which a CSV row needs when its last column has no
// value. Quotes are not interpreted.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, sep))
        cells.push_back(cell);
    if (!line.empty() && line.back() == sep)
        cells.emplace_back();
    return cells;
}

// Splits at runs of blanks, so the padding of the table drops out. This works only while no cell
// is empty or contains a blank; the table prints "-" for a missing value, which keeps the columns
// in step.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        cells.push_back(w);
    return cells;
}

TEST(StatsCli, TableCsvAndJsonAgreeCellForCell) {
    TempDir dir;
    const auto file = dir.write("mjscore.txt", handMadeRecord()).string();
    const auto text = runCli({"stats", file}, dir.path());
    const auto csv = runCli({"stats", file, "--format", "csv"}, dir.path());
    const auto json = runCli({"stats", file, "--format", "json"}, dir.path());
    for (const auto* r : {&text, &csv, &json}) {
        EXPECT_EQ(r->status, 0) << r->err;
        EXPECT_EQ(r->err, "");
    }

    const auto table = text.lines();
    const auto rows = csv.lines();
    // ordered_json keeps the keys as they come in the text. The plain json type sorts them by
    // name, and the check of the column order would then fail.
    const auto array = nlohmann::ordered_json::parse(json.out);
    ASSERT_EQ(table.size(), 8u); // header and 7 records
    ASSERT_EQ(rows.size(), 8u);
    ASSERT_TRUE(array.is_array());
    ASSERT_EQ(array.size(), 7u);
    EXPECT_EQ(words(table[0]), kColumns);
    EXPECT_EQ(split(rows[0], ','), kColumns);

    for (std::size_t r = 0; r < 7; ++r) {
        SCOPED_TRACE("record " + std::to_string(r));
        const auto cells = words(table[r + 1]);
        const auto fields = split(rows[r + 1], ',');
        const auto& object = array[r];
        // These three sizes are fatal checks because the loop below indexes all of them by column.
        ASSERT_EQ(cells.size(), kColumns.size());
        ASSERT_EQ(fields.size(), kColumns.size());
        ASSERT_EQ(object.size(), kColumns.size());
        auto key = object.begin();
        for (std::size_t c = 0; c < kColumns.size(); ++c, ++key) {
            SCOPED_TRACE(kColumns[c]);
            EXPECT_EQ(key.key(), kColumns[c]); // the JSON keeps the column order
            const auto& value = object.at(kColumns[c]);
            if (c == 0) {
                EXPECT_EQ(value.get<std::string>(), cells[c]);
                EXPECT_EQ(fields[c], cells[c]);
            } else if (cells[c] == "-") {
                // A missing value has three spellings: "-" in the table, null in JSON and an empty
                // field in CSV.
                EXPECT_TRUE(value.is_null());
                EXPECT_EQ(fields[c], "");
            } else {
                EXPECT_EQ(fields[c], cells[c]);
                // Compared as numbers, because JSON may write the same value with other digits
                // than the table's text.
                EXPECT_DOUBLE_EQ(value.get<double>(), std::stod(cells[c]));
                // Counts are integers in JSON; decimals carry their places in the table.
                EXPECT_EQ(value.is_number_integer(), cells[c].find('.') == std::string::npos);
            }
        }
    }
    // The first record, worked out by hand in the stats tests.
    EXPECT_EQ(table[1].substr(0, table[1].find(' ')), "アリス");
    EXPECT_EQ(array[0]["avg_points"].get<double>(), 12000.0);
    // One third, already rounded to three places: the JSON carries the rounded value, not the full
    // fraction.
    EXPECT_EQ(array[0]["win_rate"].get<double>(), 0.333);
}

TEST(StatsCli, PlayerAndDatesLimitTheRows) {
    TempDir dir;
    const auto file = dir.write("mjscore.txt", handMadeRecord()).string();
    const auto bob = runCli({"stats", file, "--player", "ボブ", "--format", "csv"}, dir.path());
    EXPECT_EQ(bob.status, 0) << bob.err;
    const auto rows = bob.lines();
    ASSERT_EQ(rows.size(), 3u); // header, ボブ at four and at three seats
    // The first three columns are player, seats and games. Games at four and at three seats are
    // never added up, so one player can have two rows.
    EXPECT_TRUE(rows[1].starts_with("ボブ,4,1,")) << rows[1];
    EXPECT_TRUE(rows[2].starts_with("ボブ,3,1,")) << rows[2];

    // The two dates use different separators on purpose: both 2020-02-01 and 2020/12/31 must be
    // accepted.
    const auto dated =
        runCli({"stats", file, "--since", "2020-02-01", "--until", "2020/12/31", "--format", "csv"},
               dir.path());
    EXPECT_EQ(dated.status, 0) << dated.err;
    const auto datedRows = dated.lines();
    ASSERT_EQ(datedRows.size(), 4u); // game 2: three players at three seats
    for (std::size_t r = 1; r < datedRows.size(); ++r)
        EXPECT_EQ(split(datedRows[r], ',')[1], "3");
}

TEST(StatsCli, BadArgumentsAreUsageErrors) {
    TempDir dir;
    const auto file = dir.write("mjscore.txt", handMadeRecord()).string();
    // An unknown format, an unreadable date, an option without its value and a missing file name
    // all stop the run before anything reaches standard output.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"stats"},
             {"stats", file, "--format", "xml"},
             {"stats", file, "--since", "yesterday"},
             {"stats", file, "--player"},
         }) {
        const auto r = runCli(args, dir.path());
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
    }
    // A file that does not exist is no usage error, so the status is 1 here.
    const auto missing = runCli({"stats", (dir.path() / "none.txt").string()}, dir.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err, "");
}

TEST(StatsCli, HelpListsEveryColumn) {
    TempDir dir;
    const auto r = runCli({"--help"}, dir.path());
    EXPECT_EQ(r.status, 0);
    // The blanks around the name keep a longer column from matching: "  wins " is not found in "
    // tsumo_wins ", nor "  riichi " in "  riichi_wins ".
    for (const auto& c : kColumns)
        EXPECT_NE(r.out.find("  " + c + " "), std::string::npos) << c;
}

TEST(StatsCli, RunsOnEveryCorpusFile) {
    TempDir dir;
    for (const auto& file : corpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        const auto r = runCli({"stats", file.string(), "--format", "json"}, dir.path());
        EXPECT_EQ(r.status, 0) << r.err;
        // parse throws on malformed text, which GoogleTest reports as a failure of this test.
        EXPECT_TRUE(nlohmann::json::parse(r.out).is_array());
    }
}

} // namespace
